/*
 * Builds the cross-promotion layer: a full-screen picture, a Back button and a store button, both
 * held in one button container that gets every touch phase the layer receives. node() runs init()
 * right after construction, so the container exists before any touch can arrive, and the
 * destructor cleans it up.
 */
#include "Pelloru2Layer.h"

#include "ScreenTouches.h"
#include "engine/core/KxDirector.h"
#include "game/theme/TextureLoader.h"
#include "platform/UrlOpener.h"

KxRef<Pelloru2Layer> Pelloru2Layer::node()
{
    KxRef<Pelloru2Layer> layer = kxMake<Pelloru2Layer>();
    layer->init();
    return layer;
}

Pelloru2Layer::~Pelloru2Layer()
{
    myContainer_->cleanup();
}

void Pelloru2Layer::init()
{
    setIsTouchEnabled(true);
    myContainer_ = ButtonContainer::container();
    // With no texture for the name, no background is added and the buttons still work.
    if (KxRef<KxSprite> background = TextureLoader::getSingleton()->add("pelloru2_bg.png", this)) {
        // Anchor and position at zero put the picture's bottom-left corner on the screen's
        // bottom-left corner.
        background->setAnchorPoint(KxPointZero);
        background->setPosition(KxPointZero);
    }
    // Both buttons are made at this point, then moved to their own places just after.
    const KxPoint made = KxPointMake(240, 105.6f);
    KxRef<ButtonSprite> back = ButtonSprite::buttonSpriteFULL("pelloru2_back_off.png", "pelloru2_back_on.png", "",
                                                              this, made, "", nullptr, this, &Pelloru2Layer::eventBack);
    back->setPosition(KxPointMake(30, 33));
    myContainer_->addButton(back.get());
    KxRef<ButtonSprite> store = ButtonSprite::buttonSpriteFULL("pelloru2_button.png", "pelloru2_button.png", "", this,
                                                               made, "", nullptr, this, &Pelloru2Layer::toBuyFull);
    store->setPosition(KxPointMake(408, 288));
    myContainer_->addButton(store.get());
}

void Pelloru2Layer::onEnter()
{
    KxLayer::onEnter();
    // Made visible again on every entry.
    setVisible(true);
}

void Pelloru2Layer::kxTouchesBegan(const platform::TouchSet& touches, const platform::Event&)
{
    // Each phase goes to the container's matching handler, so a press, a drag and a release reach
    // the buttons in turn.
    forwardTouches(touches, *myContainer_, &ButtonContainer::updateOnTouch);
}

void Pelloru2Layer::kxTouchesMoved(const platform::TouchSet& touches, const platform::Event&)
{
    forwardTouches(touches, *myContainer_, &ButtonContainer::updateOnMove);
}

void Pelloru2Layer::kxTouchesEnded(const platform::TouchSet& touches, const platform::Event&)
{
    forwardTouches(touches, *myContainer_, &ButtonContainer::updateOnRelease);
}

void Pelloru2Layer::eventBack()
{
    KxDirector::sharedDirector()->popScene();
}

void Pelloru2Layer::toBuyFull()
{
    platform::UrlOpener::shared().openURL(kStoreURL);
}
