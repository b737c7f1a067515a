/*
 * Records each touch's beginning in touched_ and its end in released_, both under the identifier
 * obtainIDFor gives. When a touch is released, determineSwipeFor pairs the two records by
 * identifier, measures the movement and sends a direction to the receiver. The touch's records are
 * then dropped, and a cancel drops them without a move.
 */
#include "GestureManager.h"

#include <algorithm>
#include <cmath>

#include "DebugLevel.h"
#include "Direction.h"
#include "engine/core/KxDirector.h"
#include "platform/KxSingleton.h"

namespace {

TouchInfo* findByID(const std::vector<KxRef<TouchInfo>>& list, const std::string& id)
{
    // The first record with the identifier, or null; the pointer is valid only while the list
    // holds the record.
    auto found = std::find_if(list.begin(), list.end(),
                              [&](const KxRef<TouchInfo>& info) { return info->myID() == id; });
    return found == list.end() ? nullptr : found->get();
}

std::vector<KxRef<TouchInfo>>::const_iterator findByTouch(const std::vector<KxRef<TouchInfo>>& list,
                                                          const platform::Touch* touch)
{
    return std::find_if(list.begin(), list.end(),
                        [&](const KxRef<TouchInfo>& info) { return info->myTouch() == touch; });
}

// Only the first record of the touch is removed, and a touch with no record changes nothing.
void removeFirstOf(std::vector<KxRef<TouchInfo>>& list, const platform::Touch* touch)
{
    auto found = findByTouch(list, touch);
    if (found != list.end())
        list.erase(found);
}

}  // namespace

GestureManager::GestureManager()
{
    touched_.reserve(10);
    released_.reserve(10);
}

GestureManager* GestureManager::getSingleton()
{
    return KxSingleton<GestureManager>::shared();
}

void GestureManager::purgeSingleton()
{
    KxSingleton<GestureManager>::purge();
}

KxRef<TouchInfo> GestureManager::touchInfoFor(platform::Touch* touch)
{
    // The location is read at the moment of the call, so a release record holds where the touch
    // ended.
    auto info = kxMake<TouchInfo>(KxDirector::sharedDirector()->convertToGL(touch->locationInView()), touch);
    info->setMyID(obtainIDFor(info.get()));
    return info;
}

std::string GestureManager::obtainIDFor(const TouchInfo* info)
{
    // A release finds its own beginning's identifier. A touch with no recorded beginning gets a
    // new number, e.g. "2" after 0 and 1 were given.
    auto began = findByTouch(touched_, info->myTouch());
    if (began != touched_.end()) {
        GAMELOG_DETAIL("Old TOUCH ID : %s", (*began)->myID().c_str());
        return (*began)->myID();
    }
    std::string id = std::to_string(ID_++);
    GAMELOG_DETAIL("New TOUCH ID : %s", id.c_str());
    return id;
}

void GestureManager::onTouch(platform::Touch* touch)
{
    const TouchInfo* info = touched_.emplace_back(touchInfoFor(touch)).get();
    if (gameDebugLevel > 2)
        KXLOG("GM - onTouch ID : %s\tpos(%.1f,%.1f)", info->myID().c_str(), info->pos().x, info->pos().y);
}

void GestureManager::onMove(platform::Touch*) {}

void GestureManager::onRelease(platform::Touch* touch)
{
    // The release record is stored before determineSwipeFor runs, so that obtainReleasedForID
    // finds it.
    const TouchInfo* info = released_.emplace_back(touchInfoFor(touch)).get();
    if (gameDebugLevel > 2)
        KXLOG("GM - onRelease ID : %s\tpos(%.1f,%.1f)", info->myID().c_str(), info->pos().x, info->pos().y);
    determineSwipeFor(touch);
}

void GestureManager::onCancel(platform::Touch* touch)
{
    cleanupTouchInfoFor(touch);
}

void GestureManager::determineSwipeFor(platform::Touch* touch)
{
    // A throwaway record is made only to learn the touch's identifier.
    std::string id = touchInfoFor(touch)->myID();
    const TouchInfo* start = obtainTouchedForID(id);
    const TouchInfo* end = obtainReleasedForID(id);
    // Without both records nothing is sent, but the records are still cleaned up below.
    if (start && end) {
        float dx = end->pos().x - start->pos().x;
        float dy = end->pos().y - start->pos().y;
        float ax = std::fabs(dx);
        float ay = std::fabs(dy);
        // E.g. a move of 15 and 19 points is too short, 25 left and 5 up sends Left, and 25 and 25
        // sends nothing.
        if (ax < kSwipeThreshold && ay < kSwipeThreshold) {
            GAMELOG_DEBUG("SWIPE TOO SHORT! DOING NOTHING!");
        } else if (!levelOver_ || !levelOver_()) {
            if (ax > ay)
                send(dx < 0 ? kDirectionLeft : kDirectionRight);
            else if (ax < ay)
                send(dy < 0 ? kDirectionDown : kDirectionUp);
            else
                GAMELOG_DEBUG("HUH?");
        }
    }
    cleanupTouchInfoFor(touch);
}

void GestureManager::send(int direction)
{
    // Without a receiver the swipe is dropped, and the switch ignores none or any unknown code.
    if (!receiver_)
        return;
    switch (direction) {
    case kDirectionLeft:
        receiver_->moveLeft();
        GAMELOG_DETAIL("LEFT");
        break;
    case kDirectionRight:
        receiver_->moveRight();
        GAMELOG_DETAIL("RIGHT");
        break;
    case kDirectionUp:
        receiver_->moveUp();
        GAMELOG_DETAIL("UP");
        break;
    case kDirectionDown:
        receiver_->moveDown();
        GAMELOG_DETAIL("DOWN");
        break;
    }
}

void GestureManager::cleanupTouchInfoFor(platform::Touch* touch)
{
    if (gameDebugLevel > 0) {
        auto began = findByTouch(touched_, touch);
        KXLOG("GM - cleanupTouch ID : %s", began == touched_.end() ? "" : (*began)->myID().c_str());
    }
    // Dropping the records means a later touch that reuses the object gets a new identifier.
    removeFirstOf(touched_, touch);
    removeFirstOf(released_, touch);
}

TouchInfo* GestureManager::obtainTouchedForID(const std::string& id) const
{
    return findByID(touched_, id);
}

TouchInfo* GestureManager::obtainReleasedForID(const std::string& id) const
{
    return findByID(released_, id);
}

void GestureManager::cleanup()
{
    GAMELOG_DEBUG("Gesture Manager - CLEANUP START");
    // ID_ keeps counting, so later identifiers never repeat earlier ones.
    touched_.clear();
    released_.clear();
    GAMELOG_DEBUG("Gesture Manager - CLEANUP FINISHED");
}
