// KxActionManager: the engine's singleton that owns every running action. For each target it
// keeps the target's actions in the order they were added, and once a frame (a scheduler
// update at priority 0) steps them, stops the finished ones and drops them. It keeps every
// target with actions alive and lets go of it when its last action is removed. Removal never
// stops an action. Actions may add and remove actions, their own included, while they step:
// an action removed during its own step lives until the step returns and is not stopped.
#pragma once

#include <cstdint>

#include "engine/core/KxUpdateTarget.h"
#include "platform/KxRef.h"

class KxAction;
class KxNode;
struct kxArray;

class KxActionManager : public KxUpdateTarget {
public:
    // Made on first use, which registers its update with the shared scheduler.
    static KxActionManager* sharedManager();
    // Unregisters and drops the shared manager; the next sharedManager makes a fresh one.
    static void purgeSharedManager();

    // Asserts when a second one is made while the shared one lives.
    KxActionManager();
    ~KxActionManager() override;

    // Starts the action on the target at once. A target that has no actions yet takes the paused
    // flag; one that has keeps its own. An action running on another node moves to this one.
    // Asserts a null argument and an action that already runs on this target.
    void addAction(KxAction* action, KxNode* target, bool paused);

    void removeAllActions();
    // Null or a target without actions: nothing.
    void removeAllActionsFromTarget(KxNode* target);
    // Removes the action from the list of its originalTarget; one that is not running: nothing.
    void removeAction(KxAction* action);
    // The first action of the target with that tag, in the order they were added. Asserts tag -1
    // and a null target.
    void removeActionByTag(int tag, KxNode* target);
    // Null when there is none. Asserts tag -1.
    KxAction* getActionByTag(int tag, KxNode* target) const;
    // Running and paused actions alike; 0 for a target without actions.
    uint32_t numberOfRunningActionsInTarget(KxNode* target) const;

    // While paused the target's actions get no time; nothing is made up on resume. A target
    // without actions: nothing.
    void pauseTarget(KxNode* target);
    void resumeTarget(KxNode* target);
    // Other names of the two above.
    void pauseAllActionsForTarget(KxNode* target);
    void resumeAllActionsForTarget(KxNode* target);

    // The per-frame pass.
    void update(float dt) override;

private:
    struct Element;

    Element* find(const KxNode* target) const;
    void removeActionAtIndex(uint32_t index, Element* element);
    void deleteHashElement(Element* element);

    Element* targets_ = nullptr;
    Element* currentTarget_ = nullptr;
    // The current element lost its last action during its pass; it is deleted after the pass.
    bool currentTargetSalvaged_ = false;
};
