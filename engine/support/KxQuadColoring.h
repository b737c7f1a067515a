// KxQuadColoring: where the colour of a batch's draw calls comes from, switched call by call
// and put back to the engine's usual state (the colour array on, the texture modulated by it)
// when it goes. Opaque white is drawn with the texture alone (GL_REPLACE, no colour array):
// white times the texture is the texture, so the pixels are the same, and the driver neither
// fetches nor interpolates a colour. The current colour is set to white there, which makes
// alpha and luminance textures agree too.
#pragma once

#include "engine/support/KxTypes.h"

class KxQuadColoring {
public:
    KxQuadColoring() = default;
    // Back to the vertex colours; a colour set by useColor stays the current colour.
    ~KxQuadColoring();
    KxQuadColoring(const KxQuadColoring&) = delete;
    KxQuadColoring& operator=(const KxQuadColoring&) = delete;

    // Each vertex in its own colour (the colour array), modulating the texture.
    void useVertexColors();
    // Every vertex in one colour (the current colour); opaque white shows the texture alone.
    void useColor(kxColor4B color);
    // Opaque white: the texture alone.
    void useTextureAlone() { useColor({255, 255, 255, 255}); }
    bool usesVertexColors() const { return source_ == Source::vertexColors; }

private:
    enum class Source { vertexColors, oneColor, textureAlone };
    Source source_ = Source::vertexColors;
};
