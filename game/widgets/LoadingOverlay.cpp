#include "LoadingOverlay.h"

#include <climits>

#include "engine/core/KxDirector.h"
#include "engine/core/KxTouchDispatcher.h"
#include "engine/graphics/KxSprite.h"

KxRef<LoadingOverlay> LoadingOverlay::overlay()
{
    KxRef<LoadingOverlay> overlay = kxMake<LoadingOverlay>();
    if (KxRef<KxSprite> picture = KxSprite::spriteWithFile("Loading.png")) {
        picture->setPosition(KxPointMake(240, 160));
        overlay->addChild(picture.get());
    }
    overlay->setVisible(false);
    KxDirector::sharedDirector()->setNotificationNode(overlay.get());
    KxTouchDispatcher::sharedDispatcher()->addTargetedDelegate(overlay.get(), INT_MIN, true);
    return overlay;
}

void LoadingOverlay::remove()
{
    KxTouchDispatcher::sharedDispatcher()->removeDelegate(this);
    if (KxDirector::sharedDirector()->notificationNode() == this)
        KxDirector::sharedDirector()->setNotificationNode(nullptr);
}

bool LoadingOverlay::kxTouchBegan(platform::Touch*, const platform::Event&)
{
    return visible();
}
