/*
 * Holds a name, a delay and a list of counted frame references. Every factory fills these through
 * the three-value constructor, using an empty name and a delay of 0 where they are not given. Each
 * add method appends one frame at the end of the list.
 */
#include "KxAnimation.h"

#include <cstdio>

#include "engine/graphics/KxTextureCache.h"

KxAnimation::KxAnimation(std::string name, float delay, Frames frames)
    : name_(std::move(name)), delay_(delay), frames_(std::move(frames))
{
}

KxRef<KxAnimation> KxAnimation::animation()
{
    return kxMake<KxAnimation>();
}

KxRef<KxAnimation> KxAnimation::animationWithName(const std::string& name)
{
    return kxMake<KxAnimation>(name, 0.0f, Frames{});
}

KxRef<KxAnimation> KxAnimation::animationWithName(const std::string& name, float delay)
{
    return kxMake<KxAnimation>(name, delay, Frames{});
}

KxRef<KxAnimation> KxAnimation::animationWithName(const std::string& name, const Frames& frames)
{
    return kxMake<KxAnimation>(name, 0.0f, frames);
}

KxRef<KxAnimation> KxAnimation::animationWithName(const std::string& name, float delay, const Frames& frames)
{
    return kxMake<KxAnimation>(name, delay, frames);
}

KxRef<KxAnimation> KxAnimation::animationWithFrames(const Frames& frames)
{
    return kxMake<KxAnimation>(std::string(), 0.0f, frames);
}

KxRef<KxAnimation> KxAnimation::animationWithFrames(const Frames& frames, float delay)
{
    return kxMake<KxAnimation>(std::string(), delay, frames);
}

void KxAnimation::addFrame(KxSpriteFrame* frame)
{
    // The raw pointer becomes a KxRef in the list, so the animation shares ownership of the frame.
    frames_.emplace_back(frame);
}

void KxAnimation::addFrameWithTexture(KxTexture2D* texture, KxRect rect)
{
    frames_.push_back(KxSpriteFrame::frameWithTexture(texture, rect));
}

void KxAnimation::addFrameWithFilename(const std::string& filename)
{
    // The rect spans the texture's contentSize from the origin. When addImage returns null, the
    // frame is still appended, with a null texture and an empty rect.
    KxRef<KxTexture2D> texture = KxTextureCache::sharedTextureCache()->addImage(filename);
    KxRect rect = texture ? KxRect{KxPointZero, texture->contentSize()} : KxRectZero;
    frames_.push_back(KxSpriteFrame::frameWithTexture(texture.get(), rect));
}

std::string KxAnimation::description() const
{
    char text[96];
    // Output longer than the buffer is cut to 95 characters; the object's address is printed in
    // hex.
    std::snprintf(text, sizeof text, "<%s = %08X | frames=%d, delay:%f>", "KxAnimation", unsigned(uintptr_t(this)),
                  int(frames_.size()), delay_);
    return text;
}
