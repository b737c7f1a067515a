#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/TextWrap.h"

namespace {

struct WrapCase {
    const char* text;
    size_t width;
    const char* wrapped;
};

TEST(TextWrap, BreaksAtSpacesThenInsideLongWordsAfterASlash)
{
    const WrapCase cases[] = {
        {"", 10, ""},
        {"short line", 10, "short line"},
        {"one two three four", 9, "one two\nthree\nfour"},
        {"  spaced   out  ", 20, "spaced out"},
        // A path: after its last "/" that fits.
        {"in /home/player/games/quorbit/resources now", 16, "in\n/home/player/\ngames/quorbit/\nresources now"},
        // No slash to break after (or only the first character): where the line is full.
        {"abcdefghijkl", 5, "abcde\nfghij\nkl"},
        {"/abcdefgh", 4, "/abc\ndefg\nh"},
        // Characters, not bytes, and never inside one.
        {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9", 3, "\xC3\xA9\xC3\xA9\xC3\xA9\n\xC3\xA9"},
        {"caf\xC3\xA9 ok", 7, "caf\xC3\xA9 ok"},
        {"ab", 0, "a\nb"},
    };
    for (const WrapCase& c : cases)
        EXPECT_EQ(platform::wrapText(c.text, c.width), c.wrapped) << "\"" << c.text << "\" at " << c.width;
}

TEST(TextWrap, NoLineIsLongerThanTheWidth)
{
    const std::string line = "the resource \"thud.wav\" in /" + std::string(300, 'x') + "/" + std::string(90, 'y') +
                              "/resources cannot be used: Cannot decode thud.wav: Unknown WAVE format";
    const std::string wrapped = platform::wrapText(line, 72);
    size_t start = 0;
    while (start <= wrapped.size()) {
        const size_t end = std::min(wrapped.find('\n', start), wrapped.size());
        EXPECT_LE(end - start, 72u) << wrapped;
        start = end + 1;
    }
}

} // namespace
