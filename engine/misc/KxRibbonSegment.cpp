/*
 * Clears one ribbon segment and draws it, recomputing each point's faded colour every time it
 * draws.
 */
#include "KxRibbonSegment.h"

#include <GLES/gl.h>

#include <cstdio>

#include "engine/support/KxDrawCalls.h"

void KxRibbonSegment::reset()
{
    end = 0;
    begin = 0;
    finished = false;
}

void KxRibbonSegment::draw(float curTime, float fadeTime, kxColor4B color)
{
    // A segment whose begin has run past its last slot draws nothing; it is marked finished and
    // moved to the pool by the next addPointAt.
    if (begin >= kKxRibbonSegmentPoints) {
        finished = true;
        return;
    }
    if (curTime == 0) {
        glColor4ub(color.r, color.g, color.b, color.a);
    } else {
        glEnableClientState(GL_COLOR_ARRAY);
        for (uint32_t i = begin; i < end; ++i) {
            uint8_t* c = &colors[i * 8];
            c[0] = c[4] = color.r;
            c[1] = c[5] = color.g;
            c[2] = c[6] = color.b;
            // Example: with fadeTime 2 and a point 1 second old, alive is 0.5 and the alpha is
            // 127.
            float alive = (curTime - creationTime[i]) / fadeTime;
            if (alive > 1) {
                c[3] = c[7] = 0;
                // Points are added in time order, so everything before a faded point has faded
                // too, and later draws start after it.
                begin = i + 1;
            } else {
                c[3] = c[7] = uint8_t(255 - alive * 255);
            }
        }
        glColorPointer(4, GL_UNSIGNED_BYTE, 0, &colors[begin * 8]);
    }
    if (end <= begin)
        return;
    glVertexPointer(3, GL_FLOAT, 0, &verts[begin * 6]);
    glTexCoordPointer(2, GL_FLOAT, 0, &coords[begin * 4]);
    // Each point gives two strip vertices.
    kxDrawArrays(GL_TRIANGLE_STRIP, 0, GLsizei((end - begin) * 2));
}

std::string KxRibbonSegment::description() const
{
    char text[96];
    std::snprintf(text, sizeof text, "<KxRibbonSegment = %08X | end = %u, begin = %u>", unsigned(uintptr_t(this)), end,
                  begin);
    return text;
}
