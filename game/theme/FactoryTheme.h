// FactoryTheme: the pixel-art theme (id 2, prefix "factory"). Frames it lacks fall back to
// the doodle art; its animation counts depend on the art resolution.
#pragma once

#include "GraphicTheme.h"

class FactoryTheme : public GraphicTheme {
public:
    FactoryTheme();
    static KxRef<FactoryTheme> node();

    // The factory table; the frame counts follow gData's retinaEnabled.
    void loadThemeAnimations() override;
    void setSpriteNameForBlock(BlockType* block) override;
    // Stops the tagged animations, then loops the player's idle, the spike's or the star's
    // animation; other types (or a missing animation) go to the base.
    void launchConstantAnimationForBlock(BlockType* block) override;
    // Stops the tagged animations first; the corner's pass is not undone, the one-way's is.
    void launchEventAnimationForBlock(BlockType* block) override;
    void launchEventAnimationForBlock(BlockType* block, int event) override;
    // The game background anchored at the origin and the doodle top bar.
    void addBackground() override;

protected:
    const char* shadowFrameSuffix() const override { return "03"; }
};
