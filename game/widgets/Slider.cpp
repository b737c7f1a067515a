/*
 * Keeps the slider's value and handle in step through the track's ends. setSliderValueTo maps a
 * value to an x on the track; clipHandlePositionForLocation and updateValue map a touch back to a
 * value. All three go through trackEnds, so without a track of some width the handle does not
 * move. Touches follow a press, drag and release sequence gated by hadTouchDownContact_.
 * refreshTheme renames the frames, applies them and rebuilds the caption, in that order.
 */
#include "Slider.h"

#include <algorithm>

#include "WidgetTheme.h"
#include "engine/graphics/KxSpriteFrameCache.h"
#include "engine/support/KxPointExtension.h"
#include "game/core/gData.h"
#include "game/theme/TextureLoader.h"
#include "platform/KxLog.h"

void Slider::initWithHandlePic(const std::string& handlePic, const std::string& andBackground, KxNode* withSheet,
                               KxPoint atPosition, float withValue, const std::string& withText,
                               CharMapInfo* withFont, KxPoint withLabelOffset, kxColor3B andLabelColor)
{
    // The node's own position is set, but the images live in the sheet, so each one is placed
    // separately.
    KxNode::setPosition(atPosition);
    if (!andBackground.empty() && withSheet) {
        strBg_ = andBackground;
        myBg_ = TextureLoader::getSingleton()->add(andBackground, withSheet);
        if (myBg_)
            myBg_->setPosition(atPosition);
    }
    if (!handlePic.empty() && withSheet) {
        strHandle_ = handlePic;
        myHandle_ = TextureLoader::getSingleton()->add(handlePic, withSheet);
        if (myHandle_)
            myHandle_->setPosition(atPosition);
    }
    if (!withText.empty()) {
        myText_ = withText;
        if (withFont) {
            myFontInfo_ = withFont;
            // The caption is made only when both text and a font are given; the text is kept even
            // without a font.
            myLabel_ = widgetTheme::makeLabel(withText, withFont->fontNormal(), kxpAdd(atPosition, withLabelOffset), 1);
            if (myLabel_)
                myLabel_->setColor(andLabelColor);
        }
    }
    // The value is set last, so the handle is placed using the track just made.
    setSliderValueTo(withValue);
}

bool Slider::trackEnds(float& left, float& right) const
{
    if (!myBg_)
        return false;
    // The width includes the track's horizontal scale.
    float width = myBg_->contentSize().width * myBg_->scaleX();
    if (width <= 0)
        return false;
    // A track at x 240 with width 200 has ends at 140 and 340. A value of 0.25 then puts the
    // handle at 190.
    left = myBg_->position().x - width / 2;
    right = left + width;
    return true;
}

bool Slider::hasMouseOver(KxPoint location)
{
    gData* data = gData::getSingleton();
    return (myBg_ && data->checkIntersectionFor(myBg_.get(), location)) ||
           (myHandle_ && data->checkIntersectionFor(myHandle_.get(), location));
}

void Slider::setSliderValueTo(float value)
{
    myValue_ = value;
    float left = 0;
    float right = 0;
    if (myHandle_ && trackEnds(left, right))
        myHandle_->setPosition(KxPointMake(left + value * (right - left), myBg_->position().y));
}

void Slider::clipHandlePositionForLocation(KxPoint location)
{
    float left = 0;
    float right = 0;
    if (!myHandle_ || !trackEnds(left, right))
        return;
    // The handle keeps its y and only follows the finger in x.
    myHandle_->setPosition(KxPointMake(std::clamp(location.x, left, right), myHandle_->position().y));
    updateValue();
}

void Slider::updateValue()
{
    float left = 0;
    float right = 0;
    if (!myHandle_ || !trackEnds(left, right))
        return;
    // A handle at 290 on that track gives (290 − 140) / 200 = 0.75.
    myValue_ = (myHandle_->position().x - left) / (right - left);
    KXLOG("slider value is : %.2f", myValue_);
}

void Slider::OnTouch(KxPoint location)
{
    // The flag is recomputed on every press, so a press off the slider also clears a contact left
    // over from an earlier release off it.
    hadTouchDownContact_ = hasMouseOver(location);
    if (hadTouchDownContact_)
        clipHandlePositionForLocation(location);
}

void Slider::OnMove(KxPoint location)
{
    // A drag that leaves the slider leaves the handle where it last was.
    if (hadTouchDownContact_ && hasMouseOver(location))
        clipHandlePositionForLocation(location);
}

void Slider::OnRelease(KxPoint location)
{
    if (!hadTouchDownContact_ || !hasMouseOver(location))
        return;
    // The flag is cleared only by a release over the slider.
    hadTouchDownContact_ = false;
    clipHandlePositionForLocation(location);
}

void Slider::addSliderLabelToNode(KxNode* node)
{
    addLabelsToNode(node, 0);
}

void Slider::addLabelsToNode(KxNode* node, int z)
{
    if (myLabel_)
        node->addChild(myLabel_.get(), z);
}

void Slider::removeLabel(KxNode* label, bool withCleanup)
{
    widgetTheme::removeLabel(label, withCleanup);
}

std::string Slider::makeThemeFilenameForString(const std::string& name)
{
    return widgetTheme::makeThemeFilenameForString(name);
}

void Slider::refreshThemeFilenames()
{
    for (std::string* name : {&strBg_, &strHandle_})
        if (!name->empty())
            *name = makeThemeFilenameForString(*name);
}

void Slider::updateImages()
{
    KxSpriteFrameCache* frames = KxSpriteFrameCache::sharedSpriteFrameCache();
    if (myBg_)
        if (KxSpriteFrame* frame = frames->spriteFrameByName(strBg_))
            myBg_->setDisplayFrame(frame);
    if (myHandle_)
        if (KxSpriteFrame* frame = frames->spriteFrameByName(strHandle_))
            myHandle_->setDisplayFrame(frame);
}

void Slider::refreshThemeFonts()
{
    if (!myFontInfo_ || !myLabel_)
        return;
    // A null result keeps the old label.
    if (auto label = widgetTheme::rebuildLabel(myLabel_.get(), myText_, myFontInfo_->fontNormal()))
        myLabel_ = label;
}

void Slider::refreshTheme()
{
    refreshThemeFilenames();
    updateImages();
    refreshThemeFonts();
}
