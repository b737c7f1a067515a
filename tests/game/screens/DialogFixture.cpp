/*
 * Prepares the dialog-layer tests. Settings go to a temporary config folder with fresh user
 * defaults, URL opening is only recorded, the touch dispatcher is rebuilt, the play scene runs in
 * landscape left, and a new PopupLayer is kept in gData. TearDown first dismisses the dialog, then
 * purges the online singletons, then lets the base fixture tear down, and finally restores the
 * shared settings. The helpers read back the title with its six lines, and the captions of every
 * visible button group.
 */
#include "DialogFixture.h"

#include "engine/core/KxTouchDispatcher.h"
#include "engine/platform/KxDirectorIOS.h"
#include "game/online/FacebookHandler.h"
#include "game/online/GameCenterHandler.h"
#include "game/online/ReviewHelper.h"
#include "game/services/GameCenterService.h"
#include "platform/Folders.h"
#include "platform/UrlOpener.h"
#include "platform/UserDefaults.h"

void DialogTest::SetUp()
{
    SceneTest::SetUp();
    platform::setConfigFolder(config_.path());
    platform::UserDefaults::resetStandardUserDefaults();
    platform::UrlOpener::shared().setRecording(true);
    // Rebuilding the dispatcher before the push means no handlers are left from earlier tests.
    KxTouchDispatcher::purgeSharedDispatcher();
    auto* director = static_cast<KxDirectorIOS*>(KxDirector::sharedDirector());
    director->setDeviceOrientation(kKxDeviceOrientationLandscapeLeft);
    // The scene is left before the push, which enters it again.
    scene_->onExit();
    director->pushScene(scene_.get());
    director->setNextScene();
    popup_ = PopupLayer::node();
    gData::getSingleton()->setPopupLayer(popup_.get());
}

void DialogTest::TearDown()
{
    // Dismissing before the reference is dropped takes the layer out of the scene.
    popup_->dismissPopup();
    popup_ = nullptr;
    // The review answer reaches Game Center; a Facebook post runs on a timer.
    FacebookHandler::purgeSingleton();
    ReviewHelper::purgeSingleton();
    GameCenterHandler::purgeSingleton();
    GameCenterService::purgeSharedService();
    SceneTest::TearDown();
    // The dispatcher is purged again after the base teardown, so the next test starts with an
    // empty one.
    KxTouchDispatcher::purgeSharedDispatcher();
    platform::UserDefaults::resetStandardUserDefaults();
    platform::UrlOpener::shared().setRecording(false);
    platform::setConfigFolder("");
}

void DialogTest::tap(float x, float y)
{
    KxTouchDispatcher* dispatcher = KxTouchDispatcher::sharedDispatcher();
    const platform::Event event;
    // The axes are swapped as in a landscape point. The times are fixed at 0 and 0.05 and no frame
    // runs between them, which lets the static helper work without the fixture's clock.
    KxRef<platform::Touch> touch = kxMake<platform::Touch>(KxPointMake(y, x), 0.0);
    dispatcher->touchesBegan({touch}, event);
    touch->end(KxPointMake(y, x), 0.05);
    dispatcher->touchesEnded({touch}, event);
}

std::vector<std::string> DialogTest::texts() const
{
    std::vector<std::string> all{popup_->titleLabel()->displayedString()};
    for (ButtonSprite* line : {popup_->line1(), popup_->line2(), popup_->line3(), popup_->line4(), popup_->line5(),
                               popup_->line6()})
        all.push_back(line->displayedString());
    return all;
}

std::vector<std::string> DialogTest::shownGroups() const
{
    std::vector<std::string> shown;
    // All eight groups are read in this fixed order, which is the order tests compare against.
    for (ButtonContainer* group :
         {popup_->tutorialContainer(), popup_->skipContainer(), popup_->skipDisabledContainer(),
          popup_->reviewContainer(), popup_->packUnlockedContainer(), popup_->resetPacksContainer(),
          popup_->skipEmptyContainer(), popup_->skipUnavailableContainer()}) {
        // Hidden groups are left out entirely, so no dialog gives an empty vector.
        if (group->hidden())
            continue;
        std::string captions;
        for (const KxRef<ButtonSprite>& button : group->myButtons())
            captions += (captions.empty() ? "" : "/") + button->displayedString();
        shown.push_back(captions);
    }
    return shown;
}
