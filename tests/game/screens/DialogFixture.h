// The dialog layer over the play screen: the scene fixture's play scene made the director's
// running scene (landscape left), the dialog layer built and kept in gData, the settings in
// a temporary folder, store pages only recorded. Taps go through the touch dispatcher at points of the landscape screen;
// the pop-in is driven by frames of the fake clock.
#pragma once

#include <string>

#include "game/screens/PopupLayer.h"
#include "tests/game/scene/SceneFixture.h"
#include "tests/support/TempDir.h"

class DialogTest : public SceneTest {
protected:
    void SetUp() override;
    void TearDown() override;

    PopupLayer* popup() const { return popup_.get(); }
    // A touch down and up at a point of the landscape screen, through the touch dispatcher.
    static void tap(float x, float y);
    // Frames until the pop-in is over.
    void finishPopIn() { wait(1); }
    // The texts of the title and the six lines.
    std::vector<std::string> texts() const;
    // The groups shown, by their members' captions ("Cancel/Skip").
    std::vector<std::string> shownGroups() const;

    TempDir config_;
    KxRef<PopupLayer> popup_;
};
