/*
 * Draws a scene once into a window-sized render texture centred on the window, for transitions to
 * show as a still.
 */
#include "KxScenePicture.h"

#include "engine/core/KxDirector.h"
#include "engine/graphics/KxSprite.h"

KxRef<KxRenderTexture> kxScenePicture(KxScene* scene, const kxColor4F* clear)
{
    KxSize s = KxDirector::sharedDirector()->winSize();
    KxRef<KxRenderTexture> picture = KxRenderTexture::renderTextureWithWidth(int(s.width), int(s.height));
    if (!picture)
        return nullptr;
    picture->sprite()->setAnchorPoint({0.5f, 0.5f});
    picture->setPosition({s.width / 2, s.height / 2});
    picture->setAnchorPoint({0.5f, 0.5f});
    if (clear)
        picture->clear(clear->r, clear->g, clear->b, clear->a);
    // The scene is visited between begin and end so that its drawing goes into the texture rather
    // than to the screen.
    picture->begin();
    if (scene)
        scene->visit();
    picture->end();
    return picture;
}
