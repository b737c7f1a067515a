/*
 * Keeps targeted and standard handlers in two priority-sorted lists and routes each touch phase
 * through them. touchesBegan, touchesMoved, touchesEnded and touchesCancelled funnel into touches,
 * which locks the dispatcher, runs dispatch and then applies the pending queue. dispatch feeds
 * each touch to the targeted list, where claims and swallowing may strike it from a copy of the
 * set, then hands what is left to the standard list. Registration calls go straight to the force
 * functions when unlocked and are queued as Pending records while locked_, so calls made from
 * callbacks do not change the lists being walked.
 */
#include "KxTouchDispatcher.h"

#include <algorithm>
#include <utility>

#include "platform/KxAssert.h"

namespace {

// Set by sharedDispatcher and cleared by purgeSharedDispatcher, or by the destructor of the
// instance it points to.
KxTouchDispatcher* dispatcherInstance = nullptr;

// Inserts after every handler of a lower priority value and before those of an equal or
// higher one, so the newest of equal priorities comes first.
template <class Handler>
void insertByPriority(std::vector<KxRef<Handler>>& handlers, Handler* handler)
{
    // Example: with priorities 0, 5, 5, 10 and a new 5, only the 0 is lower, so at ends one past
    // it and the list becomes 0, new 5, 5, 5, 10. The loop runs to the end instead of stopping at
    // the first equal or higher value, so the duplicate check sees every handler.
    auto at = handlers.begin();
    for (auto it = handlers.begin(); it != handlers.end(); ++it) {
        KXAssert((*it)->delegate() != handler->delegate(), "Delegate already added to touch dispatcher.");
        if ((*it)->priority() < handler->priority())
            at = it + 1;
    }
    handlers.insert(at, KxRef<Handler>(handler));
}

template <class Handler>
void removeFirst(std::vector<KxRef<Handler>>& handlers, KxTouchDelegate* delegate)
{
    // Only the first match is erased; because insertByPriority asserts on a second registration of
    // a delegate in the same list, that match is its registration there.
    auto it = std::find_if(handlers.begin(), handlers.end(),
                           [delegate](const KxRef<Handler>& h) { return h->delegate() == delegate; });
    if (it != handlers.end())
        handlers.erase(it);
}

}  // namespace

KxTouchDispatcher* KxTouchDispatcher::sharedDispatcher()
{
    // The pointer is still null when the constructor runs from here, so its singleton assert only
    // fires for a dispatcher built directly while a shared one exists.
    if (!dispatcherInstance)
        dispatcherInstance = new KxTouchDispatcher;
    return dispatcherInstance;
}

void KxTouchDispatcher::purgeSharedDispatcher()
{
    // The pointer is cleared before release, so the destructor's check has nothing to reset and
    // the next sharedDispatcher call builds a new instance. A dispatch in progress keeps the old
    // one alive through its own reference.
    if (KxTouchDispatcher* dispatcher = std::exchange(dispatcherInstance, nullptr))
        dispatcher->release();
}

KxTouchDispatcher::KxTouchDispatcher()
{
    KXAssert(!dispatcherInstance, "Attempted to allocate a second instance of a singleton.");
    targetedHandlers_.reserve(8);
    standardHandlers_.reserve(4);
    pending_.reserve(8);
}

KxTouchDispatcher::~KxTouchDispatcher()
{
    // Clears the shared pointer only when this object is the shared instance; destroying any other
    // dispatcher leaves it as it is.
    if (dispatcherInstance == this)
        dispatcherInstance = nullptr;
}

// Registration

void KxTouchDispatcher::addTargetedDelegate(KxTargetedTouchDelegate* delegate, int priority, bool swallowsTouches)
{
    addHandler(KxTargetedTouchHandler::handlerWithDelegate(delegate, priority, swallowsTouches));
}

void KxTouchDispatcher::addStandardDelegate(KxStandardTouchDelegate* delegate, int priority)
{
    addHandler(KxStandardTouchHandler::handlerWithDelegate(delegate, priority));
}

