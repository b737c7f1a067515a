/*
 * Implements the themed button: it stores three frame names, puts an image sprite into the given
 * sheet and builds up to three caption labels from a font description. The touch handlers record a
 * touch-down inside in hadTouchDownContact_ and switch frame and label through applyLook. A
 * release inside after such a touch-down plays the click sound and runs the stored invocation.
 * Node setters are forwarded to the image and labels. A theme refresh renames the frames and
 * rebuilds the labels only when the current theme differs from the one the button last followed.
 */
#include "ButtonSprite.h"

#include "WidgetTheme.h"
#include "engine/actions/KxAction.h"
#include "engine/graphics/KxSpriteFrameCache.h"
#include "engine/support/KxPointExtension.h"
#include "game/core/DebugLevel.h"
#include "game/core/gData.h"
#include "game/sound/soundManager.h"
#include "game/theme/TextureLoader.h"

namespace {

// Played only when a release actually runs an action, just before the action.
constexpr const char* kClickSound = "menu v2.wav";

// Any label may be null when its font name is empty.
void showLabel(KxLabelBMFont* label, bool shown)
{
    if (label)
        label->setVisible(shown);
}

}  // namespace

// Resets every field it touches, so it also reinitialises a reused button. Without a normal frame
// or a sheet there is no image. Without FontInfo there are no labels, and the base scales keep
// their earlier values (0 for a fresh button).
void ButtonSprite::initNewSpriteWithNormalImage(const std::string& normal, const std::string& selectedImg,
                                                const std::string& disabledImg, KxNode* forSheet,
                                                KxPoint atPosition, const std::string& Label,
                                                CharMapInfo* FontInfo, KxObject* target, ButtonSelector selector,
                                                KxObject* arg1, KxObject* arg2)
{
    offPicS_ = normal;
    onPicS_ = selectedImg;
    disPicS_ = disabledImg;
    myTheme_ = gData::getSingleton()->currTheme();
    // The qualified call skips the override, which would move the image and labels; both are
    // placed here at atPosition instead.
    KxNode::setPosition(atPosition);
    if (!normal.empty() && forSheet) {
        myPic_ = TextureLoader::getSingleton()->add(normal, forSheet);
        if (myPic_)
            myPic_->setPosition(atPosition);
    }
    displayedString_ = Label;
    allowsThemeRefresh_ = true;
    invocation_ = ButtonInvocation(target, std::move(selector), arg1, arg2);
    enabled_ = true;
    hadTouchDownContact_ = false;
    hidden_ = false;
    selectedLabelOffset_ = KxPointZero;
    if (!FontInfo)
        return;
    myFontInfo_ = FontInfo;
    originalNormalFontScale_ = FontInfo->normalScale();
    originalSelectedFontScale_ = FontInfo->selectedScale();
    originalDisabledFontScale_ = FontInfo->disabledScale();
    // The offset applies only to the selected label: offset (0,-2) at (100,50) puts that label at
    // (100,48).
    selectedLabelOffset_ = FontInfo->selectedOffset();
    makeLabels(atPosition);
}

KxRef<ButtonSprite> ButtonSprite::buttonSpriteFULL(const std::string& normal, const std::string& selectedImg,
                                                   const std::string& disabledImg, KxNode* forSheet,
                                                   KxPoint atPosition, const std::string& Label,
                                                   CharMapInfo* FontInfo, KxObject* target,
                                                   ButtonSelector selector, KxObject* arg1, KxObject* arg2)
{
    auto button = kxMake<ButtonSprite>();
    button->initNewSpriteWithNormalImage(normal, selectedImg, disabledImg, forSheet, atPosition, Label, FontInfo,
                                         target, std::move(selector), arg1, arg2);
    return button;
}

KxRef<ButtonSprite> ButtonSprite::buttonSpriteWithFont(CharMapInfo* font, const std::string& Label,
                                                       KxPoint atPosition)
{
    return buttonSpriteFULL("", "", "", nullptr, atPosition, Label, font, nullptr, nullptr);
}

KxRef<ButtonSprite> ButtonSprite::buttonSpriteWithFont(CharMapInfo* font, const std::string& Label,
                                                       KxPoint atPosition, KxObject* target,
                                                       ButtonSelector selector, KxObject* arg1, KxObject* arg2)
{
    return buttonSpriteFULL("", "", "", nullptr, atPosition, Label, font, target, std::move(selector), arg1, arg2);
}

