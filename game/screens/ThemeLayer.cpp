/*
 * Builds the theme screen from three sprite sheets drawn back to front, a themed background and
 * bottom bar, a caption and three buttons, all held by one button container that receives the
 * layer's touches. Pressing Doodle or Pixel Art, unless that theme is already current, shows the
 * spinner and queues doodleChange or pixelChange on the main run loop. The queued call hands the
 * new theme to switchPlayTheme and updates the caption. It then reloads the play screen's GUI,
 * after-level, popup and pause layers where they exist, then this layer, and hides the spinner.
 * Back replaces the scene with the menu scene kept in gData.
 */
#include "ThemeLayer.h"
#include "game/screens/KeptScene.h"

#include "MenuScene.h"
#include "ScreenTouches.h"
#include "engine/core/KxDirector.h"
#include "game/app/Settings.h"
#include "game/core/GameLayer.h"
#include "game/core/gData.h"
#include "game/screens/AfterLevelLayer.h"
#include "game/screens/GUILayer.h"
#include "game/screens/PauseLayer.h"
#include "game/screens/PlayThemeSwitch.h"
#include "game/screens/PopupLayer.h"
#include "game/theme/DoodleTheme.h"
#include "game/theme/FactoryTheme.h"
#include "game/theme/TextureLoader.h"
#include "game/theme/ThemeIds.h"
#include "game/widgets/BSNewLargeButton.h"
#include "game/widgets/BSNewMediumButton.h"
#include "platform/KxLog.h"
#include "platform/RunLoop.h"
#include "platform/UserDefaults.h"

namespace {

constexpr const char* kDoodleCaption = "Current : DOODLE";
constexpr const char* kPixelCaption = "Current : PIXEL ART";

}  // namespace

KxRef<ThemeLayer> ThemeLayer::node()
{
    KxRef<ThemeLayer> layer = kxMake<ThemeLayer>();
    layer->init();
    return layer;
}

ThemeLayer::~ThemeLayer()
{
    // Any switch still queued for this layer is cancelled before teardown.
    platform::RunLoop::mainRunLoop().cancelPreviousPerformRequests(this);
    menuContainer_->removeAllButtons();
    // gData holds a plain pointer to this layer. It is cleared only while gData exists and only if
    // it still names this layer, so a newer theme layer's registration is left in place.
    if (gData::exists() && gData::getSingleton()->themeLayer() == this)
        gData::getSingleton()->setThemeLayer(nullptr);
}

void ThemeLayer::init()
{
    KXLOG("Initializing ThemeLayer");
    gData* data = gData::getSingleton();
    menuContainer_ = ButtonContainer::container();
    setIsTouchEnabled(true);
    sheetBack_ = KxSpriteBatchNode::batchNodeWithFile("backgrounds.pvr.kxz");
    sheetMiddle_ = KxSpriteBatchNode::batchNodeWithFile("gui.pvr.kxz");
    // The middle and front sheets use the same texture. The large buttons go on the middle sheet
    // (z 1), and the back button and bottom bar go on the front one (z 2), which draws over them.
    sheetFront_ = KxSpriteBatchNode::batchNodeWithFile("gui.pvr.kxz");
    addChild(sheetBack_.get(), 0);
    addChild(sheetMiddle_.get(), 1);
    addChild(sheetFront_.get(), 2);

    bg_ = ButtonSprite::buttonSpriteFULL(TextureLoader::themedName("game_background.png"), "", "", sheetBack_.get(),
                                         KxPointMake(240, 160), "", nullptr, nullptr, nullptr);
    barBottom_ = ButtonSprite::buttonSpriteFULL(TextureLoader::themedName("menu_bottomBar.png"), "", "",
                                                sheetFront_.get(), KxPointMake(240, 160), "", nullptr, nullptr,
                                                nullptr);
    // The bar's bottom edge is set on y 0: a 40-point tall picture puts its centre at y 20.
    // Without a picture the height counts as 0, and the bar is centred on y 0.
    const float barHeight = barBottom_->myPic() ? barBottom_->myPic()->contentSize().height : 0;
    barBottom_->setPosition(KxPointMake(240, barHeight / 2));

    // The caption always starts as the doodle one; onEnter corrects it from the current theme.
    themeInfo_ = ButtonSprite::buttonSpriteWithFont(data->Theme_menu_bottom(), kDoodleCaption, KxPointMake(105.6f, 16));
    // Anchored at its left edge, so longer text grows to the right from x 105.6.
    themeInfo_->setAnchorPoint(KxPointMake(0, 0.5f));
    themeInfo_->addLabelsToNode(this, 4);
    menuContainer_->addButton(themeInfo_.get());

    CharMapInfo* font = data->Theme_fontInfoMenu();
    KxRef<CustomNewButtonSprite> back = BSNewMediumButton::buttonSpriteForSheet(
        sheetFront_.get(), KxPointMake(50, 20), "Back", font, this, &ThemeLayer::goBack);
    back->addLabelsToNode(this, 2);
    menuContainer_->addButton(back.get());
    // The large buttons are centred above the bar: with a 40-point bar, y is 160 + 20 = 180.
    // Doodle sits on the right at x 316.8, and Pixel Art on the left at 158.4.
    doodle_ = BSNewLargeButton::buttonSpriteForSheet(sheetMiddle_.get(), KxPointMake(316.8f, 160 + barHeight / 2),
                                                     "Doodle", font, this, &ThemeLayer::toDoodle);
    doodle_->addLabelsToNode(this, 2);
    menuContainer_->addButton(doodle_.get());
    KxRef<CustomNewButtonSprite> pixel = BSNewLargeButton::buttonSpriteForSheet(
        sheetMiddle_.get(), KxPointMake(158.4f, 160 + barHeight / 2), "Pixel Art", font, this, &ThemeLayer::toPixel);
    pixel->addLabelsToNode(this, 2);
    menuContainer_->addButton(pixel.get());
    KXLOG("Initialized ThemeLayer");
}

