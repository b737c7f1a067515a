/*
 * Builds font descriptions for button labels: a normal font and scale, plus an optional selected
 * font with its own scale and label offset, and an optional disabled font with its own scale.
 * Shorter factory overloads fill in empty names and zero values.
 */
#include "CharMapInfo.h"

#include "platform/KxLog.h"

CharMapInfo::~CharMapInfo()
{
    KXLOG("CharMapInfo DEALLOC");
}

void CharMapInfo::initCharMapInfoWithNormal(const std::string& normal, float normalScale,
                                            const std::string& selected, float selectedScale,
                                            const std::string& disabled, float disabledScale,
                                            KxPoint selectedOffset)
{
    fontNormal_ = normal;
    normalScale_ = normalScale;
    // A selected or disabled part is stored only when its font name is non-empty; otherwise its
    // fields keep their defaults, so a selected offset given with an empty selected font is
    // dropped.
    if (!selected.empty()) {
        fontSelected_ = selected;
        selectedScale_ = selectedScale;
        selectedOffset_ = selectedOffset;
    }
    if (!disabled.empty()) {
        fontDisabled_ = disabled;
        disabledScale_ = disabledScale;
    }
}

KxRef<CharMapInfo> CharMapInfo::CharMapInfoWithNormal(const std::string& normal, float normalScale,
                                                      const std::string& selected, float selectedScale,
                                                      KxPoint selectedOffset, const std::string& disabled,
                                                      float disabledScale)
{
    auto info = kxMake<CharMapInfo>();
    // The argument order differs between the two: here the offset follows the selected scale,
    // while the init method takes it last.
    info->initCharMapInfoWithNormal(normal, normalScale, selected, selectedScale, disabled, disabledScale,
                                    selectedOffset);
    return info;
}

KxRef<CharMapInfo> CharMapInfo::CharMapInfoWithNormal(const std::string& normal, float normalScale,
                                                      const std::string& selected, float selectedScale,
                                                      KxPoint selectedOffset)
{
    return CharMapInfoWithNormal(normal, normalScale, selected, selectedScale, selectedOffset, "", 0);
}

KxRef<CharMapInfo> CharMapInfo::CharMapInfoWithNormal(const std::string& normal, float normalScale)
{
    // A normal-only description, from which ButtonSprite builds just the normal label.
    return CharMapInfoWithNormal(normal, normalScale, "", 0, KxPointZero, "", 0);
}