void ButtonSprite::makeLabels(KxPoint position)
{
    // All labels share one text. A label is left null when its font name is empty, so a
    // normal-only description yields a single label.
    const std::string& text = displayedString_;
    CharMapInfo* font = myFontInfo_.get();
    labelNormal_ = font->fontNormal().empty()
                       ? nullptr
                       : widgetTheme::makeLabel(text, font->fontNormal(), position, originalNormalFontScale_);
    labelSelected_ = font->fontSelected().empty()
                         ? nullptr
                         : widgetTheme::makeLabel(text, font->fontSelected(),
                                                  kxpAdd(position, selectedLabelOffset_),
                                                  originalSelectedFontScale_);
    labelDisabled_ = font->fontDisabled().empty()
                         ? nullptr
                         : widgetTheme::makeLabel(text, font->fontDisabled(), position, originalDisabledFontScale_);
    showLabel(labelSelected_.get(), false);
    showLabel(labelDisabled_.get(), false);
}

// Touches

bool ButtonSprite::hasMouseOver(KxPoint location)
{
    // The image takes priority: a button with an image is hit-tested only against it, and the
    // normal label counts only for label-only buttons.
    gData* data = gData::getSingleton();
    if (myPic_)
        return data->checkIntersectionFor(myPic_.get(), location);
    if (labelNormal_)
        return data->checkIntersectionWithBFAtlas(labelNormal_.get(), location);
    return false;
}

void ButtonSprite::OnTouch(KxPoint location)
{
    // A touch outside, or on a hidden button, clears the flag so the next release cannot fire. A
    // disabled button still records contact but keeps its disabled look.
    if (hasMouseOver(location) && !hidden_) {
        hadTouchDownContact_ = true;
        if (enabled_)
            applyLook(Look::pressed);
    } else {
        hadTouchDownContact_ = false;
    }
}

void ButtonSprite::OnMove(KxPoint location)
{
    // A hidden button keeps showing nothing.
    if (!enabled_ || !hadTouchDownContact_ || hidden_)
        return;
    // Dragging out restores the normal look and dragging back in presses it again. The flag stays
    // set, so a release back inside still fires.
    applyLook(hasMouseOver(location) ? Look::pressed : Look::normal);
}

void ButtonSprite::OnRelease(KxPoint location)
{
    if (hasMouseOver(location) && !hidden_) {
        GAMELOG_DEBUG("BS - OnRelease");
        // A disabled button, or one without an earlier touch-down inside, returns with the flag as
        // it is; the next OnTouch overwrites it.
        if (!enabled_ || !hadTouchDownContact_)
            return;
        applyLook(Look::normal);
        // Cleared before the action, so a second release without a new touch-down does nothing.
        hadTouchDownContact_ = false;
        if (!invocation_)
            return;
        // The action may empty the group that holds this button.
        KxRef<ButtonSprite> keepAlive(this);
        // A copy is run because the action may call cleanup on this button, which resets
        // invocation_ while it would still be running.
        ButtonInvocation action = invocation_;
        soundManager::getSingleton()->playShortSoundNamed(kClickSound);
        action.invoke();
    } else if (enabled_ && hadTouchDownContact_ && !hidden_) {
        applyLook(Look::normal);
    }
}

// Looks

void ButtonSprite::setFrame(const std::string& name)
{
    if (!myPic_ || name.empty())
        return;
    if (KxSpriteFrame* frame = KxSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(name))
        myPic_->setDisplayFrame(frame);
}

void ButtonSprite::applyLook(Look look, bool forceLabels)
{
    // Normal uses the off frame, pressed the on frame and disabled the dis frame.
    const std::string& frame = look == Look::normal ? offPicS_ : look == Look::pressed ? onPicS_ : disPicS_;
    setFrame(frame);
    if (myPic_)
        myPic_->setVisible(true);
    KxLabelBMFont* own = look == Look::normal    ? labelNormal_.get()
                         : look == Look::pressed ? labelSelected_.get()
                                                 : labelDisabled_.get();
    // Unless forced, the labels change only when the look's own label exists and is still hidden.
    // With no pressed label, the normal label therefore stays shown while pressed, and repeated
    // OnMove calls leave visibility alone.
    if (!forceLabels && (!own || own->visible()))
        return;
    showLabel(labelNormal_.get(), look == Look::normal);
    showLabel(labelSelected_.get(), look == Look::pressed);
    showLabel(labelDisabled_.get(), look == Look::disabled);
}

void ButtonSprite::enableButton()
{
    enabled_ = true;
    // A hidden button only records the state; showMe applies the matching look later.
    if (!hidden_)
        applyLook(Look::normal);
}

void ButtonSprite::disableButton()
{
    enabled_ = false;
    if (!hidden_)
        applyLook(Look::disabled);
}

