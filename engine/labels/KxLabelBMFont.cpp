/*
 * Lays out a bitmap-font label as one child sprite per character in a sprite batch drawn from the
 * font's page image. initWithString takes the cached font configuration and its page texture.
 * setString then hides every glyph sprite, and createFontChars re-shows, positions and tints the
 * sprite tagged with each character index, creating one where none exists. Colour, opacity and
 * opacity-modifies-RGB are kept on the label so that sprites created later receive them, and their
 * setters also push them to every existing sprite.
 */
#include "KxLabelBMFont.h"

#include <algorithm>

#include "engine/graphics/KxTextureCache.h"
#include "platform/KxLog.h"
#include "platform/Utf8.h"

KxRef<KxLabelBMFont> KxLabelBMFont::labelWithString(const std::string& string, const std::string& fntFile)
{
    auto label = kxMake<KxLabelBMFont>();
    if (!label->initWithString(string, fntFile))
        return nullptr;
    return label;
}

bool KxLabelBMFont::initWithString(const std::string& string, const std::string& fntFile)
{
    configuration_ = kxFNTConfigLoadFile(fntFile);
    if (!configuration_) {
        KXLOGERROR("KxLabelBMFont: no font from %s", fntFile.c_str());
        return false;
    }
    KxRef<KxTexture2D> texture = KxTextureCache::sharedTextureCache()->addImage(configuration_->atlasName());
    if (!texture) {
        KXLOGERROR("KxLabelBMFont: no page image %s for %s", configuration_->atlasName().c_str(), fntFile.c_str());
        return false;
    }
    // The batch capacity is the byte length capped at the atlas capacity, counted before UTF-8
    // decoding, so multi-byte text reserves more than it uses.
    initWithTexture(texture, uint32_t(std::min<size_t>(string.size(), kKxTextureAtlasMaxCapacity)));
    opacity_ = 255;
    color_ = {255, 255, 255};
    contentSize_ = KxSize{};
    opacityModifyRGB_ = texture->hasPremultipliedAlpha();
    anchorPoint_ = KxPoint{0.5f, 0.5f};
    setString(string);
    return true;
}

void KxLabelBMFont::purgeCachedData()
{
    kxFNTConfigPurgeCache();
}

void KxLabelBMFont::setString(const std::string& string)
{
    string_ = string;
    if (children_)
        for (KxObject* child : *children_)
            glyph(child)->setVisible(false);
    createFontChars();
}

void KxLabelBMFont::createFontChars()
{
    std::u32string text = platform::decodeUtf8(string_);
    if (text.empty())
        return;
    const double lineHeight = configuration_->commonHeight();
    // A trailing line feed is not counted: "AB\n" is one line and "A\nB" is two.
    size_t lines = 1 + size_t(std::count(text.begin(), text.end() - 1, U'\n'));

    // The pen starts on the top line and steps down: with lineHeight 32 and three lines, the lines
    // sit at y 64, 32 and 0.
    double penX = 0, penY = lineHeight * double(lines - 1), longestLine = 0;
    char32_t previous = 0xFFFF;
    for (size_t k = 0; k < text.size(); ++k) {
        char32_t c = text[k];
        if (c == U'\n') {
            penX = 0;
            penY -= lineHeight;
            continue;
        }
        // Kerning pairs are 16-bit, so a character above 0xFFFF, or one following such a
        // character, gets no kerning.
        double kerning = c <= 0xFFFF && previous <= 0xFFFF ? kerningAmountForFirst(uint16_t(previous), uint16_t(c)) : 0;
        const KxBMFontDef& def = configuration_->definition(c);
        KxRect rect = def.rect;

        // The tag is the index in the decoded text, line feeds included, so a line feed uses up a
        // tag and that sprite stays hidden.
        int tag = int(k);
        auto* sprite = static_cast<KxSprite*>(getChildByTag(tag));
        if (sprite) {
            sprite->setTextureRectInPixels(rect, false, rect.size);
            sprite->setVisible(true);
            sprite->setOpacity(255);
        } else {
            auto fresh = kxMake<KxSprite>();
            fresh->initWithBatchNodeRectInPixels(this, rect);
            addChild(fresh, 0, tag);
            sprite = fresh;
        }
        // The position is the glyph's centre. For example, with yOffset 6, height 24 and
        // lineHeight 32 on the bottom line, y = 0 + (32 - 6) - 12 = 14.
        sprite->setPositionInPixels(
            KxPoint{float(penX + def.xOffset + rect.size.width * 0.5 + kerning),
                    float(penY + (lineHeight - def.yOffset) - rect.size.height * 0.5)});
        penX += def.xAdvance + kerning;

        sprite->setOpacityModifyRGB(opacityModifyRGB_);
        sprite->setColor(color_);
        // A reused sprite was already reset to 255 above.
        if (opacity_ != 255)
            sprite->setOpacity(opacity_);
        // penX is read after the advance, so the width is the largest sum of advances and kerning
        // on any line.
        longestLine = std::max(longestLine, penX);
        previous = c;
    }
    setContentSizeInPixels(KxSize{float(longestLine), float(lineHeight * double(lines))});
}

void KxLabelBMFont::setColor(kxColor3B color)
{
    color_ = color;
    if (children_)
        for (KxObject* child : *children_)
            glyph(child)->setColor(color);
}

void KxLabelBMFont::setOpacity(uint8_t opacity)
{
    opacity_ = opacity;
    if (children_)
        for (KxObject* child : *children_)
            glyph(child)->setOpacity(opacity);
}

void KxLabelBMFont::setOpacityModifyRGB(bool modify)
{
    opacityModifyRGB_ = modify;
    if (children_)
        for (KxObject* child : *children_)
            glyph(child)->setOpacityModifyRGB(modify);
}

void KxLabelBMFont::setAnchorPoint(KxPoint anchorPoint)
{
    if (anchorPoint == anchorPoint_)
        return;
    // The glyph positions are rebuilt whenever the anchor point actually changes.
    KxSpriteBatchNode::setAnchorPoint(anchorPoint);
    createFontChars();
}

int32_t KxLabelBMFont::kerningAmountForFirst(uint16_t first, uint16_t second) const
{
    return configuration_->kerningAmount(first, second);
}
