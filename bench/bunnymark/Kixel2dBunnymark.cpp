// The bunnymark as a game would write it with kixel2d: the director on a headless context in
// landscape, at content scale 1 or 2, running a scene whose per-frame update steps the world
// and moves one sprite per bunny; every sprite sits in one sprite batch node. The run loop's
// clock is a fake one moved 1/60 s per frame, so that the director's delta time is the fixed
// step; the wall clock measures each frame (drawScene and glFinish).
#include <GLES/gl.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "bench/bunnymark/Bunnies.h"
#include "bench/bunnymark/FrameSearch.h"
#include "engine/core/KxScene.h"
#include "engine/graphics/KxSpriteBatchNode.h"
#include "engine/graphics/KxTexture2D.h"
#include "engine/platform/KxDirectorIOS.h"
#include "platform/Clock.h"
#include "platform/HeadlessContext.h"
#include "platform/Image.h"
#include "platform/RunLoop.h"

using namespace bunnymark;

namespace {

class BunnyScene final : public KxScene {
public:
    void init(KxTexture2D* texture, int n, bool tinted)
    {
        bunnies_.reset(n, tinted);
        auto batch = KxSpriteBatchNode::batchNodeWithTexture(texture, uint32_t(n));
        addChild(batch.get());
        for (int i = 0; i < n; ++i) {
            auto sprite = KxSprite::spriteWithTexture(texture);
            sprite->setPosition(KxPointMake(bunnies_.x[size_t(i)], bunnies_.y[size_t(i)]));
            if (tinted)
                sprite->setColor(kxColor3B{bunnies_.r[size_t(i)], bunnies_.g[size_t(i)], bunnies_.b[size_t(i)]});
            batch->addChild(sprite.get());
            sprites_.push_back(sprite.get());
        }
        scheduleUpdate();
    }

    void update(float dt) override
    {
        bunnies_.step(dt);
        for (size_t i = 0; i < sprites_.size(); ++i)
            sprites_[i]->setPosition(KxPointMake(bunnies_.x[i], bunnies_.y[i]));
    }

private:
    Bunnies bunnies_;
    // Held by the batch node.
    std::vector<KxSprite*> sprites_;
};

class Kixel2dStage final : public Stage {
public:
    Kixel2dStage(const Options& options, KxDirectorIOS* director, std::shared_ptr<platform::FakeClock> clock)
        : options_(options), director_(director), clock_(std::move(clock))
    {
        const int side = int(kBunnySize) * options.scale;
        // As from a picture file: the texture premultiplies its colours, so sprites blend with GL_ONE.
        texture_ = kxMake<KxTexture2D>();
        texture_->initWithImage(platform::Image(side, side, bunnyPixels(side)));
    }

    void reset(int n) override
    {
        auto scene = kxMake<BunnyScene>();
        scene->init(texture_.get(), n, options_.tinted);
        if (director_->runningScene())
            director_->replaceScene(scene.get());
        else
            director_->runWithScene(scene.get());
    }

    void frame() override
    {
        clock_->advance(kStep);
        director_->drawScene();
        glFinish();
    }

    int maxCount() const override { return int(kKxTextureAtlasMaxCapacity); }

private:
    Options options_;
    KxDirectorIOS* director_;
    std::shared_ptr<platform::FakeClock> clock_;
    KxRef<KxTexture2D> texture_;
};

} // namespace

int main(int argc, char** argv)
{
    Options options = parseOptions(argc, argv);
    auto clock = std::make_shared<platform::FakeClock>();
    platform::RunLoop::mainRunLoop().setClock(clock);
    auto context = platform::HeadlessContext::create();
    if (!context)
        return 1;
    auto* director = static_cast<KxDirectorIOS*>(KxDirector::sharedDirector());
    director->setProjection(kKxProjection2D);
    director->setPixelFormat(kKxPixelFormatRGBA8);
    director->setDeviceOrientation(kKxDeviceOrientationLandscapeLeft);
    director->setContentScaleFactor(float(options.scale));
    if (!director->attachInView(context.get(), KxRectMake(0, 0, kScreenHeight, kScreenWidth)))
        return 1;
    // The first layout sizes the drawable.
    platform::RunLoop::mainRunLoop().runOnce();
    std::printf("renderer=%s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    int status;
    {
        Kixel2dStage stage(options, director, clock);
        status = runSearch(stage, options);
    }
    director->end();
    return status;
}
