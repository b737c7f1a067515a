#include "EffectCatalogue.h"

#include "engine/core/KxDirector.h"
#include "engine/effects/KxActionCamera.h"
#include "engine/effects/KxFadeOutTiles.h"
#include "engine/effects/KxFlip3D.h"
#include "engine/effects/KxJumpTiles3D.h"
#include "engine/effects/KxLens3D.h"
#include "engine/effects/KxLiquid.h"
#include "engine/effects/KxPageTurn3D.h"
#include "engine/effects/KxRipple3D.h"
#include "engine/effects/KxShaky3D.h"
#include "engine/effects/KxShakyTiles3D.h"
#include "engine/effects/KxShuffleTiles.h"
#include "engine/effects/KxSplit.h"
#include "engine/effects/KxTransitionFade.h"
#include "engine/effects/KxTransitionFlip.h"
#include "engine/effects/KxTransitionMoveIn.h"
#include "engine/effects/KxTransitionPageTurn.h"
#include "engine/effects/KxTransitionRadial.h"
#include "engine/effects/KxTransitionSlideIn.h"
#include "engine/effects/KxTransitionSplit.h"
#include "engine/effects/KxTransitionTiles.h"
#include "engine/effects/KxTransitionZoom.h"
#include "engine/effects/KxTurnOffTiles.h"
#include "engine/effects/KxTwirl.h"
#include "engine/effects/KxWaves.h"
#include "engine/effects/KxWaves3D.h"
#include "engine/effects/KxWavesTiles3D.h"
#include "engine/support/KxPointExtension.h"

namespace {

constexpr float kDuration = 1;

KxSize window()
{
    return KxDirector::sharedDirector()->winSize();
}

kxGridSize grid()
{
    KxSize s = window();
    return s.width > s.height ? kxGridSize{18, 12} : kxGridSize{12, 18};
}

// Over the mark, so that the effects that act about a point bend it.
KxPoint nearMark()
{
    KxSize s = window();
    return kxp(s.width * 0.35f, s.height * 0.65f);
}

template <class T>
MakeTransition plain()
{
    return [](float d, KxScene* s) -> KxRef<KxTransitionScene> { return T::transitionWithDuration(d, s); };
}

constexpr Part BL = Part::BottomLeft, BR = Part::BottomRight, TL = Part::TopLeft, TR = Part::TopRight,
               MK = Part::Mark;

Probe out(float x, float y, Part part)
{
    return {x, y, part, 1, 0};
}

Probe in(float x, float y, Part part)
{
    return {x, y, part, 0, 1};
}

Probe black(float x, float y)
{
    return {x, y, BL, 0, 0};
}

Probe mixed(float x, float y, Part part, float outWeight, float inWeight)
{
    return {x, y, part, outWeight, inWeight};
}

// The same points with the incoming picture in place of the outgoing one.
std::vector<Probe> incoming(std::vector<Probe> probes)
{
    for (Probe& p : probes)
        std::swap(p.out, p.in);
    return probes;
}

// Turns and zoom turns: the outgoing picture a quarter of the way, turned 45 degrees, and the
// incoming one three quarters of the way; points near the centre stay in their quarter.
std::vector<Checkpoint> turning(std::vector<Probe> outgoingQuarter, std::vector<Probe> incomingQuarter)
{
    return {{0.25f, std::move(outgoingQuarter)}, {0.75f, std::move(incomingQuarter)}};
}

// Splits: apart an eighth of the way at a quarter (outgoing) and three quarters (incoming).
std::vector<Checkpoint> splitting(const std::vector<Probe>& outgoingProbes)
{
    return {{0.25f, outgoingProbes}, {0.75f, incoming(outgoingProbes)}};
}

}  // namespace

