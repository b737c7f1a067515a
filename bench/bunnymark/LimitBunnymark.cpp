// The bunnymark's limit: the same bunnies drawn by nothing but the GL. One client-side array of
// quads in the sprites' vertex layout (position, colour, texture coordinates), positions
// rewritten from the world every frame, one indexed draw call, on the same headless context and
// surface as the engine's run (portrait, the picture turned to landscape as the director does).
#include <GLES/gl.h>
#include <GLES/glext.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "bench/bunnymark/Bunnies.h"
#include "bench/bunnymark/FrameSearch.h"
#include "platform/HeadlessContext.h"
#include "platform/Surface.h"

using namespace bunnymark;

namespace {

struct Vertex {
    GLfloat x, y, z;
    GLubyte r, g, b, a;
    GLfloat u, v;
};

class LimitStage final : public Stage {
public:
    explicit LimitStage(const Options& options) : options_(options)
    {
        const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
        wideIndices_ = extensions && std::strstr(extensions, "GL_OES_element_index_uint");
        const int side = int(kBunnySize) * options.scale;
        std::vector<uint8_t> pixels = bunnyPixels(side);
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());

        const float scale = float(options.scale);
        glViewport(0, 0, GLsizei(kScreenHeight * scale), GLsizei(kScreenWidth * scale));
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrthof(0, kScreenHeight * scale, 0, kScreenWidth * scale, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTranslatef(kScreenHeight * scale, 0, 0);
        glRotatef(90, 0, 0, 1);
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glClearColor(0, 0, 0, 1);
    }

    void reset(int n) override
    {
        bunnies_.reset(n, options_.tinted);
        vertices_.assign(size_t(n) * 4, Vertex{});
        const GLfloat corners[4][2] = {{0, 1}, {0, 0}, {1, 1}, {1, 0}};
        for (size_t i = 0; i < size_t(n); ++i)
            for (size_t k = 0; k < 4; ++k) {
                Vertex& v = vertices_[i * 4 + k];
                v.r = bunnies_.r[i];
                v.g = bunnies_.g[i];
                v.b = bunnies_.b[i];
                v.a = 255;
                v.u = corners[k][0];
                v.v = 1 - corners[k][1];
            }
        shortIndices_.clear();
        intIndices_.clear();
        for (uint32_t i = 0; i < uint32_t(n); ++i)
            for (uint32_t k : {0u, 1u, 2u, 3u, 2u, 1u}) {
                if (wideIndices_)
                    intIndices_.push_back(i * 4 + k);
                else
                    shortIndices_.push_back(GLushort(i * 4 + k));
            }
        const auto* base = reinterpret_cast<const uint8_t*>(vertices_.data());
        glVertexPointer(3, GL_FLOAT, sizeof(Vertex), base + offsetof(Vertex, x));
        glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(Vertex), base + offsetof(Vertex, r));
        glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), base + offsetof(Vertex, u));
    }

    void frame() override
    {
        bunnies_.step();
        const float scale = float(options_.scale);
        const float half = kBunnySize / 2 * scale;
        for (size_t i = 0; i < size_t(bunnies_.count()); ++i) {
            float left = bunnies_.x[i] * scale - half;
            float bottom = bunnies_.y[i] * scale - half;
            Vertex* q = &vertices_[i * 4];
            q[0].x = q[1].x = left;
            q[2].x = q[3].x = left + 2 * half;
            q[0].y = q[2].y = bottom + 2 * half;
            q[1].y = q[3].y = bottom;
        }
        glClear(GL_COLOR_BUFFER_BIT);
        GLsizei count = GLsizei(bunnies_.count()) * 6;
        if (wideIndices_)
            glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, intIndices_.data());
        else
            glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_SHORT, shortIndices_.data());
        glFinish();
    }

    int maxCount() const override { return wideIndices_ ? 1 << 22 : 16384; }

private:
    Options options_;
    Bunnies bunnies_;
    GLuint texture_ = 0;
    bool wideIndices_ = false;
    std::vector<Vertex> vertices_;
    std::vector<GLushort> shortIndices_;
    std::vector<GLuint> intIndices_;
};

} // namespace

int main(int argc, char** argv)
{
    Options options = parseOptions(argc, argv);
    auto context = platform::HeadlessContext::create();
    if (!context)
        return 1;
    auto surface = platform::Surface::create(int(kScreenHeight) * options.scale, int(kScreenWidth) * options.scale);
    if (!surface)
        return 1;
    std::printf("renderer=%s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    LimitStage stage(options);
    return runSearch(stage, options);
}
