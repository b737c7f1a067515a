/*
 * A node that shows part of a sprite's texture as progress. Radial types build a triangle fan from
 * the anchor point out to where a sweeping ray meets the texture's edge; bar types build a
 * four-vertex strip whose moving edge follows the percentage. setPercentage clamps the value and
 * drives updateProgress. Clearing vertexData_, as setType and setSprite do, makes the next update
 * rebuild it, while an update that keeps the vertex count moves only the last vertex or the moving
 * corners. draw does nothing until vertices exist.
 */
#include "KxProgressTimer.h"

#include <algorithm>
#include <cfloat>
#include <cstddef>

#include "engine/graphics/KxTextureCache.h"
#include "engine/support/KxDrawCalls.h"
#include "engine/support/KxPointExtension.h"

namespace {

constexpr float kTwoPi = 6.2831855f;

bool isRadial(int32_t type)
{
    return type == kKxProgressRadialCounterClockwise || type == kKxProgressRadialClockwise;
}

}  // namespace

KxRef<KxProgressTimer> KxProgressTimer::progressWithTexture(KxTexture2D* texture)
{
    auto timer = kxMake<KxProgressTimer>();
    // initWithTexture reports no failure, so the timer is returned whatever it was given.
    timer->initWithTexture(texture);
    return timer;
}

KxRef<KxProgressTimer> KxProgressTimer::progressWithFile(const std::string& filename)
{
    auto timer = kxMake<KxProgressTimer>();
    return timer->initWithFile(filename) ? timer : nullptr;
}

void KxProgressTimer::initWithTexture(KxTexture2D* texture)
{
    sprite_ = KxSprite::spriteWithTexture(texture);
    percentage_ = 0;
    // With no vertices, nothing is drawn until a percentage update builds them.
    vertexData_.clear();
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(sprite_->contentSize());
    type_ = kKxProgressRadialCounterClockwise;
}

bool KxProgressTimer::initWithFile(const std::string& filename)
{
    KxRef<KxTexture2D> texture = KxTextureCache::sharedTextureCache()->addImage(filename);
    if (!texture)
        return false;
    initWithTexture(texture.get());
    return true;
}

void KxProgressTimer::setType(int32_t type)
{
    if (type == type_)
        return;
    vertexData_.clear();
    type_ = type;
}

void KxProgressTimer::setPercentage(float percentage)
{
    // A value equal to the current one returns before clamping and updating; any other is clamped,
    // so 150 is stored as 100.
    if (percentage == percentage_)
        return;
    percentage_ = std::clamp(percentage, 0.f, 100.f);
    updateProgress();
}

void KxProgressTimer::setSprite(KxSprite* sprite)
{
    if (sprite == sprite_.get())
        return;
    sprite_ = sprite;
    vertexData_.clear();
}

void KxProgressTimer::updateProgress()
{
    // A type outside the radial and bar values leaves the vertices unchanged.
    if (isRadial(type_))
        updateRadial();
    else if (type_ >= kKxProgressBarLeftToRight && type_ <= kKxProgressBarTopToBottom)
        updateBar();
}

void KxProgressTimer::updateColor()
{
    if (!sprite_)
        return;
    kxColor3B c = sprite_->color();
    // Example: colour (255, 128, 0) at opacity 128 gives alpha of about 0.502; with premultiplied
    // alpha r becomes about 0.502 and g about 0.252.
    kxColor4F color{c.r / 255.f, c.g / 255.f, c.b / 255.f, sprite_->opacity() / 255.f};
    if (sprite_->texture() && sprite_->texture()->hasPremultipliedAlpha()) {
        color.r *= color.a;
        color.g *= color.a;
        color.b *= color.a;
    }
    for (kxV2F_C4F_T2F& vertex : vertexData_)
        vertex.colors = color;
}

void KxProgressTimer::allocate(size_t count)
{
    // Every vertex is reset and then given the sprite's colour; the callers set the positions
    // afterwards.
    vertexData_.assign(count, kxV2F_C4F_T2F{});
    updateColor();
}

