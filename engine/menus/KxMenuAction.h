// What a menu item does when it is activated: call a method of a target object, with the item
// as the sender or without arguments, or call a block with the item. The target is not
// retained (the item usually belongs to the target): it must outlive the item's activations.
//
//     KxMenuItemSprite::itemFromNormalSprite(normal, pressed, {this, &PaletteLayer::pick});
//     KxMenuItem::itemWithBlock([](KxObject* sender) { ... });
#pragma once

#include <concepts>
#include <functional>
#include <type_traits>
#include <utility>

#include "platform/KxObject.h"

class KxMenuAction {
public:
    KxMenuAction() = default;
    template <class T, class U>
        requires std::is_base_of_v<U, T> && std::is_base_of_v<KxObject, U>
    KxMenuAction(T* target, void (U::*selector)(KxObject* sender))
    {
        if (target && selector)
            call_ = [target, selector](KxObject* sender) { (static_cast<U*>(target)->*selector)(sender); };
    }
    template <class T, class U>
        requires std::is_base_of_v<U, T> && std::is_base_of_v<KxObject, U>
    KxMenuAction(T* target, void (U::*selector)())
    {
        if (target && selector)
            call_ = [target, selector](KxObject*) { (static_cast<U*>(target)->*selector)(); };
    }
    // A block called with the item.
    template <class F>
        requires std::invocable<F&, KxObject*> && (!std::is_same_v<std::decay_t<F>, KxMenuAction>)
    KxMenuAction(F block) : call_(std::move(block))
    {
    }

    explicit operator bool() const { return bool(call_); }
    void operator()(KxObject* sender) const { call_(sender); }

private:
    std::function<void(KxObject*)> call_;
};
