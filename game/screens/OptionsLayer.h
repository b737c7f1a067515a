// OptionsLayer: the options screen: the music volume slider, the sound-effects and tutorial
// switches, Reset Packs and Back. Every change takes effect at once: the music follows the
// slider while it is dragged, the switches are read at each release. Reset Packs is offered
// only when the screen was not opened from the play scene. The themed pictures, switches,
// slider and captions follow the theme each time the screen is entered. Main thread only.
#pragma once

#include "engine/core/KxLayer.h"
#include "engine/graphics/KxSpriteBatchNode.h"
#include "game/theme/ThemeSprite.h"
#include "game/widgets/ButtonContainer.h"
#include "game/widgets/CustomNewButtonSprite.h"
#include "game/widgets/Slider.h"
#include "game/widgets/TogglerContainer.h"

class OptionsLayer : public KxLayer {
public:
    static KxRef<OptionsLayer> node();
    ~OptionsLayer() override;

    // Reset Packs by where the screen was opened from, the switches from the settings, the
    // theme reloaded; the slider stays where the player left it.
    void onEnter() override;
    void reloadLayer();

    void kxTouchesBegan(const platform::TouchSet& touches, const platform::Event& event) override;
    void kxTouchesMoved(const platform::TouchSet& touches, const platform::Event& event) override;
    void kxTouchesEnded(const platform::TouchSet& touches, const platform::Event& event) override;

    // Back: to the scene the screen was opened from, if any. Back to the play scene pops this
    // screen off it, and the play layer then shows no tutorial page on its next entry.
    void eventBack();
    // Back by popping the scene stack, when there is a scene to go back to.
    void transitToScene();
    // Reset Packs: the dialog's reset question.
    void onReset();

    ButtonContainer* myContainer() const { return myContainer_.get(); }
    TogglerContainer* myTogglers() const { return myTogglers_.get(); }
    Toggler* soundToggler() const { return soundToggler_.get(); }
    Toggler* tutorialToggler() const { return tutorialToggler_.get(); }
    CustomNewButtonSprite* reset() const { return reset_.get(); }
    Slider* musicSlider() const { return musicSlider_.get(); }
    ThemeSprite* bg() const { return bg_.get(); }
    ThemeSprite* barBottom() const { return barBottom_.get(); }
    ThemeSprite* menuLogo() const { return menuLogo_.get(); }

private:
    void init();
    // The music volume from the slider, applied to the playing music.
    void followSlider();

    KxRef<KxSpriteBatchNode> imgMgrMenu_;
    KxRef<KxSpriteBatchNode> imgMgrBg_;
    KxRef<ButtonContainer> myContainer_;
    KxRef<TogglerContainer> myTogglers_;
    KxRef<Toggler> soundToggler_;
    KxRef<Toggler> tutorialToggler_;
    KxRef<CustomNewButtonSprite> reset_;
    KxRef<Slider> musicSlider_;
    KxRef<ThemeSprite> bg_;
    KxRef<ThemeSprite> barBottom_;
    KxRef<ThemeSprite> menuLogo_;
};
