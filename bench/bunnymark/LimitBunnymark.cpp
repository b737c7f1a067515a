// The bunnymark's limit: the same bunnies drawn by nothing but the GL, on the same headless
// context and portrait surface as the engine's run, the picture turned to landscape as the
// director does. Positions are rewritten from the world every frame into client-side arrays.
//
// --mode picks the form, as comma-separated key=value settings over the fastest form found
// (the defaults):
//   draw=elements|elements32|arrays  four vertices per quad with 16- or 32-bit indices, or six
//   chunk=N        quads per draw call (0: all in one call)
//   order=A|B|C|D  the corners of the quad's two triangles (see kOrders)
//   fb=bgra|rgba   the framebuffer's colour texture
//   tex=bgra|rgba  the bunny texture's format
//   turn=exact|rotate  the quarter turn as an exact 0/1 matrix or by glRotatef
//   env=replace|modulate  the texture alone (the default when untinted: white times the
//                  texture is the texture), or per-vertex colour times texture
//   blend=premultiplied|straight  GL_ONE or GL_SRC_ALPHA for the source (premultiplied: the
//                  texture is premultiplied, so the picture is the same)
//   vertex=3|2     position components in the vertex
// "today" is the form the limit had before chunks and BGRA: one glDrawElements, RGBA, glRotatef.
#include <GLES/gl.h>
#include <GLES/glext.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bench/bunnymark/Bunnies.h"
#include "bench/bunnymark/FrameSearch.h"
#include "platform/GLExtensions.h"
#include "platform/HeadlessContext.h"

using namespace bunnymark;

namespace {

struct Form {
    std::string draw = "elements";
    int chunk = 682;
    char order = 'A';
    bool bgraFramebuffer = true;
    bool bgraTexture = true;
    bool exactTurn = true;
    // Unset: replace when untinted.
    std::optional<bool> replace;
    bool premultiplied = true;
    int components = 3;
};

[[noreturn]] void badForm(const std::string& text)
{
    std::fprintf(stderr, "bunnymark_limit: bad --mode setting \"%s\"\n", text.c_str());
    std::exit(2);
}

Form parseForm(const std::string& mode)
{
    Form form;
    if (mode == "today") {
        form.draw = "elements32";
        form.chunk = 0;
        form.bgraFramebuffer = false;
        form.bgraTexture = false;
        form.exactTurn = false;
        form.replace = false;
        form.premultiplied = false;
        return form;
    }
    std::stringstream settings(mode);
    std::string item;
    while (std::getline(settings, item, ',')) {
        if (item.empty())
            continue;
        const size_t eq = item.find('=');
        if (eq == std::string::npos)
            badForm(item);
        const std::string key = item.substr(0, eq);
        const std::string value = item.substr(eq + 1);
        if (key == "draw" && (value == "arrays" || value == "elements" || value == "elements32"))
            form.draw = value;
        else if (key == "chunk")
            form.chunk = std::atoi(value.c_str());
        else if (key == "order" && value.size() == 1 && value[0] >= 'A' && value[0] <= 'D')
            form.order = value[0];
        else if (key == "fb" && (value == "bgra" || value == "rgba"))
            form.bgraFramebuffer = value == "bgra";
        else if (key == "tex" && (value == "bgra" || value == "rgba"))
            form.bgraTexture = value == "bgra";
        else if (key == "turn" && (value == "exact" || value == "rotate"))
            form.exactTurn = value == "exact";
        else if (key == "env" && (value == "modulate" || value == "replace"))
            form.replace = value == "replace";
        else if (key == "blend" && (value == "straight" || value == "premultiplied"))
            form.premultiplied = value == "premultiplied";
        else if (key == "vertex" && (value == "2" || value == "3"))
            form.components = std::atoi(value.c_str());
        else
            badForm(item);
    }
    return form;
}

// Corners: 0 top left, 1 bottom left, 2 top right, 3 bottom right (the engine's quad order).
// A is the engine's order.
const std::map<char, std::vector<uint32_t>> kOrders = {
    {'A', {0, 1, 2, 3, 2, 1}},
    {'B', {0, 1, 2, 2, 1, 3}},
    {'C', {1, 3, 2, 1, 2, 0}},
    {'D', {0, 1, 3, 0, 3, 2}},
};

struct Vertex {
    GLfloat x, y, z;
    GLubyte r, g, b, a;
    GLfloat u, v;
};

struct Vertex2 {
    GLfloat x, y;
    GLubyte r, g, b, a;
    GLfloat u, v;
};

bool hasExtension(const char* name)
{
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return extensions && std::strstr(extensions, name);
}

// The portrait drawable: a framebuffer object with a colour texture of the chosen format.
void makeFramebuffer(int width, int height, bool bgra)
{
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    const GLenum format = bgra ? GL_BGRA_EXT : GL_RGBA;
    glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), width, height, 0, format, GL_UNSIGNED_BYTE, nullptr);
    GLuint framebuffer = 0;
    glGenFramebuffersOES(1, &framebuffer);
    glBindFramebufferOES(GL_FRAMEBUFFER_OES, framebuffer);
    glFramebufferTexture2DOES(GL_FRAMEBUFFER_OES, GL_COLOR_ATTACHMENT0_OES, GL_TEXTURE_2D, texture, 0);
    if (glCheckFramebufferStatusOES(GL_FRAMEBUFFER_OES) != GL_FRAMEBUFFER_COMPLETE_OES) {
        std::fprintf(stderr, "bunnymark_limit: the framebuffer is incomplete\n");
        std::exit(1);
    }
}

