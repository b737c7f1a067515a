#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "game/core/GameLayer.h"
#include "game/theme/ThemeIds.h"
#include "tests/game/screens/ScreenFixture.h"

namespace {

// Relative luminance of an sRGB colour (0 black, 1 white).
double luminance(const uint8_t* rgb)
{
    double sum = 0;
    const double weights[3] = {0.2126, 0.7152, 0.0722};
    for (int c = 0; c < 3; ++c) {
        const double v = rgb[c] / 255.0;
        sum += weights[c] * (v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
    }
    return sum;
}

// The head-up display over level 1 of the first pack, by theme and scale.
class HeadUpDisplayScreenTest : public ScreenTest, public testing::WithParamInterface<std::tuple<int, float>> {
protected:
    HeadUpDisplayScreenTest() : ScreenTest(std::get<1>(GetParam())) {}
};

// The skip count's font is the doodle theme's dark ink in every theme: whatever lies behind
// it must set it off as plainly as text wants (a contrast of at least 4.5 to 1 between the
// ink and the ground around it).
TEST_P(HeadUpDisplayScreenTest, TheSkipCountStandsOutFromWhatIsBehindIt)
{
    const auto [theme, scale] = GetParam();
    useTheme(theme);
    data()->setSkipCount(7);
    data()->setCurrPack(0);
    data()->setCurrLevel(1);
    data()->gameLayer()->loadLevel();
    director_->replaceScene(data()->gameScene());
    frame();
    frame();
    const platform::Image shot = screen();

    // The count's place: from x 390 rightwards, centred on y 308.8 (from the bottom).
    std::map<uint32_t, int> colours;
    double ink = 1;
    for (int y = int(4 * scale); y < int(18 * scale); ++y)
        for (int x = int(388 * scale); x < int(402 * scale); ++x) {
            const uint8_t* p = shot.pixel(x, y);
            ++colours[uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]];
            ink = std::min(ink, luminance(p));
        }
    const uint32_t ground = std::max_element(colours.begin(), colours.end(), [](auto& a, auto& b) {
                                return a.second < b.second;
                            })->first;
    const uint8_t groundRgb[3] = {uint8_t(ground >> 16), uint8_t(ground >> 8), uint8_t(ground)};
    EXPECT_GE((luminance(groundRgb) + 0.05) / (ink + 0.05), 4.5) << "ground " << std::hex << ground;
}

INSTANTIATE_TEST_SUITE_P(ThemesAndScales, HeadUpDisplayScreenTest,
                         testing::Combine(testing::Values(kThemeIdDoodle, kThemeIdFactory), testing::Values(1.0f, 2.0f)),
                         [](const testing::TestParamInfo<std::tuple<int, float>>& info) {
                             return std::string(std::get<0>(info.param) == kThemeIdDoodle ? "doodle" : "factory") +
                                    std::to_string(int(std::get<1>(info.param)));
                         });

} // namespace
