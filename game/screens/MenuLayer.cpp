/*
 * Builds and runs the main menu. init makes the two sheets, the themed background, the bottom bar,
 * the logo and the buttons. Every button is registered in one container, which receives all of the
 * layer's touches. Each entry hides the spinner, reloads the theme's images and enables Continue
 * only when gData has continue values. Button handlers swap to scenes kept in gData; the challenge
 * scene is pushed rather than replaced.
 */
#include "MenuLayer.h"
#include "game/screens/KeptScene.h"

#include "OptionsScene.h"
#include "PackSelectionScene.h"
#include "Pelloru2Scene.h"
#include "ScreenTouches.h"
#include "ThemeScene.h"
#include "engine/core/KxDirector.h"
#include "game/core/DebugLevel.h"
#include "game/core/GameLayer.h"
#include "game/core/GameScene.h"
#include "game/core/gData.h"
#include "game/levels/FileReader.h"
#include "game/online/ConnectionManager.h"
#include "game/online/FlurryHandler.h"
#include "game/online/GameCenterHandler.h"
#include "game/online/OpenFeintHandler.h"
#include "game/theme/TextureLoader.h"
#include "game/widgets/BSNewLargeButton.h"
#include "platform/KxLog.h"

namespace {

constexpr int kLabelsZ = 2;

}  // namespace

KxRef<MenuLayer> MenuLayer::node()
{
    KxRef<MenuLayer> layer = kxMake<MenuLayer>();
    layer->init();
    return layer;
}

MenuLayer::~MenuLayer()
{
    GAMELOG_DEBUG("MENU LAYER DEALLOC");
    if (menuContainer_)
        menuContainer_->removeAllButtons();
    // gData may no longer exist when this runs; its pointer is cleared only when it still names
    // this layer.
    if (gData::exists() && gData::getSingleton()->menuLayer() == this)
        gData::getSingleton()->setMenuLayer(nullptr);
    GAMELOG_DEBUG("MENU LAYER DEALLOC ENDED");
}

void MenuLayer::init()
{
    KXLOG("Initializing MenuLayer");
    setIsTouchEnabled(true);
    gData* data = gData::getSingleton();
    CharMapInfo* font = data->Theme_fontInfoMenu();
    TextureLoader* loader = TextureLoader::getSingleton();

    imgMgrMenu_ = KxSpriteBatchNode::batchNodeWithFile("gui.pvr.kxz");
    imgMgrBg_ = KxSpriteBatchNode::batchNodeWithFile("backgrounds.pvr.kxz");
    addChild(imgMgrBg_.get(), 0);
    addChild(imgMgrMenu_.get(), 1);
    menuContainer_ = ButtonContainer::container();

    bg_ = ButtonSprite::buttonSpriteFULL(TextureLoader::themedName("menu_background.png"), "", "", imgMgrBg_.get(),
                                         KxPointMake(240, 160), "", nullptr, nullptr, nullptr);
    barBottom_ = loader->themeAdd("menu_bottomBar.png", imgMgrMenu_.get());
    // Stays 0 when there is no bar, so the logo then sits at y 310; with a 40-point bar it sits at
    // 290.
    float barHeight = 0;
    if (barBottom_) {
        barBottom_->setAnchorPoint(KxPointZero);
        barBottom_->setPosition(KxPointZero);
        barHeight = barBottom_->contentSize().height;
    }
    menuLogo_ = loader->themeAdd("menu_logo.png", imgMgrMenu_.get());
    if (menuLogo_)
        menuLogo_->setPosition(KxPointMake(240, 310 - barHeight / 2));

    // Each large button has its label drawn in this layer at z 2, above both sheets, and joins
    // menuContainer_. The button is returned so that callers can adjust it.
    auto large = [&](KxPoint at, const char* caption, ButtonSelector action) {
        KxRef<CustomNewButtonSprite> button =
            BSNewLargeButton::buttonSpriteForSheet(imgMgrMenu_.get(), at, caption, font, this, std::move(action));
        button->addLabelsToNode(this, kLabelsZ);
        menuContainer_->addButton(button.get());
        return button;
    };
    large(KxPointMake(392, 170), "Play", &MenuLayer::eventPlay);
    large(KxPointMake(392, 70), "Options", &MenuLayer::eventOptions)->setPosition(KxPointMake(392, 21));
    large(KxPointMake(392, 120), "OpenFeint", &MenuLayer::eventOpenFeint);
    large(KxPointMake(87, 21), "Themes", &MenuLayer::eventThemes);
    // The challenge button uses three themed frames (off, on and disabled) instead of a labelled
    // large button.
    KxRef<ButtonSprite> challenge = ButtonSprite::buttonSpriteFULL(
        TextureLoader::themedName("pelloru2_button_off.png"), TextureLoader::themedName("pelloru2_button_on.png"),
        TextureLoader::themedName("pelloru2_button_dis.png"), imgMgrMenu_.get(), KxPointMake(240, 21), "", nullptr,
        this, &MenuLayer::eventChallenge);
    menuContainer_->addButton(challenge.get());
    large(KxPointMake(392, 70), "Game Center", &MenuLayer::eventGameCenter);
    // cont_ is kept so that onEnter can enable or disable it.
    cont_ = large(KxPointMake(392, 220), "Continue", &MenuLayer::continueFromLast);
    KXLOG("Initialized MenuLayer");
}

