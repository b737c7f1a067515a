/*
 * Builds the options screen in init from two sprite sheets, one button container, one toggler
 * container and a slider, then sends every touch to those widgets and writes the results straight
 * to soundManager and gData. The slider is read after every touch phase, the switches only at
 * release. Back and Reset Packs depend on gData's scene records and popup layer, which the scenes
 * fill on entry and exit.
 */
#include "OptionsLayer.h"

#include "PopupLayer.h"
#include "ScreenTouches.h"
#include "engine/core/KxDirector.h"
#include "game/core/GameLayer.h"
#include "game/core/gData.h"
#include "game/online/FacebookHandler.h"
#include "game/sound/soundManager.h"
#include "game/theme/TextureLoader.h"
#include "game/widgets/BSNewLargeButton.h"
#include "game/widgets/BSNewMediumButton.h"

namespace {

// Labels share the gui sheet's z order of 2, above the background sheet at 0.
constexpr int kOptionLabelsZ = 2;
// The widgets are made with the doodle frames; their theme refresh renames them.
constexpr const char* kSwitchOn = "doodle_switch_on.png";
constexpr const char* kSwitchOff = "doodle_switch_off.png";
constexpr const char* kSwitchDisabled = "doodle_switch_dis.png";
constexpr kxColor3B kSwitchCaptionColour = {120, 120, 120};

}  // namespace

KxRef<OptionsLayer> OptionsLayer::node()
{
    KxRef<OptionsLayer> layer = kxMake<OptionsLayer>();
    layer->init();
    return layer;
}

OptionsLayer::~OptionsLayer()
{
    // Both containers are emptied here, before the layer's references to them are released.
    myContainer_->removeAllButtons();
    myTogglers_->cleanup();
}

void OptionsLayer::init()
{
    setIsTouchEnabled(true);
    gData* data = gData::getSingleton();
    TextureLoader* loader = TextureLoader::getSingleton();
    imgMgrMenu_ = KxSpriteBatchNode::batchNodeWithFile("gui.pvr.kxz");
    imgMgrBg_ = KxSpriteBatchNode::batchNodeWithFile("backgrounds.pvr.kxz");
    addChild(imgMgrMenu_.get(), 2);
    addChild(imgMgrBg_.get(), 0);
    myContainer_ = ButtonContainer::container();
    myTogglers_ = TogglerContainer::container();

    // themeAdd may return no sprite; each missing themed picture is then skipped, and the logo is
    // placed as if the bar were 0 high.
    bg_ = loader->themeAdd("game_background.png", imgMgrBg_.get());
    if (bg_)
        bg_->setPosition(KxPointMake(bg_->contentSize().width / 2, bg_->contentSize().height / 2));
    barBottom_ = loader->themeAdd("menu_bottomBar.png", imgMgrMenu_.get());
    float barHeight = 0;
    if (barBottom_) {
        barBottom_->setAnchorPoint(KxPointZero);
        barBottom_->setPosition(KxPointZero);
        barHeight = barBottom_->contentSize().height;
    }
    menuLogo_ = loader->themeAdd("menu_logo.png", imgMgrMenu_.get());
    if (menuLogo_)
        menuLogo_->setPosition(KxPointMake(240, 310 - barHeight / 2));

    // The title has no action; it goes into the container only so that refreshTheme reaches its
    // label.
    KxRef<ButtonSprite> title = ButtonSprite::buttonSpriteWithFont(data->Theme_menu_bottom(), "Options",
                                                                   KxPointMake(240, 16));
    title->addLabelsToNode(this, kOptionLabelsZ);
    myContainer_->addButton(title.get());
    KxRef<CustomNewButtonSprite> back = BSNewMediumButton::buttonSpriteForSheet(
        imgMgrMenu_.get(), KxPointMake(50, 20), "Back", data->Theme_fontInfoMenu(), this, &OptionsLayer::eventBack);
    back->addLabelsToNode(this, kOptionLabelsZ);
    myContainer_->addButton(back.get());
    // Kept as a member so that onEnter can enable or disable it on each entry.
    reset_ = BSNewLargeButton::buttonSpriteForSheet(imgMgrMenu_.get(), KxPointMake(400, 20), "Reset Packs",
                                                    data->Theme_fontInfoMenu(), this, &OptionsLayer::onReset);
    reset_->addLabelsToNode(this, kOptionLabelsZ);
    myContainer_->addButton(reset_.get());

    soundManager* sound = soundManager::getSingleton();
    musicSlider_ = kxMake<Slider>();
    musicSlider_->initWithHandlePic("doodle_slider_handle.png", "doodle_slider_background.png", imgMgrMenu_.get(),
                                    KxPointMake(240, 210), sound->globalMusicVolume(), "Music Slider",
                                    data->Theme_guiUpperFont(), KxPointMake(0, 20), kxColor3B{50, 50, 50});
    musicSlider_->addSliderLabelToNode(this);
    musicSlider_->updateValue();
    // The volume is written back from the slider, so soundManager starts with exactly the value
    // the slider shows.
    sound->setGlobalMusicVolumeTo(musicSlider_->fetchSliderValue());

    // Every switch gets the same pictures, font and caption colour; each one joins the toggler
    // container and is returned so that the caller can keep it.
    auto toggler = [&](KxPoint at, const char* caption, KxPoint offset) {
        KxRef<Toggler> made = Toggler::togglerWithOnPic(kSwitchOn, kSwitchOff, kSwitchDisabled, imgMgrMenu_.get(), at,
                                                        true, caption, "sketch.fnt", offset,
                                                        data->Theme_guiUpperFont());
        made->setLabelColor(kSwitchCaptionColour);
        made->addTogglerTextToNode(this);
        myTogglers_->addToggler(made.get());
        return made;
    };
    // The offsets move each caption to the left of its switch, the longer caption further.
    soundToggler_ = toggler(KxPointMake(240, 160), "Sound FX", KxPointMake(-78, 0));
    tutorialToggler_ = toggler(KxPointMake(240, 110), "Tutorial Popups", KxPointMake(-100, 0));
    FacebookHandler::getSingleton()->initFBButtonsForManager(imgMgrMenu_.get(), myContainer_.get(),
                                                             KxPointMake(240, 70.4f));
}

