#include "ModalLayer.h"

#include "engine/core/KxTouchDispatcher.h"

ModalLayer::ModalLayer()
{
    setIsTouchEnabled(true);
}

void ModalLayer::registerWithTouchDispatcher()
{
    KxTouchDispatcher::sharedDispatcher()->addTargetedDelegate(this, kModalPriority, true);
}
