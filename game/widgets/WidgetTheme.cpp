/*
 * Helpers the widgets share for switching themes: a name rewrite keyed on the first underscore,
 * and bitmap-font labels built from a plain font name passed through TextureLoader::themedName.
 */
#include "WidgetTheme.h"

#include "game/theme/TextureLoader.h"

namespace widgetTheme {

std::string makeThemeFilenameForString(const std::string& name)
{
    size_t cut = name.find('_');
    // Without an underscore the whole name goes to themedName.
    std::string rest = cut == std::string::npos ? name : name.substr(cut + 1);
    return TextureLoader::themedName(rest);
}

KxRef<KxLabelBMFont> makeLabel(const std::string& text, const std::string& plainFont, KxPoint position,
                               float scale)
{
    auto label = KxLabelBMFont::labelWithString(text, TextureLoader::themedName(plainFont));
    if (!label)
        return nullptr;
    label->setAnchorPoint(KxPointMake(0.5f, 0.5f));
    label->setPosition(position);
    label->setScale(scale);
    label->setVisible(true);
    return label;
}

KxRef<KxLabelBMFont> rebuildLabel(KxLabelBMFont* old, const std::string& text, const std::string& plainFont)
{
    // keep holds the old label until return, since removing it from its parent with cleanup may
    // drop the only other reference.
    KxRef<KxLabelBMFont> keep(old);
    // Parent and z order are read before the removal below takes the label out of its parent.
    KxNode* parent = old->parent();
    int z = old->zOrder();
    auto label = KxLabelBMFont::labelWithString(text, TextureLoader::themedName(plainFont));
    if (!label)
        return nullptr;
    label->setPosition(old->position());
    label->setAnchorPoint(old->anchorPoint());
    label->setColor(old->color());
    label->setRotation(old->rotation());
    label->setVisible(true);
    removeLabel(old, true);
    if (parent)
        parent->addChild(label.get(), z);
    return label;
}

void removeLabel(KxNode* label, bool cleanup)
{
    if (!label)
        return;
    label->stopAllActions();
    if (label->parent())
        label->parent()->removeChild(label, cleanup);
}

}  // namespace widgetTheme
