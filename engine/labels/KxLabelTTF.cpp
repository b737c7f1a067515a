/*
 * Renders a system-font label. The init methods store the box, alignment and font size converted
 * from points to pixels by the content scale. setString rasterizes the whole text into a fresh
 * texture and makes it the sprite's texture and frame.
 */
#include "KxLabelTTF.h"

#include <cstdint>
#include <cstdio>

#include "engine/support/KxContentScale.h"

KxRef<KxLabelTTF> KxLabelTTF::labelWithString(const std::string& string, const std::string& fontName, float fontSize)
{
    auto label = kxMake<KxLabelTTF>();
    // initWithString returns nothing, so these factories always return a label. A text that fails
    // to render leaves the label with no texture.
    label->initWithString(string, fontName, fontSize);
    return label;
}

KxRef<KxLabelTTF> KxLabelTTF::labelWithString(const std::string& string, KxSize dimensions,
                                              platform::TextAlignment alignment, const std::string& fontName,
                                              float fontSize)
{
    auto label = kxMake<KxLabelTTF>();
    label->initWithString(string, dimensions, alignment, fontName, fontSize);
    return label;
}

void KxLabelTTF::initWithString(const std::string& string, const std::string& fontName, float fontSize)
{
    initWithString(string, KxSize{}, platform::TextAlignment::Center, fontName, fontSize);
}

void KxLabelTTF::initWithString(const std::string& string, KxSize dimensions, platform::TextAlignment alignment,
                                const std::string& fontName, float fontSize)
{
    // At content scale 2, a 100×40-point box becomes 200×80 pixels.
    dimensions_ = KxSize{dimensions.width * kxContentScaleFactor, dimensions.height * kxContentScaleFactor};
    alignment_ = alignment;
    fontName_ = fontName;
    fontSize_ = fontSize * kxContentScaleFactor;
    setString(string);
}

void KxLabelTTF::setString(const std::string& string)
{
    string_ = string;
    KxRef<KxTexture2D> texture;
    if (!string.empty()) {
        texture = kxMake<KxTexture2D>();
        // Only a box of zero in both directions takes the size-to-text rendering; a box with one
        // side zero still goes through the boxed call.
        bool made = dimensions_.width == 0 && dimensions_.height == 0
                        ? texture->initWithString(string, fontName_, fontSize_)
                        : texture->initWithString(string, dimensions_, alignment_, fontName_, fontSize_);
        if (!made)
            texture = nullptr;
    }
    setTexture(texture);
    // With no texture, the frame is a zero rectangle, so nothing is drawn.
    setTextureRect(KxRect{KxPointZero, texture ? texture->contentSize() : KxSize{}});
}

std::string KxLabelTTF::description() const
{
    char head[64];
    // The address is passed as unsigned and printed as 8 hex digits.
    std::snprintf(head, sizeof head, "<%s = %08X | FontName = ", "KxLabelTTF", unsigned(uintptr_t(this)));
    char size[48];
    std::snprintf(size, sizeof size, ", FontSize = %.1f>", fontSize_);
    return head + fontName_ + size;
}
