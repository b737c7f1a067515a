/*
 * Tests the loading overlay: showing it starts the activity indicator spinning at the screen
 * centre, the indicator keeps stepping while the director is paused, and the Windows setup swaps
 * in a new overlay. changed compares two screen captures pixel by pixel. It counts differing
 * pixels inside a square around the centre sized by the indicator, and outside it, so a test can
 * tell the spinning apart from any other redraw.
 */
#include <gtest/gtest.h>

#include "engine/core/KxDirector.h"
#include "game/widgets/LoadingOverlay.h"
#include "tests/game/screens/ScreenFixture.h"

namespace {

class LoadingOverlayTest : public ScreenTest {
protected:
    // Pixels of the shot that differ from the other's, inside or outside the indicator's box.
    static std::pair<int, int> changed(const platform::Image& a, const platform::Image& b)
    {
        int inside = 0;
        int outside = 0;
        const int w = a.width();
        const int h = a.height();
        // This is half the square's side: half the indicator size plus one pixel of margin.
        const float box = ActivityIndicator::kSize / 2 + 1;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // Pixels are 4 bytes each in rows of w; both images are read with a's width and
                // height, so b must be the same size.
                const uint8_t* p = a.pixels().data() + (size_t(y) * w + x) * 4;
                const uint8_t* q = b.pixels().data() + (size_t(y) * w + x) * 4;
                if (std::equal(p, p + 4, q))
                    continue;
                // The pixel counts as inside when it lies within box of the screen centre on both
                // axes.
                const bool near = std::abs(x - w / 2.0f) < box && std::abs(y - h / 2.0f) < box;
                (near ? inside : outside)++;
            }
        return {inside, outside};
    }
};

TEST_F(LoadingOverlayTest, WhileShownTheIndicatorSpinsAtTheCentreOverThePicture)
{
    LoadingOverlay* overlay = data()->loadingOverlay();
    ASSERT_TRUE(overlay);
    EXPECT_FALSE(overlay->indicator()->isAnimating());
    data()->showSpinner();
    frame();
    const platform::Image first = screen();
    ASSERT_TRUE(overlay->indicator()->isAnimating());
    // The director stopped (as while a service's view covers the game): it spins all the same.
    KxDirector::sharedDirector()->pause();
    for (int step = 1; step <= 3; ++step) {
        // Each wait of one step time moves the lead spoke on by one, even with the director
        // paused.
        wait(float(ActivityIndicator::kStepTime));
        EXPECT_EQ(overlay->indicator()->lead(), step);
    }
    frame();
    // Only the indicator's square may change between the captures; outside must be 0.
    const auto [inside, outside] = changed(first, screen());
    EXPECT_GT(inside, 20) << "the spokes moved on";
    EXPECT_EQ(outside, 0) << "the picture stays";
    KxDirector::sharedDirector()->resume();

    // Hiding the overlay hides it but leaves the indicator's animating flag on.
    data()->hideSpinner();
    EXPECT_FALSE(overlay->visible());
    EXPECT_TRUE(overlay->indicator()->isAnimating());
}

TEST_F(LoadingOverlayTest, TheWindowsOverlayShowsTheLaunchPictureInPlaceOfTheOld)
{
    LoadingOverlay* old = data()->loadingOverlay();
    data()->showSpinner();
    frame();
    const platform::Image loading = screen();
    // setupSpinnerForWindow builds a new overlay, installs it as the director's notification node
    // and keeps the old one's visibility.
    data()->setupSpinnerForWindow();
    EXPECT_NE(data()->loadingOverlay(), old);
    EXPECT_EQ(KxDirector::sharedDirector()->notificationNode(), data()->loadingOverlay());
    EXPECT_TRUE(data()->loadingOverlay()->visible()) << "it takes the old one's place as it was";
    data()->showSpinner();
    frame();
    // More than 1000 differing pixels outside the centre square means a different background
    // picture is shown.
    EXPECT_GT(changed(loading, screen()).second, 1000) << "another picture";
}

} // namespace
