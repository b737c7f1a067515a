/*
 * Builds the achievement banner layer: a tappable box and two labels, each moved by prebuilt slide
 * sequences for a top variant and a bottom variant. animateFromTop or animateFromBottom places all
 * three nodes just past a screen edge and starts the show sequences. The box's show sequence ends
 * by calling animateHide, and its hide sequence ends by calling removeFromTopScene, so one call
 * drives the whole showing. popupOnTop_ is set when a showing starts and tells animateHide which
 * variant to use. If the layer leaves its scene while the box's sequences are still under way,
 * onExit schedules addOnTopOfRunningScene on the main run loop so the banner continues on the new
 * screen.
 */
#include "GameCenterLayer.h"

#include "GameCenterHandler.h"
#include "engine/actions/KxActionEase.h"
#include "engine/actions/KxCallFunc.h"
#include "engine/actions/KxDelayTime.h"
#include "engine/actions/KxEaseRateAction.h"
#include "engine/actions/KxMove.h"
#include "engine/actions/KxSequence.h"
#include "engine/core/KxDirector.h"
#include "engine/core/KxScene.h"
#include "engine/core/KxTouchDispatcher.h"
#include "engine/graphics/KxSpriteFrameCache.h"
#include "game/screens/ModalLayer.h"
#include "platform/KxLog.h"
#include "platform/RunLoop.h"
#include "platform/Touch.h"

namespace {

constexpr const char* kBoxFrame = "infoWindow.png";
constexpr const char* kFont = "font_achievement.fnt";
constexpr float kShowTime = 0.7f;
constexpr float kHoldTime = 1.0f;
constexpr float kHideTime = 0.4f;
constexpr float kShowRate = 7;
constexpr float kHideRate = 4;
// Children below this z-order are backdrops, never the screen's layer.
constexpr int kLowestScreenZ = -666;

// Showing wraps the move in an ease-out at rate kShowRate, so the node decelerates into place.
// Hiding wraps it in an ease-in at rate kHideRate, so the node accelerates away.
KxRef<KxFiniteTimeAction> slide(float duration, KxPoint to, bool easeOut)
{
    KxRef<KxMoveTo> move = KxMoveTo::actionWithDuration(duration, to);
    if (easeOut)
        return KxEaseOut::actionWithAction(move.get(), kShowRate);
    return KxEaseIn::actionWithAction(move.get(), kHideRate);
}

} // namespace

GameCenterLayer::GameCenterLayer()
{
    setIsTouchEnabled(true);
    // The box is bound to this layer's achievementFromGCH; its picture is set separately below.
    infoBox_ = ButtonSprite::buttonSpriteFULL("", "", "", nullptr, KxPointMake(kCentreX, 160), "", nullptr, this,
                                              &GameCenterLayer::achievementFromGCH);
    KxRef<KxSprite> image;
    if (KxSpriteFrameCache::sharedSpriteFrameCache()->spriteFrameByName(kBoxFrame))
        image = KxSprite::spriteWithSpriteFrameName(kBoxFrame);
    else
        KXLOG("ERROR THE INFOWINDOW.PNG FILE IS MISSING?!");
    // If the frame is missing or the sprite could not be made, an empty sprite is used instead, so
    // image is never null when halfHeight_ is read below.
    if (!image)
        image = kxMake<KxSprite>();
    infoBox_->setMyPic(image.get());
    infoBox_->stringHackSetter(kBoxFrame);
    addChild(image.get());

    // Without its font a label is left out: the banner shows the box alone.
    infoPoints_ = KxLabelBMFont::labelWithString("50", kFont);
    infoText_ = KxLabelBMFont::labelWithString("Achievement Unlocked !", kFont);
    for (KxLabelBMFont* label : {infoPoints_.get(), infoText_.get()}) {
        if (!label)
            continue;
        label->setPosition(KxPointZero);
        addChild(label);
    }
    if (infoPoints_)
        infoPoints_->setColor(kxColor3B{0, 0, 0});

    // Example: a 64-point-high box gives halfHeight_ 32. The top variant then rests at y 288 and
    // leaves to 352, fully above the 320-point screen; the bottom variant rests at 32 and leaves
    // to -32.
    halfHeight_ = image->contentSize().height / 2;
    top_ = makeVariant(kScreenHeight - halfHeight_, kScreenHeight + halfHeight_);
    bottom_ = makeVariant(halfHeight_, -halfHeight_);
}

