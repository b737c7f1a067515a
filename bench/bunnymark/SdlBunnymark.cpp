// The bunnymark written against SDL2's own 2D renderer (its OpenGL back end, with batching on),
// in its two forms: --mode copy (SDL_RenderCopyF per bunny, the tint as the texture's colour
// modulation) and --mode geometry (one SDL_RenderGeometry of all the quads). It draws into
// the window's back buffer, flushes the renderer and finishes the GL each frame without
// presenting, as the headless runs do.
#include <SDL.h>

#include <cstdio>
#include <vector>

#include "bench/bunnymark/Bunnies.h"
#include "bench/bunnymark/FrameSearch.h"

using namespace bunnymark;

namespace {

using GlFinish = void (*)();
using GlGetString = const unsigned char* (*)(unsigned);
constexpr unsigned kGlRenderer = 0x1F01;

class SdlStage final : public Stage {
public:
    SdlStage(const Options& options, SDL_Renderer* renderer) : options_(options), renderer_(renderer)
    {
        const int side = int(kBunnySize) * options.scale;
        std::vector<uint8_t> pixels = bunnyPixels(side);
        // ABGR8888 is a packed format whose bytes lie in memory as R, G, B, A on little-endian
        // machines, the order bunnyPixels writes; each row is side times 4 bytes.
        texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, side, side);
        SDL_UpdateTexture(texture_, nullptr, pixels.data(), side * 4);
        // Plain alpha blending, as the picture's alpha is straight.
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
        // No GL header is included, so glFinish is looked up through SDL once the renderer and its
        // GL context exist.
        finish_ = reinterpret_cast<GlFinish>(SDL_GL_GetProcAddress("glFinish"));
    }

    // Runs before main destroys the renderer, because main keeps the stage in an inner block.
    ~SdlStage() override { SDL_DestroyTexture(texture_); }

    void reset(int n) override
    {
        bunnies_.reset(n, options_.tinted);
        // Copy mode draws straight from bunnies_ and leaves the vertex and index arrays empty.
        if (options_.mode != "geometry")
            return;
        vertices_.assign(size_t(n) * 4, SDL_Vertex{});
        indices_.clear();
        // Texture corners in the order frame writes positions: top left, top right, bottom right,
        // bottom left; untinted bunnies get white vertices because reset leaves their channels at
        // 255.
        const SDL_FPoint corners[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (size_t i = 0; i < size_t(n); ++i) {
            for (size_t k = 0; k < 4; ++k) {
                vertices_[i * 4 + k].tex_coord = corners[k];
                vertices_[i * 4 + k].color = SDL_Color{bunnies_.r[i], bunnies_.g[i], bunnies_.b[i], 255};
            }
            // Two triangles per quad sharing the diagonal from corner 0 to corner 2; indices count
            // from the first vertex of all quads, so one SDL_RenderGeometry call draws every
            // bunny.
            for (int k : {0, 1, 2, 2, 3, 0})
                indices_.push_back(int(i) * 4 + k);
        }
    }

    void frame() override
    {
        // Keeps the window's event queue serviced during long searches; no event is read.
        SDL_PumpEvents();
        bunnies_.step();
        const float scale = float(options_.scale);
        const float side = kBunnySize * scale;
        const float height = kScreenHeight * scale;
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        if (options_.mode == "geometry") {
            for (size_t i = 0; i < size_t(bunnies_.count()); ++i) {
                float left = bunnies_.x[i] * scale - side / 2;
                // SDL's y runs down and the world's runs up: with scale 1 a bunny at y = 16 gets
                // top = 320 - 16 - 16 = 288, so its square fills the bottom 32 rows.
                float top = height - bunnies_.y[i] * scale - side / 2;
                SDL_Vertex* q = &vertices_[i * 4];
                q[0].position = {left, top};
                q[1].position = {left + side, top};
                q[2].position = {left + side, top + side};
                q[3].position = {left, top + side};
            }
            SDL_RenderGeometry(renderer_, texture_, vertices_.data(), int(vertices_.size()), indices_.data(),
                               int(indices_.size()));
        } else {
            for (size_t i = 0; i < size_t(bunnies_.count()); ++i) {
                // The colour modulation is set just before each bunny's copy; untinted runs never
                // change it.
                if (options_.tinted)
                    SDL_SetTextureColorMod(texture_, bunnies_.r[i], bunnies_.g[i], bunnies_.b[i]);
                SDL_FRect target{bunnies_.x[i] * scale - side / 2, height - bunnies_.y[i] * scale - side / 2, side,
                                 side};
                SDL_RenderCopyF(renderer_, texture_, nullptr, &target);
            }
        }
        // With batching on, commands are queued, so they must reach the GL before the finish, or
        // glFinish would not wait for this frame's drawing.
        SDL_RenderFlush(renderer_);
        finish_();
    }

private:
    Options options_;
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    GlFinish finish_ = nullptr;
    Bunnies bunnies_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

} // namespace

int main(int argc, char** argv)
{
    Options options = parseOptions(argc, argv);
    if (options.mode != "copy" && options.mode != "geometry") {
        std::fprintf(stderr, "--mode copy or --mode geometry\n");
        return 2;
    }
    // The hints are set before SDL_Init and the renderer's creation, so the renderer is made with
    // them.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    // A landscape window, 960 x 640 at scale 2, matching the world's screen times the scale.
    SDL_Window* window = SDL_CreateWindow("bunnymark", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                          int(kScreenWidth) * options.scale, int(kScreenHeight) * options.scale,
                                          SDL_WINDOW_OPENGL);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "SDL renderer: %s\n", SDL_GetError());
        return 1;
    }
    SDL_RendererInfo info;
    SDL_GetRendererInfo(renderer, &info);
    auto getString = reinterpret_cast<GlGetString>(SDL_GL_GetProcAddress("glGetString"));
    // The GL is asked for its renderer name through the looked-up glGetString, alongside the SDL
    // back end's name.
    std::printf("renderer=%s (SDL %s)\n", reinterpret_cast<const char*>(getString(kGlRenderer)), info.name);
    int status;
    {
        SdlStage stage(options, renderer);
        status = runSearch(stage, options);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return status;
}
