/*
 * Builds label items with one class-wide font name and size; both are read only when an item's
 * label is made, so changing them affects later items only.
 */
#include "KxMenuItemFont.h"

#include "engine/labels/KxLabelTTF.h"
#include "platform/KxAssert.h"

namespace {

// A function-local static, so the name is set up on first use.
std::string& sharedFontName()
{
    static std::string name = "Marker Felt";
    return name;
}

int sharedFontSize = 32;

KxRef<KxLabelTTF> fontLabel(const std::string& string)
{
    // The assert runs while the base constructor's argument is built, before any label exists.
    KXAssert(!string.empty(), "Value length must be greater than 0");
    return KxLabelTTF::labelWithString(string, KxMenuItemFont::fontName(), float(KxMenuItemFont::fontSize()));
}

}  // namespace

KxMenuItemFont::KxMenuItemFont(const std::string& string, KxMenuAction action)
    : KxMenuItemLabel(fontLabel(string), std::move(action))
{
}

KxRef<KxMenuItemFont> KxMenuItemFont::itemFromString(const std::string& string, KxMenuAction action)
{
    return kxMake<KxMenuItemFont>(string, std::move(action));
}

const std::string& KxMenuItemFont::fontName()
{
    return sharedFontName();
}

void KxMenuItemFont::setFontName(const std::string& name)
{
    sharedFontName() = name;
}

int KxMenuItemFont::fontSize()
{
    return sharedFontSize;
}

void KxMenuItemFont::setFontSize(int size)
{
    sharedFontSize = size;
}
