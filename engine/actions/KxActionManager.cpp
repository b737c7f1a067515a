/*
 * Keeps a uthash table that maps each target node to an element holding its action array and the
 * state of the pass in progress. update walks the table once a frame and steps each unpaused
 * target's actions in order. The removal paths go through removeActionAtIndex or
 * removeAllActionsFromTarget, which keep the action being stepped alive and leave the element
 * being walked in place. An element emptied during its own pass is only marked, and update deletes
 * it after the pass, once the next element has been read.
 */
#include "KxActionManager.h"

#include <uthash.h>

#include <utility>

#include "engine/actions/KxAction.h"
#include "engine/core/KxNode.h"
#include "engine/core/KxScheduler.h"
#include "engine/support/KxArray.h"
#include "platform/KxAssert.h"

// One element per target with actions; stepIndex and the stepping fields mean something only
// during that target's pass in update.
struct KxActionManager::Element {
    kxArray* actions = nullptr;          // retained, in the order they were added
    KxNode* target = nullptr;            // the key; retained while the element exists
    uint32_t stepIndex = 0;              // the action being stepped
    KxAction* steppingAction = nullptr;  // not retained by this field
    bool steppingActionRemoved = false;  // removed during its own step; held until it returns
    bool paused = false;
    UT_hash_handle hh;
};

namespace {
KxActionManager* sharedInstance = nullptr;
constexpr uint32_t kInitialCapacity = 4;
}  // namespace

KxActionManager* KxActionManager::sharedManager()
{
    // The constructor asserts when a shared instance exists, so the pointer is set only after
    // construction returns.
    if (!sharedInstance)
        sharedInstance = new KxActionManager;
    return sharedInstance;
}

void KxActionManager::purgeSharedManager()
{
    // Clearing the shared pointer first lets a later sharedManager build a fresh manager, and
    // leaves the destructor's own check nothing to clear.
    if (KxActionManager* manager = std::exchange(sharedInstance, nullptr)) {
        KxScheduler::sharedScheduler()->unscheduleUpdateForTarget(manager);
        manager->release();
    }
}

KxActionManager::KxActionManager()
{
    KXAssert(!sharedInstance, "Attempted to allocate a second instance of a singleton.");
    KxScheduler::sharedScheduler()->scheduleUpdateForTarget(this, 0, false);
}

KxActionManager::~KxActionManager()
{
    removeAllActions();
    if (sharedInstance == this)
        sharedInstance = nullptr;
}

KxActionManager::Element* KxActionManager::find(const KxNode* target) const
{
    Element* element = nullptr;
    // The macro takes the address of the key, and the key is the target pointer itself.
    HASH_FIND_PTR(targets_, &target, element);
    return element;
}

void KxActionManager::deleteHashElement(Element* element)
{
    kxArrayDestroy(element->actions);
    HASH_DEL(targets_, element);
    KxNode* target = element->target;
    delete element;
    // The target is released last, once its element is out of the table and freed.
    target->release();
}

void KxActionManager::addAction(KxAction* action, KxNode* target, bool paused)
{
    KXAssert(action, "Argument action must be non-nil");
    KXAssert(target, "Argument target must be non-nil");
    // An action runs on one target at a time: started on another node, it leaves its previous
    // node's list, which would otherwise step it again, on its new target, or once it stopped.
    KxRef<KxAction> keep(action);
    // keep holds the action while removeAction takes it out of its old list, in case that list
    // held the last reference.
    if (action->originalTarget() != target)
        removeAction(action);

    Element* element = find(target);
    if (!element) {
        element = new Element;
        element->paused = paused;
        target->retain();
        element->target = target;
        element->actions = kxArrayCreate(kInitialCapacity);
        HASH_ADD_PTR(targets_, target, element);
    } else if (element->actions->num == element->actions->max) {
        kxArrayDoubleCapacity(element->actions);
    }
    KXAssert(!kxArrayContainsObject(element->actions, action), "runAction: Action already running");
    kxArrayAppendObject(element->actions, action);
    action->startWithTarget(target);
}

void KxActionManager::removeActionAtIndex(uint32_t index, Element* element)
{
    KxObject* action = element->actions->arr[index];
    // The stepping action is retained once so the array's release cannot free it before its step
    // returns; update then drops that reference.
    if (action == element->steppingAction && !element->steppingActionRemoved) {
        action->retain();
        element->steppingActionRemoved = true;
    }
    kxArrayRemoveObjectAtIndex(element->actions, index);
    // The action that moves into the freed slot must not be skipped; from 0 the index wraps and
    // the pass's increment brings it back.
    if (index <= element->stepIndex)
        --element->stepIndex;
    // An element emptied during its own pass stays until update finishes with it; any other
    // element is deleted now.
    if (element->actions->num == 0) {
        if (element == currentTarget_)
            currentTargetSalvaged_ = true;
        else
            deleteHashElement(element);
    }
}

