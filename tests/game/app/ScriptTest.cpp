/*
 * Checks Script::parse and Script::load. Each kept line becomes a ScriptLine holding its kind, its
 * number in the file, its text, and the field its command fills: seconds, point, direction or
 * argument. Blank and comment-only lines are dropped but still counted, and trailing comments and
 * carriage returns are removed. At the first line it cannot read, parse returns nothing and sets
 * an error that begins with the name and that line's number.
 */
#include <gtest/gtest.h>

#include "game/app/Script.h"
#include "tests/support/TempDir.h"

#include <fstream>

namespace {

TEST(Script, ReadsEveryKindOfLineSkippingBlanksAndComments)
{
    std::string error;
    const std::optional<Script> script = Script::parse("# start\n"
                                                       "wait 0.5 # half a second\r\n"
                                                       "\n"
                                                       "   tap 100 50.5\t#centre\n"
                                                       "\tswipe down\n"
                                                       "shot out/#1.png\n"
                                                       "expect-scene MenuScene",
                                                       "play.txt", error);
    ASSERT_TRUE(script) << error;
    const std::vector<ScriptLine>& lines = script->lines();
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].kind, ScriptLine::Kind::Wait);
    EXPECT_DOUBLE_EQ(lines[0].seconds, 0.5);
    EXPECT_EQ(lines[0].number, 2);
    EXPECT_EQ(lines[0].text, "wait 0.5 # half a second");
    EXPECT_EQ(lines[1].kind, ScriptLine::Kind::Tap);
    EXPECT_EQ(lines[1].point, (KxPoint{100, 50.5f}));
    EXPECT_EQ(lines[1].number, 4);
    EXPECT_EQ(lines[2].kind, ScriptLine::Kind::Swipe);
    EXPECT_EQ(lines[2].direction, kDirectionDown);
    EXPECT_EQ(lines[3].kind, ScriptLine::Kind::Shot);
    // A # right after a slash stays part of the file name, while one after a blank, as on the tap
    // line, opens a comment.
    EXPECT_EQ(lines[3].argument, "out/#1.png");
    EXPECT_EQ(lines[4].kind, ScriptLine::Kind::ExpectScene);
    EXPECT_EQ(lines[4].argument, "MenuScene");
    EXPECT_EQ(lines[4].number, 7);
}

// A shot's file is the rest of its line, blanks inside it kept, blanks around it and a
// comment after it not.
TEST(Script, AShotsFileIsTheRestOfTheLine)
{
    // The last case shows that a trailing carriage return is dropped even when no newline follows.
    const std::pair<const char*, const char*> cases[] = {
        {"shot a b.png", "a b.png"},
        {"shot   my  first shot.png   ", "my  first shot.png"},
        {"\tshot\tout/the menu.png\t# at start", "out/the menu.png"},
        {"shot out/#1 of 2.png", "out/#1 of 2.png"},
        {"shot a.png\r", "a.png"},
    };
    for (const auto& [text, file] : cases) {
        std::string error;
        const std::optional<Script> script = Script::parse(text, "play.txt", error);
        ASSERT_TRUE(script) << text << ": " << error;
        ASSERT_EQ(script->lines().size(), 1u) << text;
        EXPECT_EQ(script->lines()[0].kind, ScriptLine::Kind::Shot) << text;
        EXPECT_EQ(script->lines()[0].argument, file) << text;
    }
}

TEST(Script, NamesTheFirstLineItCannotRead)
{
    // In 'shot a.png b' the file is the whole rest, 'a.png b', which does not end in .png. In
    // 'shot .png # a name' the comment goes, and '.png' alone has no name.
    const std::pair<const char*, const char*> cases[] = {
        {"jump 3", "play.txt:2: unknown command \"jump\""},
        {"wait", "play.txt:2: wait needs SECONDS"},
        {"wait -1", "play.txt:2: wait needs SECONDS"},
        {"wait 5000", "play.txt:2: wait needs SECONDS"},
        {"wait nan", "play.txt:2: wait needs SECONDS"},
        {"wait 1s", "play.txt:2: wait needs SECONDS"},
        {"tap 10", "play.txt:2: tap needs X Y"},
        {"tap 481 10", "play.txt:2: tap needs X Y"},
        {"tap 10 -1", "play.txt:2: tap needs X Y"},
        {"tap 1 2 3", "play.txt:2: tap needs X Y"},
        {"swipe sideways", "play.txt:2: swipe needs one of"},
        {"swipe", "play.txt:2: swipe needs one of"},
        {"shot", "play.txt:2: shot needs FILE.png"},
        {"shot a.jpg", "play.txt:2: shot needs FILE.png"},
        {"shot a b.jpg", "play.txt:2: shot needs FILE.png"},
        {"shot a.png b", "play.txt:2: shot needs FILE.png"},
        {"shot .png # a name", "play.txt:2: shot needs FILE.png"},
        {"expect-scene", "play.txt:2: expect-scene needs the NAME"},
        {"expect-scene A B", "play.txt:2: expect-scene needs the NAME"},
    };
    for (const auto& [line, message] : cases) {
        std::string error;
        EXPECT_FALSE(Script::parse(std::string("wait 1\n") + line + "\nwait 2\n", "play.txt", error)) << line;
        // rfind at position 0 checks only that the error begins with the expected text.
        EXPECT_EQ(error.rfind(message, 0), 0u) << line << " gave: " << error;
    }
}

TEST(Script, LoadsAFileAndRefusesWhatIsNotOne)
{
    TempDir folder;
    std::ofstream(folder.file("play.txt")) << "wait 1\nexpect-scene KxScene\n";
    std::string error;
    const std::optional<Script> script = Script::load(folder.file("play.txt"), error);
    ASSERT_TRUE(script) << error;
    EXPECT_EQ(script->lines().size(), 2u);
    EXPECT_EQ(script->name(), folder.file("play.txt"));

    EXPECT_FALSE(Script::load(folder.file("missing.txt"), error));
    EXPECT_NE(error.find("cannot read the script"), std::string::npos);
    // A folder path is refused just as a missing file is.
    EXPECT_FALSE(Script::load(folder.path(), error));
}

} // namespace
