// DoodleTheme: the hand-drawn theme (id 1, prefix "doodle"). Its art is also the fallback of
// every themed frame lookup.
#pragma once

#include "GraphicTheme.h"

class DoodleTheme : public GraphicTheme {
public:
    DoodleTheme();
    static KxRef<DoodleTheme> node();

    // The doodle table, framed by two console lines.
    void loadThemeAnimations() override;
    // Stops the tagged animations, then loops the star's spin; other types go to the base.
    void launchConstantAnimationForBlock(BlockType* block) override;
    // Stops the tagged animations, then the animation of the event code (none for the idle
    // and sleep codes).
    void launchEventAnimationForBlock(BlockType* block, int event) override;
    using GraphicTheme::launchEventAnimationForBlock;
};
