/*
 * Tests for the shared configuration object. Each fixture purges the shared instance before and
 * after the test, so every test starts without one. The tests check that the object reads GL
 * limits and extensions and still answers correctly after the GL context is gone. They also check
 * that extension lookup matches only whole names, that a version string is packed one component
 * per byte, and that a second instance is refused while the shared one exists.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "engine/support/KxConfiguration.h"
#include "platform/GLExtensions.h"
#include "platform/KxAssert.h"
#include "platform/KxRef.h"
#include "tests/support/GLTestContext.h"

namespace {

class KxConfigurationTest : public GLTest {
protected:
    void SetUp() override
    {
        // The purge comes before the context is made, so no configuration read from an earlier
        // test's context is reused here.
        KxConfiguration::purgeSharedConfiguration();
        GLTest::SetUp();
    }
    void TearDown() override
    {
        // The purge runs while the context still exists, before GLTest tears it down.
        KxConfiguration::purgeSharedConfiguration();
        GLTest::TearDown();
    }
};

TEST_F(KxConfigurationTest, ReadsTheGLAndTheDeviceOnce)
{
    KxConfiguration* configuration = KxConfiguration::sharedConfiguration();
    GLint maxTextureSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
    EXPECT_EQ(configuration->maxTextureSize(), maxTextureSize);
    EXPECT_GE(configuration->maxTextureSize(), 2048);
    EXPECT_GE(configuration->maxModelviewStackDepth(), 16);
    // Per the packing table below, this value is "4.2.1" packed one component per byte.
    EXPECT_EQ(configuration->OSVersion(), 0x04020100u);
    EXPECT_FALSE(configuration->supportsPVRTC());
    EXPECT_TRUE(configuration->supportsBGRA8888());
    EXPECT_EQ(configuration->supportsDiscardFramebuffer(),
              configuration->checkForGLExtension("GL_EXT_discard_framebuffer"));
    // A nonzero sample limit goes with the multisample extension being listed, and zero with it
    // being absent.
    EXPECT_EQ(configuration->maxSamplesAllowed() > 0,
              configuration->checkForGLExtension("GL_APPLE_framebuffer_multisample"));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    // With no context left the answers come from what was read and copied the first time.
    gl.reset();
    // The same object comes back, and it still answers from what it stored.
    EXPECT_EQ(KxConfiguration::sharedConfiguration(), configuration);
    EXPECT_EQ(configuration->maxTextureSize(), maxTextureSize);
    // A true answer here means the extension list was copied while the context existed.
    EXPECT_TRUE(configuration->checkForGLExtension("GL_OES_framebuffer_object"));
}

TEST_F(KxConfigurationTest, ExtensionsMatchWholeEntriesOnly)
{
    KxConfiguration* configuration = KxConfiguration::sharedConfiguration();
    std::istringstream listed(reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)));
    int count = 0;
    for (std::string name; listed >> name; ++count) {
        EXPECT_TRUE(configuration->checkForGLExtension(name)) << name;
        EXPECT_FALSE(configuration->checkForGLExtension(name + "x")) << name;
    }
    EXPECT_GT(count, 5);
    EXPECT_FALSE(configuration->checkForGLExtension("GL_OES_framebuffer"));
    EXPECT_FALSE(configuration->checkForGLExtension(""));
    EXPECT_FALSE(configuration->checkForGLExtension("GL_IMG_texture_compression_pvrtc"));
}

TEST_F(KxConfigurationTest, MultisampleLimitIsReadOnlyFromVersionFour)
{
    // The object is built directly from a version string, beside the shared one. Below major
    // version 4 the multisample limit is left at 0.
    KxRef<KxConfiguration> old = kxMake<KxConfiguration>("3.2.1");
    EXPECT_EQ(old->OSVersion(), 3u << 24 | 2u << 16 | 1u << 8);
    EXPECT_EQ(old->maxSamplesAllowed(), 0);
    KxRef<KxConfiguration> four = kxMake<KxConfiguration>("4.0");
    EXPECT_EQ(four->OSVersion(), 0x04000000u);
    EXPECT_EQ(four->maxSamplesAllowed() > 0, four->checkForGLExtension("GL_APPLE_framebuffer_multisample"));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(KxConfigurationTest, ASecondInstanceBesideTheSharedOneIsRefused)
{
    // Because the shared instance already exists, direct construction must throw a
    // KxAssertionError with this message.
    KxConfiguration::sharedConfiguration();
    try {
        kxMake<KxConfiguration>("4.2.1");
        FAIL() << "no assertion";
    } catch (const KxAssertionError& e) {
        EXPECT_STREQ(e.what(), "Attempted to allocate a second instance of a singleton.");
    }
}

TEST(KxConfigurationVersion, PacksEachComponentIntoItsByte)
{
    const struct {
        const char* version;
        uint32_t packed;
    } cases[] = {
        {"4.2.1", 0x04020100}, {"3.1", 0x03010000}, {"4.0", 0x04000000}, {"5", 0x05000000},
        {"1.2.3.4.5", 0x01020304}, {"10.x.2", 0x0a000200}, {"", 0},
    };
    // Each dot-separated number goes into one byte, starting from the top byte. Components past
    // the fourth are dropped ("1.2.3.4.5" gives 0x01020304). A non-number gives 0 in its byte
    // ("10.x.2" gives 0x0a000200). An empty string gives 0.
    for (const auto& c : cases)
        EXPECT_EQ(KxConfiguration::packSystemVersion(c.version), c.packed) << c.version;
}

} // namespace