GameCenterLayer::~GameCenterLayer()
{
    // Drops a reattach request that onExit may have queued for this layer, so it cannot run after
    // the layer is gone.
    platform::RunLoop::mainRunLoop().cancelPreviousPerformRequests(this);
}

KxRef<GameCenterLayer> GameCenterLayer::node()
{
    return kxMake<GameCenterLayer>();
}

// The box's sequences carry the chaining: show, hold, then animateHide; and slide out, then
// removeFromTopScene. The labels only get bare slides with the same durations, which run alongside
// the box.
GameCenterLayer::Variant GameCenterLayer::makeVariant(float restY, float outY)
{
    // Plain blocks: the sequences live as long as the layer, which must not keep itself alive.
    Variant variant;
    variant.showBanner = KxSequence::actions({slide(kShowTime, KxPointMake(kCentreX, restY), true),
                                              KxDelayTime::actionWithDuration(kHoldTime),
                                              KxCallBlock::actionWithBlock([this] { animateHide(); })});
    variant.hideBanner = KxSequence::actions({slide(kHideTime, KxPointMake(kCentreX, outY), false),
                                              KxDelayTime::actionWithDuration(0),
                                              KxCallBlock::actionWithBlock([this] { removeFromTopScene(); })});
    variant.showIcon = slide(kShowTime, KxPointMake(kPointsX, restY), true);
    variant.hideIcon = slide(kHideTime, KxPointMake(kPointsX, outY), false);
    variant.showText = slide(kShowTime, KxPointMake(kCentreX, restY), true);
    variant.hideText = slide(kHideTime, KxPointMake(kCentreX, outY), false);
    return variant;
}

// The labels always stay centred; only the box's anchor varies, between (0.5, 0.5) and (0.5, 1).
void GameCenterLayer::setAnchors(KxPoint boxAnchor)
{
    infoBox_->setAnchorPoint(boxAnchor);
    for (KxLabelBMFont* label : {infoPoints_.get(), infoText_.get()})
        if (label)
            label->setAnchorPoint(KxPointMake(0.5f, 0.5f));
}

// Resets the anchors before a showing, because animateHide may have left the box anchored at (0.5,
// 1).
void GameCenterLayer::placeAt(float y)
{
    setAnchors(KxPointMake(0.5f, 0.5f));
    infoBox_->setPosition(KxPointMake(kCentreX, y));
    if (infoPoints_)
        infoPoints_->setPosition(KxPointMake(kPointsX, y));
    if (infoText_)
        infoText_->setPosition(KxPointMake(kCentreX, y));
}

void GameCenterLayer::animateFromTop()
{
    // The centre starts at 320 plus the half height, so the box is just out of sight above the top
    // edge before it slides in.
    placeAt(kScreenHeight + halfHeight_);
    runOnLabels(top_.showIcon.get(), top_.showText.get());
    infoBox_->runAction(top_.showBanner.get());
    // Read by animateHide, which the end of showBanner calls, to pick the matching hide sequences.
    popupOnTop_ = true;
}

void GameCenterLayer::animateFromBottom()
{
    placeAt(-halfHeight_);
    runOnLabels(bottom_.showIcon.get(), bottom_.showText.get());
    infoBox_->runAction(bottom_.showBanner.get());
    popupOnTop_ = false;
}

