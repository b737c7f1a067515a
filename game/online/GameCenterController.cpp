/*
 * Presents a Game Center screen through the shared service and pauses the director only when the
 * service reports that the screen went up; the service's finish callback reaches viewDidFinish,
 * which releases the handler's hold and resumes.
 */
#include "GameCenterController.h"

#include "GameCenterHandler.h"
#include "engine/core/KxDirector.h"
#include "game/services/GameCenterService.h"
#include "platform/KxLog.h"

GameCenterController::~GameCenterController()
{
    KXLOG("GameCenterController DEALLOC");
}

void GameCenterController::presentAchievementView()
{
    // The callback keeps its own reference, so the controller stays alive for the finish call even
    // if nothing else holds it.
    KxRef<GameCenterController> self(this);
    if (GameCenterService::sharedService().presentAchievementView([self] { self->achievementViewControllerDidFinish(); }))
        KxDirector::sharedDirector()->pause();
}

void GameCenterController::presentLeaderboardsView()
{
    KxRef<GameCenterController> self(this);
    if (GameCenterService::sharedService().presentLeaderboardView([self] { self->leaderboardViewControllerDidFinish(); }))
        KxDirector::sharedDirector()->pause();
}

void GameCenterController::achievementViewControllerDidFinish()
{
    viewDidFinish();
}

void GameCenterController::leaderboardViewControllerDidFinish()
{
    viewDidFinish();
}

void GameCenterController::viewDidFinish()
{
    // removeViewController may drop the last other reference; this local one keeps the object
    // alive until resume returns.
    KxRef<GameCenterController> keepAlive(this);
    GameCenterHandler::getSingleton()->removeViewController();
    KxDirector::sharedDirector()->resume();
}

bool GameCenterController::shouldAutorotateToInterfaceOrientation(int orientation) const
{
    return orientation == kLandscapeRight || orientation == kLandscapeLeft;
}
