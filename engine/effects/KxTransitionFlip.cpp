/*
 * Six flip transitions share runFlip, which turns the two scenes with orbit-camera actions over
 * consecutive halves of the duration. Each kind's onEnter runs the base enter first, then passes
 * its axis, its zoom flag and a finish action. Only the incoming scene's sequence carries finish,
 * so the hand-over follows its last orbit.
 */
#include "KxTransitionFlip.h"

#include "engine/actions/KxCallFunc.h"
#include "engine/actions/KxDelayTime.h"
#include "engine/actions/KxScale.h"
#include "engine/actions/KxSequence.h"
#include "engine/actions/KxSpawn.h"
#include "engine/actions/KxVisibility.h"
#include "engine/effects/KxActionCamera.h"

namespace {

// Chooses the X angles given to the orbits: 0 for both with X, 90 for both with Y, and -45
// incoming and 45 outgoing with Angular.
enum class Axis { X, Y, Angular };

// Orbits about the window's axis, each over half the duration.
void runFlip(KxTransitionSceneOriented* t, Axis axis, bool zoom, KxFiniteTimeAction* finish)
{
    KxScene* in = t->inScene();
    KxScene* out = t->outScene();
    float half = t->duration() / 2;
    // Y turns the first way on orientation 0, the other kinds on 1. E.g. FlipX with orientation 1
    // gives the incoming orbit 270 and 90 and the outgoing orbit 0 and 90; with any other
    // orientation they get 90 and -90, and 0 and -90.
    bool first = axis == Axis::Y ? t->orientation() == 0 : t->orientation() == 1;
    float inAngleZ = first ? 270 : 90;
    float deltaZ = first ? 90 : -90;
    float inAngleX = axis == Axis::X ? 0 : axis == Axis::Y ? 90 : -45;
    float outAngleX = axis == Axis::X ? 0 : axis == Axis::Y ? 90 : 45;
    auto inOrbit = KxOrbitCamera::actionWithDuration(half, 1, 0, inAngleZ, deltaZ, inAngleX, 0);
    auto outOrbit = KxOrbitCamera::actionWithDuration(half, 1, 0, 0, deltaZ, outAngleX, 0);

    // Hidden until its Show action, which comes after the first half's delay.
    in->setVisible(false);
    if (zoom) {
        // Half size at the start, so the ScaleTo over the second half grows it back to 1.
        in->setScale(0.5f);
        in->runAction(KxSequence::actions({KxDelayTime::actionWithDuration(half),
                                           KxSpawn::actions({inOrbit, KxScaleTo::actionWithDuration(half, 1),
                                                             KxShow::action()}),
                                           finish})
                          .get());
        // No running scene means nothing to turn out. Otherwise the trailing delay makes the
        // outgoing sequence last the whole duration.
        if (out)
            out->runAction(KxSequence::actions(
                               {KxSpawn::actions({outOrbit, KxScaleTo::actionWithDuration(half, 0.5f)}),
                                KxHide::action(), KxDelayTime::actionWithDuration(half)})
                               .get());
    } else {
        in->runAction(
            KxSequence::actions({KxDelayTime::actionWithDuration(half), KxShow::action(), inOrbit, finish}).get());
        if (out)
            out->runAction(
                KxSequence::actions({outOrbit, KxHide::action(), KxDelayTime::actionWithDuration(half)}).get());
    }
}

}  // namespace

// The base enter runs first, entering the incoming scene before runFlip gives it actions.
#define KX_DEFINE_FLIP(Name, axis, zoom)                                                     \
    KxRef<Name> Name::transitionWithDuration(float duration, KxScene* scene)                 \
    {                                                                                        \
        return transitionWithDuration(duration, scene, 0);                                   \
    }                                                                                        \
    KxRef<Name> Name::transitionWithDuration(float duration, KxScene* scene, int orientation) \
    {                                                                                        \
        auto transition = kxMake<Name>();                                                    \
        transition->initWithDuration(duration, scene, orientation);                          \
        return transition;                                                                   \
    }                                                                                        \
    void Name::onEnter()                                                                     \
    {                                                                                        \
        KxTransitionSceneOriented::onEnter();                                                \
        runFlip(this, axis, zoom, callFinish().get());                                       \
    }

KX_DEFINE_FLIP(KxTransitionFlipX, Axis::X, false)
KX_DEFINE_FLIP(KxTransitionFlipY, Axis::Y, false)
KX_DEFINE_FLIP(KxTransitionFlipAngular, Axis::Angular, false)
KX_DEFINE_FLIP(KxTransitionZoomFlipX, Axis::X, true)
KX_DEFINE_FLIP(KxTransitionZoomFlipY, Axis::Y, true)
KX_DEFINE_FLIP(KxTransitionZoomFlipAngular, Axis::Angular, true)
