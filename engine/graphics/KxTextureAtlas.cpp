/*
 * Keeps a fixed-capacity array of textured quads, their 16-bit index buffer and, for each draw
 * call of kKxQuadsPerDrawCall quads, a count of quads whose colour is not opaque white. Each edit
 * that writes or moves quads updates those counts before the move, so drawing can leave the colour
 * array off for a call whose quads are all white. Quads 0 to totalQuads_ - 1 are in use. Whenever
 * capacity changes, initIndices and recountAll run again.
 */
#include "KxTextureAtlas.h"

#include <cstdio>
#include <cstring>

#include "engine/graphics/KxTextureCache.h"
#include "engine/support/KxDrawCalls.h"
#include "engine/support/KxQuadColoring.h"
#include "platform/KxAssert.h"
#include "platform/KxLog.h"

bool KxTextureAtlas::initWithTexture(KxTexture2D* texture, uint32_t capacity)
{
    // Refused before any state changes, so the atlas keeps what it had.
    if (capacity > kKxTextureAtlasMaxCapacity) {
        KXLOGERROR("TextureAtlas: capacity %u is beyond the %u quads 16-bit indices can draw", capacity,
                   kKxTextureAtlasMaxCapacity);
        return false;
    }
    texture_ = texture;
    totalQuads_ = 0;
    capacity_ = capacity;
    // Every slot starts zeroed; none are counted until they come into use.
    quads_.assign(capacity, kxV3F_C4B_T2F_Quad{});
    initIndices();
    recountAll();
    return true;
}

bool KxTextureAtlas::initWithFile(const std::string& file, uint32_t capacity)
{
    // A load failure leaves the atlas uninitialised.
    KxTexture2D* texture = KxTextureCache::sharedTextureCache()->addImage(file);
    if (!texture) {
        KXLOGERROR("TextureAtlas: cannot load %s", file.c_str());
        return false;
    }
    return initWithTexture(texture, capacity);
}

KxRef<KxTextureAtlas> KxTextureAtlas::textureAtlasWithTexture(KxTexture2D* texture, uint32_t capacity)
{
    auto atlas = kxMake<KxTextureAtlas>();
    // A failed init gives null, never a half-made atlas.
    return atlas->initWithTexture(texture, capacity) ? atlas : nullptr;
}

KxRef<KxTextureAtlas> KxTextureAtlas::textureAtlasWithFile(const std::string& file, uint32_t capacity)
{
    auto atlas = kxMake<KxTextureAtlas>();
    return atlas->initWithFile(file, capacity) ? atlas : nullptr;
}

void KxTextureAtlas::initIndices()
{
    indices_.resize(size_t(capacity_) * 6);
    for (uint32_t i = 0; i < capacity_; ++i) {
        // Quad i uses vertices 4i to 4i + 3; the capacity cap keeps these within 16 bits.
        GLushort v = GLushort(i * 4);
        GLushort* p = &indices_[size_t(i) * 6];
        // Two triangles, (v, v+1, v+2) and (v+3, v+2, v+1), sharing the edge from v+1 to v+2.
        p[0] = v;
        p[1] = v + 1;
        p[2] = v + 2;
        p[3] = v + 3;
        p[4] = v + 2;
        p[5] = v + 1;
    }
}

namespace {

uint32_t colorBits(const kxColor4B& color)
{
    uint32_t bits;
    // The four colour bytes read as one word, so opaque white is all bits set whatever the byte
    // order.
    std::memcpy(&bits, &color, sizeof bits);
    return bits;
}

// Every write of a quad asks, so it is four loads and a compare.
bool isOpaqueWhite(const kxV3F_C4B_T2F_Quad& quad)
{
    // The AND of the four corners has every bit set only when every channel of every corner is
    // 255.
    return (colorBits(quad.tl.colors) & colorBits(quad.bl.colors) & colorBits(quad.tr.colors) &
            colorBits(quad.br.colors)) == 0xFFFFFFFFu;
}

// The first multiple of kKxQuadsPerDrawCall above `index`: where the next call starts.
uint32_t nextCallStart(uint32_t index)
{
    // Example with 100 quads a call: indices 50 and 99 both give 100, index 100 gives 200.
    return (index / kKxQuadsPerDrawCall + 1) * kKxQuadsPerDrawCall;
}

} // namespace