std::vector<EffectCase> vertexEffects()
{
    return {
        {"Waves3D", [] { return KxWaves3D::actionWithWaves(5, 40, grid(), kDuration); }},
        {"FlipX3D", [] { return KxFlipX3D::actionWithDuration(kDuration); }},
        {"FlipY3D", [] { return KxFlipY3D::actionWithDuration(kDuration); }},
        {"Lens3D", [] { return KxLens3D::actionWithPosition(nearMark(), 100, grid(), kDuration); }},
        {"Ripple3D", [] { return KxRipple3D::actionWithPosition(nearMark(), 240, 4, 160, grid(), kDuration); }},
        {"Shaky3D", [] { return KxShaky3D::actionWithRange(5, false, grid(), kDuration); }},
        {"Liquid", [] { return KxLiquid::actionWithWaves(4, 20, grid(), kDuration); }},
        {"Waves", [] { return KxWaves::actionWithWaves(4, 20, true, true, grid(), kDuration); }},
        // Untwisted at every half period, whatever the count.
        {"Twirl", [] { return KxTwirl::actionWithPosition(nearMark(), 1, 2.5f, grid(), kDuration); }, 0.375f},
        {"PageTurn3D", [] { return KxPageTurn3D::actionWithSize(grid(), kDuration); }},
    };
}

std::vector<EffectCase> tileEffects()
{
    return {
        {"ShakyTiles3D", [] { return KxShakyTiles3D::actionWithRange(5, false, grid(), kDuration); }},
        {"ShatteredTiles3D", [] { return KxShatteredTiles3D::actionWithRange(5, false, grid(), kDuration); }},
        {"ShuffleTiles", [] { return KxShuffleTiles::actionWithSeed(25, grid(), kDuration); }},
        {"FadeOutTRTiles", [] { return KxFadeOutTRTiles::actionWithSize(grid(), kDuration); }},
        {"FadeOutBLTiles", [] { return KxFadeOutBLTiles::actionWithSize(grid(), kDuration); }},
        {"FadeOutUpTiles", [] { return KxFadeOutUpTiles::actionWithSize(grid(), kDuration); }},
        {"FadeOutDownTiles", [] { return KxFadeOutDownTiles::actionWithSize(grid(), kDuration); }},
        {"TurnOffTiles", [] { return KxTurnOffTiles::actionWithSeed(25, grid(), kDuration); }},
        {"WavesTiles3D", [] { return KxWavesTiles3D::actionWithWaves(4, 120, grid(), kDuration); }},
        // Level at every half period, whatever the count.
        {"JumpTiles3D", [] { return KxJumpTiles3D::actionWithJumps(2, 30, grid(), kDuration); }, 0.375f},
        {"SplitRows", [] { return KxSplitRows::actionWithRows(3, kDuration); }},
        {"SplitCols", [] { return KxSplitCols::actionWithCols(3, kDuration); }},
    };
}

std::vector<EffectCase> cameraEffects()
{
    return {
        {"OrbitAboutY", [] { return KxOrbitCamera::actionWithDuration(kDuration, 1, 0, 0, 90, 0, 0); }},
        {"OrbitAboutX", [] { return KxOrbitCamera::actionWithDuration(kDuration, 1, 0, 0, 90, 90, 0); }},
        {"OrbitAboutDiagonal", [] { return KxOrbitCamera::actionWithDuration(kDuration, 1, 0, 0, 90, 45, 0); }},
    };
}

