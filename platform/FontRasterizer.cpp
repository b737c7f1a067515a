/*
 * Measures and draws text into an 8-bit coverage bitmap with FreeType, finding font files through
 * fontconfig. Each family name is resolved once to a file and face index and cached, and each face
 * is opened once and resized on every use. shape turns UTF-8 into glyphs with running advance and
 * kerning sums. layout splits the glyphs into lines at newlines and, given a width, at spaces or
 * single characters; measure and render both work from those lines. One mutex guards the caches
 * and face sizes for the whole of each public call.
 */
#include "FontRasterizer.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <strings.h>

#include "KxLog.h"
#include "Utf8.h"

namespace platform {

struct FontRasterizer::Face {
    FT_Face face = nullptr;
    ~Face()
    {
        if (face)
            FT_Done_Face(face);
    }
    // FreeType metrics are 26.6 fixed point, hence the division by 64. The descender is negative,
    // so an ascender of 768 and a descender of -256 give a line height of 16 pixels.
    float ascender() const { return float(face->size->metrics.ascender) / 64; }
    float lineHeight() const
    {
        return float(face->size->metrics.ascender - face->size->metrics.descender) / 64;
    }
};

// The text's glyphs with their advances, and the running sums that give the width of any run.
struct FontRasterizer::Shaped {
    std::u32string codes;
    std::vector<FT_UInt> glyphs;
    std::vector<double> advanceSum;  // advanceSum[i]: advances of glyphs 0..i-1
    std::vector<double> kerningSum;  // kerningSum[i]: kerning before glyphs 1..i-1
    std::vector<double> kerning;     // kerning[i]: kerning between glyph i-1 and i

    // Width of the glyphs begin..end-1 drawn as one run.
    float width(size_t begin, size_t end) const
    {
        if (end <= begin)
            return 0;
        // Subtracting kerningSum[begin + 1] leaves out the kerning between glyphs begin-1 and
        // begin, which belongs to the run before. For glyphs 2..4, the kerning terms come to
        // kerning[3] + kerning[4].
        return float(advanceSum[end] - advanceSum[begin] + kerningSum[end] - kerningSum[begin + 1]);
    }
};


namespace {

// The system families that programs name, each drawn with a font that the game's own
// installation brings: what fontconfig would choose for them depends on whatever else the
// machine has installed (a look-alike of one, another default sans), and text must look the
// same everywhere.
const std::string& standInFamily(const std::string& family)
{
    static const std::string kSans = "DejaVu Sans";
    for (const char* system : {"Arial", "Helvetica", "Marker Felt"})
        if (strcasecmp(family.c_str(), system) == 0)
            return kSans;
    return family;
}

} // namespace

FontRasterizer::FontRasterizer()
{
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0)
        KXLOGERROR("FreeType could not start: no text can be drawn");
    library_ = library;
    // A configuration of our own, released with us, rather than fontconfig's process-wide one.
    config_ = FcInitLoadConfigAndFonts();
    if (!config_)
        KXLOGERROR("fontconfig could not start: every family falls back");
}

FontRasterizer::~FontRasterizer()
{
    // Faces are released before the library that made them.
    faces_.clear();
    if (library_)
        FT_Done_FreeType(FT_Library(library_));
    if (config_)
        FcConfigDestroy(static_cast<FcConfig*>(config_));
}

FontRasterizer& FontRasterizer::shared()
{
    static FontRasterizer rasterizer;
    return rasterizer;
}

ResolvedFont FontRasterizer::resolve(const std::string& family)
{
    std::lock_guard lock(mutex_);
    return resolveLocked(family);
}

// Callers hold mutex_. The cache is keyed by the name asked for, so each name is matched and
// logged once; a failed lookup, with an empty file, is cached as well.
ResolvedFont FontRasterizer::resolveLocked(const std::string& family)
{
    auto known = resolved_.find(family);
    if (known != resolved_.end())
        return known->second;

    const std::string& wanted = standInFamily(family);
    ResolvedFont font;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(wanted.c_str()));
    auto* config = static_cast<FcConfig*>(config_);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = config ? FcFontMatch(config, pattern, &result) : nullptr;
    FcPatternDestroy(pattern);
    bool sameFamily = false;
    if (match) {
        FcChar8* value = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &value) == FcResultMatch)
            font.file = reinterpret_cast<const char*>(value);
        FcPatternGetInteger(match, FC_INDEX, 0, &font.index);
        // The first family name of the match is the one reported; any name equal to the wanted
        // one, ignoring case, counts as found. The strings point into match, so they are copied
        // before it is destroyed.
        for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
            const char* name = reinterpret_cast<const char*>(value);
            if (i == 0)
                font.family = name;
            sameFamily = sameFamily || strcasecmp(name, wanted.c_str()) == 0;
        }
        FcPatternDestroy(match);
    }
    if (font.file.empty())
        KXLOGERROR("No font is installed: \"%s\" cannot be drawn", family.c_str());
    else if (!sameFamily)
        KXLOGERROR("Font \"%s\" is not installed; using \"%s\"", family.c_str(), font.family.c_str());
    resolved_[family] = font;
    return font;
}