void KxTextureAtlas::countQuad(uint32_t index, int sign)
{
    // sign is +1 or -1; -1 wraps as unsigned, so the addition subtracts one.
    if (!isOpaqueWhite(quads_[index]))
        nonWhiteQuadsInCall_[index / kKxQuadsPerDrawCall] += uint32_t(sign);
}

// Run before quads first to last - 1 move up one place, while quads_ still holds the old
// positions: the quad just below each call boundary after first, up to last, crosses into the next
// call. Example with 100 a call: first 50, last 250 checks quads 99 and 199.
void KxTextureAtlas::countShiftUp(uint32_t first, uint32_t last)
{
    // The last quad of a call moves into the next one.
    for (uint32_t start = nextCallStart(first); start <= last; start += kKxQuadsPerDrawCall)
        if (!isOpaqueWhite(quads_[start - 1])) {
            --nonWhiteQuadsInCall_[start / kKxQuadsPerDrawCall - 1];
            ++nonWhiteQuadsInCall_[start / kKxQuadsPerDrawCall];
        }
}

// Run before quads first to last - 1 move down one place: the first quad of each call in that
// range crosses into the call before. first must be at least 1, which every caller passes.
void KxTextureAtlas::countShiftDown(uint32_t first, uint32_t last)
{
    // The first quad of a call moves into the one before.
    for (uint32_t start = nextCallStart(first - 1); start < last; start += kKxQuadsPerDrawCall)
        if (!isOpaqueWhite(quads_[start])) {
            --nonWhiteQuadsInCall_[start / kKxQuadsPerDrawCall];
            ++nonWhiteQuadsInCall_[start / kKxQuadsPerDrawCall - 1];
        }
}

void KxTextureAtlas::recountAll()
{
    // One counter per started call, rounded up; only quads in use are counted.
    nonWhiteQuadsInCall_.assign((capacity_ + kKxQuadsPerDrawCall - 1) / kKxQuadsPerDrawCall, 0);
    for (uint32_t i = 0; i < totalQuads_; ++i)
        countQuad(i, +1);
}

void KxTextureAtlas::updateQuad(const kxV3F_C4B_T2F_Quad& quad, uint32_t index)
{
    KXAssert(index < capacity_, "updateQuadWithTexture: Invalid index");
    // Overwriting a quad in use moves its call's count by the change in whiteness: -1, 0 or +1.
    if (index < totalQuads_) {
        nonWhiteQuadsInCall_[index / kKxQuadsPerDrawCall] +=
            uint32_t(!isOpaqueWhite(quad)) - uint32_t(!isOpaqueWhite(quads_[index]));
        quads_[index] = quad;
        return;
    }
    // Quads skipped over come into use as they are.
    for (uint32_t i = totalQuads_; i < index; ++i)
        countQuad(i, +1);
    // Writing past the end brings every skipped slot into use and counts each with whatever it
    // holds.
    totalQuads_ = index + 1;
    quads_[index] = quad;
    countQuad(index, +1);
}

void KxTextureAtlas::insertQuad(const kxV3F_C4B_T2F_Quad& quad, uint32_t index)
{
    KXAssert(index < capacity_, "insertQuadWithTexture: Invalid index");
    KXAssert(totalQuads_ + 1 <= capacity_, "invalid totalQuads");
    // Counts for quads index to totalQuads_ - 1 shift while those quads are still in their old
    // places.
    countShiftUp(index, totalQuads_);
    ++totalQuads_;
    // How many quads move up; 0 when inserting at the end.
    uint32_t after = totalQuads_ - index - 1;
    if (after > 0)
        std::memmove(&quads_[index + 1], &quads_[index], sizeof(kxV3F_C4B_T2F_Quad) * after);
    quads_[index] = quad;
    countQuad(index, +1);
}

void KxTextureAtlas::insertQuadFromIndex(uint32_t oldIndex, uint32_t newIndex)
{
    KXAssert(newIndex < totalQuads_, "insertQuadFromIndex:atIndex: Invalid index");
    KXAssert(oldIndex < totalQuads_, "insertQuadFromIndex:atIndex: Invalid index");
    if (oldIndex == newIndex)
        return;
    // The moving quad leaves its old call's count first and joins its new call's count after the
    // shift.
    countQuad(oldIndex, -1);
    kxV3F_C4B_T2F_Quad saved = quads_[oldIndex];
    if (newIndex < oldIndex) {
        // Quads newIndex to oldIndex - 1 move up one place into the gap at oldIndex.
        countShiftUp(newIndex, oldIndex);
        std::memmove(&quads_[newIndex + 1], &quads_[newIndex], sizeof(saved) * (oldIndex - newIndex));
    } else {
        // Quads oldIndex + 1 to newIndex move down one place.
        countShiftDown(oldIndex + 1, newIndex + 1);
        std::memmove(&quads_[oldIndex], &quads_[oldIndex + 1], sizeof(saved) * (newIndex - oldIndex));
    }
    quads_[newIndex] = saved;
    countQuad(newIndex, +1);
}

