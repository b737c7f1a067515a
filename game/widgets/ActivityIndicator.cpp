/*
 * Builds a spinner from twelve white bars and moves a lead around them on a main run loop timer,
 * fading each bar by how far it lies behind the lead.
 */
#include "ActivityIndicator.h"

#include "platform/RunLoop.h"

namespace {

constexpr float kSpokeWidth = 4;
constexpr float kSpokeLength = 10;
constexpr float kInnerRadius = 8;
// The spoke furthest behind the lead keeps this share of its opacity.
constexpr float kTrail = 0.25f;

} // namespace

KxRef<ActivityIndicator> ActivityIndicator::whiteLarge()
{
    KxRef<ActivityIndicator> indicator = kxMake<ActivityIndicator>();
    indicator->setIsRelativeAnchorPoint(true);
    indicator->setAnchorPoint({0.5f, 0.5f});
    indicator->setContentSize({kSize, kSize});
    for (int i = 0; i < kSpokes; ++i) {
        KxRef<KxNode> arm = KxNode::node();
        arm->setPosition({kSize / 2, kSize / 2});
        // Arm i is turned i × 30 degrees, so the spokes ring the centre.
        arm->setRotation(float(i) * 360 / kSpokes);
        KxRef<KxLayerColor> spoke = KxLayerColor::layerWithColor({255, 255, 255, 255}, kSpokeWidth, kSpokeLength);
        // The spoke is centred on the arm's axis and reaches from 8 to 18 points out.
        spoke->setPosition({-kSpokeWidth / 2, kInnerRadius});
        arm->addChild(spoke.get());
        indicator->addChild(arm.get());
        indicator->spokes_.push_back(spoke);
    }
    indicator->showLead();
    indicator->setVisible(false);
    return indicator;
}

ActivityIndicator::~ActivityIndicator()
{
    // The timer's callback holds a raw this, so the timer must be invalidated before the object
    // goes.
    stopAnimating();
}

void ActivityIndicator::startAnimating()
{
    setVisible(true);
    // If it is already running, only the visibility changes, so a second start never schedules a
    // second timer.
    if (timer_)
        return;
    timer_ = platform::RunLoop::mainRunLoop().scheduleTimer(kStepTime, true, [this](platform::Timer&) {
        lead_ = (lead_ + 1) % kSpokes;
        showLead();
    });
}

void ActivityIndicator::stopAnimating()
{
    if (timer_)
        timer_->invalidate();
    timer_ = nullptr;
    if (hidesWhenStopped_)
        setVisible(false);
}

void ActivityIndicator::setHidesWhenStopped(bool hides)
{
    hidesWhenStopped_ = hides;
    if (hides && !timer_)
        setVisible(false);
}

void ActivityIndicator::showLead()
{
    for (int i = 0; i < kSpokes; ++i) {
        const int behind = (lead_ - i + kSpokes) % kSpokes;
        // Opacity falls linearly from 255 at the lead (behind 0) to 64 at behind 11, since 0.25 ×
        // 255 + 0.5 truncates to 64.
        const float share = 1 - (1 - kTrail) * float(behind) / float(kSpokes - 1);
        spokes_[size_t(i)]->setOpacity(uint8_t(255 * share + 0.5f));
    }
}
