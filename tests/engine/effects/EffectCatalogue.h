// Every grid effect, camera action and transition, by name, made the same way wherever the
// tests draw them all: effects for the running window (twelve cells along its shorter side,
// positions placed in the window), transitions of one second between two asymmetric pictures
// (AsymmetricPicture.h), with what each shows on the way.
#pragma once

#include <functional>
#include <ostream>
#include <vector>

#include "engine/actions/KxActionInterval.h"
#include "engine/effects/KxTransitionScene.h"
#include "tests/engine/effects/AsymmetricPicture.h"

struct EffectCase {
    const char* name;
    std::function<KxRef<KxActionInterval>()> make;
    // When the effect shows: half its time, unless it is flat then.
    float time = 0.5f;
};

std::vector<EffectCase> vertexEffects();
std::vector<EffectCase> tileEffects();
std::vector<EffectCase> cameraEffects();

// What a frame shows at a point (fractions of the window, origin bottom left): the colour of
// that part of the outgoing picture times `out` plus that of the incoming picture times `in`;
// both 0 is black.
struct Probe {
    float x, y;
    Part part;
    float out, in;
};

// The probes at a time, a fraction of the transition's duration.
struct Checkpoint {
    float time;
    std::vector<Probe> probes;
};

using MakeTransition = std::function<KxRef<KxTransitionScene>(float duration, KxScene* scene)>;

enum class TransitionFamily { Moves, TurnsAndFades, Tiles };

struct TransitionCase {
    const char* name;
    MakeTransition make;
    TransitionFamily family;
    bool inSceneOnTop;
    std::vector<Checkpoint> checkpoints;
    // Tiles go out in a random order: at half time every tile shows one picture or the other.
    bool randomTiles = false;
};

constexpr float kTransitionDuration = 1;

std::vector<TransitionCase> allTransitions();
// Test names show the transition's name.
void PrintTo(const TransitionCase& transition, std::ostream* os);
