/*
 * Runs per-frame updates and interval timers for targets on each tick. Updates live in three
 * doubly linked lists split by priority sign, each entry also indexed by a hash keyed on the
 * target; timers live per target in a second hash whose entries hold an array of timers. Both
 * structures retain their targets until the entry is removed. tick scales dt, walks the update
 * lists in priority order, then every timer entry; removals requested during these walks are
 * deferred (marked update entries, a retained running timer, a flagged current entry) and carried
 * out once the walk is past them.
 */
#include "KxScheduler.h"

#include <uthash.h>
#include <utlist.h>

#include <vector>

#include "engine/core/KxTimer.h"
#include "engine/support/KxArray.h"
#include "platform/KxAssert.h"

struct KxScheduler::ListEntry {
    ListEntry* prev = nullptr;
    ListEntry* next = nullptr;
    KxUpdateTarget* target = nullptr;  // retained until the entry is freed
    int priority = 0;
    bool paused = false;
    bool markedForDeletion = false;
};

struct KxScheduler::HashUpdateEntry {
    ListEntry** list = nullptr;  // the list holding the entry
    ListEntry* entry = nullptr;
    KxObject* target = nullptr;  // the key
    UT_hash_handle hh;
};

struct KxScheduler::HashSelectorEntry {
    kxArray* timers = nullptr;
    KxObject* target = nullptr;  // the key; retained
    uint32_t runIndex = 0;
    KxTimer* runningTimer = nullptr;
    bool runningTimerKept = false;  // removed during its own call, held until it returns
    bool paused = false;
    UT_hash_handle hh;
};

namespace {
KxScheduler* schedulerInstance = nullptr;
}

KxScheduler* KxScheduler::sharedScheduler()
{
    // Created on the first call; the constructor asserts if another instance still exists.
    if (!schedulerInstance)
        schedulerInstance = new KxScheduler;
    return schedulerInstance;
}

void KxScheduler::purgeSharedScheduler()
{
    // Forgotten first, so that the scheduler's own teardown never reaches itself again.
    if (KxScheduler* scheduler = std::exchange(schedulerInstance, nullptr))
        scheduler->release();
}

KxScheduler::KxScheduler()
{
    KXAssert(!schedulerInstance, "Attempted to allocate a second instance of a singleton.");
}

KxScheduler::~KxScheduler()
{
    // Releases every target still held; the instance pointer is cleared only if it still names
    // this scheduler, which purgeSharedScheduler has already undone.
    unscheduleAllSelectors();
    if (schedulerInstance == this)
        schedulerInstance = nullptr;
}

KxScheduler::HashSelectorEntry* KxScheduler::findSelectorEntry(const KxObject* target) const
{
    HashSelectorEntry* element = nullptr;
    // The hash is keyed on the target's address itself, so the lookup takes the address of the
    // pointer.
    HASH_FIND_PTR(hashForSelectors_, &target, element);
    return element;
}

KxScheduler::HashUpdateEntry* KxScheduler::findUpdateEntry(const KxObject* target) const
{
    HashUpdateEntry* element = nullptr;
    HASH_FIND_PTR(hashForUpdates_, &target, element);
    return element;
}

// Per-frame updates

void KxScheduler::addUpdate(ListEntry** list, KxUpdateTarget* target, int priority, bool paused)
{
    auto* entry = new ListEntry();
    target->retain();
    entry->target = target;
    entry->priority = priority;
    entry->paused = paused;

    // Zero-priority entries all share one priority, so appending keeps insertion order. Elsewhere
    // the entry goes before the first higher priority: into [-5, -2, -2], -3 lands before the
    // first -2 and another -2 after the last.
    if (list == &updates0_) {
        DL_APPEND(*list, entry);
    } else {
        // Before the first entry of a strictly greater priority: equal ones keep their order.
        ListEntry* before = nullptr;
        for (ListEntry* e = *list; e; e = e->next) {
            if (e->priority > priority) {
                before = e;
                break;
            }
        }
        if (before)
            DL_PREPEND_ELEM(*list, before, entry);
        else
            DL_APPEND(*list, entry);
    }

    auto* hashEntry = new HashUpdateEntry();
    hashEntry->list = list;
    hashEntry->entry = entry;
    hashEntry->target = target;
    // Each scheduled target gets one hash entry pointing at its list node, so unscheduling and
    // pausing need no list search.
    HASH_ADD_PTR(hashForUpdates_, target, hashEntry);
}

void KxScheduler::scheduleUpdateForTarget(KxUpdateTarget* target, int priority, bool paused)
{
    KXAssert(target, "Argument target must be non-nil");
    // The sign of the priority picks the list; tick walks negative, then zero, then positive.
    if (priority == 0)
        addUpdate(&updates0_, target, priority, paused);
    else if (priority < 0)
        addUpdate(&updatesNeg_, target, priority, paused);
    else
        addUpdate(&updatesPos_, target, priority, paused);
}

