/*
 * Holds BoardSpot's out-of-line destructor; the rest of the class is in its header.
 */
#include "BoardSpot.h"

#include "DebugLevel.h"

BoardSpot::~BoardSpot()
{
    GAMELOG_DETAIL("BoardSpot dealloc start");
    GAMELOG_DETAIL("BoardSpot dealloc end");
}
