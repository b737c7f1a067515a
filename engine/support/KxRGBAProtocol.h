// The colour protocol: what a node whose colour and opacity can be read and set offers
// (sprites, labels, colour layers, menus). Fade and tint actions drive their targets through it.
#pragma once

#include <cstdint>

#include "engine/support/KxTypes.h"

class KxRGBAProtocol {
public:
    virtual kxColor3B color() const = 0;
    virtual void setColor(kxColor3B color) = 0;
    virtual uint8_t opacity() const = 0;
    virtual void setOpacity(uint8_t opacity) = 0;

protected:
    ~KxRGBAProtocol() = default;
};
