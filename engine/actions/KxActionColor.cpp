#include "KxActionColor.h"

#include <cstdint>

#include "engine/core/KxNode.h"
#include "engine/support/KxRGBAProtocol.h"
#include "platform/KxAssert.h"

KxRGBAProtocol* kxColorTarget(KxNode* node)
{
    auto* rgba = dynamic_cast<KxRGBAProtocol*>(node);
    KXAssert(rgba, "Target must have a colour and an opacity");
    return rgba;
}

uint8_t kxColorByte(float value)
{
    // Also refuses NaN; the cap keeps the conversion defined far beyond any colour.
    if (!(value > 0))
        return 0;
    if (value > 1e18f)
        value = 1e18f;
    return uint8_t(int64_t(value));
}
