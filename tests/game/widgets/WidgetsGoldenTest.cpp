/*
 * Renders the widget set into a 480 by 320 picture and compares it with stored golden images, once
 * in the doodle theme and once after switching to the factory theme and refreshing each container.
 * SetUp builds the buttons, switches and slider on the fixture's sheet and adds their labels to
 * the fixture's layer. draw then visits the sheet before the layer and reads back the pixels, so
 * the labels land over the sprites.
 */
#include <gtest/gtest.h>

#include "game/core/gData.h"
#include "game/theme/ThemeIds.h"
#include "game/widgets/BSNewLargeButton.h"
#include "game/widgets/BSNewMediumButton.h"
#include "game/widgets/ButtonContainer.h"
#include "game/widgets/Slider.h"
#include "game/widgets/TogglerContainer.h"
#include "tests/game/widgets/WidgetFixture.h"
#include "tests/support/GoldenImage.h"

namespace {

constexpr int kWidgetsWidth = 480;
constexpr int kWidgetsHeight = 320;

// The widgets as a screen shows them, on the landscape screen: large buttons in their normal,
// pressed and disabled looks, a medium "Back" button, both switch states, a disabled switch
// and the music slider. Built in the doodle theme; the factory picture is the same widgets
// after a theme refresh.
class WidgetsGoldenTest : public WidgetTest {
protected:
    // Set in the constructor so the sizes hold before SetUp runs.
    WidgetsGoldenTest()
    {
        width_ = kWidgetsWidth;
        height_ = kWidgetsHeight;
    }
    void SetUp() override
    {
        WidgetTest::SetUp();
        gData* data = gData::getSingleton();
        CharMapInfo* menuFont = data->Theme_fontInfoMenu();
        // Three large buttons at y 260, 190 and 120, all calling the target's click.
        for (float y : {260.0f, 190.0f, 120.0f})
            buttons_->addButton(BSNewLargeButton::buttonSpriteForSheet(sheet_.get(), KxPointMake(110, y), "Play",
                                                                       menuFont, target_.get(), &ClickTarget::click)
                                    .get());
        buttons_->addButton(
            BSNewMediumButton::buttonSpriteForSheet(sheet_.get(), KxPointMake(50, 20), "Back", menuFont, nullptr, nullptr)
                .get());
        buttons_->addLabelsToNode(layer_.get());
        // A touch at (110, 190), the middle large button's position, gives that button its pressed
        // look.
        buttons_->updateOnTouch(KxPointMake(110, 190));
        // The third button added, the one at y 120; index 3 is the Back button.
        buttons_->myButtons()[2]->disableButton();

        // Switches at y 280, 230 and 180; only the first starts on, and the third is disabled
        // below.
        for (int i = 0; i < 3; ++i) {
            auto toggler = Toggler::togglerWithOnPic("doodle_switch_on.png", "doodle_switch_off.png",
                                                     "doodle_switch_dis.png", sheet_.get(),
                                                     KxPointMake(400, 280 - 50.0f * i), i == 0, "Sound FX", "sketch.fnt",
                                                     KxPointMake(-110, 0), data->Theme_guiUpperFont());
            toggler->addTogglerTextToNode(layer_.get());
            togglers_->addToggler(toggler.get());
        }
        togglers_->myTogglers()[2]->disableToggler();

        slider_->initWithHandlePic("doodle_slider_handle.png", "doodle_slider_background.png", sheet_.get(),
                                   KxPointMake(340, 90), 0.3f, "Music Slider", data->Theme_guiUpperFont(),
                                   KxPointMake(0, 25), kxColor3B{50, 50, 50});
        slider_->addSliderLabelToNode(layer_.get());
    }
    std::vector<uint8_t> draw()
    {
        prepareDrawing(kWidgetsWidth, kWidgetsHeight);
        // Sheet first, then layer, so the text is drawn above the sprites.
        sheet_->visit();
        layer_->visit();
        return gl->readPixels();
    }

    KxRef<ButtonContainer> buttons_ = ButtonContainer::container();
    KxRef<TogglerContainer> togglers_ = TogglerContainer::container();
    KxRef<Slider> slider_ = kxMake<Slider>();
};

TEST_F(WidgetsGoldenTest, TheDoodleWidgets)
{
    EXPECT_TRUE(matchesGolden("game/widgets_doodle", kWidgetsWidth, kWidgetsHeight, draw()));
}

TEST_F(WidgetsGoldenTest, TheFactoryWidgetsAfterARefresh)
{
    // Switches the theme before any container refreshes, so each refresh picks up the factory
    // pictures.
    useTheme(kThemeIdFactory);
    buttons_->refreshTheme();
    // The touch and the disabling are repeated after the refresh so the picture shows the same
    // three button looks as the doodle one.
    buttons_->updateOnTouch(KxPointMake(110, 190));
    buttons_->myButtons()[2]->disableButton();
    togglers_->refreshTheme();
    slider_->refreshTheme();
    EXPECT_TRUE(matchesGolden("game/widgets_factory", kWidgetsWidth, kWidgetsHeight, draw()));
}

}  // namespace
