// PauseLayer: the pause box over the play screen: a dimmed screen with a framed box titled
// "Pause" and the buttons Options, Menu and Resume. The play layer makes it once, attaches it
// (z 11) and pops it in when the head-up display pauses the level, and detaches it on Resume.
// While attached it takes every touch. Each entry (the attachment, or the play scene's return
// from the options pushed over it) shows the box in the current theme; each exit hides it.
// Main thread only.
#pragma once

#include "ModalLayer.h"
#include "engine/graphics/KxSpriteBatchNode.h"
#include "game/theme/GraphicTheme.h"
#include "platform/KxRef.h"

class ButtonContainer;

class PauseLayer : public ModalLayer {
public:
    // Built detached, in the current theme.
    PauseLayer();
    static KxRef<PauseLayer> node() { return kxMake<PauseLayer>(); }
    ~PauseLayer() override;

    // Resume: play goes on where it stopped.
    void backToGame();
    // Menu: the attempt is abandoned (its stars forgotten, the level and its records gone) for
    // the level list, behind the loading overlay.
    void toMenu();
    // Options: the options screen over the play scene, which stays paused beneath.
    void toOptions();

    // The box follows the current theme.
    void reloadLayer();
    // A theme switch of its own (the theme screen has the one the game uses): the theme made
    // current on the play screen, then the head-up display and this box reloaded.
    void switchToTheme(KxRef<GraphicTheme> theme);
    // switchToTheme with a new doodle theme (themeTest) or pixel-art theme (themeTest2).
    void themeTest(KxObject*);
    void themeTest2(KxObject*);
    void onEnter() override;
    void onExit() override;

    KxSpriteBatchNode* sheetMain() const { return sheetMain_.get(); }
    // Every element of the box, the backdrop first.
    ButtonContainer* pauseContainer() const { return pauseContainer_.get(); }

private:
    KxRef<KxSpriteBatchNode> sheetMain_;
    KxRef<ButtonContainer> pauseContainer_;
};
