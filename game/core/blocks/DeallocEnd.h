// DeallocEnd<"text">: logs its text at the detail level when the object it is a base of goes.
// Listed as a class's first base it goes last, after the class's other bases and members, so
// a class whose destructor logs its start line ends with this line after all of it is gone.
#pragma once

#include <algorithm>
#include <cstddef>

#include "game/core/DebugLevel.h"

// A string literal as a template argument.
template <size_t N>
struct DeallocLine {
    constexpr DeallocLine(const char (&literal)[N]) { std::copy_n(literal, N, text); }
    char text[N] = {};
};

template <DeallocLine End>
class DeallocEnd {
protected:
    DeallocEnd() = default;
    ~DeallocEnd() { GAMELOG_DETAIL("%s", End.text); }
};
