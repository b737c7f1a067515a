// The call-back actions: instant actions that call a method (or a function) when they are
// started, to put a call at a point of a sequence. The object whose method is called is kept
// alive as long as the action lives, so a sequence holding the action keeps it alive too.
//   KxCallFunc   target->method()
//   KxCallFuncN  target->method(node the action runs on)
//   KxCallFuncND target->method(node, data); the data pointer is the caller's to keep valid
//   KxCallFuncO  target->method(object); the object is kept alive too
//   KxCallBlock  block(),  KxCallBlockN  block(node)
// Copies and reverses call the same method of the same object with the same arguments.
#pragma once

#include <functional>
#include <type_traits>

#include "engine/actions/KxActionInstant.h"
#include "engine/core/KxSelector.h"

class KxCallFunc : public KxActionInstant {
public:
    // Asserts a null target or method.
    KxCallFunc(KxObject* target, KxCallbackSelector<> selector);
    template <class T, class U>
        requires std::is_base_of_v<U, T>
    static KxRef<KxCallFunc> actionWithTarget(T* target, void (U::*selector)())
    {
        return kxMake<KxCallFunc>(target, selector);
    }

    void startWithTarget(KxNode* target) override;
    KxRef<KxAction> copy() const override;
    // The call.
    virtual void execute();
    // "<class = address | Tag = tag | target = class of the called object | selector = name>"
    std::string description() const override;

protected:
    // The name is the selector's, for the description.
    KxCallFunc(KxObject* target, const char* selectorName);

    KxRef<KxObject> targetCallback_;

private:
    KxCallbackSelector<> selector_;
    const char* selectorName_ = "";
};

class KxCallFuncN : public KxCallFunc {
public:
    KxCallFuncN(KxObject* target, KxCallbackSelector<KxNode*> selector);
    template <class T, class U>
        requires std::is_base_of_v<U, T>
    static KxRef<KxCallFuncN> actionWithTarget(T* target, void (U::*selector)(KxNode*))
    {
        return kxMake<KxCallFuncN>(target, selector);
    }

    KxRef<KxAction> copy() const override;
    void execute() override;

private:
    KxCallbackSelector<KxNode*> selector_;
};

class KxCallFuncND : public KxCallFunc {
public:
    KxCallFuncND(KxObject* target, KxCallbackSelector<KxNode*, void*> selector, void* data);
    template <class T, class U>
        requires std::is_base_of_v<U, T>
    static KxRef<KxCallFuncND> actionWithTarget(T* target, void (U::*selector)(KxNode*, void*), void* data)
    {
        return kxMake<KxCallFuncND>(target, selector, data);
    }

    KxRef<KxAction> copy() const override;
    void execute() override;

private:
    KxCallbackSelector<KxNode*, void*> selector_;
    void* data_ = nullptr;
};

class KxCallFuncO : public KxCallFunc {
public:
    KxCallFuncO(KxObject* target, KxCallbackSelector<KxObject*> selector, KxObject* object);
    template <class T, class U>
        requires std::is_base_of_v<U, T>
    static KxRef<KxCallFuncO> actionWithTarget(T* target, void (U::*selector)(KxObject*), KxObject* object)
    {
        return kxMake<KxCallFuncO>(target, selector, object);
    }

    KxRef<KxAction> copy() const override;
    void execute() override;

private:
    KxCallbackSelector<KxObject*> selector_;
    KxRef<KxObject> object_;
};

class KxCallBlock : public KxActionInstant {
public:
    // Asserts an empty block.
    explicit KxCallBlock(std::function<void()> block);
    static KxRef<KxCallBlock> actionWithBlock(std::function<void()> block);

    void startWithTarget(KxNode* target) override;
    KxRef<KxAction> copy() const override;

private:
    std::function<void()> block_;
};

class KxCallBlockN : public KxActionInstant {
public:
    // Asserts an empty block.
    explicit KxCallBlockN(std::function<void(KxNode*)> block);
    static KxRef<KxCallBlockN> actionWithBlock(std::function<void(KxNode*)> block);

    void startWithTarget(KxNode* target) override;
    KxRef<KxAction> copy() const override;

private:
    std::function<void(KxNode*)> block_;
};
