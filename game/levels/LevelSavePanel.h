// LevelSavePanel: the level editor's save panel, drawn by the engine over the game as a node
// of an OverlayHostView: a white 320 x 230 box in the middle of the screen with the captions
// "Filename:", "Level number:" and "Moves:" beside their text fields (FileReader's), the
// buttons SAVE and CLOSE (shown pressed while held) and a result line, hidden and empty at
// first. While shown it takes every touch: a touch going down on a field starts editing it,
// one lifted on a button presses it. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/KxLayerColor.h"
#include "engine/labels/KxLabelTTF.h"
#include "game/online/OverlayHostView.h"
#include "game/widgets/TextField.h"

class LevelSavePanel : public OverlayNode {
public:
    static constexpr float kWidth = 320;
    static constexpr float kHeight = 230;
    static constexpr float kFontSize = 15;

    struct Button {
        KxRef<KxLayerColor> face;
        KxRef<KxLabelTTF> title;
        std::function<void()> action;
    };

    // The panel with the three fields (file name, level number, moves, in that order) and the
    // actions of SAVE and CLOSE; hidden.
    static KxRef<LevelSavePanel> panel(const std::vector<TextField*>& fields, std::function<void()> save,
                                       std::function<void()> close);

    KxLabelTTF* resultLabel() const { return resultLabel_.get(); }
    // A point of the box's layout (y downwards) on the landscape screen, in GL points.
    KxPoint glPoint(KxPoint layoutPoint) const;

    bool claimsTouch(KxPoint glPoint) override;
    void touch(platform::TouchPhase phase, KxPoint glPoint) override;

private:
    KxRef<KxLabelTTF> caption(const std::string& text, KxPoint centre);
    void addButton(const std::string& title, KxPoint centre, std::function<void()> action);
    void press(Button* button, bool held);

    KxRef<KxLayerColor> box_;
    std::vector<TextField*> fields_;
    std::vector<Button> buttons_;
    KxRef<KxLabelTTF> resultLabel_;
    Button* held_ = nullptr;
};
