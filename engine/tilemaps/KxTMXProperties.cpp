/*
 * Finds a property by key, answering a shared static null value when absent.
 */
#include "KxTMXProperties.h"

const KxValue& kxTMXPropertyNamed(const KxValue::Dictionary& properties, std::string_view name)
{
    static const KxValue none;
    auto it = properties.find(name);
    return it == properties.end() ? none : it->second;
}