void KxScheduler::freeListEntry(ListEntry** list, ListEntry* entry)
{
    // The target is released only after the entry is unlinked and freed, so a release that
    // destroys the target finds no list entry for it.
    DL_DELETE(*list, entry);
    KxUpdateTarget* target = entry->target;
    delete entry;
    target->release();
}

void KxScheduler::unscheduleUpdateForTarget(const KxObject* target)
{
    if (!target)
        return;
    HashUpdateEntry* hashEntry = findUpdateEntry(target);
    if (!hashEntry)
        return;
    ListEntry** list = hashEntry->list;
    ListEntry* entry = hashEntry->entry;
    HASH_DEL(hashForUpdates_, hashEntry);
    delete hashEntry;
    // During tick's update walk the entry is only marked, so the walk never steps onto a freed
    // entry; runUpdates skips marked entries and sweepUpdates frees them afterwards. The hash
    // entry goes at once, so the target is no longer found.
    if (updateWalkActive_)
        entry->markedForDeletion = true;
    else
        freeListEntry(list, entry);
}

void KxScheduler::runUpdates(ListEntry* list, float dt)
{
    for (ListEntry* entry = list; entry;) {
        ListEntry* next = entry->next;
        if (!entry->paused && !entry->markedForDeletion)
            entry->target->update(dt);
        entry = next;
    }
}

void KxScheduler::sweepUpdates(ListEntry** list)
{
    ListEntry* entry = nullptr;
    ListEntry* next = nullptr;
    // DL_FOREACH_SAFE reads the successor first, since freeListEntry unlinks the current entry.
    DL_FOREACH_SAFE(*list, entry, next)
    {
        if (entry->markedForDeletion)
            freeListEntry(list, entry);
    }
}

// Interval timers

void KxScheduler::scheduleSelector(KxSelector selector, KxObject* target, float interval, bool paused)
{
    KXAssert(selector, "Argument selector must be non-nil");
    KXAssert(target, "Argument target must be non-nil");

    HashSelectorEntry* element = findSelectorEntry(target);
    // The first timer of a target creates its hash entry, which takes a reference to the target
    // and the paused state given now.
    if (!element) {
        element = new HashSelectorEntry();
        target->retain();
        element->target = target;
        element->paused = paused;
        HASH_ADD_PTR(hashForSelectors_, target, element);
    } else {
        // Later timers must agree with the target's pause state; pausing is per target, not per
        // timer.
        KXAssert(element->paused == paused,
                 "KxScheduler. Trying to schedule a selector with a pause value different than the target");
    }

    if (!element->timers) {
        element->timers = kxArrayCreate(10);
    } else {
        // A selector already scheduled for this target only gets the new interval; no second timer
        // is made.
        for (uint32_t i = 0; i < element->timers->num; ++i) {
            auto* timer = static_cast<KxTimer*>(element->timers->arr[i]);
            if (timer->selector() == selector) {
                timer->setInterval(interval);
                return;
            }
        }
        // A full array grows before the append: ten slots first, twenty after the first doubling.
        if (element->timers->num == element->timers->max)
            kxArrayDoubleCapacity(element->timers);
    }

    KxRef<KxTimer> timer = KxTimer::timerWithTarget(target, selector, interval);
    kxArrayAppendObject(element->timers, timer.get());
}

void KxScheduler::unscheduleSelector(KxSelector selector, KxObject* target)
{
    // Both null is a quiet no-op; only one null asserts.
    if (!target && !selector)
        return;
    KXAssert(target, "Target MUST not be nil");
    KXAssert(selector, "Selector MUST not be NULL");

    HashSelectorEntry* element = findSelectorEntry(target);
    if (!element || !element->timers)
        return;
    for (uint32_t i = 0; i < element->timers->num; ++i) {
        auto* timer = static_cast<KxTimer*>(element->timers->arr[i]);
        if (!(timer->selector() == selector))
            continue;
        // The array's entry may be the last reference to a timer whose update is still running, so
        // it is retained once and tick releases it after the update returns.
        if (timer == element->runningTimer && !element->runningTimerKept) {
            timer->retain();
            element->runningTimerKept = true;
        }
        // While the timer at index 2 runs, removing index 1 shifts later timers down; runIndex
        // drops to 1 and the loop's increment lands on 2, now the former index 3, so none is
        // skipped.
        kxArrayRemoveObjectAtIndex(element->timers, i);
        // Unsigned on purpose: from 0 it wraps and the run loop's increment brings it back.
        if (element->runIndex >= i)
            element->runIndex--;
        if (element->timers->num == 0) {
            // An entry that tick is walking is only flagged; tick removes it after its timers have
            // run if it is still empty.
            if (currentTarget_ == element)
                currentTargetSalvaged_ = true;
            else
                removeHashElement(element);
        }
        return;
    }
}

