// The bunnymark written against SFML's public API, in its two usual forms: --mode vertexarray
// (one sf::VertexArray of quads drawn with the texture, positions rewritten every frame) and
// --mode sprites (one sf::Sprite per bunny, one draw each). --mode triangles is the vertex
// array as two triangles per bunny, the only form OpenGL ES 1.1 has: desktop GL's quads take
// a rectangle path of llvmpipe's own, and this form shows what that path is worth. It draws
// into the window's back buffer and finishes the GL each frame without swapping, as the
// headless runs do.
#include <SFML/Graphics.hpp>

#include <cstdio>
#include <vector>

#include "bench/bunnymark/Bunnies.h"
#include "bench/bunnymark/FrameSearch.h"

using namespace bunnymark;

namespace {

using GlFinish = void (*)();
using GlGetString = const unsigned char* (*)(unsigned);
constexpr unsigned kGlRenderer = 0x1F01;

class SfmlStage final : public Stage {
public:
    SfmlStage(const Options& options, sf::RenderWindow& window) : options_(options), window_(window)
    {
        const int side = int(kBunnySize) * options.scale;
        std::vector<uint8_t> pixels = bunnyPixels(side);
        texture_.create(unsigned(side), unsigned(side));
        texture_.update(pixels.data());
        texture_.setSmooth(true);
        finish_ = reinterpret_cast<GlFinish>(sf::Context::getFunction("glFinish"));
    }

    void reset(int n) override
    {
        bunnies_.reset(n, options_.tinted);
        const float side = kBunnySize * float(options_.scale);
        if (options_.mode == "sprites") {
            sprites_.assign(size_t(n), sf::Sprite(texture_));
            for (size_t i = 0; i < size_t(n); ++i) {
                sprites_[i].setOrigin(side / 2, side / 2);
                sprites_[i].setColor(sf::Color(bunnies_.r[i], bunnies_.g[i], bunnies_.b[i]));
            }
        } else {
            quads_ = sf::VertexArray(triangles() ? sf::Triangles : sf::Quads, size_t(n) * corners().size());
            const sf::Vector2f texCoords[4] = {{0, 0}, {side, 0}, {side, side}, {0, side}};
            for (size_t i = 0; i < size_t(n); ++i)
                for (size_t k = 0; k < corners().size(); ++k) {
                    sf::Vertex& v = quads_[i * corners().size() + k];
                    v.texCoords = texCoords[corners()[k]];
                    v.color = sf::Color(bunnies_.r[i], bunnies_.g[i], bunnies_.b[i]);
                }
        }
    }

    void frame() override
    {
        sf::Event event;
        while (window_.pollEvent(event)) {
        }
        bunnies_.step();
        const float scale = float(options_.scale);
        const float half = kBunnySize / 2 * scale;
        const float height = kScreenHeight * scale;
        window_.clear(sf::Color::Black);
        if (options_.mode == "sprites") {
            for (size_t i = 0; i < sprites_.size(); ++i) {
                sprites_[i].setPosition(bunnies_.x[i] * scale, height - bunnies_.y[i] * scale);
                window_.draw(sprites_[i]);
            }
        } else {
            for (size_t i = 0; i < size_t(bunnies_.count()); ++i) {
                float left = bunnies_.x[i] * scale - half;
                float top = height - bunnies_.y[i] * scale - half;
                const sf::Vector2f positions[4] = {
                    {left, top}, {left + 2 * half, top}, {left + 2 * half, top + 2 * half}, {left, top + 2 * half}};
                for (size_t k = 0; k < corners().size(); ++k)
                    quads_[i * corners().size() + k].position = positions[corners()[k]];
            }
            window_.draw(quads_, &texture_);
        }
        finish_();
    }

private:
    bool triangles() const { return options_.mode == "triangles"; }
    // The corners (top left, top right, bottom right, bottom left) each bunny's vertices take.
    const std::vector<size_t>& corners() const
    {
        static const std::vector<size_t> quad{0, 1, 2, 3};
        static const std::vector<size_t> pair{0, 1, 2, 0, 2, 3};
        return triangles() ? pair : quad;
    }

    Options options_;
    sf::RenderWindow& window_;
    sf::Texture texture_;
    GlFinish finish_ = nullptr;
    Bunnies bunnies_;
    std::vector<sf::Sprite> sprites_;
    sf::VertexArray quads_;
};

} // namespace

int main(int argc, char** argv)
{
    Options options = parseOptions(argc, argv);
    if (options.mode != "sprites" && options.mode != "vertexarray" && options.mode != "triangles") {
        std::fprintf(stderr, "--mode sprites, vertexarray or triangles\n");
        return 2;
    }
    sf::RenderWindow window(sf::VideoMode(unsigned(kScreenWidth) * unsigned(options.scale),
                                          unsigned(kScreenHeight) * unsigned(options.scale)),
                            "bunnymark", sf::Style::None);
    window.setVerticalSyncEnabled(false);
    if (!window.setActive(true))
        return 1;
    auto getString = reinterpret_cast<GlGetString>(sf::Context::getFunction("glGetString"));
    std::printf("renderer=%s\n", reinterpret_cast<const char*>(getString(kGlRenderer)));
    SfmlStage stage(options, window);
    return runSearch(stage, options);
}
