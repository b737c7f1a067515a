// How a screen hands its touches to a group of widgets: each touch's location in the view,
// turned into GL coordinates by the director, goes to the group's update for that phase.
#pragma once

#include "engine/core/KxDirector.h"
#include "platform/Touch.h"

template <class Group>
void forwardTouches(const platform::TouchSet& touches, Group& group, void (Group::*update)(KxPoint))
{
    for (const auto& touch : touches)
        (group.*update)(KxDirector::sharedDirector()->convertToGL(touch->locationInView()));
}
