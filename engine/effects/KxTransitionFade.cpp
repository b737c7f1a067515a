/*
 * Holds two fade transitions. The first covers the scenes with a colour layer that fades in, swaps
 * the scenes under it and fades out, each half taking half the duration. The second fades a still
 * of the outgoing scene away over a still of the incoming one. Both put their layer under a fixed
 * tag and remove it on exit.
 */
#include "KxTransitionFade.h"

#include "engine/actions/KxCallFunc.h"
#include "engine/actions/KxDelayTime.h"
#include "engine/actions/KxFade.h"
#include "engine/actions/KxSequence.h"
#include "engine/core/KxDirector.h"
#include "engine/core/KxLayerColor.h"
#include "engine/effects/KxScenePicture.h"

KxRef<KxTransitionFade> KxTransitionFade::transitionWithDuration(float duration, KxScene* scene)
{
    return transitionOfKind<KxTransitionFade>(duration, scene);
}

KxRef<KxTransitionFade> KxTransitionFade::transitionWithDuration(float duration, KxScene* scene, kxColor3B color)
{
    auto transition = kxMake<KxTransitionFade>();
    transition->initWithDuration(duration, scene, color);
    return transition;
}

void KxTransitionFade::initWithDuration(float duration, KxScene* scene, kxColor3B color)
{
    // The alpha starts at 0 so the layer is invisible until the fade in raises it.
    color_ = {color.r, color.g, color.b, 0};
    KxTransitionScene::initWithDuration(duration, scene);
}

void KxTransitionFade::onEnter()
{
    KxTransitionScene::onEnter();
    auto layer = KxLayerColor::layerWithColor(color_);
    // The incoming scene stays hidden until the swap call in the middle of the sequence.
    inScene_->setVisible(false);
    addChild(layer.get(), 2, kKxSceneFadeTag);
    layer->runAction(KxSequence::actions({KxFadeIn::actionWithDuration(duration_ / 2), callHideOutShowIn(),
                                          KxFadeOut::actionWithDuration(duration_ / 2), callFinish()})
                         .get());
}

void KxTransitionFade::onExit()
{
    KxTransitionScene::onExit();
    removeChildByTag(kKxSceneFadeTag, false);
}

KxRef<KxTransitionCrossFade> KxTransitionCrossFade::transitionWithDuration(float duration, KxScene* scene)
{
    return transitionOfKind<KxTransitionCrossFade>(duration, scene);
}

void KxTransitionCrossFade::onEnter()
{
    KxTransitionScene::onEnter();
    auto layer = KxLayerColor::layerWithColor({0, 0, 0, 0});
    KxRef<KxRenderTexture> inPicture = kxScenePicture(inScene_.get(), nullptr);
    KxRef<KxRenderTexture> outPicture = kxScenePicture(outScene_.get(), nullptr);
    if (!inPicture || !outPicture) {
        // Without pictures there is nothing to fade: the scenes change at the end.
        runAction(KxSequence::actions({KxDelayTime::actionWithDuration(duration_), callFinish()}).get());
        return;
    }
    // Additive blending draws the incoming picture at full strength, while the outgoing one, added
    // later and drawn over it, blends by its alpha. Fading the outgoing picture's opacity to 0
    // therefore reveals the incoming picture underneath.
    inPicture->sprite()->setBlendFunc({GL_ONE, GL_ONE});
    outPicture->sprite()->setBlendFunc({GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA});
    layer->addChild(inPicture.get());
    layer->addChild(outPicture.get());
    inPicture->sprite()->setOpacity(255);
    outPicture->sprite()->setOpacity(255);
    outPicture->sprite()->runAction(
        KxSequence::actions({KxFadeTo::actionWithDuration(duration_, 0), callHideOutShowIn(), callFinish()}).get());
    addChild(layer.get(), 2, kKxSceneFadeTag);
}

void KxTransitionCrossFade::onExit()
{
    // The layer is removed before the base exit here, the reverse of the order in the plain fade.
    removeChildByTag(kKxSceneFadeTag, false);
    KxTransitionScene::onExit();
}
