// KxSpriteFrame names one picture inside a texture: its rectangle (pixels, and points =
// pixels / content scale), whether it is stored turned by 90 degrees, and where the possibly
// trimmed rectangle sits in the untrimmed picture (offset of its centre, original size).
#pragma once

#include <string>

#include "engine/graphics/KxTexture2D.h"
#include "platform/KxGeometry.h"
#include "platform/KxObject.h"
#include "platform/KxRef.h"

class KxSpriteFrame : public KxObject {
public:
    KxSpriteFrame() = default;

    // A rectangle in points: not rotated, no offset, original size = its pixel size.
    void initWithTexture(KxTexture2D* texture, KxRect rect);
    void initWithTexture(KxTexture2D* texture, KxRect rectInPixels, bool rotated, KxPoint offset, KxSize originalSize);
    static KxRef<KxSpriteFrame> frameWithTexture(KxTexture2D* texture, KxRect rect);
    static KxRef<KxSpriteFrame> frameWithTexture(KxTexture2D* texture, KxRect rectInPixels, bool rotated,
                                                 KxPoint offset, KxSize originalSize);
    // A new frame with the same texture and pixel values (the point rectangle derived again).
    KxRef<KxSpriteFrame> copy() const;

    // The setters write only their own field.
    KxRect rect() const { return rect_; }
    void setRect(KxRect rect) { rect_ = rect; }
    KxRect rectInPixels() const { return rectInPixels_; }
    void setRectInPixels(KxRect rect) { rectInPixels_ = rect; }
    bool rotated() const { return rotated_; }
    void setRotated(bool rotated) { rotated_ = rotated; }
    KxPoint offsetInPixels() const { return offsetInPixels_; }
    void setOffsetInPixels(KxPoint offset) { offsetInPixels_ = offset; }
    KxSize originalSizeInPixels() const { return originalSizeInPixels_; }
    void setOriginalSizeInPixels(KxSize size) { originalSizeInPixels_ = size; }
    KxTexture2D* texture() const { return texture_.get(); }
    void setTexture(KxTexture2D* texture) { texture_ = texture; }

    std::string description() const;

private:
    KxRect rect_;
    KxRect rectInPixels_;
    bool rotated_ = false;
    KxPoint offsetInPixels_;
    KxSize originalSizeInPixels_;
    KxRef<KxTexture2D> texture_;
};
