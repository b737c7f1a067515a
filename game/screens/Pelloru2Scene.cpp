/*
 * Builds the scene with its single layer as child.
 */
#include "Pelloru2Scene.h"

#include "Pelloru2Layer.h"

KxRef<Pelloru2Scene> Pelloru2Scene::node()
{
    KxRef<Pelloru2Scene> scene = kxMake<Pelloru2Scene>();
    scene->addChild(Pelloru2Layer::node().get());
    return scene;
}
