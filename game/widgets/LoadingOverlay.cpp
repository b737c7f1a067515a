/*
 * Builds the overlay once and hooks it into the director and the touch dispatcher; remove unhooks
 * it. Between the two, only its visibility changes how it treats touches: kxTouchBegan answers
 * with it.
 */
#include "LoadingOverlay.h"

#include <climits>

#include "engine/core/KxDirector.h"
#include "engine/core/KxTouchDispatcher.h"
#include "engine/graphics/KxSprite.h"

KxRef<LoadingOverlay> LoadingOverlay::overlay(const std::string& picture, bool portrait)
{
    KxRef<LoadingOverlay> overlay = kxMake<LoadingOverlay>();
    // A picture that fails to load leaves an overlay holding only the indicator.
    if (KxRef<KxSprite> image = KxSprite::spriteWithFile(picture)) {
        image->setPosition(KxPointMake(240, 160));
        // Undoes the landscape turn, so the picture lands as the portrait screen shows it.
        if (portrait)
            image->setRotation(-90);
        overlay->addChild(image.get());
    }
    overlay->indicator_ = ActivityIndicator::whiteLarge();
    overlay->indicator_->setPosition(KxPointMake(240, 160));
    overlay->addChild(overlay->indicator_.get());
    overlay->setVisible(false);
    KxDirector::sharedDirector()->setNotificationNode(overlay.get());
    // INT_MIN puts the overlay ahead of every other targeted delegate, and true swallows each
    // touch it claims.
    KxTouchDispatcher::sharedDispatcher()->addTargetedDelegate(overlay.get(), INT_MIN, true);
    return overlay;
}

void LoadingOverlay::remove()
{
    indicator_->stopAnimating();
    KxTouchDispatcher::sharedDispatcher()->removeDelegate(this);
    // The notification node is cleared only while it is still this overlay, so a node installed
    // later stays in place.
    if (KxDirector::sharedDirector()->notificationNode() == this)
        KxDirector::sharedDirector()->setNotificationNode(nullptr);
}

bool LoadingOverlay::kxTouchBegan(platform::Touch*, const platform::Event&)
{
    return visible();
}
