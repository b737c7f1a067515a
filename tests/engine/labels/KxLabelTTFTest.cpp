/*
 * Tests the system-font label, which renders its text into a texture in pixels and reports its
 * sizes in points. The first test runs the same checks at scale factors 1 and 2, resetting the
 * fixture between them, and then compares the point sizes found at the two scales. The second
 * compares a scene drawn at scale 2 with a golden image.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/labels/KxLabelTTF.h"
#include "engine/support/KxPointExtension.h"
#include "tests/engine/core/SceneRenderFixture.h"
#include "tests/support/GoldenImage.h"

using KxLabelTTFTest = SceneRenderTest;

TEST_F(KxLabelTTFTest, RendersInPixelsAndKeepsItsSizeInPoints)
{
    // Indexed by the scale factor, so only entries 1 and 2 are filled.
    KxSize atScale[3];
    for (int scale : {1, 2}) {
        SCOPED_TRACE(scale);
        // TearDown and then SetUp give each scale a fresh fixture, and attach sets its scale
        // factor.
        TearDown();
        SetUp();
        attach(float(scale));
        auto label = KxLabelTTF::labelWithString("Level 12", "DejaVu Sans", 16);
        // fontSize reports pixels, so 16 points become 32 at scale 2, and the description prints
        // that size with one decimal.
        EXPECT_EQ(label->fontSize(), 16.0f * float(scale));
        char description[96];
        std::snprintf(description, sizeof description, "<KxLabelTTF = %08X | FontName = DejaVu Sans, FontSize = %s>",
                      unsigned(uintptr_t(label.get())), scale == 1 ? "16.0" : "32.0");
        EXPECT_EQ(label->description(), description);
        ASSERT_TRUE(label->texture());
        // The texture's width in pixels is the content width in points times the scale.
        EXPECT_EQ(label->texture()->contentSizeInPixels().width, label->contentSize().width * float(scale));
        atScale[scale] = label->contentSize();

        KxTexture2D* before = label->texture();
        label->setString("Level 12");
        // Setting the same text again still renders a new texture.
        EXPECT_NE(label->texture(), before) << "the same text renders a new texture";

        auto boxed = KxLabelTTF::labelWithString("a b c d e f g h", KxSizeMake(40, 60), platform::TextAlignment::Left,
                                                 "DejaVu Sans", 12);
        EXPECT_EQ(boxed->contentSize(), KxSizeMake(40, 60));
        // A boxed label keeps its box as the content size in points, while dimensions reports the
        // box in pixels.
        EXPECT_EQ(boxed->dimensions(), KxSizeMake(40.0f * float(scale), 60.0f * float(scale)));

        label->setString("");
        // An empty text leaves no texture and a zero size.
        EXPECT_EQ(label->texture(), nullptr);
        EXPECT_EQ(label->contentSize(), KxSizeZero);
    }
    // The width in points may differ by up to 2 between the two scales, but the height must match
    // exactly.
    EXPECT_NEAR(atScale[2].width, atScale[1].width, 2);
    EXPECT_EQ(atScale[2].height, atScale[1].height);
}

TEST_F(KxLabelTTFTest, SystemFontLabelDrawsAtScaleTwo)
{
    attach(2);
    auto title = KxLabelTTF::labelWithString("Quorbit", "DejaVu Sans", 40);
    title->setPosition(kxp(160, 340));
    title->setColor({255, 210, 60});
    auto body = KxLabelTTF::labelWithString("Slide to the exit, mind the spikes.", KxSizeMake(240, 80),
                                            platform::TextAlignment::Center, "DejaVu Sans", 18);
    body->setPosition(kxp(160, 200));
    auto scene = KxScene::node();
    scene->addChild(title);
    scene->addChild(body);
    EXPECT_TRUE(matchesGolden("engine/labels/system_font_scale2", show(scene)));
}
