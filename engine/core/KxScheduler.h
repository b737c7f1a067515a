// KxScheduler: the engine's clock distributor. Once a frame tick(dt) calls every per-frame
// update (priority below 0, then 0, then above 0; equal priorities in registration order),
// then every due interval timer, targets in the order they got their first timer.
// Registrations retain their target until they are removed; paused ones keep their state.
// Callbacks may schedule and unschedule anything, their own registration included, while
// tick runs: removed entries are never read again and a target is released only after the
// walk has left it.
#pragma once

#include <cstdint>

#include "engine/core/KxSelector.h"
#include "engine/core/KxUpdateTarget.h"
#include "platform/KxRef.h"

struct kxArray;
class KxTimer;

class KxScheduler : public KxObject {
public:
    // Made on first use; asserts when a second one is made while the shared one lives.
    static KxScheduler* sharedScheduler();
    // Drops the shared scheduler; the next sharedScheduler makes a fresh one.
    static void purgeSharedScheduler();

    KxScheduler();
    ~KxScheduler() override;

    // Factor applied to every delta time: below 1 slows down, above 1 speeds up.
    float timeScale() const { return timeScale_; }
    void setTimeScale(float timeScale) { timeScale_ = timeScale; }

    void tick(float dt);

    // Calls target->update(dt) every frame. Registering a target again adds a second call a
    // frame; each unschedule, pause and resume of it then reaches one of its registrations.
    void scheduleUpdateForTarget(KxUpdateTarget* target, int priority, bool paused);
    void unscheduleUpdateForTarget(const KxObject* target);

    // Scheduling a selector the target already has only changes its interval.
    void scheduleSelector(KxSelector selector, KxObject* target, float interval, bool paused);
    void unscheduleSelector(KxSelector selector, KxObject* target);
    // Removes the target's timers and its per-frame update.
    void unscheduleAllSelectorsForTarget(KxObject* target);
    void unscheduleAllSelectors();

    // Freeze and thaw the target's timers and update; elapsed times are kept.
    void pauseTarget(KxObject* target);
    void resumeTarget(KxObject* target);

    // Timers are made by scheduleSelector only: each of these stops with a message naming the
    // call to use instead.
    void scheduleTimer(KxTimer* timer);
    void unscheduleTimer(KxTimer* timer);
    void unscheduleAllTimers();

private:
    struct ListEntry;
    struct HashUpdateEntry;
    struct HashSelectorEntry;

    void addUpdate(ListEntry** list, KxUpdateTarget* target, int priority, bool paused);
    void runUpdates(ListEntry* list, float dt);
    void sweepUpdates(ListEntry** list);
    void freeListEntry(ListEntry** list, ListEntry* entry);
    void removeHashElement(HashSelectorEntry* element);
    HashSelectorEntry* findSelectorEntry(const KxObject* target) const;
    HashUpdateEntry* findUpdateEntry(const KxObject* target) const;

    float timeScale_ = 1;
    ListEntry* updatesNeg_ = nullptr;
    ListEntry* updates0_ = nullptr;
    ListEntry* updatesPos_ = nullptr;
    HashUpdateEntry* hashForUpdates_ = nullptr;
    HashSelectorEntry* hashForSelectors_ = nullptr;
    HashSelectorEntry* currentTarget_ = nullptr;
    bool currentTargetSalvaged_ = false;
    // While the update lists are walked, removed entries are only marked and freed afterwards.
    bool updateWalkActive_ = false;
};
