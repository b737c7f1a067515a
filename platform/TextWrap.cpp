/*
 * Splits the text at each space, skipping the empty words that runs of spaces leave. A word goes
 * after one space on the current line when it fits, else onto a new line. A word wider than a line
 * is cut with firstPiece, whose byte counts from bytesOf never fall inside a UTF-8 character.
 * column holds the characters on the current line.
 */
#include "TextWrap.h"

#include <algorithm>

namespace platform {

namespace {

bool continuesCharacter(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

size_t characters(std::string_view text)
{
    return size_t(std::count_if(text.begin(), text.end(), [](char byte) { return !continuesCharacter(byte); }));
}

// The bytes of the first count characters of text.
size_t bytesOf(std::string_view text, size_t count)
{
    // Stops on the lead byte of character count + 1. For "héllo" (é takes two bytes) and count 2,
    // it stops at byte 3, the end of "hé".
    size_t at = 0;
    for (size_t seen = 0; at < text.size(); ++at) {
        if (!continuesCharacter(text[at]) && seen++ == count)
            break;
    }
    return at;
}

// The first piece of a word longer than width: up to its last "/" that fits, else width
// characters.
size_t firstPiece(std::string_view word, size_t width)
{
    const size_t full = bytesOf(word, width);
    const size_t slash = word.substr(0, full).rfind('/');
    // A "/" at the very start is not taken as the cut. Example: "/usr/local/bin" at width 8 gives
    // full 8 ("/usr/loc"), the last "/" is at 4, and the piece is "/usr/".
    return slash != std::string_view::npos && slash > 0 ? slash + 1 : full;
}

} // namespace

std::string wrapText(std::string_view text, size_t width)
{
    width = std::max<size_t>(width, 1);
    std::string wrapped;
    size_t column = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = std::min(text.find(' ', start), text.size());
        std::string_view word = text.substr(start, end - start);
        start = end + 1;
        if (word.empty())
            continue;
        size_t length = characters(word);
        // Example, width 10: after "ab" (column 2), "cdefgh" needs 2 + 1 + 6 = 9 ≤ 10, so it joins
        // the line and column ends at 9.
        if (column > 0 && column + 1 + length <= width) {
            wrapped += ' ';
            column += 1;
        } else if (column > 0) {
            wrapped += '\n';
            column = 0;
        }
        // Each piece ends its own line, so the rest of the word starts a line and column becomes
        // its length.
        while (length > width) {
            const size_t piece = firstPiece(word, width);
            wrapped.append(word.substr(0, piece));
            wrapped += '\n';
            word.remove_prefix(piece);
            length = characters(word);
        }
        wrapped.append(word);
        column += length;
    }
    return wrapped;
}

} // namespace platform
