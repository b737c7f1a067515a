// BlockDescriptor: one block of a level design as the editor keeps it: type code, column,
// row and state. A plain record; the editor's edition holds one reference to each.
#pragma once

#include <cstdint>

#include "platform/KxObject.h"
#include "platform/KxRef.h"

class BlockDescriptor : public KxObject {
public:
    static KxRef<BlockDescriptor> descriptor() { return kxMake<BlockDescriptor>(); }

    int32_t myType() const { return myType_; }
    void setMyType(int32_t type) { myType_ = type; }
    int32_t posX() const { return posX_; }
    void setPosX(int32_t x) { posX_ = x; }
    int32_t posY() const { return posY_; }
    void setPosY(int32_t y) { posY_ = y; }
    int32_t myState() const { return myState_; }
    void setMyState(int32_t state) { myState_ = state; }

private:
    int32_t myType_ = 0;
    int32_t posX_ = 0;
    int32_t posY_ = 0;
    int32_t myState_ = 0;
};
