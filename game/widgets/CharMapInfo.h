// CharMapInfo: the bitmap fonts of a widget's labels: a font file and scale for the normal,
// selected and disabled label, and the offset of the selected label. The file names are plain:
// widgets put the current theme's prefix in front when they make a label. Never changed after
// it is made; widgets share it.
#pragma once

#include <string>

#include "platform/KxGeometry.h"
#include "platform/KxObject.h"
#include "platform/KxRef.h"

class CharMapInfo : public KxObject {
public:
    CharMapInfo() = default;
    ~CharMapInfo() override;

    // The selected font, its scale and the offset are kept only with a selected font; the
    // disabled font and its scale only with a disabled font.
    void initCharMapInfoWithNormal(const std::string& normal, float normalScale, const std::string& selected,
                                   float selectedScale, const std::string& disabled, float disabledScale,
                                   KxPoint selectedOffset);
    static KxRef<CharMapInfo> CharMapInfoWithNormal(const std::string& normal, float normalScale,
                                                    const std::string& selected, float selectedScale,
                                                    KxPoint selectedOffset, const std::string& disabled,
                                                    float disabledScale);
    // Without a disabled font; with the normal font only (offset (0, 0)).
    static KxRef<CharMapInfo> CharMapInfoWithNormal(const std::string& normal, float normalScale,
                                                    const std::string& selected, float selectedScale,
                                                    KxPoint selectedOffset);
    static KxRef<CharMapInfo> CharMapInfoWithNormal(const std::string& normal, float normalScale);

    const std::string& fontNormal() const { return fontNormal_; }
    void setFontNormal(const std::string& font) { fontNormal_ = font; }
    const std::string& fontSelected() const { return fontSelected_; }
    void setFontSelected(const std::string& font) { fontSelected_ = font; }
    const std::string& fontDisabled() const { return fontDisabled_; }
    void setFontDisabled(const std::string& font) { fontDisabled_ = font; }
    float normalScale() const { return normalScale_; }
    void setNormalScale(float scale) { normalScale_ = scale; }
    float selectedScale() const { return selectedScale_; }
    void setSelectedScale(float scale) { selectedScale_ = scale; }
    float disabledScale() const { return disabledScale_; }
    void setDisabledScale(float scale) { disabledScale_ = scale; }
    KxPoint selectedOffset() const { return selectedOffset_; }
    void setSelectedOffset(KxPoint offset) { selectedOffset_ = offset; }

    void cleanup() {}

private:
    std::string fontNormal_;
    std::string fontSelected_;
    std::string fontDisabled_;
    float normalScale_ = 0;
    float selectedScale_ = 0;
    float disabledScale_ = 0;
    KxPoint selectedOffset_;
};
