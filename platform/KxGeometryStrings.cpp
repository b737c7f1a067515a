/*
 * Parses the brace forms into geometry through a small cursor. Each parser makes a Reader over the
 * whole text and reads the braces, commas and numbers in order. It succeeds only when nothing but
 * spaces and tabs remains. The output is written only after every token has been read, so a failed
 * parse leaves it as it was.
 */
#include "KxGeometryStrings.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace {

// A cursor over the text that skips spaces before every token.
struct Reader {
    std::string_view text;
    size_t at = 0;

    void skipSpaces()
    {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\t'))
            ++at;
    }
    bool expect(char c)
    {
        skipSpaces();
        if (at < text.size() && text[at] == c) {
            ++at;
            return true;
        }
        return false;
    }
    bool number(float& value)
    {
        skipSpaces();
        size_t end = at;
        // Takes the longest run of characters that may belong to a float. strtof must then consume
        // all of it, so "1.2.3" (which stops after "1.2") or "1e" (which stops after "1") fails
        // instead of reading a prefix.
        while (end < text.size() && std::string_view("+-.0123456789eE").find(text[end]) != std::string_view::npos)
            ++end;
        if (end == at)
            return false;
        std::string token(text.substr(at, end - at));
        char* stop = nullptr;
        value = std::strtof(token.c_str(), &stop);
        // An overflowing token such as "1e999" comes back as infinity and is refused here with
        // NaN.
        if (stop != token.c_str() + token.size() || !std::isfinite(value))
            return false;
        at = end;
        return true;
    }
    bool pair(float& a, float& b) { return expect('{') && number(a) && expect(',') && number(b) && expect('}'); }
    bool finished()
    {
        skipSpaces();
        return at == text.size();
    }
};

} // namespace

bool kxParsePoint(std::string_view text, KxPoint& point)
{
    Reader r{text};
    float x, y;
    if (!r.pair(x, y) || !r.finished())
        return false;
    point = {x, y};
    return true;
}

bool kxParseSize(std::string_view text, KxSize& size)
{
    Reader r{text};
    float w, h;
    if (!r.pair(w, h) || !r.finished())
        return false;
    size = {w, h};
    return true;
}

bool kxParseRect(std::string_view text, KxRect& rect)
{
    Reader r{text};
    float x, y, w, h;
    if (!r.expect('{') || !r.pair(x, y) || !r.expect(',') || !r.pair(w, h) || !r.expect('}') || !r.finished())
        return false;
    rect = {{x, y}, {w, h}};
    return true;
}
