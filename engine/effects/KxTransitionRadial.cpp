/*
 * Radial wipes take a picture of the outgoing scene on a black background and put it in a progress
 * timer centred in the window. The timer runs from 100 to 0 percent over the duration, then
 * finish. The live outgoing scene is hidden, so the incoming scene shows where the picture is
 * wiped away. The clockwise kind changes only the timer type.
 */
#include "KxTransitionRadial.h"

#include "engine/actions/KxCallFunc.h"
#include "engine/actions/KxDelayTime.h"
#include "engine/actions/KxSequence.h"
#include "engine/core/KxDirector.h"
#include "engine/effects/KxActionProgressTimer.h"
#include "engine/effects/KxProgressTimer.h"
#include "engine/effects/KxScenePicture.h"

KxRef<KxTransitionRadialCCW> KxTransitionRadialCCW::transitionWithDuration(float duration, KxScene* scene)
{
    return transitionOfKind<KxTransitionRadialCCW>(duration, scene);
}

void KxTransitionRadialCCW::sceneOrder()
{
    inSceneOnTop_ = false;
}

void KxTransitionRadialCCW::onEnter()
{
    KxTransitionScene::onEnter();
    const kxColor4F black{0, 0, 0, 1};
    KxRef<KxRenderTexture> picture = kxScenePicture(outScene_.get(), &black);
    // From here on only the incoming scene is drawn live.
    hideOutShowIn();
    // No picture was taken. The incoming scene already shows, so the transition only waits the
    // duration and finishes.
    if (!picture) {
        runAction(KxSequence::actions({KxDelayTime::actionWithDuration(duration_), callFinish()}).get());
        return;
    }
    KxSize s = KxDirector::sharedDirector()->winSize();
    KxRef<KxProgressTimer> wipe = KxProgressTimer::progressWithTexture(picture->texture());
    wipe->sprite()->setFlipY(true);
    wipe->setType(radialType());
    wipe->setPercentage(100);
    wipe->setPosition({s.width / 2, s.height / 2});
    wipe->setAnchorPoint({0.5f, 0.5f});
    wipe->runAction(
        KxSequence::actions({KxProgressFromTo::actionWithDuration(duration_, 100, 0), callFinish()}).get());
    // Drawn at z 2 above both scenes; the tag lets onExit find and remove it.
    addChild(wipe.get(), 2, kKxSceneRadialTag);
}

void KxTransitionRadialCCW::onExit()
{
    removeChildByTag(kKxSceneRadialTag, false);
    KxTransitionScene::onExit();
}

int32_t KxTransitionRadialCCW::radialType() const
{
    return kKxProgressRadialCounterClockwise;
}

KxRef<KxTransitionRadialCW> KxTransitionRadialCW::transitionWithDuration(float duration, KxScene* scene)
{
    return transitionOfKind<KxTransitionRadialCW>(duration, scene);
}

int32_t KxTransitionRadialCW::radialType() const
{
    return kKxProgressRadialClockwise;
}