void OptionsLayer::onEnter()
{
    KxLayer::onEnter();
    gData* data = gData::getSingleton();
    // The null check stops a missing previous scene from matching a missing play scene, so Reset
    // Packs stays enabled when there is no previous scene.
    if (data->prevScene() && data->prevScene() == data->gameScene())
        reset_->disableButton();
    else
        reset_->enableButton();
    // Read from the settings on every entry, so a change made elsewhere shows here.
    tutorialToggler_->changeStatusTo(data->tutorialAllowed());
    soundToggler_->changeStatusTo(soundManager::getSingleton()->soundEnabled());
    reloadLayer();
}

void OptionsLayer::reloadLayer()
{
    // Null-checked, because init may have gotten no sprite for any of the three.
    for (ThemeSprite* sprite : {bg_.get(), barBottom_.get(), menuLogo_.get()})
        if (sprite)
            sprite->reloadSprite();
    myContainer_->refreshTheme();
    myTogglers_->refreshTheme();
    musicSlider_->refreshTheme();
}

void OptionsLayer::followSlider()
{
    soundManager* sound = soundManager::getSingleton();
    // The stored volume alone does not change the music already playing; adjustVolume applies it.
    sound->setGlobalMusicVolume(musicSlider_->fetchSliderValue());
    sound->adjustVolume();
}

void OptionsLayer::kxTouchesBegan(const platform::TouchSet& touches, const platform::Event&)
{
    // Each touch goes to all three widget groups in turn, and the slider value is applied only
    // after all of them have had it.
    forwardTouches(touches, *myContainer_, &ButtonContainer::updateOnTouch);
    forwardTouches(touches, *myTogglers_, &TogglerContainer::updateOnTouch);
    forwardTouches(touches, *musicSlider_, &Slider::OnTouch);
    followSlider();
}

void OptionsLayer::kxTouchesMoved(const platform::TouchSet& touches, const platform::Event&)
{
    // The switches get no move events; they act only on touch and release.
    forwardTouches(touches, *myContainer_, &ButtonContainer::updateOnMove);
    forwardTouches(touches, *musicSlider_, &Slider::OnMove);
    followSlider();
}

void OptionsLayer::kxTouchesEnded(const platform::TouchSet& touches, const platform::Event&)
{
    forwardTouches(touches, *myContainer_, &ButtonContainer::updateOnRelease);
    forwardTouches(touches, *myTogglers_, &TogglerContainer::updateOnRelease);
    forwardTouches(touches, *musicSlider_, &Slider::OnRelease);
    // Both settings are written at every release, wherever it lands; rewriting an unchanged value
    // leaves it as it was.
    soundManager::getSingleton()->setSoundEnabled(soundToggler_->status());
    gData::getSingleton()->setTutorialAllowed(tutorialToggler_->status());
    followSlider();
}

void OptionsLayer::eventBack()
{
    gData* data = gData::getSingleton();
    // With no scene recorded, Back does nothing.
    KxScene* previous = data->prevScene();
    if (!previous)
        return;
    // Only the pause box opens this screen over the play scene, and it pushes it: pop back so
    // that every visit leaves the scene stack as it found it.
    if (previous == data->gameScene()) {
        // The flag is set before the pop, so it is already in place when the play scene is entered
        // again.
        if (GameLayer* game = data->gameLayer())
            game->setFromOptions(true);
        KxDirector::sharedDirector()->popScene();
        return;
    }
    // Any other origin, such as the menu, is replaced in place and the depth of the scene stack
    // stays the same.
    KxDirector::sharedDirector()->replaceScene(previous);
}

void OptionsLayer::transitToScene()
{
    if (gData::getSingleton()->prevScene())
        KxDirector::sharedDirector()->popScene();
}

void OptionsLayer::onReset()
{
    // Without a popup layer in gData, the button does nothing.
    if (PopupLayer* popup = gData::getSingleton()->popupLayer())
        popup->showResetPacksDialog();
}