void ButtonSprite::showMe()
{
    hidden_ = false;
    // Forced, so every label is set even when the look's own label is missing or already visible.
    applyLook(enabled_ ? Look::normal : Look::disabled, true);
}

void ButtonSprite::hideMe()
{
    // Only the parts are hidden and the node keeps its visibility; the flag makes all three touch
    // handlers ignore the button.
    hidden_ = true;
    if (myPic_)
        myPic_->setVisible(false);
    showLabel(labelNormal_.get(), false);
    showLabel(labelSelected_.get(), false);
    showLabel(labelDisabled_.get(), false);
}

void ButtonSprite::setVisible(bool visible)
{
    if (visible)
        showMe();
    else
        hideMe();
}

// Placement

void ButtonSprite::addLabelsToNode(KxNode* node, int z)
{
    for (KxLabelBMFont* label : {labelDisabled_.get(), labelSelected_.get(), labelNormal_.get()})
        if (label)
            node->addChild(label, z);
}

void ButtonSprite::addSpritesToNode(KxNode* node, int z)
{
    if (myPic_)
        node->addChild(myPic_.get(), z);
}

void ButtonSprite::removeAllLabelsFromParentWithCleanup(bool cleanup)
{
    removeLabel(labelNormal_.get(), cleanup);
    removeLabel(labelSelected_.get(), cleanup);
    removeLabel(labelDisabled_.get(), cleanup);
}

void ButtonSprite::removeAllSpritesFromParentWithCleanup(bool cleanup)
{
    removeSprite(myPic_.get(), cleanup);
}

void ButtonSprite::removeLabel(KxNode* label, bool withCleanup)
{
    widgetTheme::removeLabel(label, withCleanup);
}

void ButtonSprite::removeSprite(KxNode* sprite, bool withCleanup)
{
    widgetTheme::removeLabel(sprite, withCleanup);
}

void ButtonSprite::cleanup()
{
    KXLOG("ButtonSprite CLEANUP START...");
    // The invocation is dropped first, releasing its argument references, before the parts leave
    // the tree.
    invocation_ = ButtonInvocation();
    removeAllSpritesFromParentWithCleanup(true);
    removeAllLabelsFromParentWithCleanup(true);
    KxNode::cleanup();
    KXLOG("ButtonSprite CLEANUP DONE...");
}

// Forwarding

void ButtonSprite::setPosition(KxPoint position)
{
    KxNode::setPosition(position);
    if (myPic_)
        myPic_->setPosition(position);
    if (labelNormal_)
        labelNormal_->setPosition(position);
    if (labelDisabled_)
        labelDisabled_->setPosition(position);
    // Only the selected label is shifted: position (10,20) with offset (2,-3) puts it at (12,17).
    if (labelSelected_)
        labelSelected_->setPosition(kxpAdd(position, selectedLabelOffset_));
}

void ButtonSprite::setAnchorPoint(KxPoint anchorPoint)
{
    KxNode::setAnchorPoint(anchorPoint);
    if (myPic_)
        myPic_->setAnchorPoint(anchorPoint);
    for (KxLabelBMFont* label : {labelNormal_.get(), labelSelected_.get(), labelDisabled_.get()})
        if (label)
            label->setAnchorPoint(anchorPoint);
}

// The image gets the value as it is, and each label gets the value times its base scale:
// setScale(2) with a normal base of 0.5 gives the normal label 1.0.
void ButtonSprite::scaleParts(void (KxNode::*set)(float), float value)
{
    if (myPic_)
        (myPic_.get()->*set)(value);
    if (labelNormal_)
        (labelNormal_.get()->*set)(value * originalNormalFontScale_);
    if (labelSelected_)
        (labelSelected_.get()->*set)(value * originalSelectedFontScale_);
    if (labelDisabled_)
        (labelDisabled_.get()->*set)(value * originalDisabledFontScale_);
}

void ButtonSprite::setScale(float scale)
{
    KxNode::setScale(scale);
    scaleParts(&KxNode::setScale, scale);
}

void ButtonSprite::setScaleX(float scaleX)
{
    KxNode::setScaleX(scaleX);
    scaleParts(&KxNode::setScaleX, scaleX);
}

void ButtonSprite::setScaleY(float scaleY)
{
    KxNode::setScaleY(scaleY);
    scaleParts(&KxNode::setScaleY, scaleY);
}

void ButtonSprite::setLabelScale(float scale)
{
    // Sets the labels' scale directly, without the base scales that scaleParts applies.
    for (KxLabelBMFont* label : {labelNormal_.get(), labelSelected_.get(), labelDisabled_.get()})
        if (label)
            label->setScale(scale);
}