void KxActionManager::removeAllActions()
{
    for (Element* element = targets_; element;) {
        // next is read first because removing all actions deletes the element.
        Element* next = static_cast<Element*>(element->hh.next);
        removeAllActionsFromTarget(element->target);
        element = next;
    }
}

void KxActionManager::removeAllActionsFromTarget(KxNode* target)
{
    if (!target)
        return;
    Element* element = find(target);
    if (!element)
        return;
    // Gives the same protection as removeActionAtIndex, but only while the stepping action is
    // still in this target's list.
    if (element->steppingAction && !element->steppingActionRemoved &&
        kxArrayContainsObject(element->actions, element->steppingAction)) {
        element->steppingAction->retain();
        element->steppingActionRemoved = true;
    }
    kxArrayRemoveAllObjects(element->actions);
    if (element == currentTarget_)
        currentTargetSalvaged_ = true;
    else
        deleteHashElement(element);
}

void KxActionManager::removeAction(KxAction* action)
{
    if (!action)
        return;
    Element* element = find(action->originalTarget());
    if (!element)
        return;
    uint32_t index = kxArrayIndexOfObject(element->actions, action);
    if (index != KxNotFound)
        removeActionAtIndex(index, element);
}

void KxActionManager::removeActionByTag(int tag, KxNode* target)
{
    KXAssert(tag != kKxActionTagInvalid, "Invalid tag");
    KXAssert(target, "Target should be ! nil");
    Element* element = find(target);
    if (!element)
        return;
    for (uint32_t i = 0; i < element->actions->num; ++i) {
        auto* action = static_cast<KxAction*>(element->actions->arr[i]);
        // Stricter than getActionByTag, which matches on the tag alone.
        if (action->tag() == tag && action->originalTarget() == target) {
            removeActionAtIndex(i, element);
            return;
        }
    }
}

KxAction* KxActionManager::getActionByTag(int tag, KxNode* target) const
{
    KXAssert(tag != kKxActionTagInvalid, "Invalid tag");
    Element* element = find(target);
    if (!element)
        return nullptr;
    for (uint32_t i = 0; i < element->actions->num; ++i) {
        auto* action = static_cast<KxAction*>(element->actions->arr[i]);
        if (action->tag() == tag)
            return action;
    }
    return nullptr;
}

uint32_t KxActionManager::numberOfRunningActionsInTarget(KxNode* target) const
{
    Element* element = find(target);
    return element ? element->actions->num : 0;
}

void KxActionManager::pauseTarget(KxNode* target)
{
    if (Element* element = find(target))
        element->paused = true;
}

void KxActionManager::resumeTarget(KxNode* target)
{
    if (Element* element = find(target))
        element->paused = false;
}

void KxActionManager::pauseAllActionsForTarget(KxNode* target)
{
    pauseTarget(target);
}

void KxActionManager::resumeAllActionsForTarget(KxNode* target)
{
    resumeTarget(target);
}

void KxActionManager::update(float dt)
{
    for (Element* element = targets_; element;) {
        currentTarget_ = element;
        // Reset for each element, so the flag reports only whether this element emptied during its
        // own pass.
        currentTargetSalvaged_ = false;
        if (!element->paused) {
            // The count is read again every round: actions may come and go while they step.
            for (element->stepIndex = 0; element->stepIndex < element->actions->num; ++element->stepIndex) {
                element->steppingAction = static_cast<KxAction*>(element->actions->arr[element->stepIndex]);
                // Cleared before the step so that a removal during the step shows up afterwards.
                element->steppingActionRemoved = false;
                element->steppingAction->step(dt);
                // Removed during its own step: drop the reference taken at removal; the action is
                // not stopped.
                if (element->steppingActionRemoved) {
                    element->steppingAction->release();
                } else if (element->steppingAction->isDone()) {
                    // stop runs while the action is still listed. removeAction then finds it
                    // through originalTarget, which stop keeps. The field is cleared first so
                    // removeActionAtIndex does not take it for a mid-step removal, and the index
                    // moves back so the next action is not skipped.
                    element->steppingAction->stop();
                    KxAction* finished = std::exchange(element->steppingAction, nullptr);
                    removeAction(finished);
                }
                element->steppingAction = nullptr;
            }
        }
        // Read before any deletion; an element emptied and then refilled during its pass is kept.
        Element* next = static_cast<Element*>(element->hh.next);
        if (currentTargetSalvaged_ && element->actions->num == 0)
            deleteHashElement(element);
        element = next;
    }
    currentTarget_ = nullptr;
}