void GameCenterLayer::animateHide()
{
    const Variant& variant = popupOnTop_ ? top_ : bottom_;
    // Hiding the bottom variant anchors the box at its top, while the labels stay centred.
    setAnchors(popupOnTop_ ? KxPointMake(0.5f, 0.5f) : KxPointMake(0.5f, 1));
    infoBox_->runAction(variant.hideBanner.get());
    runOnLabels(variant.hideIcon.get(), variant.hideText.get());
}

void GameCenterLayer::runOnLabels(KxAction* onPoints, KxAction* onText)
{
    if (infoPoints_)
        infoPoints_->runAction(onPoints);
    if (infoText_)
        infoText_->runAction(onText);
}

KxNode* GameCenterLayer::fetchTopMostLayerForNode(KxNode* node)
{
    KxNode* topMost = nullptr;
    if (!node || !node->children())
        return nullptr;
    for (uint32_t i = 0; i < node->children()->count(); ++i) {
        KxNode* child = static_cast<KxNode*>(node->children()->objectAtIndex(i));
        // The strict comparison keeps the first child among equal z-orders. Example: children at z
        // -1000, 0, 5, 5 give the third one.
        if (child->zOrder() > kLowestScreenZ && (!topMost || child->zOrder() > topMost->zOrder()))
            topMost = child;
    }
    return topMost;
}

void GameCenterLayer::addOnTopOfRunningScene()
{
    // Holds the layer so that removing it from its old parent cannot release it before it joins
    // the new screen.
    KxRef<GameCenterLayer> keepAlive(this);
    if (parent())
        removeFromParentAndCleanup(true);
    // With no running scene, or one whose children all sit at z -666 or lower, the layer stays
    // detached.
    if (KxNode* screen = fetchTopMostLayerForNode(KxDirector::sharedDirector()->runningScene()))
        screen->addChild(this, kBannerZ);
}

void GameCenterLayer::removeFromTopScene()
{
    if (parent())
        parent()->removeChild(this, true);
}

void GameCenterLayer::registerWithTouchDispatcher()
{
    // Registers at the modal priority with swallowing on, so a touch that kxTouchBegan claims is
    // not passed on to lower delegates.
    KxTouchDispatcher::sharedDispatcher()->addTargetedDelegate(this, ModalLayer::kModalPriority, true);
}

bool GameCenterLayer::kxTouchBegan(platform::Touch* touch, const platform::Event&)
{
    const KxPoint location = KxDirector::sharedDirector()->convertToGL(touch->locationInView());
    // Returning false for touches outside the box, or while it is hidden, leaves them to the
    // delegates below.
    if (!infoBox_->hasMouseOver(location) || infoBox_->hidden())
        return false;
    infoBox_->setHadTouchDownContact(true);
    return true;
}

void GameCenterLayer::kxTouchEnded(platform::Touch* touch, const platform::Event&)
{
    infoBox_->OnRelease(KxDirector::sharedDirector()->convertToGL(touch->locationInView()));
}

void GameCenterLayer::achievementFromGCH()
{
    GameCenterHandler::getSingleton()->showAchievements();
}

void GameCenterLayer::onEnter()
{
    KxLayer::onEnter();
    KXLOG("GameCenterLayer onEnter");
}

void GameCenterLayer::onExit()
{
    KxSprite* image = infoBox_->myPic();
    // A reattach is queued only when the box's picture still has running actions and the current
    // variant's box sequences are not both done. The request is keyed on this layer, so the
    // destructor's cancel removes it.
    if (image && image->numberOfRunningActions() > 0) {
        const Variant& variant = popupOnTop_ ? top_ : bottom_;
        if (!(variant.showBanner->isDone() && variant.hideBanner->isDone()))
            platform::RunLoop::mainRunLoop().performSelector(
                this, "addOnTopOfRunningScene", [this] { addOnTopOfRunningScene(); }, kReattachDelay);
    }
    KxLayer::onExit();
}

void GameCenterLayer::cleanup()
{
    KXLOG("HAX CLEANUP!");
}