void ThemeLayer::onEnter()
{
    KxLayer::onEnter();
    // The images are refreshed before the caption is set, so both follow the theme current at
    // entry.
    reloadLayer();
    adjustThemeInfoWithTheme(gData::getSingleton()->currTheme());
}

void ThemeLayer::reloadLayer()
{
    bg_->refreshThemeImages();
    barBottom_->refreshThemeImages();
    menuContainer_->refreshTheme();
}

void ThemeLayer::adjustThemeInfoWithTheme(GraphicTheme* theme)
{
    if (!theme)
        return;
    if (theme->themeId() == kThemeIdDoodle)
        themeInfo_->setString(kDoodleCaption);
    else if (theme->themeId() == kThemeIdFactory)
        themeInfo_->setString(kPixelCaption);
    Settings::saveSelectedTheme(platform::UserDefaults::standardUserDefaults(), theme->themeId());
}

void ThemeLayer::deferSwitch(void (ThemeLayer::*change)(), const char* selector)
{
    gData::getSingleton()->showSpinner();
    // The closure holds a strong reference, so the layer stays alive until the queued call runs.
    // The request is registered under this target and the given selector name.
    KxRef<ThemeLayer> self(this);
    platform::RunLoop::mainRunLoop().performSelector(this, selector, [self, change] { (self.get()->*change)(); },
                                                     kSwitchDelay);
}

void ThemeLayer::toPixel()
{
    // A null current theme fails the cast, so the switch goes ahead.
    if (dynamic_cast<FactoryTheme*>(gData::getSingleton()->currTheme())) {
        KXLOG("CURRENT THEME IS ALREADY PIXEL!");
        return;
    }
    deferSwitch(&ThemeLayer::pixelChange, "pixelChange");
}

void ThemeLayer::toDoodle()
{
    if (dynamic_cast<DoodleTheme*>(gData::getSingleton()->currTheme())) {
        KXLOG("CURRENT THEME IS ALREADY DOODLE!");
        return;
    }
    deferSwitch(&ThemeLayer::doodleChange, "doodleChange");
}

void ThemeLayer::pixelChange()
{
    switchToTheme(FactoryTheme::node());
}

void ThemeLayer::doodleChange()
{
    switchToTheme(DoodleTheme::node());
}

// The spinner shown by deferSwitch is hidden only after every reload has run.
void ThemeLayer::switchToTheme(KxRef<GraphicTheme> theme)
{
    gData* data = gData::getSingleton();
    switchPlayTheme(theme);
    adjustThemeInfoWithTheme(theme.get());
    // Without a game layer, the play screen's GUI, after-level and pause layers are skipped. The
    // popup layer is checked on its own.
    GameLayer* game = data->gameLayer();
    if (game) {
        KXLOG("guiLayer reload");
        game->guiLayer()->reloadLayer();
        KXLOG("afterLevelLayer reload");
        game->afterLevelLayer()->reloadLayer();
    }
    if (PopupLayer* popup = data->popupLayer()) {
        KXLOG("popupLayer reload");
        popup->majorReload();
    }
    if (game) {
        KXLOG("pauseLayer reload");
        game->pauseLayer()->reloadLayer();
    }
    reloadLayer();
    data->hideSpinner();
}

void ThemeLayer::goBack()
{
    // The menu scene comes through keptScene, using gData's menu-scene getter and setter.
    KxDirector::sharedDirector()->replaceScene(keptScene<MenuScene>(&gData::menuScene, &gData::setMenuScene));
}

void ThemeLayer::kxTouchesBegan(const platform::TouchSet& touches, const platform::Event&)
{
    // Each touch reaches the container in GL coordinates through forwardTouches.
    forwardTouches(touches, *menuContainer_, &ButtonContainer::updateOnTouch);
}

void ThemeLayer::kxTouchesMoved(const platform::TouchSet& touches, const platform::Event&)
{
    forwardTouches(touches, *menuContainer_, &ButtonContainer::updateOnMove);
}

void ThemeLayer::kxTouchesEnded(const platform::TouchSet& touches, const platform::Event&)
{
    forwardTouches(touches, *menuContainer_, &ButtonContainer::updateOnRelease);
}
