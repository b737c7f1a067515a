/*
 * The base action's defaults: start records the target in both fields, stop clears only the live
 * one, and a plain action reports itself done straight away.
 */
#include "KxAction.h"

#include "engine/support/KxDescription.h"
#include "platform/KxLog.h"

void KxAction::startWithTarget(KxNode* target)
{
    originalTarget_ = target_ = target;
}

void KxAction::stop()
{
    target_ = nullptr;
}

bool KxAction::isDone() const
{
    // A plain action is finished after its first step.
    return true;
}

void KxAction::step(float)
{
    KXLOG("[Action step]. override me");
}

void KxAction::update(float)
{
    KXLOG("[Action update]. override me");
}

KxRef<KxAction> KxAction::copy() const
{
    KxRef<KxAction> copy = kxMake<KxAction>();
    copy->setTag(tag_);
    return copy;
}

std::string KxAction::description() const
{
    return kxDescription(this, tag_);
}