// Halfway the eased moves have covered 0.707 of their way (the square root of 0.5).
std::vector<TransitionCase> allTransitions()
{
    using F = TransitionFamily;
    std::vector<Probe> corners = {black(0.05f, 0.05f), black(0.95f, 0.95f)};
    return {
        // At a quarter the outgoing picture is half its size, turned a whole turn; at three
        // quarters the incoming one is.
        {"RotoZoom", plain<KxTransitionRotoZoom>(), F::Moves, true,
         {{0.25f, {out(0.45f, 0.45f, BL), out(0.55f, 0.55f, TR), corners[0], corners[1]}},
          {0.75f, {in(0.45f, 0.45f, BL), in(0.55f, 0.55f, TR), corners[0], corners[1]}}}},
        // Shrinking to 0.6 at a fifth; grown back to 0.8 at nine tenths.
        {"JumpZoom", plain<KxTransitionJumpZoom>(), F::Moves, true,
         {{0.2f, {out(0.4f, 0.4f, BL), out(0.6f, 0.6f, TR), black(0.03f, 0.03f)}},
          {0.9f, {in(0.4f, 0.4f, BL), in(0.6f, 0.6f, TR), black(0.03f, 0.03f)}}}},
        // A tenth of the way: the outgoing picture at 0.69 about its left third, the incoming
        // one at 0.32 about its right third.
        {"ShrinkGrow", plain<KxTransitionShrinkGrow>(), F::Moves, true,
         {{0.1f, {out(0.15f, 0.25f, BL), in(0.7f, 0.55f, TR), black(0.03f, 0.03f)}}}},
        {"MoveInL", plain<KxTransitionMoveInL>(), F::Moves, true,
         {{0.5f, {in(0.1f, 0.25f, BL), in(0.6f, 0.75f, TR), out(0.9f, 0.25f, BR), out(0.9f, 0.75f, TR)}}}},
        {"MoveInR", plain<KxTransitionMoveInR>(), F::Moves, true,
         {{0.5f, {out(0.1f, 0.25f, BL), out(0.1f, 0.75f, TL), in(0.4f, 0.25f, BL), in(0.9f, 0.75f, TR)}}}},
        {"MoveInT", plain<KxTransitionMoveInT>(), F::Moves, true,
         {{0.5f, {out(0.25f, 0.1f, BL), out(0.75f, 0.1f, BR), in(0.25f, 0.4f, BL), in(0.75f, 0.9f, TR)}}}},
        {"MoveInB", plain<KxTransitionMoveInB>(), F::Moves, true,
         {{0.5f, {out(0.25f, 0.9f, TL), out(0.75f, 0.9f, TR), in(0.25f, 0.1f, BL), in(0.75f, 0.6f, TR)}}}},
        {"SlideInL", plain<KxTransitionSlideInL>(), F::Moves, false,
         {{0.5f, {in(0.1f, 0.25f, BL), in(0.6f, 0.75f, TR), out(0.9f, 0.25f, BL), out(0.9f, 0.75f, TL)}}}},
        {"SlideInR", plain<KxTransitionSlideInR>(), F::Moves, true,
         {{0.5f, {out(0.1f, 0.25f, BR), out(0.1f, 0.75f, TR), in(0.4f, 0.25f, BL), in(0.9f, 0.75f, TR)}}}},
        {"SlideInT", plain<KxTransitionSlideInT>(), F::Moves, false,
         {{0.5f, {out(0.25f, 0.1f, TL), out(0.75f, 0.1f, TR), in(0.25f, 0.4f, BL), in(0.75f, 0.9f, TR)}}}},
        {"SlideInB", plain<KxTransitionSlideInB>(), F::Moves, true,
         {{0.5f, {out(0.25f, 0.9f, BL), out(0.75f, 0.9f, BR), in(0.25f, 0.1f, BL), in(0.75f, 0.6f, TR)}}}},
        // Half covered, all colour, half uncovered.
        {"Fade", plain<KxTransitionFade>(), F::TurnsAndFades, true,
         {{0.25f, {mixed(0.25f, 0.25f, BL, 0.5f, 0), mixed(0.75f, 0.75f, TR, 0.5f, 0)}},
          {0.5f, {black(0.25f, 0.25f), black(0.75f, 0.75f)}},
          {0.75f, {mixed(0.25f, 0.25f, BL, 0, 0.5f), mixed(0.75f, 0.75f, TR, 0, 0.5f)}}}},
        {"CrossFade", plain<KxTransitionCrossFade>(), F::TurnsAndFades, true,
         {{0.5f,
           {mixed(0.25f, 0.25f, BL, 0.5f, 0.5f), mixed(0.75f, 0.75f, TR, 0.5f, 0.5f),
            mixed(0.3f, 0.7f, MK, 0.5f, 0.5f)}}}},
        // Half the outgoing picture is left, from 12 o'clock round to 6.
        {"RadialCCW", plain<KxTransitionRadialCCW>(), F::TurnsAndFades, false,
         {{0.5f, {out(0.2f, 0.25f, BL), out(0.2f, 0.75f, TL), in(0.8f, 0.25f, BR), in(0.8f, 0.75f, TR)}}}},
        {"RadialCW", plain<KxTransitionRadialCW>(), F::TurnsAndFades, false,
         {{0.5f, {in(0.2f, 0.25f, BL), in(0.2f, 0.75f, TL), out(0.8f, 0.25f, BR), out(0.8f, 0.75f, TR)}}}},
        {"FlipX", plain<KxTransitionFlipX>(), F::TurnsAndFades, true,
         turning({out(0.45f, 0.3f, BL), out(0.55f, 0.7f, TR)}, {in(0.45f, 0.3f, BL), in(0.55f, 0.7f, TR)})},
        {"FlipY", plain<KxTransitionFlipY>(), F::TurnsAndFades, true,
         turning({out(0.3f, 0.45f, BL), out(0.7f, 0.55f, TR)}, {in(0.3f, 0.45f, BL), in(0.7f, 0.55f, TR)})},
        // Turned about one diagonal going out and the other coming in: points along the axis stay.
        {"FlipAngular", plain<KxTransitionFlipAngular>(), F::TurnsAndFades, true,
         turning({out(0.4f, 0.6f, TL), out(0.6f, 0.4f, BR)}, {in(0.4f, 0.4f, BL), in(0.6f, 0.6f, TR)})},
        {"ZoomFlipX", plain<KxTransitionZoomFlipX>(), F::TurnsAndFades, true,
         turning({out(0.45f, 0.3f, BL), out(0.55f, 0.7f, TR)}, {in(0.45f, 0.3f, BL), in(0.55f, 0.7f, TR)})},
        {"ZoomFlipY", plain<KxTransitionZoomFlipY>(), F::TurnsAndFades, true,
         turning({out(0.3f, 0.45f, BL), out(0.7f, 0.55f, TR)}, {in(0.3f, 0.45f, BL), in(0.7f, 0.55f, TR)})},
        {"ZoomFlipAngular", plain<KxTransitionZoomFlipAngular>(), F::TurnsAndFades, true,
         turning({out(0.4f, 0.6f, TL), out(0.6f, 0.4f, BR)}, {in(0.4f, 0.4f, BL), in(0.6f, 0.6f, TR)})},
        {"TurnOffTiles", plain<KxTransitionTurnOffTiles>(), F::Tiles, false, {}, true},
        // The outgoing tiles go from the named corner's opposite towards it, or row by row.
        {"FadeTR", plain<KxTransitionFadeTR>(), F::Tiles, false,
         {{0.5f, {in(0.08f, 0.08f, BL), in(0.4f, 0.08f, BL), out(0.92f, 0.92f, TR), out(0.92f, 0.4f, BR)}}}},
        {"FadeBL", plain<KxTransitionFadeBL>(), F::Tiles, false,
         {{0.5f, {out(0.08f, 0.08f, BL), out(0.08f, 0.6f, TL), in(0.92f, 0.92f, TR), in(0.6f, 0.92f, TR)}}}},
        {"FadeUp", plain<KxTransitionFadeUp>(), F::Tiles, false,
         {{0.5f, {in(0.25f, 0.07f, BL), in(0.75f, 0.07f, BR), out(0.25f, 0.93f, TL), out(0.75f, 0.93f, TR)}}}},
        {"FadeDown", plain<KxTransitionFadeDown>(), F::Tiles, false,
         {{0.5f, {out(0.25f, 0.07f, BL), out(0.75f, 0.07f, BR), in(0.25f, 0.93f, TL), in(0.75f, 0.93f, TR)}}}},
        // Columns (rows) apart by an eighth of the window: the middle one up (right), the
        // others down (left).
        {"SplitCols", plain<KxTransitionSplitCols>(), F::Tiles, true,
         splitting({out(0.15f, 0.3f, BL), out(0.45f, 0.7f, TL), black(0.5f, 0.05f)})},
        {"SplitRows", plain<KxTransitionSplitRows>(), F::Tiles, true,
         splitting({out(0.3f, 0.15f, BL), out(0.7f, 0.45f, BR), black(0.95f, 0.15f)})},
        // The page curls up from the bottom-right corner.
        {"PageTurn", plain<KxTransitionPageTurn>(), F::Tiles, false,
         {{0.5f, {out(0.15f, 0.85f, TL), in(0.92f, 0.08f, BR)}}}},
        {"PageTurnBackwards",
         [](float d, KxScene* s) -> KxRef<KxTransitionScene> {
             return KxTransitionPageTurn::transitionWithDuration(d, s, true);
         },
         F::Tiles, true, {{0.5f, {in(0.15f, 0.85f, TL), out(0.92f, 0.08f, BR)}}}},
    };
}

void PrintTo(const TransitionCase& transition, std::ostream* os)
{
    *os << transition.name;
}