void KxTextureAtlas::removeQuadAtIndex(uint32_t index)
{
    KXAssert(index < totalQuads_, "removeQuadAtIndex: Invalid index");
    // The removed quad leaves its count, then the quads after it shift down across call
    // boundaries.
    countQuad(index, -1);
    countShiftDown(index + 1, totalQuads_);
    uint32_t after = totalQuads_ - index - 1;
    if (after > 0)
        std::memmove(&quads_[index], &quads_[index + 1], sizeof(kxV3F_C4B_T2F_Quad) * after);
    --totalQuads_;
}

void KxTextureAtlas::removeAllQuads()
{
    // Quad contents stay as they are; only the counts reset.
    totalQuads_ = 0;
    recountAll();
}

bool KxTextureAtlas::resizeCapacity(uint32_t newCapacity)
{
    if (newCapacity == capacity_)
        return true;
    if (newCapacity > kKxTextureAtlasMaxCapacity) {
        KXLOGERROR("TextureAtlas: capacity %u is beyond the %u quads 16-bit indices can draw", newCapacity,
                   kKxTextureAtlasMaxCapacity);
        // An oversized request empties the atlas entirely, where initWithTexture leaves it
        // untouched.
        quads_.clear();
        indices_.clear();
        totalQuads_ = capacity_ = 0;
        recountAll();
        return false;
    }
    // Shrinking drops quads beyond the new capacity; growing adds value-initialised slots that are
    // not in use.
    totalQuads_ = std::min(totalQuads_, newCapacity);
    capacity_ = newCapacity;
    quads_.resize(newCapacity);
    initIndices();
    recountAll();
    return true;
}

void KxTextureAtlas::drawNumberOfQuads(uint32_t n)
{
    if (n == 0)
        return;
    // With no texture, 0 is bound.
    glBindTexture(GL_TEXTURE_2D, texture_ ? texture_->name() : 0);
    KxQuadColoring coloring;
    // kxDrawQuads calls back with each call's first quad; the colour array is turned on or off for
    // that call from its count.
    kxDrawQuads(n, indices_.data(), [&](uint32_t first) {
        if (nonWhiteQuadsInCall(first / kKxQuadsPerDrawCall) == 0)
            coloring.useTextureAlone();
        else
            coloring.useVertexColors();
        // Vertex arrays start at that call's first quad.
        pointArraysAt(first, coloring.usesVertexColors());
    });
}

void KxTextureAtlas::drawNumberOfQuadsInColor(uint32_t n, kxColor4B color)
{
    if (n == 0)
        return;
    glBindTexture(GL_TEXTURE_2D, texture_ ? texture_->name() : 0);
    KxQuadColoring coloring;
    coloring.useColor(color);
    // One colour for every quad, so vertex colours are never pointed at.
    kxDrawQuads(n, indices_.data(), [this](uint32_t first) { pointArraysAt(first, false); });
}

void KxTextureAtlas::pointArraysAt(uint32_t first, bool withColors) const
{
    // One interleaved array: each attribute's pointer is its offset within kxV3F_C4B_T2F, with the
    // vertex size as stride.
    const auto* base = reinterpret_cast<const uint8_t*>(&quads_[first]);
    constexpr GLsizei stride = sizeof(kxV3F_C4B_T2F);
    glVertexPointer(3, GL_FLOAT, stride, base + offsetof(kxV3F_C4B_T2F, vertices));
    if (withColors)
        glColorPointer(4, GL_UNSIGNED_BYTE, stride, base + offsetof(kxV3F_C4B_T2F, colors));
    glTexCoordPointer(2, GL_FLOAT, stride, base + offsetof(kxV3F_C4B_T2F, texCoords));
}

std::string KxTextureAtlas::description() const
{
    char text[96];
    // Shows the quads in use, not the capacity.
    std::snprintf(text, sizeof text, "<%s = %08X | totalQuads =  %i>", "KxTextureAtlas", unsigned(uintptr_t(this)),
                  int(totalQuads_));
    return text;
}
