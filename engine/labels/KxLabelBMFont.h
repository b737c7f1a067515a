// KxLabelBMFont: a text drawn with the glyphs of a bitmap font (see KxBMFontConfiguration),
// one sprite per character in a batch node, so the whole label is one draw call. The text is
// left aligned and never wrapped; line feeds start new lines, the first line at the top.
// Glyph sprite k (tagged k) shows character k; changing the text reuses the sprites by index
// and hides the surplus ones. A character the font does not define, or one from 2048 on,
// draws nothing and does not advance. A kerning pair also applies across a line feed.
#pragma once

#include <string>

#include "engine/graphics/KxSpriteBatchNode.h"
#include "engine/labels/KxBMFontConfiguration.h"
#include "engine/labels/KxLabelProtocol.h"
#include "engine/support/KxRGBAProtocol.h"

class KxLabelBMFont : public KxSpriteBatchNode, public KxLabelProtocol, public KxRGBAProtocol {
public:
    KxLabelBMFont() = default;

    // Null (logged) when the font file or its page image cannot be loaded.
    static KxRef<KxLabelBMFont> labelWithString(const std::string& string, const std::string& fntFile);
    static KxRef<KxLabelBMFont> bitmapFontAtlasWithString(const std::string& string, const std::string& fntFile)
    {
        return labelWithString(string, fntFile);
    }
    bool initWithString(const std::string& string, const std::string& fntFile);

    // Forgets the parsed font files; existing labels keep theirs.
    static void purgeCachedData();

    void setString(const std::string& string) override;
    const std::string& string() const override { return string_; }

    kxColor3B color() const override { return color_; }
    void setColor(kxColor3B color) override;
    uint8_t opacity() const override { return opacity_; }
    void setOpacity(uint8_t opacity) override;
    bool doesOpacityModifyRGB() const { return opacityModifyRGB_; }
    void setOpacityModifyRGB(bool modify);

    // Lays the text out again when the point changes.
    void setAnchorPoint(KxPoint anchorPoint) override;

    int32_t kerningAmountForFirst(uint16_t first, uint16_t second) const;
    KxBMFontConfiguration* configuration() const { return configuration_.get(); }

private:
    void createFontChars();
    KxSprite* glyph(KxObject* child) const { return static_cast<KxSprite*>(child); }

    std::string string_;
    KxRef<KxBMFontConfiguration> configuration_;
    uint8_t opacity_ = 255;
    kxColor3B color_{255, 255, 255};
    bool opacityModifyRGB_ = false;
};
