#include "HostViewPlacement.h"

#include <numbers>

#include "engine/support/KxContentScale.h"
#include "platform/KxLog.h"

namespace hostview {

KxPoint toGL(KxPoint hostPoint)
{
    // The game runs landscape-left: the host's right edge is the screen's top edge.
    return {hostPoint.y, hostPoint.x};
}

void place(KxNode* node, KxSize size, KxPoint hostCenter, float turn)
{
    node->setIsRelativeAnchorPoint(true);
    node->setContentSize(size);
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(toGL(hostCenter));
    // A host view that is not turned stands a quarter turn back on the landscape screen.
    node->setRotation(turn * 180 / std::numbers::pi_v<float> - 90);
}

void setCenter(KxNode* child, KxNode* view, KxPoint layoutPoint)
{
    child->setPosition({layoutPoint.x, view->contentSize().height - layoutPoint.y});
}

KxPoint layoutPoint(KxNode* view, KxPoint glPoint)
{
    const KxPoint local = view->convertToNodeSpace(glPoint);
    return {local.x, view->contentSize().height - local.y};
}

bool frameContains(KxNode* child, KxNode* view, KxPoint layoutPoint)
{
    const KxPoint local{layoutPoint.x, view->contentSize().height - layoutPoint.y};
    return KxRectContainsPoint(child->boundingBox(), local);
}

KxRef<KxSprite> imageView(const std::string& name, bool hd)
{
    const std::string file = name + (hd || kxContentScaleFactor == 2 ? "@2x.png" : ".png");
    if (KxRef<KxSprite> image = KxSprite::spriteWithFile(file))
        return image;
    KXLOGERROR("hostview: the picture \"%s\" is missing; its place stays empty", file.c_str());
    return KxSprite::sprite();
}

} // namespace hostview
