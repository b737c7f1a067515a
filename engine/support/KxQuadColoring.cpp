/*
 * Remembers the active colour source, so each switch issues only the GL changes that differ: the
 * colour array and the texture environment mode.
 */
#include "KxQuadColoring.h"

#include <GLES/gl.h>

KxQuadColoring::~KxQuadColoring()
{
    useVertexColors();
}

void KxQuadColoring::useVertexColors()
{
    if (source_ == Source::vertexColors)
        return;
    // Only the texture-alone state leaves GL_REPLACE behind.
    if (source_ == Source::textureAlone)
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnableClientState(GL_COLOR_ARRAY);
    source_ = Source::vertexColors;
}

void KxQuadColoring::useColor(kxColor4B color)
{
    const Source next = color == kxColor4B{255, 255, 255, 255} ? Source::textureAlone : Source::oneColor;
    glColor4ub(color.r, color.g, color.b, color.a);
    if (source_ == Source::vertexColors)
        glDisableClientState(GL_COLOR_ARRAY);
    // The mode changes only on entering or leaving opaque white. Between two other colours, only
    // the current colour is set.
    if ((source_ == Source::textureAlone) != (next == Source::textureAlone))
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, next == Source::textureAlone ? GL_REPLACE : GL_MODULATE);
    source_ = next;
}