FontRasterizer::Face* FontRasterizer::face(const std::string& family, float size)
{
    if (!library_ || !(size > 0) || size > 4096)
        return nullptr;
    ResolvedFont font = resolveLocked(family);
    if (font.file.empty())
        return nullptr;
    // Faces are shared by file and index, so several families that resolve to one file open it
    // only once.
    std::string key = font.file + "#" + std::to_string(font.index);
    auto found = faces_.find(key);
    if (found == faces_.end()) {
        auto made = std::make_unique<Face>();
        if (FT_New_Face(FT_Library(library_), font.file.c_str(), font.index, &made->face) != 0) {
            KXLOGERROR("Cannot open font file %s", font.file.c_str());
            made->face = nullptr;
            // A file that fails to open is not cached, so the next call tries it again.
            return nullptr;
        }
        found = faces_.emplace(key, std::move(made)).first;
    }
    // The shared face takes the size on every call, so its metrics hold only until the next call
    // to face; the lock in measure and render keeps calls from interleaving. At 72 dpi a point is
    // a pixel, so size 12.5 becomes 800 in 26.6.
    FT_Set_Char_Size(found->second->face, 0, FT_F26Dot6(std::lround(size * 64)), 72, 72);
    return found->second.get();
}

FontRasterizer::Shaped FontRasterizer::shape(Face& face, const std::string& text)
{
    Shaped shaped;
    shaped.codes = decodeUtf8(text);
    size_t count = shaped.codes.size();
    shaped.glyphs.resize(count);
    shaped.kerning.assign(count, 0);
    shaped.advanceSum.assign(count + 1, 0);
    shaped.kerningSum.assign(count + 1, 0);
    for (size_t i = 0; i < count; ++i) {
        FT_UInt glyph = FT_Get_Char_Index(face.face, shaped.codes[i]);
        shaped.glyphs[i] = glyph;
        // Glyph 0 marks a missing character, so no kerning is asked for next to it.
        if (i > 0 && shaped.glyphs[i - 1] && glyph && FT_HAS_KERNING(face.face)) {
            FT_Vector kerning{};
            FT_Get_Kerning(face.face, shaped.glyphs[i - 1], glyph, FT_KERNING_DEFAULT, &kerning);
            shaped.kerning[i] = double(kerning.x) / 64;
        }
        double advance = 0;
        if (FT_Load_Glyph(face.face, glyph, FT_LOAD_DEFAULT) == 0)
            advance = double(face.face->glyph->advance.x) / 64;
        shaped.advanceSum[i + 1] = shaped.advanceSum[i] + advance;
        shaped.kerningSum[i + 1] = shaped.kerningSum[i] + shaped.kerning[i];
    }
    return shaped;
}

std::vector<FontRasterizer::Line> FontRasterizer::layout(const Shaped& shaped, float maxWidth)
{
    const std::u32string& text = shaped.codes;
    std::vector<Line> lines;
    size_t paragraph = 0;
    for (;;) {
        size_t stop = std::min(text.find(U'\n', paragraph), text.size());
        size_t start = paragraph;
        // Each paragraph gets at least one line, even when empty: empty text gives one line, and
        // "a\n" gives "a" followed by an empty line. The newline itself belongs to no line.
        do {
            size_t end = stop;
            if (maxWidth > 0 && shaped.width(start, end) > maxWidth) {
                // The longest run of whole words that fits; else as many characters as fit,
                // at least one, so that layout always moves on.
                end = start;
                // The break comes at the end of a fitting run that is followed by a space or by
                // the paragraph end. Example: glyphs 10 wide, maxWidth 35, "ab cd": at i=2 the
                // width is 20 and a space follows; at i=4 the width is 40 and the search stops, so
                // the line is "ab", the space is skipped, and "cd" fits.
                for (size_t i = start + 1; i <= stop && shaped.width(start, i) <= maxWidth; ++i)
                    if (i == stop || text[i] == U' ')
                        end = i;
                if (end == start) {
                    end = start + 1;
                    while (end < stop && shaped.width(start, end + 1) <= maxWidth)
                        ++end;
                }
            }
            lines.push_back({start, end, shaped.width(start, end)});
            start = end;
            while (maxWidth > 0 && start < stop && text[start] == U' ')
                ++start;
        } while (start < stop);
        if (stop == text.size())
            return lines;
        paragraph = stop + 1;
    }
}

