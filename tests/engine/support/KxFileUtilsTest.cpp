/*
 * Tests for resource path lookup, "-hd" suffix removal, whole-file loading and file-URL parsing.
 * The fixture points the main bundle's resource path at a temporary folder. TearDown restores that
 * path and the global content scale factor, because both are process-wide state that these
 * functions read. Tests set the scale to choose between plain and double-resolution lookups.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/support/KxContentScale.h"
#include "engine/support/KxFileUtils.h"
#include "engine/support/KxZipUtils.h"
#include "platform/Bundle.h"
#include "platform/KxAssert.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

// A resources folder with plain and "-hd" files, installed as the main bundle's.
class KxFileUtilsTest : public testing::Test {
protected:
    void SetUp() override
    {
        previousResources_ = platform::Bundle::mainBundle().resourcePath();
        platform::Bundle::mainBundle().setResourcePath(dir_.path());
        std::filesystem::create_directory(dir_.file("fonts"));
        // Each file holds its own name as content, so loading "only.png" yields exactly 8 bytes.
        for (const char* name : {"gui.png", "gui-hd.png", "anim.pvr.kxz", "anim-hd.pvr.kxz", "level.plist.gz",
                                 "level-hd.plist.gz", "only.png", "fonts/big.fnt", "fonts/big-hd.fnt", "noext",
                                 "noext-hd"})
            std::ofstream(dir_.file(name)) << name;
    }
    void TearDown() override
    {
        platform::Bundle::mainBundle().setResourcePath(previousResources_);
        // Several tests set the scale to 2, and later tests expect it to be 1.
        kxContentScaleFactor = 1;
    }

    TempDir dir_;
    std::string previousResources_;
};

TEST_F(KxFileUtilsTest, FullPathFindsTheBundleFileAndItsHdVariantAtScaleTwo)
{
    const struct {
        std::string input;
        std::string atScale1;
        std::string atScale2;
    } cases[] = {
        {"gui.png", dir_.file("gui.png"), dir_.file("gui-hd.png")},
        {"anim.pvr.kxz", dir_.file("anim.pvr.kxz"), dir_.file("anim-hd.pvr.kxz")},
        {"level.plist.gz", dir_.file("level.plist.gz"), dir_.file("level-hd.plist.gz")},
        {"gui-hd.png", dir_.file("gui-hd.png"), dir_.file("gui-hd.png")},
        {"only.png", dir_.file("only.png"), dir_.file("only.png")},
        {"fonts/big.fnt", dir_.file("fonts/big.fnt"), dir_.file("fonts/big-hd.fnt")},
        {"noext", dir_.file("noext"), dir_.file("noext-hd")},
        {"missing.png", "missing.png", "missing.png"},
        {dir_.file("gui.png"), dir_.file("gui.png"), dir_.file("gui-hd.png")},
    };
    // At scale 2, "-hd" goes before the first dot of the file name ("anim.pvr.kxz" becomes
    // "anim-hd.pvr.kxz"), or at the end when there is no dot. If no such file exists, the plain
    // path is used. A name found nowhere comes back unchanged, and an absolute path is handled
    // like a bundle name.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        kxContentScaleFactor = 1;
        EXPECT_EQ(KxFileUtils::fullPathFromRelativePath(c.input), c.atScale1);
        kxContentScaleFactor = 2;
        EXPECT_EQ(KxFileUtils::fullPathFromRelativePath(c.input), c.atScale2);
    }
    // An empty path is an assertion at either scale, not an unchanged return.
    for (float scale : {1.0f, 2.0f}) {
        kxContentScaleFactor = scale;
        try {
            KxFileUtils::fullPathFromRelativePath("");
            ADD_FAILURE() << "an empty path passed at scale " << scale;
        } catch (const KxAssertionError& e) {
            EXPECT_STREQ(e.what(), "KxFileUtils: Invalid path");
        }
    }
}

// The cases show the rule. Only a "-hd" directly before the file name's first dot, or at its end,
// is removed, and only once. It is kept when it is the whole file name, when it is part of a
// folder name, or when it is followed by more letters ("-hdr").
TEST_F(KxFileUtilsTest, RemovingTheHdSuffixTakesOnlyTheSuffix)
{
    const struct {
        const char* input;
        const char* expected;
    } cases[] = {
        {"/res/gui-hd.png", "/res/gui.png"},
        {"anim-hd.pvr.kxz", "anim.pvr.kxz"},
        {"level-hd.plist.gz", "level.plist.gz"},
        {"a-hd-hd.png", "a-hd.png"},
        {"my-hdr.png", "my-hdr.png"},
        {"fonts-hd/big.fnt", "fonts-hd/big.fnt"},
        {"noext-hd", "noext"},
        {"gui.png", "gui.png"},
        {"-hd", "-hd"},
        {"-hd.png", "-hd.png"},
        {"fonts/-hd", "fonts/-hd"},
    };
    kxContentScaleFactor = 2;
    for (const auto& c : cases)
        EXPECT_EQ(kxRemoveHDSuffixFromFile(c.input), c.expected) << c.input;
    // At scale 1 nothing is removed.
    kxContentScaleFactor = 1;
    EXPECT_EQ(kxRemoveHDSuffixFromFile("/res/gui-hd.png"), "/res/gui-hd.png");
}

TEST_F(KxFileUtilsTest, LoadsWholeFilesOrNothing)
{
    // This creates a zero-length file.
    std::ofstream(dir_.file("empty"));
    std::vector<unsigned char> bytes = {9, 9};
    // The return value is the byte count. A zero-length file gives 0 and an empty vector, even
    // though the vector held data before.
    EXPECT_EQ(kxLoadFileIntoMemory(dir_.file("empty").c_str(), bytes), 0);
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(kxLoadFileIntoMemory(dir_.file("only.png").c_str(), bytes), 8);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "only.png");

    // A pipe named like a texture is refused at once, never waited on, by the gzip reader too.
    ASSERT_EQ(mkfifo(dir_.file("t.pvr.gz").c_str(), 0600), 0);
    LogCapture log;
    // A missing file, a directory and the pipe each give -1 and clear the vector. Each also logs
    // one error, and the gzip call adds a fourth.
    for (const std::string& path : {dir_.file("missing"), dir_.file("fonts"), dir_.file("t.pvr.gz")}) {
        EXPECT_EQ(kxLoadFileIntoMemory(path.c_str(), bytes), -1) << path;
        EXPECT_TRUE(bytes.empty());
    }
    EXPECT_EQ(kxInflateGZipFile(dir_.file("t.pvr.gz").c_str(), bytes), -1);
    EXPECT_EQ(log.errors().size(), 4u);
}

TEST(KxFilePathFromURL, AFileURLNamesItsPathAndNoOtherURLNamesAny)
{
    struct Case {
        std::string url;
        std::optional<std::string> path;
    };
    // Expected results: the scheme matches in any case, the host may be empty or "localhost",
    // escapes are decoded, and query and fragment are dropped. Other schemes, a missing path, a
    // broken or non-hex escape, an escaped NUL, or a raw NUL give no path.
    const Case cases[] = {
        {"file:///tmp/a.pvr", "/tmp/a.pvr"},
        {"FILE:///tmp/a.pvr", "/tmp/a.pvr"},
        {"file://localhost/tmp/my%20file%2Epvr", "/tmp/my file.pvr"},
        {"file:///tmp/a.pvr?x=1#top", "/tmp/a.pvr"},
        {"http://example.com/a.pvr", std::nullopt},
        {"https:///tmp/a.pvr", std::nullopt},
        {"/tmp/a.pvr", std::nullopt},
        {"file:", std::nullopt},
        {"file://host", std::nullopt},
        {"file:///tmp/a%2", std::nullopt},
        {"file:///tmp/a%zz.pvr", std::nullopt},
        {"file:///tmp/a%00.pvr", std::nullopt},
        {std::string("file:///tmp/t.pvr\0.png", 22), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kxFilePathFromURL(c.url), c.path) << c.url;
}

} // namespace
