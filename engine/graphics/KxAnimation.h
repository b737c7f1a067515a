// KxAnimation: a named list of sprite frames with one delay between frames. It holds no
// playback state; the animate action plays it and a sprite can show one of its frames.
#pragma once

#include <string>
#include <vector>

#include "engine/graphics/KxSpriteFrame.h"
#include "platform/KxObject.h"
#include "platform/KxRef.h"

class KxAnimation : public KxObject {
public:
    using Frames = std::vector<KxRef<KxSpriteFrame>>;

    KxAnimation() = default;
    KxAnimation(std::string name, float delay, Frames frames);

    static KxRef<KxAnimation> animation();
    static KxRef<KxAnimation> animationWithName(const std::string& name);
    static KxRef<KxAnimation> animationWithName(const std::string& name, float delay);
    static KxRef<KxAnimation> animationWithName(const std::string& name, const Frames& frames);
    static KxRef<KxAnimation> animationWithName(const std::string& name, float delay, const Frames& frames);
    static KxRef<KxAnimation> animationWithFrames(const Frames& frames);
    static KxRef<KxAnimation> animationWithFrames(const Frames& frames, float delay);

    void addFrame(KxSpriteFrame* frame);
    // A frame of the texture's rectangle, in points.
    void addFrameWithTexture(KxTexture2D* texture, KxRect rect);
    // A frame covering a whole image from the texture cache; with no texture when it fails.
    void addFrameWithFilename(const std::string& filename);

    const std::string& name() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    float delay() const { return delay_; }
    void setDelay(float delay) { delay_ = delay; }
    // The animation's own list: the frames are shared, the list is not.
    const Frames& frames() const { return frames_; }
    void setFrames(const Frames& frames) { frames_ = frames; }

    std::string description() const;

private:
    std::string name_;
    float delay_ = 0;
    Frames frames_;
};
