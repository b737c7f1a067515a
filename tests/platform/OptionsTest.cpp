/*
 * Checks Options::parse on command lines. With no arguments it gives the defaults; it accepts
 * every option together; it refuses bad arguments with a non-empty reason; and it never takes a
 * following option as a value. The local parse() prepends a program name as argv[0], as main would
 * receive it. The last test ties the --help output to the README by comparing indented blocks line
 * for line.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Options.h"

using platform::Options;

namespace {

std::optional<Options> parse(std::vector<const char*> args, std::string& error)
{
    // args is taken by value, so inserting the program name leaves the caller's list untouched.
    args.insert(args.begin(), "quorbit");
    return Options::parse(int(args.size()), args.data(), error);
}

TEST(Options, DefaultsAndEveryOption)
{
    std::string error;
    std::optional<Options> none = parse({}, error);
    ASSERT_TRUE(none);
    EXPECT_FALSE(none->headless);
    EXPECT_EQ(none->frames, 0);
    EXPECT_EQ(none->scale, 1);
    EXPECT_EQ(none->documentsFolder, "");

    std::optional<Options> all =
        parse({"--headless", "--frames", "10", "--scale", "2", "--documents", "/d", "--config", "/c",
               "--script", "play.txt", "--help"},
              error);
    ASSERT_TRUE(all) << error;
    EXPECT_TRUE(all->headless);
    EXPECT_EQ(all->frames, 10);
    EXPECT_EQ(all->scale, 2);
    EXPECT_EQ(all->documentsFolder, "/d");
    EXPECT_EQ(all->configFolder, "/c");
    EXPECT_EQ(all->script, "play.txt");
    EXPECT_TRUE(all->help);
}

TEST(Options, RefusesBadArgumentsWithAReason)
{
    // Covers an unknown option; a missing value; frames that are zero, negative, followed by junk
    // or out of range; a scale of 3 or empty; empty folder values; a bare word; and --script
    // without --headless.
    const std::vector<std::vector<const char*>> bad = {
        {"--window"}, {"--frames"}, {"--frames", "0"}, {"--frames", "-3"}, {"--frames", "10x"},
        {"--frames", "99999999999999999999999"}, {"--scale", "3"}, {"--scale", ""}, {"--documents"},
        {"--config", ""}, {"headless"}, {"--script", "play.txt"}, {"--headless", "--script"},
    };
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(parse(args, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

TEST(Options, AValueThatLooksLikeAnOptionIsRefusedNamingTheOption)
{
    const std::vector<std::vector<const char*>> cases = {
        {"--documents", "--config", "b"}, {"--config", "--headless"}, {"--frames", "--scale", "2"},
        {"--scale", "--help"}, {"--headless", "--script", "--documents", "d"},
    };
    for (const auto& args : cases) {
        std::string error;
        EXPECT_FALSE(parse(args, error)) << args[0];
        // Where --headless comes first, the option missing its value is the second argument.
        const std::string option = args[0] == std::string("--headless") ? args[1] : args[0];
        // rfind from position 0 can only match at the start, so this checks that the error begins
        // with "<option> needs a value".
        EXPECT_EQ(error.rfind(option + " needs a value", 0), 0u) << error;
    }
    std::string error;
    // A value that starts with a single dash, or that holds "--" further in, is still taken as a
    // value.
    std::optional<Options> dashed = parse({"--documents", "-d", "--config", "./--c"}, error);
    ASSERT_TRUE(dashed) << error;
    EXPECT_EQ(dashed->documentsFolder, "-d");
    EXPECT_EQ(dashed->configFolder, "./--c");
}

// The lines of text from the one that begins with indent and first to the last one after it
// that begins with indent, indented as --help indents them.
std::string indentedBlock(std::istream& text, const std::string& indent, const std::string& first)
{
    // Lines are skipped until one begins with indent followed by first. Lines are then collected
    // while they keep the indent, each re-indented with two spaces. The first line without the
    // indent ends the block, and if first is never found the result is empty.
    std::string block;
    for (std::string line; std::getline(text, line);) {
        if (block.empty() && !line.starts_with(indent + first))
            continue;
        if (!line.starts_with(indent))
            break;
        block += "  " + line.substr(indent.size()) + "\n";
    }
    return block;
}

// The option lines and the script lines of --help are those README.md lists, word for word,
// and nothing is missing from either.
TEST(Options, HelpListsTheOptionsAndScriptLinesAsTheReadmeDoes)
{
    for (const char* first : {"--headless", "wait SECONDS"}) {
        SCOPED_TRACE(first);
        // The README is reopened each round because indentedBlock reads the stream past the end of
        // the block it returns.
        std::ifstream readme(std::string(KX_SOURCE_DIR) + "/README.md");
        ASSERT_TRUE(readme);
        const std::string listed = indentedBlock(readme, "    ", first);
        ASSERT_FALSE(listed.empty());
        std::istringstream help(Options::helpText());
        // --help indents by two spaces where the README uses four. indentedBlock rewrites both to
        // two, so the blocks compare equal.
        EXPECT_EQ(indentedBlock(help, "  ", first), listed);
    }
}

} // namespace
