// KxLabelTTF: a sprite whose texture is its text drawn with an installed font (a family name
// such as "Marker Felt"; an unknown one falls back to a default sans font). Every setString
// renders a new texture, so it suits texts that change rarely. Sizes are given in points and
// rendered in pixels: at content scale 2 the glyphs are drawn twice as large and the label
// keeps its size in points. Without dimensions the texture is as large as the text; with
// them the text is wrapped and aligned inside that box.
#pragma once

#include <string>

#include "engine/graphics/KxSprite.h"
#include "engine/labels/KxLabelProtocol.h"
#include "platform/FontRasterizer.h"

class KxLabelTTF : public KxSprite, public KxLabelProtocol {
public:
    KxLabelTTF() = default;

    static KxRef<KxLabelTTF> labelWithString(const std::string& string, const std::string& fontName, float fontSize);
    static KxRef<KxLabelTTF> labelWithString(const std::string& string, KxSize dimensions,
                                             platform::TextAlignment alignment, const std::string& fontName,
                                             float fontSize);
    void initWithString(const std::string& string, const std::string& fontName, float fontSize);
    void initWithString(const std::string& string, KxSize dimensions, platform::TextAlignment alignment,
                        const std::string& fontName, float fontSize);

    // An empty text, or one no font can draw (logged), shows nothing.
    void setString(const std::string& string) override;
    const std::string& string() const override { return string_; }

    const std::string& fontName() const { return fontName_; }
    // In pixels.
    float fontSize() const { return fontSize_; }
    KxSize dimensions() const { return dimensions_; }

    // "<KxLabelTTF = address | FontName = name, FontSize = pixels>".
    std::string description() const;

private:
    // Pixels; zero: as large as the text.
    KxSize dimensions_;
    platform::TextAlignment alignment_ = platform::TextAlignment::Center;
    std::string fontName_;
    float fontSize_ = 0;
    std::string string_;
};
