#include "KxGridMesh.h"

#include "engine/graphics/KxTexture2D.h"

kxTex2F kxGridTexCoord(const KxTexture2D* texture, bool flipped, float x, float y)
{
    float height = texture->contentSizeInPixels().height;
    float v = flipped ? height - y : y;
    return {x / float(texture->pixelsWide()), v / float(texture->pixelsHigh())};
}

void kxGridBlit(const std::vector<kxVertex3F>& vertices, const std::vector<kxTex2F>& texCoordinates,
                const std::vector<GLushort>& indices)
{
    glDisableClientState(GL_COLOR_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, vertices.data());
    glTexCoordPointer(2, GL_FLOAT, 0, texCoordinates.data());
    glDrawElements(GL_TRIANGLES, GLsizei(indices.size()), GL_UNSIGNED_SHORT, indices.data());
    glEnableClientState(GL_COLOR_ARRAY);
}
