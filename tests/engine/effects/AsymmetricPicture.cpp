/*
 * Builds a test picture of four coloured quadrants and a small square mark at 30% across and 70%
 * up, so any mirroring or rotation puts wrong colours at known points. asymmetricPicture lays the
 * patches out in window points. partAt says which part a point, given as fractions of the window,
 * should show. colourAt converts that point to framebuffer pixels and reads the frame there.
 * showsAt accepts a colour within 12 per channel of the expected one.
 */
#include "AsymmetricPicture.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/KxDirector.h"
#include "engine/core/KxLayerColor.h"
#include "engine/platform/EAGLView.h"
#include "engine/support/KxContentScale.h"
#include "engine/support/KxPointExtension.h"

const Palette kPaletteA = {{220, 40, 40}, {40, 200, 40}, {40, 60, 220}, {230, 210, 40}, {255, 255, 255}};
const Palette kPaletteB = {{40, 200, 210}, {210, 40, 200}, {240, 140, 30}, {120, 40, 160}, {0, 0, 0}};

namespace {

constexpr float kMarkX = 0.3f, kMarkY = 0.7f;

// A tenth of the window's shorter side.
float markSide(KxSize window)
{
    // For a 320 by 480 window the mark's side is 32 points.
    return std::min(window.width, window.height) / 10;
}

void addPatch(KxNode* parent, kxColor3B color, float x, float y, float width, float height)
{
    auto patch = KxLayerColor::layerWithColor({color.r, color.g, color.b, 255}, width, height);
    patch->setPosition(kxp(x, y));
    parent->addChild(patch);
}

}  // namespace

kxColor3B colourOf(const Palette& palette, Part part)
{
    switch (part) {
    case Part::BottomLeft:
        return palette.bottomLeft;
    case Part::BottomRight:
        return palette.bottomRight;
    case Part::TopLeft:
        return palette.topLeft;
    case Part::TopRight:
        return palette.topRight;
    case Part::Mark:
        return palette.mark;
    case Part::Behind:
        break;
    }
    return {0, 0, 0};
}

KxRef<KxNode> asymmetricPicture(const Palette& palette)
{
    KxSize s = KxDirector::sharedDirector()->winSize();
    float w = s.width / 2, h = s.height / 2;
    auto picture = KxNode::node();
    picture->setContentSize(s);
    // The centre anchor placed at the window's centre makes the node cover the window from (0, 0).
    picture->setAnchorPoint(kxp(0.5f, 0.5f));
    picture->setPosition(kxp(w, h));
    addPatch(picture, palette.bottomLeft, 0, 0, w, h);
    addPatch(picture, palette.bottomRight, w, 0, w, h);
    addPatch(picture, palette.topLeft, 0, h, w, h);
    addPatch(picture, palette.topRight, w, h, w, h);
    float side = markSide(s);
    // For 320 by 480 the mark is centred at (96, 336), so its corner sits at (80, 320).
    addPatch(picture, palette.mark, s.width * kMarkX - side / 2, s.height * kMarkY - side / 2, side, side);
    return picture;
}

KxRef<KxScene> asymmetricScene(const Palette& palette)
{
    auto scene = KxScene::node();
    scene->addChild(asymmetricPicture(palette));
    return scene;
}

Part partAt(float x, float y)
{
    KxSize s = KxDirector::sharedDirector()->winSize();
    float half = markSide(s) / 2;
    // The mark test is done in points: for a 320-point width, x must lie within 16 points of 0.3 ×
    // 320.
    if (std::abs(x - kMarkX) * s.width < half && std::abs(y - kMarkY) * s.height < half)
        return Part::Mark;
    // Points exactly on the 0.5 lines count as the right or top quadrant.
    if (y < 0.5f)
        return x < 0.5f ? Part::BottomLeft : Part::BottomRight;
    return x < 0.5f ? Part::TopLeft : Part::TopRight;
}

Rgba colourAt(const platform::Image& frame, float x, float y)
{
    KxDirector* director = KxDirector::sharedDirector();
    KxSize s = director->winSize();
    KxPoint ui = director->convertToUI(kxp(s.width * x, s.height * y));
    // The conversion answers in view points divided by the content scale; then view points to
    // framebuffer pixels.
    float scale = kxContentScaleFactor * float(frame.width()) / director->openGLView()->bounds().size.width;
    // Clamping makes a point at fraction 1.0 read the last pixel instead of falling outside the
    // frame.
    int column = std::clamp(int(ui.x * scale), 0, frame.width() - 1);
    int row = std::clamp(int(ui.y * scale), 0, frame.height() - 1);
    const uint8_t* p = frame.pixel(column, row);
    return {p[0], p[1], p[2], p[3]};
}

testing::AssertionResult showsAt(const platform::Image& frame, float x, float y, kxColor3B expected)
{
    // Alpha is read but not compared.
    Rgba actual = colourAt(frame, x, y);
    if (std::abs(actual[0] - expected.r) <= 12 && std::abs(actual[1] - expected.g) <= 12 &&
        std::abs(actual[2] - expected.b) <= 12)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "at (" << x << ", " << y << ") expected " << int(expected.r) << ","
                                       << int(expected.g) << "," << int(expected.b) << ", shown " << int(actual[0])
                                       << "," << int(actual[1]) << "," << int(actual[2]);
}
