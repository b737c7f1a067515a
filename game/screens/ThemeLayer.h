// ThemeLayer: the theme screen. It names the theme in use on its bottom bar and switches the
// whole game between the doodle theme and the pixel-art ("factory") theme: the loaded level's
// blocks and the editor's block prototypes get sprites of the new theme, the new theme layer
// takes the old one's place in the play layer, and the play screen's layers and this screen
// reload their themed pictures and fonts. The other screens follow when next entered. The
// choice is saved as "setting_selected_theme". A switch shows the loading overlay and runs
// 0.1 s later from the main run loop. Main thread only.
#pragma once

#include "engine/core/KxLayer.h"
#include "engine/graphics/KxSpriteBatchNode.h"
#include "game/theme/GraphicTheme.h"
#include "game/widgets/ButtonContainer.h"
#include "game/widgets/CustomNewButtonSprite.h"

class ThemeLayer : public KxLayer {
public:
    static constexpr double kSwitchDelay = 0.1;

    static KxRef<ThemeLayer> node();
    ~ThemeLayer() override;

    // The theme reloaded and the caption (and saved setting) brought up to date.
    void onEnter() override;
    void reloadLayer();
    // Caption "Current : DOODLE" or "Current : PIXEL ART" by the theme's id (another id
    // leaves it); the id is saved as the selected theme either way.
    void adjustThemeInfoWithTheme(GraphicTheme* theme);

    // The buttons: a switch to the other theme, unless it is the one in use.
    void toPixel();
    void toDoodle();
    void pixelChange();
    void doodleChange();
    // Makes the new theme current everywhere; the old one is let go.
    void switchToTheme(KxRef<GraphicTheme> theme);
    // Back to the main menu.
    void goBack();

    void kxTouchesBegan(const platform::TouchSet& touches, const platform::Event& event) override;
    void kxTouchesMoved(const platform::TouchSet& touches, const platform::Event& event) override;
    void kxTouchesEnded(const platform::TouchSet& touches, const platform::Event& event) override;

    ButtonContainer* menuContainer() const { return menuContainer_.get(); }
    ButtonSprite* bg() const { return bg_.get(); }
    ButtonSprite* barBottom() const { return barBottom_.get(); }
    ButtonSprite* themeInfo() const { return themeInfo_.get(); }
    CustomNewButtonSprite* doodle() const { return doodle_.get(); }

private:
    void init();
    // Asks for the switch 0.1 s from now, under the loading overlay.
    void deferSwitch(void (ThemeLayer::*change)(), const char* selector);

    KxRef<KxSpriteBatchNode> sheetBack_;
    KxRef<KxSpriteBatchNode> sheetFront_;
    KxRef<KxSpriteBatchNode> sheetMiddle_;
    KxRef<ButtonContainer> menuContainer_;
    KxRef<ButtonSprite> bg_;
    KxRef<ButtonSprite> barBottom_;
    KxRef<ButtonSprite> themeInfo_;
    KxRef<CustomNewButtonSprite> doodle_;
};
