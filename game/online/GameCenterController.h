// GameCenterController: presents a Game Center screen (achievements or leaderboards) of the
// service over the game, with the director paused while it is up; when the player closes it,
// the controller hands itself back to GameCenterHandler and the director resumes. A screen
// that cannot be made is not shown and nothing is paused. Main thread only.
#pragma once

#include "platform/KxObject.h"

class GameCenterController : public KxObject {
public:
    // The interface orientations the screens turn to (the two landscape ones).
    static constexpr int kLandscapeRight = 3;
    static constexpr int kLandscapeLeft = 4;

    ~GameCenterController() override;

    void presentAchievementView();
    void presentLeaderboardsView();
    void achievementViewControllerDidFinish();
    void leaderboardViewControllerDidFinish();
    bool shouldAutorotateToInterfaceOrientation(int orientation) const;

private:
    void viewDidFinish();
};
