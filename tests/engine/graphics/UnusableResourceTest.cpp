/*
 * Checks that resource loaders report a damaged file through the handler set with
 * kxSetResourceFailureHandler, and that without a handler the load's own errors reach the log
 * unchanged. The fixture installs a handler that appends each (path, reason) pair to the
 * file-level reports vector, and puts the previous handler back on tear-down. Each case writes its
 * bytes into a temporary folder and loads them under a log capture. It then loads a missing file
 * of the same kind and expects no report for it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "DrawFixture.h"
#include "TextureFixtures.h"
#include "engine/graphics/KxSpriteFrameCache.h"
#include "engine/graphics/KxTextureCache.h"
#include "engine/labels/KxBMFontConfiguration.h"
#include "engine/support/KxResourceFailure.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

// Filled by record and read by the tests; it is cleared in SetUp and again before each load, so
// every size check counts only that load.
std::vector<std::pair<std::string, std::string>> reports;

KxBytes bytesOf(const std::string& text)
{
    return KxBytes(text.begin(), text.end());
}

void record(const std::string& path, const std::string& reason)
{
    reports.emplace_back(path, reason);
}

struct UnusableResource : DrawTest {
    void SetUp() override
    {
        DrawTest::SetUp();
        reports.clear();
        // The handler found here is kept so TearDown can restore it; without that, later tests
        // would still append into reports.
        previous = kxSetResourceFailureHandler(record);
    }
    void TearDown() override
    {
        kxSetResourceFailureHandler(previous);
        // Drops parsed font files, so a configuration loaded in one test is not handed back to a
        // later one.
        kxFNTConfigPurgeCache();
        DrawTest::TearDown();
    }
    TempDir dir;
    KxResourceFailureHandler previous = nullptr;
};

// Every loader of the start-up's files reports a damaged one once, with the first error its
// load logged as the reason, and logs nothing besides; a missing file is only logged.
TEST_F(UnusableResource, EachLoaderReportsADamagedFileWithTheCauseOfItsFailure)
{
    KxTextureCache* textures = KxTextureCache::sharedTextureCache();
    // The texture that the property-list cases hand to the sprite frame cache.
    const KxRef<KxTexture2D> texture = solidTexture(4, 4);
    struct Case {
        const char* file;
        KxBytes bytes;
        std::function<void(const std::string&)> load;
        const char* reason;
    };
    // Each reason is matched as a substring of the reported text, so only the quoted part of the
    // message is fixed.
    const Case cases[] = {
        {"sheet.pvr.kxz", KxBytes(64, 0x5a), [&](const std::string& path) { EXPECT_FALSE(textures->addImage(path)); },
         "KXZ: bad magic"},
        {"picture.png", KxBytes(40, 7), [&](const std::string& path) { EXPECT_FALSE(textures->addImage(path)); },
         "Image: 40 bytes are neither PNG nor JPEG"},
        {"font.fnt", {}, [](const std::string& path) { EXPECT_FALSE(kxFNTConfigLoadFile(path)); },
         "names no page image"},
        {"sheet.plist", bytesOf("not a property list"),
         [&](const std::string& path) {
             KxSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(path, texture.get());
         },
         "Property list"},
        {"frames.plist", bytesOf("<plist><dict/></plist>"),
         [&](const std::string& path) {
             KxSpriteFrameCache::sharedSpriteFrameCache()->addSpriteFramesWithFile(path, texture.get());
         },
         "no \"frames\" dictionary"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        reports.clear();
        // writeBytes returns the path it wrote, and the report must name exactly that path.
        const std::string path = writeBytes(dir.file(c.file), c.bytes);
        LogCapture log;
        c.load(path);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].first, path);
        EXPECT_NE(reports[0].second.find(c.reason), std::string::npos) << reports[0].second;
        // A reported failure replaces logging, so the error log stays empty; if it is not empty,
        // front() prints the first stray error.
        EXPECT_TRUE(log.errors().empty()) << log.errors().front();

        reports.clear();
        // A file that does not exist is only logged, so it must leave reports empty.
        const std::string missing = dir.file(std::string("missing-") + c.file);
        c.load(missing);
        EXPECT_TRUE(reports.empty());
    }
}

TEST_F(UnusableResource, WithoutAHandlerTheLoadsErrorsAreLoggedAsTheyCame)
{
    // Clears the handler that SetUp installed; TearDown still restores the one found before the
    // test.
    kxSetResourceFailureHandler(nullptr);
    const std::string path = writeBytes(dir.file("sheet.pvr.kxz"), KxBytes(64, 0x5a));
    LogCapture log;
    EXPECT_FALSE(KxTextureCache::sharedTextureCache()->addImage(path));
    // Both errors come in order: the container's own error first, then the texture loader's error
    // naming the path.
    ASSERT_EQ(log.errors().size(), 2u);
    EXPECT_EQ(log.errors()[0], "KXZ: bad magic");
    EXPECT_EQ(log.errors()[1], "TexturePVR: cannot read " + path);
}

} // namespace
