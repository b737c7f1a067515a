/*
 * Tile transitions run a grid action on the outgoing scene that turns off or fades its tiles.
 * sceneOrder puts the incoming scene below, so it shows through as tiles vanish. All kinds share
 * kxTransitionTileGrid and runOnOutScene. FadeBL, FadeUp and FadeDown define only their factory
 * and actionWithSize here, and neither easeActionWithAction here wraps the action.
 */
#include "KxTransitionTiles.h"

#include "engine/actions/KxCallFunc.h"
#include "engine/actions/KxDelayTime.h"
#include "engine/actions/KxSequence.h"
#include "engine/core/KxDirector.h"
#include "engine/effects/KxFadeOutTiles.h"
#include "engine/effects/KxStopGrid.h"
#include "engine/effects/KxTurnOffTiles.h"

kxGridSize kxTransitionTileGrid()
{
    KxSize s = KxDirector::sharedDirector()->winSize();
    // Twelve rows, with columns in proportion to the window, truncated. E.g. 800 by 600 gives 16
    // by 12, 1024 by 768 gives 16 by 12, and 600 by 800 gives 9 by 12.
    return {int32_t(12 * s.width / s.height), 12};
}

namespace {

// The outgoing scene runs the tile action, then the transition finishes and the grid stops;
// without an outgoing scene the transition waits as long and finishes.
void runOnOutScene(KxTransitionScene* transition, KxScene* out, KxActionInterval* action, KxFiniteTimeAction* finish)
{
    // The grid stop comes last, after finish has reset the outgoing scene.
    if (out)
        out->runAction(KxSequence::actions({action, finish, KxStopGrid::action()}).get());
    else
        transition->runAction(KxSequence::actions({KxDelayTime::actionWithDuration(action->duration()), finish}).get());
}

}  // namespace

KxRef<KxTransitionTurnOffTiles> KxTransitionTurnOffTiles::transitionWithDuration(float duration, KxScene* scene)
{
    return transitionOfKind<KxTransitionTurnOffTiles>(duration, scene);
}

void KxTransitionTurnOffTiles::sceneOrder()
{
    inSceneOnTop_ = false;
}

void KxTransitionTurnOffTiles::onEnter()
{
    KxTransitionScene::onEnter();
    // Seed 0: the tiles go out in the same order every time.
    KxRef<KxActionInterval> action =
        easeActionWithAction(KxTurnOffTiles::actionWithSeed(0, kxTransitionTileGrid(), duration_).get());
    // finish is passed in, so either branch of runOnOutScene ends with it.
    runOnOutScene(this, outScene_.get(), action.get(), callFinish().get());
}

KxRef<KxActionInterval> KxTransitionTurnOffTiles::easeActionWithAction(KxActionInterval* action)
{
    // No easing: the tile action runs as it is.
    return action;
}

KxRef<KxTransitionFadeTR> KxTransitionFadeTR::transitionWithDuration(float duration, KxScene* scene)
{
    return transitionOfKind<KxTransitionFadeTR>(duration, scene);
}

void KxTransitionFadeTR::sceneOrder()
{
    inSceneOnTop_ = false;
}

void KxTransitionFadeTR::onEnter()
{
    KxTransitionScene::onEnter();
    // The virtual actionWithSize picks the tile action, so a kind that overrides only that method
    // still gets this onEnter's grid and finish handling.
    KxRef<KxActionInterval> action = easeActionWithAction(actionWithSize(kxTransitionTileGrid()).get());
    runOnOutScene(this, outScene_.get(), action.get(), callFinish().get());
}

KxRef<KxActionInterval> KxTransitionFadeTR::actionWithSize(kxGridSize size)
{
    return KxFadeOutTRTiles::actionWithSize(size, duration_);
}

KxRef<KxActionInterval> KxTransitionFadeTR::easeActionWithAction(KxActionInterval* action)
{
    return action;
}

KxRef<KxTransitionFadeBL> KxTransitionFadeBL::transitionWithDuration(float duration, KxScene* scene)
{
    return transitionOfKind<KxTransitionFadeBL>(duration, scene);
}

KxRef<KxActionInterval> KxTransitionFadeBL::actionWithSize(kxGridSize size)
{
    return KxFadeOutBLTiles::actionWithSize(size, duration_);
}

KxRef<KxTransitionFadeUp> KxTransitionFadeUp::transitionWithDuration(float duration, KxScene* scene)
{
    return transitionOfKind<KxTransitionFadeUp>(duration, scene);
}

KxRef<KxActionInterval> KxTransitionFadeUp::actionWithSize(kxGridSize size)
{
    return KxFadeOutUpTiles::actionWithSize(size, duration_);
}

KxRef<KxTransitionFadeDown> KxTransitionFadeDown::transitionWithDuration(float duration, KxScene* scene)
{
    return transitionOfKind<KxTransitionFadeDown>(duration, scene);
}

KxRef<KxActionInterval> KxTransitionFadeDown::actionWithSize(kxGridSize size)
{
    return KxFadeOutDownTiles::actionWithSize(size, duration_);
}