KxSize FontRasterizer::measure(const std::string& text, const std::string& family, float size, float maxWidth)
{
    std::lock_guard lock(mutex_);
    Face* f = face(family, size);
    if (!f)
        return KxSizeZero;
    float width = 0;
    std::vector<Line> lines = layout(shape(*f, text), maxWidth);
    for (const Line& line : lines)
        width = std::max(width, line.width);
    // Both sides are rounded up to whole pixels; the height is one line height for each line,
    // empty lines included.
    return {std::ceil(width), std::ceil(f->lineHeight() * float(lines.size()))};
}

AlphaBitmap FontRasterizer::render(const std::string& text, const std::string& family, float size, int width,
                                   int height, TextAlignment alignment)
{
    std::lock_guard lock(mutex_);
    AlphaBitmap bitmap;
    // With a side of zero or less, or more than 2^26 pixels, the bitmap comes back empty with zero
    // size; when no face is found it comes back blank at the asked size.
    if (width <= 0 || height <= 0 || int64_t(width) * height > (int64_t(1) << 26))
        return bitmap;
    bitmap.width = width;
    bitmap.height = height;
    bitmap.alpha.assign(size_t(width) * size_t(height), 0);
    Face* f = face(family, size);
    if (!f)
        return bitmap;

    Shaped shaped = shape(*f, text);
    std::vector<Line> lines = layout(shaped, float(width));
    for (size_t n = 0; n < lines.size(); ++n) {
        const Line& line = lines[n];
        int baseline = int(std::lround(f->ascender() + f->lineHeight() * float(n)));
        if (n > 0 && f->lineHeight() * float(n + 1) > float(height))
            break;
        float left = alignment == TextAlignment::Left     ? 0
                     : alignment == TextAlignment::Center ? (float(width) - line.width) / 2
                                                          : float(width) - line.width;
        // The left edge is rounded to a whole pixel, and the pen then moves by the advances and
        // kerning that shape recorded, so drawn lines match measured ones.
        double pen = std::round(left);
        for (size_t i = line.begin; i < line.end; ++i) {
            if (i > line.begin)
                pen += shaped.kerning[i];
            if (FT_Load_Glyph(f->face, shaped.glyphs[i], FT_LOAD_RENDER) != 0)
                continue;
            FT_GlyphSlot slot = f->face->glyph;
            const FT_Bitmap& glyph = slot->bitmap;
            // Only grayscale glyph bitmaps are drawn; a glyph in another pixel mode leaves no mark
            // but still moves the pen.
            if (glyph.pixel_mode == FT_PIXEL_MODE_GRAY) {
                int x0 = int(std::lround(pen)) + slot->bitmap_left;
                int y0 = baseline - slot->bitmap_top;
                for (int gy = 0; gy < int(glyph.rows); ++gy) {
                    int y = y0 + gy;
                    if (y < 0 || y >= height)
                        continue;
                    for (int gx = 0; gx < int(glyph.width); ++gx) {
                        int x = x0 + gx;
                        if (x < 0 || x >= width)
                            continue;
                        int coverage = glyph.buffer[gy * glyph.pitch + gx];
                        uint8_t& dst = bitmap.alpha[size_t(y) * size_t(width) + size_t(x)];
                        // Coverage is laid over what is already there, so overlapping glyphs never
                        // pass 255: coverage 128 over 100 gives 128 + 12700/255 = 177.
                        dst = uint8_t(coverage + dst * (255 - coverage) / 255);
                    }
                }
            }
            pen += shaped.advanceSum[i + 1] - shaped.advanceSum[i];
        }
    }
    return bitmap;
}

} // namespace platform
