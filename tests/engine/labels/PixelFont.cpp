/*
 * Draws the pixel font described in PixelFont.h into RGBA buffers and writes it either as a
 * bitmap-font pair or as a character-map image. glyphs holds each glyph as seven strings of five
 * characters, with '#' for a lit dot. drawGlyph turns each dot into a square of dot x dot white,
 * opaque pixels. writePixelFont places the glyphs in a grid on one page and writes a matching char
 * line for each, while pixelCharMap sets the given characters side by side in one row.
 */
#include "PixelFont.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <vector>

namespace {

const std::map<char, std::vector<const char*>>& glyphs()
{
    // A std::map iterates in character order, so writePixelFont places '.' first, then the digits,
    // then the letters; each glyph's page position follows from that order.
    static const std::map<char, std::vector<const char*>> table = {
        {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
        {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
        {'C', {" ####", "#    ", "#    ", "#    ", "#    ", "#    ", " ####"}},
        {'V', {"#   #", "#   #", "#   #", "#   #", " # # ", " # # ", "  #  "}},
        {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
        {'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
        {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
        {'3', {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "}},
        {'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
        {'5', {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
        {'6', {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "}},
        {'7', {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "}},
        {'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
        {'9', {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "}},
        {'.', {"     ", "     ", "     ", "     ", "     ", " ##  ", " ##  "}},
    };
    return table;
}

// Draws the glyph with its top-left corner at (x, y) pixels.
void drawGlyph(std::vector<uint8_t>& rgba, int width, char c, int x, int y, int dot)
{
    auto it = glyphs().find(c);
    // A character not in the table leaves its cell transparent.
    if (it == glyphs().end())
        return;
    for (int row = 0; row < 7; ++row)
        for (int col = 0; col < 5; ++col)
            if (it->second[size_t(row)][col] == '#')
                for (int dy = 0; dy < dot; ++dy)
                    for (int dx = 0; dx < dot; ++dx) {
                        // The byte offset is the pixel's row times the width plus its column,
                        // times 4 bytes; nothing checks bounds, so callers must keep the glyph
                        // inside the buffer.
                        size_t at = (size_t(y + row * dot + dy) * size_t(width) + size_t(x + col * dot + dx)) * 4;
                        rgba[at] = rgba[at + 1] = rgba[at + 2] = rgba[at + 3] = 255;
                    }
}

}  // namespace

std::string writePixelFont(const std::string& folder, const std::string& name, int dot)
{
    // Five glyphs a row in cells of 6 x 8 dots.
    const int cellW = 6 * dot, cellH = 8 * dot, pageW = 32 * dot, pageH = 32 * dot;
    std::vector<uint8_t> rgba(size_t(pageW * pageH * 4), 0);
    std::string fnt = "info face=\"Pixel\" size=" + std::to_string(7 * dot) + "\n";
    fnt += "common lineHeight=" + std::to_string(10 * dot) + " base=" + std::to_string(8 * dot) +
           " scaleW=" + std::to_string(pageW) + " scaleH=" + std::to_string(pageH) + " pages=1 packed=0\n";
    fnt += "page id=0 file=\"" + name + ".png\"\n";
    fnt += "chars count=" + std::to_string(glyphs().size()) + "\n";
    int index = 0;
    for (const auto& [c, rows] : glyphs()) {
        // Index 7 at dot 2 lands in column 2 of row 1, at x 24, y 16.
        int x = (index % 5) * cellW, y = (index / 5) * cellH;
        drawGlyph(rgba, pageW, c, x, y, dot);
        char line[200];
        std::snprintf(line, sizeof line,
                      "char id=%d   x=%d y=%d width=%d height=%d xoffset=0 yoffset=%d xadvance=%d page=0 chnl=0\n",
                      int(c), x, y, 5 * dot, 7 * dot, dot, 6 * dot);
        fnt += line;
        ++index;
    }
    // The count says 2, though both lines name the same pair A, V.
    fnt += "kernings count=2\n";
    fnt += "kerning first=65 second=86 amount=" + std::to_string(-dot) + "\n";
    fnt += "kerning first=65 second=86 amount=" + std::to_string(-2 * dot) + "\n";

    // The page line names the image without a folder, so the image must sit next to the .fnt file.
    platform::Image(pageW, pageH, rgba).writePNG(folder + "/" + name + ".png");
    std::string path = folder + "/" + name + ".fnt";
    std::ofstream(path) << fnt;
    return path;
}

platform::Image pixelCharMap(const std::string& characters, int dot)
{
    const int cellW = 6 * dot, cellH = 8 * dot;
    // The width is one cell per character, so an empty string gives an image of width zero.
    const int width = cellW * int(characters.size());
    std::vector<uint8_t> rgba(size_t(width * cellH * 4), 0);
    for (size_t i = 0; i < characters.size(); ++i)
        drawGlyph(rgba, width, characters[i], int(i) * cellW, 0, dot);
    return platform::Image(width, cellH, rgba);
}
