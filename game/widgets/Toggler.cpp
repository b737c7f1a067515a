/*
 * Implements the on/off switch whose state is shown by swapping the display frame of a sprite
 * placed in a shared sheet. initWithOnPic places the image and an optional caption; OnTouch then
 * OnRelease form a tap that flips the status; status, enable and theme changes all end in
 * updateImages, which maps enabled and status to one of three stored frame names. The image and
 * caption live in other nodes' trees, so hiding and scaling act on them directly.
 */
#include "Toggler.h"

#include "WidgetTheme.h"
#include "engine/graphics/KxSpriteFrameCache.h"
#include "engine/support/KxPointExtension.h"
#include "game/core/gData.h"
#include "game/theme/TextureLoader.h"
#include "platform/KxLog.h"

Toggler::~Toggler()
{
    KXLOG("Toggler DEALLOC START");
    KXLOG("Toggler DEALLOC END!");
}

void Toggler::initWithOnPic(const std::string& onPic, const std::string& offPic, const std::string& disabledPic,
                            KxNode* withSheet, KxPoint atPosition, bool withStatus, const std::string& withText,
                            const std::string&, KxPoint withLabelOffset, CharMapInfo* captionFont)
{
    onPic_ = onPic;
    offPic_ = offPic;
    disPic_ = disabledPic;
    // The node and the image both take the position: the image sits in the sheet, not under this
    // node, so its own position is what is seen.
    KxNode::setPosition(atPosition);
    if (withSheet) {
        // The sprite starts on the on frame; updateImages at the end switches it to the frame that
        // matches withStatus.
        myPic_ = TextureLoader::getSingleton()->add(onPic, withSheet);
        if (myPic_)
            myPic_->setPosition(atPosition);
    }
    myFontInfo_ = captionFont;
    myText_ = withText;
    // A caption is made only with text, a font description and a non-empty normal font name;
    // otherwise myLabel_ stays null and the label methods below do nothing.
    if (!withText.empty() && captionFont && !captionFont->fontNormal().empty())
        myLabel_ = widgetTheme::makeLabel(withText, captionFont->fontNormal(), kxpAdd(atPosition, withLabelOffset), 1);
    status_ = withStatus;
    enabled_ = true;
    updateImages();
}

KxRef<Toggler> Toggler::togglerWithOnPic(const std::string& onPic, const std::string& offPic,
                                         const std::string& disabledPic, KxNode* withSheet, KxPoint atPosition,
                                         bool withStatus, const std::string& withText, const std::string& withFont,
                                         KxPoint withLabelOffset, CharMapInfo* captionFont)
{
    auto toggler = kxMake<Toggler>();
    toggler->initWithOnPic(onPic, offPic, disabledPic, withSheet, atPosition, withStatus, withText, withFont,
                           withLabelOffset, captionFont);
    return toggler;
}

KxRef<Toggler> Toggler::togglerWithOnPic(const std::string& onPic, const std::string& offPic,
                                         const std::string& disabledPic, KxNode* withSheet, KxPoint atPosition,
                                         bool withStatus, const std::string& withFont)
{
    return togglerWithOnPic(onPic, offPic, disabledPic, withSheet, atPosition, withStatus, "", withFont, KxPointZero,
                            nullptr);
}

bool Toggler::hasMouseOver(KxPoint location)
{
    // False without an image; the hit test itself is left to gData.
    return myPic_ && gData::getSingleton()->checkIntersectionFor(myPic_.get(), location);
}

void Toggler::OnTouch(KxPoint location)
{
    hadTouchDownContact_ = hasMouseOver(location);
}

void Toggler::OnRelease(KxPoint location)
{
    // A tap needs both the touch-down and the release on the image; a release elsewhere leaves the
    // touch-down flag as it was, and the next OnTouch overwrites it.
    if (!hasMouseOver(location) || !hadTouchDownContact_)
        return;
    toggleStatus();
    updateImages();
    hadTouchDownContact_ = false;
}

void Toggler::toggleStatus()
{
    if (enabled_)
        status_ = !status_;
}

void Toggler::changeStatusTo(bool status)
{
    if (enabled_)
        status_ = status;
    else
        KXLOG("NIE MOŻNA TOGLOWAĆ ZDISABLOWANYCH TOGGLEROW!!!!!!!");
    updateImages();
}

void Toggler::updateImages()
{
    if (!myPic_)
        return;
    // Example: enabled with status false picks offPic_; disabled picks disPic_ whatever the
    // status.
    const std::string& name = enabled_ ? (status_ ? onPic_ : offPic_) : disPic_;
    // An empty name, such as one cleared by cleanup, leaves the current frame shown.
    if (name.empty())
        return;
    if (KxSpriteFrame* frame = KxSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name))
        myPic_->setDisplayFrame(frame);
}

void Toggler::enableToggler()
{
    enabled_ = true;
    updateImages();
}

void Toggler::disableToggler()
{
    enabled_ = false;
    updateImages();
}

void Toggler::showMe()
{
    updateImages();
}

void Toggler::hideMe()
{
    if (myPic_)
        myPic_->setVisible(false);
}

void Toggler::setScale(float scale)
{
    KxNode::setScale(scale);
    if (myPic_)
        myPic_->setScale(scale);
}

void Toggler::addTogglerTextToNode(KxNode* node)
{
    addLabelsToNode(node, 0);
}

void Toggler::addLabelsToNode(KxNode* node, int z)
{
    if (myLabel_)
        node->addChild(myLabel_.get(), z);
}

void Toggler::setLabelColor(kxColor3B color)
{
    if (myLabel_)
        myLabel_->setColor(color);
}

void Toggler::removeLabel(KxNode* label, bool withCleanup)
{
    widgetTheme::removeLabel(label, withCleanup);
}

std::string Toggler::makeThemeFilenameForString(const std::string& name)
{
    return widgetTheme::makeThemeFilenameForString(name);
}

void Toggler::refreshThemeFilenames()
{
    // Each non-empty name is rewritten in place; for "doodle_toggle_on.png" the piece after the
    // first underscore, "toggle_on.png", goes to the theme loader. Empty names stay empty, so a
    // toggler without a disabled frame does not gain one.
    for (std::string* name : {&onPic_, &offPic_, &disPic_})
        if (!name->empty())
            *name = makeThemeFilenameForString(*name);
}

void Toggler::refreshThemeImages()
{
    refreshThemeFilenames();
    updateImages();
}

void Toggler::refreshThemeFonts()
{
    if (!myFontInfo_ || !myLabel_)
        return;
    // A failed rebuild returns null and leaves the old label in its parent, so the reference is
    // replaced only on success.
    if (auto label = widgetTheme::rebuildLabel(myLabel_.get(), myText_, myFontInfo_->fontNormal()))
        myLabel_ = label;
}

void Toggler::cleanup()
{
    KXLOG("Toggler cleanup START");
    KxNode::cleanup();
    // The frame names are cleared after the node's own cleanup, so any later updateImages leaves
    // the frame alone.
    onPic_.clear();
    offPic_.clear();
    disPic_.clear();
    if (myPic_)
        myPic_->cleanup();
    KXLOG("Toggler cleanup END!");
}
