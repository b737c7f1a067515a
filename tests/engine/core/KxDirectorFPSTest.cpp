/*
 * Checks the frames-per-second label that the director builds when it is attached. The label is
 * made from fps_images.png, starts at "00.0" with items 16 wide, and only changes after a tenth of
 * a second has gone by. When the image cannot be found, no label is made and an error is logged,
 * but drawing with the display turned on still goes ahead.
 */
#include <gtest/gtest.h>

#include "engine/labels/KxLabelAtlas.h"
#include "platform/Bundle.h"
#include "tests/engine/core/SceneRenderFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

using KxDirectorFPSTest = SceneRenderTest;

TEST_F(KxDirectorFPSTest, RateChangesOnlyAfterATenthOfASecond)
{
    attach();
    KxLabelAtlas* label = director->FPSLabel();
    ASSERT_NE(label, nullptr) << "made with the GL defaults from fps_images.png";
    EXPECT_EQ(label->string(), "00.0");
    EXPECT_EQ(label->itemWidth(), 16);

    director->setDisplayFPS(true);
    director->runWithScene(KxScene::node());
    std::vector<std::string> shown;
    for (int frame = 0; frame < 8; ++frame) {
        clock->advance(1.0 / 60);
        render();
        shown.push_back(label->string());
    }
    // After five frames of 1/60 s each, only about 0.083 s has passed, so the label still shows
    // its first text. By the eighth frame, 8/60 ≈ 0.133 s has passed and the rate shows.
    EXPECT_EQ(shown[4], "00.0");
    EXPECT_EQ(shown[7], "60.0");
}

TEST_F(KxDirectorFPSTest, WithoutTheImageThereIsNoLabel)
{
    TempDir empty;
    std::string resources = platform::Bundle::mainBundle().resourcePath();
    // Points the main bundle at an empty directory so the image lookup fails while attaching. The
    // real path is put back straight after attach so that the rest of the test uses the real
    // resources.
    platform::Bundle::mainBundle().setResourcePath(empty.path());
    LogCapture log;
    attach();
    platform::Bundle::mainBundle().setResourcePath(resources);
    EXPECT_EQ(director->FPSLabel(), nullptr);
    EXPECT_TRUE(log.hasError("fps_images.png"));
    director->setDisplayFPS(true);
    director->runWithScene(KxScene::node());
    // Nothing is asserted here: the frame must simply draw without a label.
    clock->advance(0.2);
    render();
}
