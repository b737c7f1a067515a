/*
 * Builds a ribbon's triangle strip one centre point at a time and draws it. addPointAt turns each
 * point into two edge vertices across the direction of travel and gives them a texture v
 * coordinate equal to the distance travelled divided by textureLength. It writes them into the
 * last segment, starting a new segment when that one is full and taking it from the pool of
 * finished segments where it can. update advances the ribbon clock that creation times and fading
 * both read. draw sets the texture and blend once and then lets each segment draw itself.
 */
#include "KxRibbon.h"

#include <cmath>

#include "engine/graphics/KxTextureCache.h"
#include "engine/support/KxContentScale.h"
#include "engine/support/KxPointExtension.h"

KxRef<KxRibbon> KxRibbon::ribbonWithWidth(float width, const std::string& image, float length, kxColor4B color,
                                          float fade)
{
    auto ribbon = kxMake<KxRibbon>();
    ribbon->initWithWidth(width, image, length, color, fade);
    return ribbon;
}

void KxRibbon::initWithWidth(float width, const std::string& image, float length, kxColor4B color, float fade)
{
    // addPointAt always writes into segments_.back(), so the ribbon starts with one empty segment
    // and never has none.
    segments_.assign(1, kxMake<KxRibbonSegment>());
    deletedSegments_.clear();
    textureLength_ = length;
    color_ = color;
    fadeTime_ = fade;
    lastLocation_ = KxPointZero;
    // Half widths are stored throughout, because each edge lies that far from the centre.
    lastWidth_ = width / 2;
    texVPos_ = 0;
    curTime_ = 0;
    pastFirstPoint_ = false;
    blendFunc_ = {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA};
    // The repeat wrap lets v run past 1, so the texture tiles along the strip every textureLength
    // pixels.
    setTexture(KxTextureCache::sharedTextureCache()->addImage(image).get());
    if (texture_)
        texture_->setTexParameters({GL_LINEAR, GL_LINEAR, GL_REPEAT, GL_REPEAT});
}

void KxRibbon::setTexture(KxTexture2D* texture)
{
    texture_ = texture;
    if (texture)
        setContentSizeInPixels(texture->contentSizeInPixels());
}

KxPoint KxRibbon::rotatePoint(KxPoint point, float rotation)
{
    float c = cosf(rotation), s = sinf(rotation);
    return {point.x * c - point.y * s, point.x * s + point.y * c};
}

float KxRibbon::sideOfLine(KxPoint p, KxPoint l1, KxPoint l2)
{
    // This is the cross product of (l1 - l2) and (p - l1); its sign tells which side of the line p
    // is on.
    return (l1.x - l2.x) * (p.y - l1.y) - (l1.y - l2.y) * (p.x - l1.x);
}

