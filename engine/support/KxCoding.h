// KxCoding: an object that archives itself into a property-list dictionary, the stand-in of
// keyed archiving. Making the object again from its dictionary is the job of whoever knows
// what the archive holds.
#pragma once

#include "platform/KxValue.h"

class KxCoding {
public:
    virtual ~KxCoding() = default;
    virtual void encodeWithCoder(KxValue::Dictionary& coder) const = 0;
};