void KxTouchDispatcher::addHandler(KxTouchHandler* handler)
{
    // Inside a dispatch the handler is held by the Pending record and is later applied through
    // reAddHandler, not forceAddHandler.
    if (locked_)
        pending_.push_back({Pending::Add, handler, nullptr});
    else
        forceAddHandler(handler);
}

void KxTouchDispatcher::forceAddHandler(KxTouchHandler* handler)
{
    // The list is chosen by dynamic type: any handler that is not targeted is filed as standard.
    if (auto* targeted = dynamic_cast<KxTargetedTouchHandler*>(handler))
        insertByPriority(targetedHandlers_, targeted);
    else
        insertByPriority(standardHandlers_, static_cast<KxStandardTouchHandler*>(handler));
}

void KxTouchDispatcher::removeDelegate(KxTouchDelegate* delegate)
{
    if (!delegate)
        return;
    if (locked_)
        pending_.push_back({Pending::Remove, nullptr, delegate});
    else
        forceRemoveDelegate(delegate);
}

void KxTouchDispatcher::forceRemoveDelegate(KxTouchDelegate* delegate)
{
    removeFirst(targetedHandlers_, delegate);
    removeFirst(standardHandlers_, delegate);
}

void KxTouchDispatcher::removeAllDelegates()
{
    // Queued in order with the others, so additions asked for earlier in the same dispatch are
    // dropped and those asked for later survive.
    if (locked_)
        pending_.push_back({Pending::RemoveAll, nullptr, nullptr});
    else
        forceRemoveAllDelegates();
}

void KxTouchDispatcher::setPriority(int, KxTouchDelegate*)
{
    KXAssert(false, "Set priority no implemented yet. Don't forget to report this bug!");
}

void KxTouchDispatcher::forceRemoveAllDelegates()
{
    // Clearing drops the handlers and, with them, the references they hold on their delegates.
    targetedHandlers_.clear();
    standardHandlers_.clear();
}

// A delegate still registered when its deferred addition comes moves to the new registration:
// nothing asked during an event may stop the program.
void KxTouchDispatcher::reAddHandler(KxTouchHandler* handler)
{
    // Removing any existing registration of this delegate and kind first keeps insertByPriority's
    // duplicate assert from firing for a deferred addition; when there is none, this is a plain
    // add.
    if (dynamic_cast<KxTargetedTouchHandler*>(handler))
        removeFirst(targetedHandlers_, handler->delegate());
    else
        removeFirst(standardHandlers_, handler->delegate());
    forceAddHandler(handler);
}

// In the order asked: a layer added and removed during one event ends up removed, one
// removed and added again ends up registered.
void KxTouchDispatcher::applyPending()
{
    // Moving the queue out leaves pending_ empty for the next dispatch, and the loop walks a
    // vector that nothing else refers to.
    std::vector<Pending> pending = std::exchange(pending_, {});
    for (Pending& p : pending) {
        switch (p.kind) {
        case Pending::Add:
            reAddHandler(p.handler);
            break;
        case Pending::Remove:
            forceRemoveDelegate(p.delegate);
            break;
        case Pending::RemoveAll:
            forceRemoveAllDelegates();
            break;
        }
    }
}

// Dispatch

void KxTouchDispatcher::touchesBegan(const platform::TouchSet& set, const platform::Event& event)
{
    if (dispatchEvents_)
        touches(set, event, kKxTouchBegan);
}

void KxTouchDispatcher::touchesMoved(const platform::TouchSet& set, const platform::Event& event)
{
    if (dispatchEvents_)
        touches(set, event, kKxTouchMoved);
}

void KxTouchDispatcher::touchesEnded(const platform::TouchSet& set, const platform::Event& event)
{
    if (dispatchEvents_)
        touches(set, event, kKxTouchEnded);
}

void KxTouchDispatcher::touchesCancelled(const platform::TouchSet& set, const platform::Event& event)
{
    if (dispatchEvents_)
        touches(set, event, kKxTouchCancelled);
}

