/*
 * The centre anchor is set before the window size, so the size update derives its pixel position.
 */
#include "KxScene.h"

#include "engine/core/KxDirector.h"

KxScene::KxScene()
{
    setIsRelativeAnchorPoint(false);
    anchorPoint_ = KxPoint{0.5f, 0.5f};
    setContentSize(KxDirector::sharedDirector()->winSize());
}

KxRef<KxScene> KxScene::node()
{
    return kxMake<KxScene>();
}