class LimitStage final : public Stage {
public:
    LimitStage(const Options& options, const Form& form) : options_(options), form_(form)
    {
        if (!form_.replace)
            form_.replace = !options_.tinted;
        if (*form_.replace && options_.tinted)
            badForm("env=replace with --tint");
        // 16-bit indices count 16,384 quads at most: a larger chunk would wrap and draw others.
        if (form_.draw == "elements" && form_.chunk > 65536 / 4)
            badForm("draw=elements with a chunk above 16384 quads");
        if (form_.draw == "elements32" && !hasExtension("GL_OES_element_index_uint"))
            badForm("draw=elements32 without GL_OES_element_index_uint");
        if ((form_.bgraFramebuffer || form_.bgraTexture) && !hasExtension("GL_EXT_texture_format_BGRA8888"))
            badForm("bgra without GL_EXT_texture_format_BGRA8888");
        const int side = int(kBunnySize) * options.scale;
        std::vector<uint8_t> pixels = bunnyPixels(side);
        for (size_t i = 0; i < pixels.size(); i += 4) {
            if (form_.premultiplied)
                for (size_t c = 0; c < 3; ++c)
                    pixels[i + c] = uint8_t((pixels[i + c] * pixels[i + 3] + 127) / 255);
            if (form_.bgraTexture)
                std::swap(pixels[i], pixels[i + 2]);
        }
        GLuint texture = 0;
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        const GLenum format = form_.bgraTexture ? GL_BGRA_EXT : GL_RGBA;
        glTexImage2D(GL_TEXTURE_2D, 0, GLint(format), side, side, 0, format, GL_UNSIGNED_BYTE, pixels.data());

        const float scale = float(options.scale);
        glViewport(0, 0, GLsizei(kScreenHeight * scale), GLsizei(kScreenWidth * scale));
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrthof(0, kScreenHeight * scale, 0, kScreenWidth * scale, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        if (form_.exactTurn) {
            // Landscape x runs up the portrait surface, landscape y to its left.
            const GLfloat turn[16] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, kScreenHeight * scale, 0, 0, 1};
            glLoadMatrixf(turn);
        } else {
            glTranslatef(kScreenHeight * scale, 0, 0);
            glRotatef(90, 0, 0, 1);
        }
        glEnable(GL_TEXTURE_2D);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, *form_.replace ? GL_REPLACE : GL_MODULATE);
        glEnable(GL_BLEND);
        glBlendFunc(form_.premultiplied ? GL_ONE : GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glEnableClientState(GL_VERTEX_ARRAY);
        if (!*form_.replace)
            glEnableClientState(GL_COLOR_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glClearColor(0, 0, 0, 1);
    }

    void reset(int n) override
    {
        bunnies_.reset(n, options_.tinted);
        const std::vector<uint32_t>& order = kOrders.at(form_.order);
        // Arrays repeat the shared corners; elements name them.
        corners_ = form_.draw == "arrays" ? order : std::vector<uint32_t>{0, 1, 2, 3};
        const size_t perQuad = corners_.size();
        vertices_.assign(size_t(n) * perQuad, Vertex{});
        vertices2_.assign(form_.components == 2 ? size_t(n) * perQuad : 0, Vertex2{});
        const GLfloat texCoords[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
        for (size_t i = 0; i < size_t(n); ++i)
            for (size_t k = 0; k < perQuad; ++k) {
                Vertex& v = vertices_[i * perQuad + k];
                v.r = bunnies_.r[i];
                v.g = bunnies_.g[i];
                v.b = bunnies_.b[i];
                v.a = 255;
                v.u = texCoords[corners_[k]][0];
                v.v = texCoords[corners_[k]][1];
                if (form_.components == 2)
                    vertices2_[i * perQuad + k] = {0, 0, v.r, v.g, v.b, v.a, v.u, v.v};
            }
        // Indices count from each call's first vertex, so one chunk's indices serve every call.
        const size_t indexedQuads = form_.chunk > 0 ? size_t(form_.chunk) : size_t(n);
        shortIndices_.clear();
        intIndices_.clear();
        if (form_.draw != "arrays")
            for (uint32_t i = 0; i < uint32_t(indexedQuads); ++i)
                for (uint32_t k : order) {
                    if (form_.draw == "elements32")
                        intIndices_.push_back(i * 4 + k);
                    else
                        shortIndices_.push_back(GLushort(i * 4 + k));
                }
    }

    void frame() override
    {
        bunnies_.step();
        const float scale = float(options_.scale);
        const float half = kBunnySize / 2 * scale;
        const size_t perQuad = corners_.size();
        for (size_t i = 0; i < size_t(bunnies_.count()); ++i) {
            const float left = bunnies_.x[i] * scale - half;
            const float bottom = bunnies_.y[i] * scale - half;
            const float xs[4] = {left, left, left + 2 * half, left + 2 * half};
            const float ys[4] = {bottom + 2 * half, bottom, bottom + 2 * half, bottom};
            for (size_t k = 0; k < perQuad; ++k) {
                if (form_.components == 2) {
                    vertices2_[i * perQuad + k].x = xs[corners_[k]];
                    vertices2_[i * perQuad + k].y = ys[corners_[k]];
                } else {
                    vertices_[i * perQuad + k].x = xs[corners_[k]];
                    vertices_[i * perQuad + k].y = ys[corners_[k]];
                }
            }
        }
        glClear(GL_COLOR_BUFFER_BIT);
        const size_t total = size_t(bunnies_.count());
        const size_t chunk = form_.chunk > 0 ? size_t(form_.chunk) : total;
        for (size_t first = 0; first < total; first += chunk) {
            const size_t quads = std::min(chunk, total - first);
            point(first * perQuad);
            if (form_.draw == "arrays")
                glDrawArrays(GL_TRIANGLES, 0, GLsizei(quads * 6));
            else if (form_.draw == "elements32")
                glDrawElements(GL_TRIANGLES, GLsizei(quads * 6), GL_UNSIGNED_INT, intIndices_.data());
            else
                glDrawElements(GL_TRIANGLES, GLsizei(quads * 6), GL_UNSIGNED_SHORT, shortIndices_.data());
        }
        glFinish();
    }

    int maxCount() const override
    {
        if (form_.draw == "elements" && form_.chunk == 0)
            return 65536 / 4;
        return 1 << 22;
    }

private:
    // Points the arrays at vertex `first`.
    void point(size_t first)
    {
        if (form_.components == 2) {
            const auto* base = reinterpret_cast<const uint8_t*>(&vertices2_[first]);
            glVertexPointer(2, GL_FLOAT, sizeof(Vertex2), base + offsetof(Vertex2, x));
            glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(Vertex2), base + offsetof(Vertex2, r));
            glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex2), base + offsetof(Vertex2, u));
            return;
        }
        const auto* base = reinterpret_cast<const uint8_t*>(&vertices_[first]);
        glVertexPointer(3, GL_FLOAT, sizeof(Vertex), base + offsetof(Vertex, x));
        glColorPointer(4, GL_UNSIGNED_BYTE, sizeof(Vertex), base + offsetof(Vertex, r));
        glTexCoordPointer(2, GL_FLOAT, sizeof(Vertex), base + offsetof(Vertex, u));
    }

    Options options_;
    Form form_;
    Bunnies bunnies_;
    std::vector<uint32_t> corners_;
    std::vector<Vertex> vertices_;
    std::vector<Vertex2> vertices2_;
    std::vector<GLushort> shortIndices_;
    std::vector<GLuint> intIndices_;
};

} // namespace

int main(int argc, char** argv)
{
    Options options = parseOptions(argc, argv);
    const Form form = parseForm(options.mode);
    auto context = platform::HeadlessContext::create();
    if (!context)
        return 1;
    makeFramebuffer(int(kScreenHeight) * options.scale, int(kScreenWidth) * options.scale, form.bgraFramebuffer);
    std::printf("renderer=%s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    LimitStage stage(options, form);
    return runSearch(stage, options);
}