void KxTouchDispatcher::touches(const platform::TouchSet& set, const platform::Event& event, int phase)
{
    KXAssert(phase >= 0 && phase <= kKxTouchCancelled, "Invalid idx value");
    // Held: a callback may purge the shared dispatcher.
    KxRef<KxTouchDispatcher> keep(this);
    // An event dispatched from inside a callback leaves the deferred work to the outer one.
    bool outermost = !locked_;
    locked_ = true;
    try {
        dispatch(set, event, phase);
    } catch (...) {
        // On an exception the lock returns to its state on entry: a nested dispatch leaves the
        // outer one locked. The queue is not applied here, so the requests wait in pending_ until
        // an outermost dispatch completes.
        locked_ = !outermost;
        throw;
    }
    // Only the outermost call unlocks, and it does so before applying the queue, so the force
    // functions run on an unlocked dispatcher after every handler has been served.
    if (outermost) {
        locked_ = false;
        applyPending();
    }
}

void KxTouchDispatcher::dispatch(const platform::TouchSet& set, const platform::Event& event, int phase)
{
    // Swallowed touches leave a copy only when someone after the targeted pass would see it.
    platform::TouchSet copy;
    // Example: with a targeted and a standard handler, a set {a, b} in which a swallowing delegate
    // claims a leaves the copy {b} for the standard pass. With no standard handlers nothing is
    // copied, and swallowing only stops the targeted walk.
    bool copied = !targetedHandlers_.empty() && !standardHandlers_.empty();
    if (copied)
        copy = set;
    if (!targetedHandlers_.empty())
        for (const KxRef<platform::Touch>& touch : set)
            dispatchTargeted(touch, event, phase, copied ? &copy : nullptr);
    const platform::TouchSet& working = copied ? copy : set;
    // Standard delegates are not called at all when every touch was swallowed.
    if (!standardHandlers_.empty() && !working.empty())
        dispatchStandard(working, event, phase);
}

void KxTouchDispatcher::dispatchTargeted(platform::Touch* touch, const platform::Event& event, int phase,
                                         platform::TouchSet* workingSet)
{
    // The list is walked in order, so lower priority values see the touch first; a claim that does
    // not swallow lets the walk go on to the next handler.
    for (const KxRef<KxTargetedTouchHandler>& handler : targetedHandlers_) {
        KxTargetedTouchDelegate* delegate = handler->targetedDelegate();
        bool claimed = false;
        // In the began phase every handler reached is asked and its answer decides the claim;
        // later phases reach only the handlers holding the touch.
        if (phase == kKxTouchBegan) {
            claimed = delegate->kxTouchBegan(touch, event);
            if (claimed)
                handler->claim(touch);
        } else if (handler->hasClaimed(touch)) {
            claimed = true;
            if (phase == kKxTouchMoved)
                delegate->kxTouchMoved(touch, event);
            else if (phase == kKxTouchEnded)
                delegate->kxTouchEnded(touch, event);
            else
                delegate->kxTouchCancelled(touch, event);
            // Ended and cancelled release the claim, so the handler stops holding the touch after
            // its last phase.
            if (phase == kKxTouchEnded || phase == kKxTouchCancelled)
                handler->unclaim(touch);
        }
        // Swallowing applies to every phase of a claimed touch, including the ended or cancelled
        // call that just released it.
        if (claimed && handler->swallowsTouches()) {
            // The touch is matched by pointer; workingSet is null when no standard pass follows.
            if (workingSet)
                std::erase_if(*workingSet, [touch](const KxRef<platform::Touch>& t) { return t.get() == touch; });
            return;
        }
    }
}

void KxTouchDispatcher::dispatchStandard(const platform::TouchSet& touches, const platform::Event& event, int phase)
{
    for (const KxRef<KxStandardTouchHandler>& handler : standardHandlers_) {
        KxStandardTouchDelegate* delegate = handler->standardDelegate();
        switch (phase) {
        case kKxTouchBegan:
            delegate->kxTouchesBegan(touches, event);
            break;
        case kKxTouchMoved:
            delegate->kxTouchesMoved(touches, event);
            break;
        case kKxTouchEnded:
            delegate->kxTouchesEnded(touches, event);
            break;
        // Every phase other than began, moved and ended lands here; touches only passes values 0
        // to 3.
        default:
            delegate->kxTouchesCancelled(touches, event);
            break;
        }
    }
}
