// KxNumber: an integer as an object, for the places that hand an object around (a button's
// argument, for instance) where the value is a number.
#pragma once

#include "KxObject.h"
#include "KxRef.h"

class KxNumber : public KxObject {
public:
    explicit KxNumber(int value) : value_(value) {}
    static KxRef<KxNumber> numberWithInt(int value) { return kxMake<KxNumber>(value); }

    int intValue() const { return value_; }

private:
    int value_ = 0;
};