void KxRibbon::addPointAt(KxPoint location, float width)
{
    // The points are converted to pixels here, so every stored vertex is in pixels.
    location = kxpMult(location, kxContentScaleFactor);
    width /= 2;
    // With no previous point there is no direction yet, so the first call only records where the
    // strip starts.
    if (!pastFirstPoint_) {
        lastWidth_ = width;
        lastLocation_ = location;
        pastFirstPoint_ = true;
        return;
    }

    // r is the angle of the step pointing back, plus 90 degrees. Example: from (0,0) to (10,0),
    // the angle is pi and r is 3pi/2. Rotating (-w,0) by r gives (0,w), so p1 = (10,w) and p2 =
    // (10,-w).
    float r = kxpToAngle(kxpSub(lastLocation_, location)) + float(M_PI_2);
    KxPoint p1 = kxpAdd(location, rotatePoint({-width, 0}, r));
    KxPoint p2 = kxpAdd(location, rotatePoint({width, 0}, r));
    // Example: with textureLength 32, a 16-pixel step advances v by 0.5.
    float tend = texVPos_ + kxpDistance(lastLocation_, location) / textureLength_;

    // Finished segments go to the pool; the one being filled stays.
    for (size_t i = 0; i + 1 < segments_.size();) {
        // Finished segments are appended to the pool and taken from its front, so the oldest is
        // reused first.
        if (segments_[i]->finished) {
            deletedSegments_.push_back(segments_[i]);
            segments_.erase(segments_.begin() + long(i));
        } else {
            ++i;
        }
    }

    KxRibbonSegment* seg = segments_.back().get();
    // The segment holds 50 points and this one has no free slot left.
    if (seg->end >= kKxRibbonSegmentPoints) {
        KxRef<KxRibbonSegment> next;
        if (!deletedSegments_.empty()) {
            next = deletedSegments_.front();
            deletedSegments_.erase(deletedSegments_.begin());
            next->reset();
        } else {
            next = kxMake<KxRibbonSegment>();
        }
        // The new segment starts at the last point of the full one, so the strip has no gap.
        uint32_t last = seg->end - 1;
        next->creationTime[0] = seg->creationTime[last];
        std::copy_n(&seg->verts[last * 6], 6, &next->verts[0]);
        std::copy_n(&seg->coords[last * 4], 4, &next->coords[0]);
        // The copied point fills slot 0, so writing resumes at slot 1.
        next->end = 1;
        segments_.push_back(next);
        seg = next.get();
    }
    // Only the first segment after initWithWidth gets here with end 0, because every later segment
    // starts with end 1.
    if (seg->end == 0) {
        // The start edge, across the previous location.
        KxPoint s1 = kxpAdd(lastLocation_, rotatePoint({-lastWidth_, 0}, r));
        KxPoint s2 = kxpAdd(lastLocation_, rotatePoint({lastWidth_, 0}, r));
        // The start edge is dated one update step earlier, so it fades just ahead of the point
        // after it.
        seg->creationTime[0] = curTime_ - delta_;
        float* v = &seg->verts[0];
        v[0] = s1.x, v[1] = s1.y, v[2] = 0, v[3] = s2.x, v[4] = s2.y, v[5] = 0;
        float* c = &seg->coords[0];
        c[0] = 0, c[1] = texVPos_, c[2] = 1, c[3] = texVPos_;
        seg->end = 1;
    }
    // The slot is within range: a full segment was replaced above, so end is at most 49 here.
    uint32_t i = seg->end;
    seg->creationTime[i] = curTime_;
    float* v = &seg->verts[i * 6];
    v[0] = p1.x, v[1] = p1.y, v[2] = 0, v[3] = p2.x, v[4] = p2.y, v[5] = 0;
    float* c = &seg->coords[i * 4];
    c[0] = 0, c[1] = tend, c[2] = 1, c[3] = tend;
    seg->end += 1;

    // These become the starting point, texture position and width of the next step's quad.
    texVPos_ = tend;
    lastLocation_ = location;
    lastPoint1_ = p1;
    lastPoint2_ = p2;
    lastWidth_ = width;
}

void KxRibbon::update(float dt)
{
    // delta_ keeps the last step for dating the start edge.
    curTime_ += dt;
    delta_ = dt;
}

void KxRibbon::draw()
{
    // This is empty only when initWithWidth was never called.
    if (segments_.empty())
        return;
    // Segments that fade turn the colour array on themselves, so it starts off and is turned back
    // on at the end.
    glDisableClientState(GL_COLOR_ARRAY);
    glBindTexture(GL_TEXTURE_2D, texture_ ? texture_->name() : 0);
    // The blend is changed only when it differs from the default, and it is restored afterwards.
    bool newBlend = blendFunc_ != kKxBlendFuncDefault;
    if (newBlend)
        glBlendFunc(blendFunc_.src, blendFunc_.dst);
    for (const KxRef<KxRibbonSegment>& segment : segments_)
        segment->draw(curTime_, fadeTime_, color_);
    if (newBlend)
        glBlendFunc(kKxBlendFuncDefault.src, kKxBlendFuncDefault.dst);
    glEnableClientState(GL_COLOR_ARRAY);
}