void MenuLayer::onEnter()
{
    KxLayer::onEnter();
    KxNode::setVisible(true);
    gData* data = gData::getSingleton();
    data->hideSpinner();
    // Reloading on each entry shows the current theme's frames even if the theme changed while the
    // menu was off stage.
    reloadLayer();
    if (data->hasContinueValues()) {
        KXLOG("continue VALUES are PRESENT! enabling Continue BUTTON");
        cont_->enableButton();
    } else {
        KXLOG("continue VALUES are NOT PRESENT! disabling Continue BUTTON");
        cont_->disableButton();
    }
}

void MenuLayer::reloadLayer()
{
    // bg_ is assumed to have been made by init; the bar and the logo may be missing from a theme,
    // so they are checked.
    bg_->refreshThemeImages();
    if (barBottom_)
        barBottom_->reloadSprite();
    if (menuLogo_)
        menuLogo_->reloadSprite();
    menuContainer_->refreshTheme();
}

void MenuLayer::kxTouchesBegan(const platform::TouchSet& touches, const platform::Event&)
{
    forwardTouches(touches, *menuContainer_, &ButtonContainer::updateOnTouch);
}

void MenuLayer::kxTouchesMoved(const platform::TouchSet& touches, const platform::Event&)
{
    forwardTouches(touches, *menuContainer_, &ButtonContainer::updateOnMove);
}

void MenuLayer::kxTouchesEnded(const platform::TouchSet& touches, const platform::Event&)
{
    forwardTouches(touches, *menuContainer_, &ButtonContainer::updateOnRelease);
}

void MenuLayer::eventPlay()
{
    KxDirector::sharedDirector()->replaceScene(PackSelectionScene::sharedScene());
    gData::getSingleton()->showSpinner();
}

void MenuLayer::eventOptions()
{
    KxDirector::sharedDirector()->replaceScene(keptScene<OptionsScene>(&gData::optionsScene, &gData::setOptionsScene));
}

void MenuLayer::eventThemes()
{
    KxDirector::sharedDirector()->replaceScene(keptScene<ThemeScene>(&gData::themeScene, &gData::setThemeScene));
}

void MenuLayer::eventChallenge()
{
    // Pushed rather than replaced, so the menu scene stays on the director's stack.
    KxDirector::sharedDirector()->pushScene(
        keptScene<Pelloru2Scene>(&gData::pelloru2Scene, &gData::setPelloru2Scene));
}

void MenuLayer::eventOpenFeint()
{
    OpenFeintHandler::getSingleton()->openDashboard();
}

void MenuLayer::eventGameCenter()
{
    FlurryHandler::getSingleton()->registerEvent(FlurryHandler::kEventGameCenterClicked);
    GameCenterHandler* gameCenter = GameCenterHandler::getSingleton();
    // Unsupported devices get an alert and nothing else; the analytics event above is recorded
    // either way.
    if (!gameCenter->gameCenterSupported()) {
        gameCenter->showAlertWithTitle("Game Center", "Game Center is not supported on this device");
        return;
    }
    gameCenter->showAchievements();
    gameCenter->handleAuthentication();
    // The achievements are requested first; the missing-connection alert comes after them, not
    // instead of them.
    if (!ConnectionManager::getSingleton()->isInternetAvailable())
        gameCenter->showAlertWithTitle("Game Center", "An internet connection is required in order to view achievements");
}

void MenuLayer::continueFromLast()
{
    gData* data = gData::getSingleton();
    // Level and pack are taken from the continue values before anything reads them: the log, the
    // fetch of the level's best values and loadLevel.
    data->setCurrLevel(data->nextLevel());
    data->setCurrPack(data->nextPack());
    KXLOG("WILL LAUNCH WITH CONTINUE VALUES PACK/LEV (%d/%d)", data->currPack(), data->currLevel());
    FileReader::getSingleton()->fetchMaxAndBestValuesForLevel(data->currLevel());
    KxScene* game = keptScene<GameScene>(&gData::gameScene, &gData::setGameScene);
    data->setLevelStartedFromMenu(true);
    // loadLevel is called on gData's game layer right after the swap is requested, with the
    // started-from-menu flag already set.
    KxDirector::sharedDirector()->replaceScene(game);
    data->gameLayer()->loadLevel();
}
