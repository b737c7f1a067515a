/*
 * Call-back actions fire their call once, from startWithTarget, after the base start has run.
 * KxCallFunc's start calls the virtual execute, so the N, ND and O kinds only override execute and
 * copy. Each of those holds its own typed selector, while the base keeps the called object and the
 * selector's name. The block kinds call their function directly from their own start.
 */
#include "KxCallFunc.h"

#include <utility>

#include "engine/support/KxDescription.h"
#include "platform/KxAssert.h"

KxCallFunc::KxCallFunc(KxObject* target, const char* selectorName)
    : targetCallback_(target), selectorName_(selectorName)
{
    KXAssert(target, "Argument must be non-nil");
}

// Delegates first to store the object and the name, then stores the selector, which the delegated
// constructor leaves default-constructed.
KxCallFunc::KxCallFunc(KxObject* target, KxCallbackSelector<> selector) : KxCallFunc(target, selector.name())
{
    KXAssert(selector, "Argument must be non-nil");
    selector_ = selector;
}

void KxCallFunc::startWithTarget(KxNode* target)
{
    // Runs the base start before the call, so the call happens with the action already started on
    // the node.
    KxActionInstant::startWithTarget(target);
    execute();
}

KxRef<KxAction> KxCallFunc::copy() const
{
    return kxMake<KxCallFunc>(targetCallback_, selector_);
}

void KxCallFunc::execute()
{
    selector_(targetCallback_);
}

std::string KxCallFunc::description() const
{
    // An action's description, with the target and the selector before its closing ">".
    std::string text = kxDescription(this, tag_);
    // Drops the closing '>' of the base text so the extra fields go inside it.
    text.pop_back();
    return text + " | target = " + kxClassName(targetCallback_.get()) + " | selector = " + selectorName_ + ">";
}

// The base's own selector stays default-constructed; execute and copy are overridden, so only this
// typed selector is used.
KxCallFuncN::KxCallFuncN(KxObject* target, KxCallbackSelector<KxNode*> selector)
    : KxCallFunc(target, selector.name()), selector_(selector)
{
    KXAssert(selector, "Argument must be non-nil");
}

KxRef<KxAction> KxCallFuncN::copy() const
{
    return kxMake<KxCallFuncN>(targetCallback_, selector_);
}

void KxCallFuncN::execute()
{
    selector_(targetCallback_, target_);
}

// Only the pointer is stored and copied; what it points to is not owned.
KxCallFuncND::KxCallFuncND(KxObject* target, KxCallbackSelector<KxNode*, void*> selector, void* data)
    : KxCallFunc(target, selector.name()), selector_(selector), data_(data)
{
    KXAssert(selector, "Argument must be non-nil");
}

KxRef<KxAction> KxCallFuncND::copy() const
{
    return kxMake<KxCallFuncND>(targetCallback_, selector_, data_);
}

void KxCallFuncND::execute()
{
    selector_(targetCallback_, target_, data_);
}

// The object goes into a KxRef, so copies share it and keep it alive.
KxCallFuncO::KxCallFuncO(KxObject* target, KxCallbackSelector<KxObject*> selector, KxObject* object)
    : KxCallFunc(target, selector.name()), selector_(selector), object_(object)
{
    KXAssert(selector, "Argument must be non-nil");
}

KxRef<KxAction> KxCallFuncO::copy() const
{
    return kxMake<KxCallFuncO>(targetCallback_, selector_, object_);
}

void KxCallFuncO::execute()
{
    selector_(targetCallback_, object_);
}

KxCallBlock::KxCallBlock(std::function<void()> block) : block_(std::move(block))
{
    KXAssert(block_, "Argument must be non-nil");
}

KxRef<KxCallBlock> KxCallBlock::actionWithBlock(std::function<void()> block)
{
    return kxMake<KxCallBlock>(std::move(block));
}

void KxCallBlock::startWithTarget(KxNode* target)
{
    KxActionInstant::startWithTarget(target);
    block_();
}

KxRef<KxAction> KxCallBlock::copy() const
{
    return actionWithBlock(block_);
}

KxCallBlockN::KxCallBlockN(std::function<void(KxNode*)> block) : block_(std::move(block))
{
    KXAssert(block_, "Argument must be non-nil");
}

KxRef<KxCallBlockN> KxCallBlockN::actionWithBlock(std::function<void(KxNode*)> block)
{
    return kxMake<KxCallBlockN>(std::move(block));
}

void KxCallBlockN::startWithTarget(KxNode* target)
{
    KxActionInstant::startWithTarget(target);
    // The block gets the node passed to start, the same one the base start received.
    block_(target);
}

KxRef<KxAction> KxCallBlockN::copy() const
{
    return actionWithBlock(block_);
}
