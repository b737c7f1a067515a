// The engine's own share of drawing sprites and text, without the rasteriser: moving 10 000
// batched sprites and rewriting their quads (the bunnymark's CPU path), and laying out a
// 200-character bitmap-font label.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/micro/BenchGL.h"
#include "engine/graphics/KxSpriteBatchNode.h"
#include "engine/labels/KxLabelBMFont.h"

namespace {

void BM_BatchedSpriteMove(benchmark::State& state)
{
    if (!benchGL()) {
        state.SkipWithError("no headless GL");
        return;
    }
    constexpr int kSprites = 10000;
    auto texture = benchTexture(32);
    auto batch = KxSpriteBatchNode::batchNodeWithTexture(texture.get(), kSprites);
    // These raw pointers stay valid only while the batch holds the sprites as children, since each
    // local KxRef ends with its loop pass.
    std::vector<KxSprite*> sprites;
    for (int i = 0; i < kSprites; ++i) {
        auto sprite = KxSprite::spriteWithTexture(texture.get());
        batch->addChild(sprite.get());
        sprites.push_back(sprite.get());
    }
    float shift = 0;
    for (auto _ : state) {
        // shift runs 0, 1, …, 101 and then resets: at 100 it becomes 101, and at 101 it goes back
        // to 0.
        shift = shift > 100 ? 0 : shift + 1;
        for (size_t i = 0; i < sprites.size(); ++i)
            sprites[i]->setPosition(KxPointMake(float(i % 480) + shift, float(i % 320)));
        for (KxSprite* sprite : sprites)
            sprite->updateTransform();
    }
    // Reads the atlas quads so the transform work is not optimised away.
    benchmark::DoNotOptimize(batch->textureAtlas()->quads());
    state.SetItemsProcessed(state.iterations() * kSprites);
}
BENCHMARK(BM_BatchedSpriteMove);

void BM_LabelLayout200(benchmark::State& state)
{
    if (!benchGL()) {
        state.SkipWithError("no headless GL");
        return;
    }
    // Made with an empty string, so only setString below is timed.
    auto label = KxLabelBMFont::labelWithString("", "chalk.fnt");
    if (!label) {
        state.SkipWithError("chalk.fnt is not in the resources");
        return;
    }
    std::string first;
    std::string second;
    const std::string words = "Slide every block home in the fewest moves you can. ";
    // words is 52 characters, so four passes give 208, cut to 200 below.
    while (first.size() < 200) {
        first += words;
        second += "0123456789 LEVEL ";
    }
    first.resize(200);
    second.resize(200);
    bool flip = false;
    for (auto _ : state) {
        // Alternating the two strings gives each call a different string from the last one.
        label->setString(flip ? first : second);
        flip = !flip;
    }
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_LabelLayout200);

} // namespace
