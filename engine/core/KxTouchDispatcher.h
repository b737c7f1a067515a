// KxTouchDispatcher: hands every touch event of the engine's view to the registered delegates.
// Targeted delegates come first, then standard ones, each kind in ascending priority; among
// equal priorities the one registered last is served first. A targeted delegate sees one
// touch at a time and only the later phases of touches it claimed; a touch claimed by a
// swallowing delegate reaches no later delegate of either kind. Standard delegates get one
// call per phase with every touch left.
//
// Registrations and removals asked for during a dispatch (from a delegate's callback) take
// effect once the event is fully dispatched, in the order they were asked for; until then
// every delegate registered when the event came in is served. An addition asked for then, of
// a delegate still registered as that kind when it is applied, moves the delegate to its new
// priority (a direct second addition asserts). Main thread only.
#pragma once

#include <vector>

#include "engine/core/KxTouchHandler.h"
#include "platform/KxObject.h"
#include "platform/KxRef.h"
#include "platform/TouchDelegate.h"

enum {
    kKxTouchBegan = 0,
    kKxTouchMoved = 1,
    kKxTouchEnded = 2,
    kKxTouchCancelled = 3,
};

class KxTouchDispatcher : public KxObject, public platform::TouchDelegate {
public:
    // Made on first use; a second one made while the shared one lives asserts.
    static KxTouchDispatcher* sharedDispatcher();
    // Drops the shared dispatcher so that tests start clean.
    static void purgeSharedDispatcher();

    KxTouchDispatcher();
    ~KxTouchDispatcher() override;

    // A delegate registered twice as the same kind asserts "Delegate already added to touch
    // dispatcher." (outside a dispatch); one object may be registered once as each kind.
    void addTargetedDelegate(KxTargetedTouchDelegate* delegate, int priority, bool swallowsTouches);
    void addStandardDelegate(KxStandardTouchDelegate* delegate, int priority);
    // Removes the delegate's registrations of both kinds; null or unknown delegates are ignored.
    void removeDelegate(KxTouchDelegate* delegate);
    void removeAllDelegates();
    // Not supported: stops with a message.
    void setPriority(int priority, KxTouchDelegate* delegate);

    // While false, every incoming touch event is dropped.
    bool dispatchEvents() const { return dispatchEvents_; }
    void setDispatchEvents(bool dispatch) { dispatchEvents_ = dispatch; }

    const std::vector<KxRef<KxTargetedTouchHandler>>& targetedHandlers() const { return targetedHandlers_; }
    const std::vector<KxRef<KxStandardTouchHandler>>& standardHandlers() const { return standardHandlers_; }

    void touchesBegan(const platform::TouchSet& touches, const platform::Event& event) override;
    void touchesMoved(const platform::TouchSet& touches, const platform::Event& event) override;
    void touchesEnded(const platform::TouchSet& touches, const platform::Event& event) override;
    void touchesCancelled(const platform::TouchSet& touches, const platform::Event& event) override;

private:
    // Work asked for while a dispatch runs.
    struct Pending {
        enum Kind { Add, Remove, RemoveAll } kind = Add;
        KxRef<KxTouchHandler> handler;
        KxTouchDelegate* delegate = nullptr;  // only compared, never called
    };

    // Asserts "Invalid idx value" for a phase above 3.
    void touches(const platform::TouchSet& touches, const platform::Event& event, int phase);
    void dispatch(const platform::TouchSet& touches, const platform::Event& event, int phase);
    void dispatchTargeted(platform::Touch* touch, const platform::Event& event, int phase,
                          platform::TouchSet* workingSet);
    void dispatchStandard(const platform::TouchSet& touches, const platform::Event& event, int phase);
    void addHandler(KxTouchHandler* handler);
    void forceAddHandler(KxTouchHandler* handler);
    // Replaces a registration of the same delegate as the same kind, if any.
    void reAddHandler(KxTouchHandler* handler);
    void forceRemoveDelegate(KxTouchDelegate* delegate);
    void forceRemoveAllDelegates();
    void applyPending();

    std::vector<KxRef<KxTargetedTouchHandler>> targetedHandlers_;
    std::vector<KxRef<KxStandardTouchHandler>> standardHandlers_;
    bool locked_ = false;
    std::vector<Pending> pending_;
    bool dispatchEvents_ = true;
};
