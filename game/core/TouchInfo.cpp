/*
 * Logs the record's release at detail level, clearing its touch and identifier.
 */
#include "TouchInfo.h"

#include "DebugLevel.h"

TouchInfo::~TouchInfo()
{
    GAMELOG_DETAIL("TouchInfo DEALLOC START");
    myTouch_ = nullptr;
    myID_.clear();
    GAMELOG_DETAIL("TouchInfo DEALLOC END");
}
