/*
 * Holds the one process-wide screen and refuses scales other than 1 or 2.
 */
#include "Screen.h"

#include "KxAssert.h"

namespace platform {

Screen& Screen::mainScreen()
{
    static Screen screen;
    return screen;
}

void Screen::setScale(int scale)
{
    KXAssert(scale == 1 || scale == 2, "Screen scale must be 1 or 2");
    scale_ = scale;
}

} // namespace platform
