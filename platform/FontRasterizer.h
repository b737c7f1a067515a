// FontRasterizer: text drawn with installed fonts, the stand-in of the platform's font lookup
// by name and of drawing a string into a bitmap context. The system's families that the game
// names ("Marker Felt", "Helvetica", "Arial") are always drawn with DejaVu Sans, whatever
// else is installed, so text looks the same on every machine. Other family names resolve
// through fontconfig; a family that is not installed falls back to the closest match
// fontconfig offers (a default sans), with a logged note. FreeType renders the glyphs.
//
// A font size is in pixels per em (points at scale 1). Text is laid out from the top left:
// lines break at "\n" and, when a width is given, at spaces before a word that would pass the
// width (a word longer than the width is broken between characters). Each line is aligned
// left, centred or right within the width. Bytes that are not UTF-8 draw as U+FFFD.
//
// Safe to use from any thread (calls are serialised).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "KxGeometry.h"

namespace platform {

// The values of the platform's text alignment.
enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

// An 8-bit coverage bitmap, rows top to bottom.
struct AlphaBitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> alpha;
};

struct ResolvedFont {
    std::string file;
    int index = 0;
    std::string family;
};

class FontRasterizer {
public:
    FontRasterizer();
    ~FontRasterizer();
    FontRasterizer(const FontRasterizer&) = delete;
    FontRasterizer& operator=(const FontRasterizer&) = delete;

    static FontRasterizer& shared();

    // The installed font a family name stands for; file is "" only when no font is installed.
    ResolvedFont resolve(const std::string& family);

    // The size the text takes: the widest line and the height of all lines, rounded up.
    // maxWidth 0 breaks lines only at "\n".
    KxSize measure(const std::string& text, const std::string& family, float size, float maxWidth = 0);

    // The text drawn into a width x height bitmap, wrapped at width and aligned within it;
    // lines after the first are drawn only when they fit whole, and ink past the edges is cut. A blank bitmap when no font is installed, none (0 x 0) for
    // an empty or absurd size.
    AlphaBitmap render(const std::string& text, const std::string& family, float size, int width,
                       int height, TextAlignment alignment);

private:
    struct Face;
    struct Shaped;
    struct Line {
        size_t begin = 0;
        size_t end = 0;
        float width = 0;
    };
    ResolvedFont resolveLocked(const std::string& family);
    Face* face(const std::string& family, float size);
    static Shaped shape(Face& face, const std::string& text);
    static std::vector<Line> layout(const Shaped& shaped, float maxWidth);

    std::mutex mutex_;
    void* library_ = nullptr;
    void* config_ = nullptr;
    std::map<std::string, ResolvedFont> resolved_;
    std::map<std::string, std::unique_ptr<Face>> faces_;
};

} // namespace platform