void ButtonSprite::setRotation(float rotation)
{
    KxNode::setRotation(rotation);
    if (myPic_)
        myPic_->setRotation(rotation);
    for (KxLabelBMFont* label : {labelNormal_.get(), labelSelected_.get(), labelDisabled_.get()})
        if (label)
            label->setRotation(rotation);
}

void ButtonSprite::setOpacity(uint8_t opacity)
{
    if (myPic_)
        myPic_->setOpacity(opacity);
    for (KxLabelBMFont* label : {labelNormal_.get(), labelSelected_.get(), labelDisabled_.get()})
        if (label)
            label->setOpacity(opacity);
}

void ButtonSprite::setColor(kxColor3B color)
{
    if (myPic_)
        myPic_->setColor(color);
    setLabelColor(color);
}

void ButtonSprite::setLabelColor(kxColor3B color)
{
    for (KxLabelBMFont* label : {labelNormal_.get(), labelSelected_.get(), labelDisabled_.get()})
        if (label)
            label->setColor(color);
}

void ButtonSprite::setString(const std::string& string)
{
    displayedString_ = string;
    for (KxLabelBMFont* label : {labelNormal_.get(), labelSelected_.get(), labelDisabled_.get()})
        if (label)
            label->setString(string);
}

KxAction* ButtonSprite::runAction(KxAction* action)
{
    if (myPic_)
        myPic_->runAction(action);
    // With an image, the normal label runs a copy, so the two nodes do not share one action
    // object; without an image it runs the original. The selected and disabled labels never run
    // it, and the original is returned either way.
    if (labelNormal_)
        labelNormal_->runAction(myPic_ ? action->copy().get() : action);
    return action;
}

void ButtonSprite::stopAllActions()
{
    KxNode::stopAllActions();
    if (myPic_)
        myPic_->stopAllActions();
    for (KxLabelBMFont* label : {labelNormal_.get(), labelSelected_.get(), labelDisabled_.get()})
        if (label)
            label->stopAllActions();
}

// Theme

std::string ButtonSprite::makeThemeFilenameForString(const std::string& name)
{
    return widgetTheme::makeThemeFilenameForString(name);
}

void ButtonSprite::refreshThemeFilenames()
{
    // Empty names stay empty, so a look that had no frame still has none after a theme change.
    for (std::string* name : {&onPicS_, &offPicS_, &disPicS_})
        if (!name->empty())
            *name = makeThemeFilenameForString(*name);
}

void ButtonSprite::refreshThemeImages()
{
    GraphicTheme* current = gData::getSingleton()->currTheme();
    // Does nothing when refreshes are disallowed or the theme has not changed since the last
    // refresh, so repeated calls cost nothing.
    if (!allowsThemeRefresh_ || myTheme_ == current)
        return;
    // Frames are renamed only for buttons with an image, and the image goes back to the normal
    // frame whatever look it showed.
    if (myPic_) {
        refreshThemeFilenames();
        setFrame(offPicS_);
    }
    if (myFontInfo_)
        refreshFonts();
    myTheme_ = current;
}

void ButtonSprite::refreshFonts()
{
    if (!myFontInfo_)
        return;
    KxPoint anchor = KxPointMake(0.5f, 0.5f);
    kxColor3B color{255, 255, 255};
    float rotation = 0;
    KxNode* parent = nullptr;
    int z = 0;
    KxPoint position = position_;
    if (labelNormal_) {
        anchor = labelNormal_->anchorPoint();
        color = labelNormal_->color();
        rotation = labelNormal_->rotation();
        parent = labelNormal_->parent();
        z = labelNormal_->zOrder();
        position = labelNormal_->position();
    }
    // When there is an image, its position wins over the normal label's, so the new labels are
    // built where the image is.
    if (myPic_)
        position = myPic_->position();
    // Keeps the parent referenced while the old labels are removed with cleanup, so it can still
    // take the new labels.
    KxRef<KxNode> keepParent(parent);
    removeAllLabelsFromParentWithCleanup(true);
    // The new labels take the stored text and base scales; only the normal one is left as built,
    // whatever look was shown before.
    makeLabels(position);
    // Anchor, colour and rotation are copied from the old normal label to every new label; opacity
    // is not carried over.
    for (KxLabelBMFont* label : {labelNormal_.get(), labelSelected_.get(), labelDisabled_.get()}) {
        if (!label)
            continue;
        label->setAnchorPoint(anchor);
        label->setColor(color);
        label->setRotation(rotation);
    }
    // Labels that were never in a node stay out of the tree after a rebuild.
    if (parent)
        addLabelsToNode(parent, z);
}
