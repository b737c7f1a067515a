// KxBMFontConfiguration: one bitmap-font description (".fnt" text) as the bitmap-font label
// needs it: the line height, the page image, a glyph definition for each character code
// below 2048 and the kerning pairs. Values are read by position, not by key name:
//
//     common lineHeight=32 base=26 scaleW=256 scaleH=256 pages=1 packed=0
//     page id=0 file="font.png"
//     char id=65 x=2 y=40 width=20 height=24 xoffset=0 yoffset=6 xadvance=21 page=0 chnl=0
//     kerning first=65 second=86 amount=-2
//
// Lines beginning otherwise ("info face", "chars count", "kernings count", anything else) are
// skipped. A file that breaks the format (a line short of values, a character code outside
// 0..2047, a page other than the single page 0, a page larger than the GL allows, no page
// image) is refused whole with a logged error. A pair kerned twice keeps the last amount.
//
// Parsed files are cached by path for the life of the program (kxFNTConfigLoadFile) until
// kxFNTConfigPurgeCache.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/KxGeometry.h"
#include "platform/KxObject.h"
#include "platform/KxRef.h"

// Character codes 0 .. kKxBMFontMaxChars - 1 have definitions.
inline constexpr int kKxBMFontMaxChars = 2048;

struct KxBMFontDef {
    uint32_t charID = 0;
    // Pixels of the page image.
    KxRect rect;
    int32_t xOffset = 0;
    int32_t yOffset = 0;
    int32_t xAdvance = 0;
};

// Pixels a font generator left around every glyph.
struct KxBMFontPadding {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

class KxBMFontConfiguration : public KxObject {
public:
    KxBMFontConfiguration() = default;
    ~KxBMFontConfiguration() override;

    // The file at the resolved path (the "-hd" one at content scale 2), with the GL's maximum
    // texture size as the page limit. Null, logged naming the file read, when it cannot be
    // read or is refused.
    static KxRef<KxBMFontConfiguration> configurationWithFNTFile(const std::string& fntFile);
    // The text of a ".fnt" file; fntFile is the path the page image name is relative to.
    // False (logged) when the text is refused; the configuration is then unusable.
    bool parseConfigData(std::string_view text, const std::string& fntFile, int maxTextureSize);

    uint32_t commonHeight() const { return commonHeight_; }
    // The page image: the folder of the ".fnt" path as given, joined with the file's name.
    const std::string& atlasName() const { return atlasName_; }
    // The all-zero definition for a code without a "char" line or outside 0..2047.
    const KxBMFontDef& definition(uint32_t charCode) const;
    // 0 for a pair the file does not kern.
    int32_t kerningAmount(uint16_t first, uint16_t second) const;
    uint32_t kerningCount() const;
    void purgeKerningDictionary();

    // Reads the padding of an "info face" line (its tenth value, "top,right,bottom,left")
    // into padding(). The file reader skips info lines, so padding() stays zero unless this
    // is called. False, padding unchanged, when the line has no such value.
    bool parseInfoArguments(std::string_view line);
    KxBMFontPadding padding() const { return padding_; }

    // "<KxBMFontConfiguration = address | Kernings:n | Image = atlasName>".
    std::string description() const;

private:
    struct KerningElement;

    bool parseLine(std::string_view line, const std::string& fntFile, int maxTextureSize);
    bool parseCommonArguments(std::string_view line, int maxTextureSize);
    bool parseImageFileName(std::string_view line, const std::string& fntFile);
    bool parseCharacterDefinition(std::string_view line);
    bool parseKerningEntry(std::string_view line);

    std::array<KxBMFontDef, kKxBMFontMaxChars> BMFontArray_{};
    uint32_t commonHeight_ = 0;
    KxBMFontPadding padding_;
    std::string atlasName_;
    KerningElement* kerningDictionary_ = nullptr;
};

// The cached configuration of the path, parsed on the first request; null (nothing cached)
// when the file is refused, which is then reported (KxResourceFailure).
KxRef<KxBMFontConfiguration> kxFNTConfigLoadFile(const std::string& fntFile);
// Empties the cache; labels keep the configurations they hold.
void kxFNTConfigPurgeCache();
