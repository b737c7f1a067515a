// MenuLayer: the main menu, the hub every other screen returns to. Its seven buttons lead on:
// Continue (the level after the last one won), Play (the pack list), Options, Themes, the
// cross-promotion screen, the social-gaming dashboard and the Game Center achievements.
// The background, bottom bar, logo and buttons follow the theme each time the menu is
// entered; Continue is enabled only while gData holds continue values. Main thread only.
#pragma once

#include "engine/core/KxLayer.h"
#include "engine/graphics/KxSpriteBatchNode.h"
#include "game/theme/ThemeSprite.h"
#include "game/widgets/ButtonContainer.h"
#include "game/widgets/CustomNewButtonSprite.h"

class MenuLayer : public KxLayer {
public:
    static KxRef<MenuLayer> node();
    ~MenuLayer() override;

    void onEnter() override;
    // Background, bar, logo and buttons in the current theme.
    void reloadLayer();

    void kxTouchesBegan(const platform::TouchSet& touches, const platform::Event& event) override;
    void kxTouchesMoved(const platform::TouchSet& touches, const platform::Event& event) override;
    void kxTouchesEnded(const platform::TouchSet& touches, const platform::Event& event) override;

    // The buttons' actions.
    void eventPlay();
    void eventOptions();
    void eventThemes();
    void eventChallenge();
    // The social-gaming dashboard over the game, or an alert that the service is not set up.
    void eventOpenFeint();
    // The achievements view; an alert when Game Center is missing or there is no network.
    void eventGameCenter();
    void continueFromLast();
    // A recommendation mail closed. The menu never makes a mail sender, so it has none to let go.
    void mailFinished() {}

    ButtonContainer* menuContainer() const { return menuContainer_.get(); }
    CustomNewButtonSprite* cont() const { return cont_.get(); }
    ButtonSprite* bg() const { return bg_.get(); }
    ThemeSprite* barBottom() const { return barBottom_.get(); }
    ThemeSprite* menuLogo() const { return menuLogo_.get(); }

private:
    void init();

    KxRef<KxSpriteBatchNode> imgMgrMenu_;
    KxRef<KxSpriteBatchNode> imgMgrBg_;
    KxRef<ButtonContainer> menuContainer_;
    KxRef<CustomNewButtonSprite> cont_;
    KxRef<ButtonSprite> bg_;
    KxRef<ThemeSprite> barBottom_;
    KxRef<ThemeSprite> menuLogo_;
};