KxPoint KxProgressTimer::vertexFromTexCoord(KxPoint texCoord) const
{
    KxTexture2D* texture = sprite_ ? sprite_->texture() : nullptr;
    if (!texture)
        return KxPointZero;
    KxSize size = texture->contentSizeInPixels();
    // x scales by content width / maxS, and y is flipped so that t 0 lands at the top of the
    // content. Example: with maxS 0.9375 and a content width of 480, s 0.9375 maps to x 480.
    return {texCoord.x * size.width / texture->maxS(), size.height * (1 - texCoord.y / texture->maxT())};
}

KxPoint KxProgressTimer::boundaryTexCoord(int index) const
{
    // The texture's four corners in the order each sweep direction passes them, in texture space
    // where t 0 is the top.
    static constexpr KxPoint clockwise[4] = {{1, 0}, {1, 1}, {0, 1}, {0, 0}};
    static constexpr KxPoint counterClockwise[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    if (index < 0 || index > 3)
        return KxPointZero;
    if (type_ == kKxProgressRadialClockwise)
        return clockwise[index];
    if (type_ == kKxProgressRadialCounterClockwise)
        return counterClockwise[index];
    return KxPointZero;
}

void KxProgressTimer::setVertex(size_t i, KxPoint texCoord)
{
    kxV2F_C4F_T2F& vertex = vertexData_[i];
    KxPoint position = vertexFromTexCoord(texCoord);
    vertex.vertices = {position.x, position.y};
    vertex.texCoords = {texCoord.x, texCoord.y};
    KxTexture2D* texture = sprite_ ? sprite_->texture() : nullptr;
    if (!texture)
        return;
    // Flipping mirrors only the texture coordinate, inside 0 to maxS or maxT. The position still
    // comes from the unflipped coordinate, so the shape stays and the image mirrors.
    if (sprite_->flipX())
        vertex.texCoords.u = texture->maxS() - vertex.texCoords.u;
    if (sprite_->flipY())
        vertex.texCoords.v = texture->maxT() - vertex.texCoords.v;
}

void KxProgressTimer::updateRadial()
{
    KxTexture2D* texture = sprite_ ? sprite_->texture() : nullptr;
    KxPoint tMax = texture ? KxPoint{texture->maxS(), texture->maxT()} : KxPointZero;
    // mid is the anchor point in texture space, the centre for the default anchor of (0.5, 0.5);
    // top is 12 o'clock at t 0.
    KxPoint mid = kxpCompMult(anchorPoint_, tMax);
    float alpha = percentage_ / 100.f;
    // Clockwise uses alpha and counter-clockwise uses 1 - alpha; for example, 25% clockwise gives
    // pi/2.
    float angle = kTwoPi * (type_ == kKxProgressRadialClockwise ? alpha : 1 - alpha);
    KxPoint top{mid.x, 0};
    KxPoint percentagePt = kxpRotateByAngle(top, mid, angle);

    int index = 0;
    KxPoint hit;
    // Full and empty skip the intersection search: the hit is top, with index 0 giving three
    // vertices, or index 4 giving all four corners and so closing the circle.
    if (alpha == 0) {
        hit = top;
    } else if (alpha == 1) {
        hit = top;
        index = 4;
    } else {
        float minT = FLT_MAX;
        // Five edges are tested because the top edge is split into two halves.
        for (int k = 0; k <= 4; ++k) {
            int prev = (k + 3) % 4;
            KxPoint edgeStart = kxpCompMult(boundaryTexCoord(k % 4), tMax);
            KxPoint edgeEnd = kxpCompMult(boundaryTexCoord(prev), tMax);
            // The top edge is split at 12 o'clock: its first half is tested first, its second last.
            if (k == 0)
                edgeEnd = kxpLerp(edgeStart, edgeEnd, 0.5f);
            else if (k == 4)
                edgeStart = kxpLerp(edgeStart, edgeEnd, 0.5f);
            float s = 0, t = 0;
            // Parallel lines give no hit. s is the position along the edge and t the position
            // along the ray from mid.
            if (!kxpLineIntersect(edgeStart, edgeEnd, mid, percentagePt, &s, &t))
                continue;
            // Only the two halves of the top edge check that the hit lies within the edge.
            if ((k == 0 || k == 4) && (s < 0 || s > 1))
                continue;
            // The smallest non-negative t is the nearest edge along the ray, and index records how
            // many corners the sweep has passed.
            if (t >= 0 && t < minT) {
                minT = t;
                index = k;
            }
        }
        hit = kxpAdd(mid, kxpMult(kxpSub(percentagePt, mid), minT));
    }

    // Example: index 2 gives 5 vertices: mid, top, two corners and the hit.
    size_t count = size_t(index) + 3;
    // When the count is unchanged the fixed vertices stay and only the hit moves; a new count
    // reallocates, which also recolours, and then rewrites every vertex.
    bool sameCount = vertexData_.size() == count;
    if (!sameCount)
        allocate(count);
    if (!sameCount) {
        setVertex(0, mid);
        setVertex(1, top);
        for (int i = 0; i < index; ++i)
            setVertex(size_t(i) + 2, kxpCompMult(boundaryTexCoord(i), tMax));
    }
    setVertex(count - 1, hit);
}

void KxProgressTimer::updateBar()
{
    KxTexture2D* texture = sprite_ ? sprite_->texture() : nullptr;
    float maxS = texture ? texture->maxS() : 0;
    float maxT = texture ? texture->maxT() : 0;
    float alpha = percentage_ / 100.f;
    // Per type: the two vertices that stay put and the two that follow the percentage.
    struct Corner {
        size_t index;
        KxPoint texCoord;
    };
    Corner fixed[2];
    Corner moving[2];
    // The default case covers top-to-bottom. Example: left-to-right at 50% with maxS 1 puts the
    // moving vertices 2 and 3 at s 0.5.
    switch (type_) {
    case kKxProgressBarLeftToRight:
        fixed[0] = {0, {0, 0}};
        fixed[1] = {1, {0, maxT}};
        moving[0] = {3, {maxS * alpha, maxT}};
        moving[1] = {2, {maxS * alpha, 0}};
        break;
    case kKxProgressBarRightToLeft:
        fixed[0] = {2, {maxS, maxT}};
        fixed[1] = {3, {maxS, 0}};
        moving[0] = {1, {maxS * (1 - alpha), 0}};
        moving[1] = {0, {maxS * (1 - alpha), maxT}};
        break;
    case kKxProgressBarBottomToTop:
        fixed[0] = {1, {0, maxT}};
        fixed[1] = {3, {maxS, maxT}};
        moving[0] = {0, {0, maxT * (1 - alpha)}};
        moving[1] = {2, {maxS, maxT * (1 - alpha)}};
        break;
    default:
        fixed[0] = {0, {0, 0}};
        fixed[1] = {2, {maxS, 0}};
        moving[0] = {1, {0, maxT * alpha}};
        moving[1] = {3, {maxS, maxT * alpha}};
        break;
    }
    // The fixed corners are written only when the array is first built; after that, updates move
    // only the two moving corners.
    if (vertexData_.empty()) {
        allocate(4);
        for (const Corner& corner : fixed)
            setVertex(corner.index, corner.texCoord);
    }
    for (const Corner& corner : moving)
        setVertex(corner.index, corner.texCoord);
}

void KxProgressTimer::draw()
{
    if (vertexData_.empty() || !sprite_)
        return;
    kxBlendFunc blend = sprite_->blendFunc();
    // Only a blend function other than the default is set, and it is put back to the default
    // afterwards.
    bool newBlend = blend != kKxBlendFuncDefault;
    if (newBlend)
        glBlendFunc(blend.src, blend.dst);
    glBindTexture(GL_TEXTURE_2D, sprite_->texture() ? sprite_->texture()->name() : 0);
    // The three attributes are interleaved in one array, so they share one stride and each starts
    // at its field's offset.
    const auto* base = reinterpret_cast<const uint8_t*>(vertexData_.data());
    constexpr GLsizei stride = sizeof(kxV2F_C4F_T2F);
    glVertexPointer(2, GL_FLOAT, stride, base + offsetof(kxV2F_C4F_T2F, vertices));
    glTexCoordPointer(2, GL_FLOAT, stride, base + offsetof(kxV2F_C4F_T2F, texCoords));
    glColorPointer(4, GL_FLOAT, stride, base + offsetof(kxV2F_C4F_T2F, colors));
    // Radial types draw a fan around mid; bar types draw a strip of four vertices.
    kxDrawArrays(isRadial(type_) ? GL_TRIANGLE_FAN : GL_TRIANGLE_STRIP, 0, GLsizei(vertexData_.size()));
    if (newBlend)
        glBlendFunc(kKxBlendFuncDefault.src, kKxBlendFuncDefault.dst);
}
