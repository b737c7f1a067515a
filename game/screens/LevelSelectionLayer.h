// LevelSelectionLayer: the level list of gData's current pack, one row per level of the
// pack's progress file: its status (locked, new, skipped or completed), for a completed level
// its stars, best moves, completion and award, and a small picture of the level drawn from
// the blocks of the pack resource. A row that is not locked starts its level in the play
// scene; "Back" opens the pack list. Every entry rebuilds the rows and pictures from the
// files; leaving drops them.
#pragma once

#include <vector>

#include "LevelScrollLayer.h"
#include "ListLayer.h"
#include "engine/graphics/KxRenderTexture.h"
#include "platform/KxValue.h"

class LevelSelectionLayer : public ListLayer {
public:
    // Level statuses in a progress file.
    static constexpr int kLevelLocked = 0;
    static constexpr int kLevelNew = 1;
    static constexpr int kLevelSkipped = 2;
    static constexpr int kLevelCompleted = 3;
    // The level picture's size in points: the board at a quarter, one point of frame around.
    static constexpr int kPictureWidth = 122;
    static constexpr int kPictureHeight = 82;

    ~LevelSelectionLayer() override;

    static KxRef<LevelSelectionLayer> node();
    void init();

    // Builds the rows and hides the loading overlay.
    void onEnter() override;
    // Removes the rows and their pictures.
    void onExit() override;

    // The level (an entry of the pack resource's "levels") drawn into a new picture: the
    // theme's small background and every block of a type the game knows. Null when no
    // picture can be made.
    KxRef<KxRenderTexture> makePicForLevel(const KxValue& level);
    // The argument is a KxNumber with the level counted from 1.
    void launchLevel(KxObject* level);
    void goBack();
    // Starts nothing.
    void dontLaunchLevel() {}

    ButtonContainer* levelContainer() const { return rows(); }
    void setLevelContainer(ButtonContainer* container) { setRows(container); }
    LevelScrollLayer* scLayer() const { return static_cast<LevelScrollLayer*>(scroll()); }
    ButtonSprite* packLabel() const { return caption(); }
    // The pictures of the rows now shown.
    const std::vector<KxRef<KxRenderTexture>>& rtItems() const { return rtItems_; }

private:
    // Level i's row from its progress entry (null when missing) and pack resource entry.
    void addLevelRow(int i, const KxValue& progress, const KxValue& level);
    void removePictures();

    std::vector<KxRef<KxRenderTexture>> rtItems_;
};
