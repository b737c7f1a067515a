/*
 * Builds frames whose point rectangle is always derived from the pixel rectangle by dividing by
 * kxContentScaleFactor; the point-based initialiser multiplies first. With a factor of 2, a point
 * rectangle (10, 20, 30, 40) is stored as pixels (20, 40, 60, 80) and derived back to (10, 20, 30,
 * 40). Both factories and copy go through the pixel initialiser.
 */
#include "KxSpriteFrame.h"

#include <cstdio>

#include "engine/support/KxContentScale.h"

namespace {

KxRect scaled(KxRect r, float factor)
{
    return KxRectMake(r.origin.x * factor, r.origin.y * factor, r.size.width * factor, r.size.height * factor);
}

} // namespace

void KxSpriteFrame::initWithTexture(KxTexture2D* texture, KxRect rect)
{
    KxRect pixels = scaled(rect, kxContentScaleFactor);
    initWithTexture(texture, pixels, false, KxPointZero, pixels.size);
}

void KxSpriteFrame::initWithTexture(KxTexture2D* texture, KxRect rectInPixels, bool rotated, KxPoint offset,
                                    KxSize originalSize)
{
    setTexture(texture);
    rectInPixels_ = rectInPixels;
    rect_ = scaled(rectInPixels, 1.0f / kxContentScaleFactor);
    rotated_ = rotated;
    offsetInPixels_ = offset;
    originalSizeInPixels_ = originalSize;
}

KxRef<KxSpriteFrame> KxSpriteFrame::frameWithTexture(KxTexture2D* texture, KxRect rect)
{
    auto frame = kxMake<KxSpriteFrame>();
    frame->initWithTexture(texture, rect);
    return frame;
}

KxRef<KxSpriteFrame> KxSpriteFrame::frameWithTexture(KxTexture2D* texture, KxRect rectInPixels, bool rotated,
                                                     KxPoint offset, KxSize originalSize)
{
    auto frame = kxMake<KxSpriteFrame>();
    frame->initWithTexture(texture, rectInPixels, rotated, offset, originalSize);
    return frame;
}

KxRef<KxSpriteFrame> KxSpriteFrame::copy() const
{
    // A rectangle changed with setRect alone is not carried over, since the copy derives its
    // points again from the pixel rectangle.
    return frameWithTexture(texture_.get(), rectInPixels_, rotated_, offsetInPixels_, originalSizeInPixels_);
}

std::string KxSpriteFrame::description() const
{
    char text[160];
    // The object address is cut to 32 bits for %08X, and a frame without texture prints texture
    // name 0.
    std::snprintf(text, sizeof text, "<%s = %08X | TextureName=%d, Rect = (%.2f,%.2f,%.2f,%.2f)>", "KxSpriteFrame",
                  unsigned(uintptr_t(this)), texture_ ? int(texture_->name()) : 0, rect_.origin.x, rect_.origin.y,
                  rect_.size.width, rect_.size.height);
    return text;
}