void KxScheduler::removeHashElement(HashSelectorEntry* element)
{
    // Unlinked and freed before the target is released, which goes last.
    HASH_DEL(hashForSelectors_, element);
    kxArray* timers = element->timers;
    KxObject* target = element->target;
    delete element;
    kxArrayDestroy(timers);
    target->release();
}

void KxScheduler::unscheduleAllSelectorsForTarget(KxObject* target)
{
    if (!target)
        return;
    if (HashSelectorEntry* element = findSelectorEntry(target)) {
        // The running timer is retained once, and only if it is still in the array; one already
        // removed and retained needs nothing more.
        if (element->runningTimer && !element->runningTimerKept &&
            kxArrayContainsObject(element->timers, element->runningTimer)) {
            element->runningTimer->retain();
            element->runningTimerKept = true;
        }
        kxArrayRemoveAllObjects(element->timers);
        if (currentTarget_ == element)
            currentTargetSalvaged_ = true;
        else
            removeHashElement(element);
    }
    // Clears the target's per-frame update as well.
    unscheduleUpdateForTarget(target);
}

void KxScheduler::unscheduleAllSelectors()
{
    // Targets are collected first: releasing one may change the tables.
    std::vector<KxRef<KxObject>> targets;
    for (HashSelectorEntry* e = hashForSelectors_; e; e = static_cast<HashSelectorEntry*>(e->hh.next))
        targets.emplace_back(e->target);
    for (const KxRef<KxObject>& target : targets)
        unscheduleAllSelectorsForTarget(target.get());

    targets.clear();
    // Update-only targets are collected the same way; marked entries are skipped because their
    // hash entries are already gone.
    for (ListEntry* list : {updates0_, updatesNeg_, updatesPos_})
        for (ListEntry* e = list; e; e = e->next)
            if (!e->markedForDeletion)
                targets.emplace_back(e->target);
    for (const KxRef<KxObject>& target : targets)
        unscheduleUpdateForTarget(target.get());
}

// Both kinds

void KxScheduler::pauseTarget(KxObject* target)
{
    KXAssert(target, "target must be non nil");
    // Pausing sets a flag on whichever entries exist; a target with neither is ignored, and
    // nothing is freed.
    if (HashSelectorEntry* element = findSelectorEntry(target))
        element->paused = true;
    if (HashUpdateEntry* entry = findUpdateEntry(target))
        entry->entry->paused = true;
}

void KxScheduler::resumeTarget(KxObject* target)
{
    KXAssert(target, "target must be non nil");
    if (HashSelectorEntry* element = findSelectorEntry(target))
        element->paused = false;
    if (HashUpdateEntry* entry = findUpdateEntry(target))
        entry->entry->paused = false;
}

void KxScheduler::scheduleTimer(KxTimer*)
{
    // Timers are only scheduled by selector; these three assert when called.
    KXAssert(false, "Not implemented. Use scheduleSelector:forTarget:");
}

void KxScheduler::unscheduleTimer(KxTimer*)
{
    KXAssert(false, "Not implemented. Use unscheduleSelector:forTarget:");
}

void KxScheduler::unscheduleAllTimers()
{
    KXAssert(false, "Not implemented. Use unscheduleAllSelectors");
}

void KxScheduler::tick(float dt)
{
    // A callback may purge the shared scheduler; this one lives until its tick is over.
    KxRef<KxScheduler> keep(this);
    // Scales every update and timer step alike: 0.016 s at scale 0.5 becomes 0.008 s.
    if (timeScale_ != 1.0f)
        dt *= timeScale_;

    // The flag turns unscheduling during the walks into marking; sweeping runs only after all
    // three lists are walked.
    updateWalkActive_ = true;
    runUpdates(updatesNeg_, dt);
    runUpdates(updates0_, dt);
    runUpdates(updatesPos_, dt);
    updateWalkActive_ = false;
    sweepUpdates(&updatesNeg_);
    sweepUpdates(&updates0_);
    sweepUpdates(&updatesPos_);

    for (HashSelectorEntry* element = hashForSelectors_; element;) {
        // currentTarget_ lets unscheduling defer removing the entry being walked.
        currentTarget_ = element;
        currentTargetSalvaged_ = false;
        // A paused entry runs no timers but is still checked for removal below.
        if (!element->paused) {
            for (element->runIndex = 0; element->runIndex < element->timers->num; ++element->runIndex) {
                element->runningTimer = static_cast<KxTimer*>(element->timers->arr[element->runIndex]);
                element->runningTimerKept = false;
                element->runningTimer->update(dt);
                // Drops the reference taken when the timer was removed during its own call.
                if (element->runningTimerKept)
                    element->runningTimer->release();
                element->runningTimer = nullptr;
            }
        }
        // The next entry is read after the callbacks, since they may have removed other entries.
        auto* next = static_cast<HashSelectorEntry*>(element->hh.next);
        // An entry flagged during its walk that got new timers from a callback stays.
        if (currentTargetSalvaged_ && element->timers->num == 0)
            removeHashElement(element);
        element = next;
    }
    currentTarget_ = nullptr;
}
