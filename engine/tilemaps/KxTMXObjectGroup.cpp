/*
 * Answers look-ups on one object group: a property by key, or an object by a scan of names.
 */
#include "KxTMXObjectGroup.h"

#include "engine/tilemaps/KxTMXProperties.h"

const KxValue& KxTMXObjectGroup::propertyNamed(std::string_view name) const
{
    return kxTMXPropertyNamed(properties_, name);
}

const KxValue& KxTMXObjectGroup::objectNamed(std::string_view name) const
{
    for (const KxValue& object : objects_) {
        const KxValue& objectName = object["name"];
        // Objects without a string name are passed over.
        if (objectName.isString() && objectName.stringValue() == name)
            return object;
    }
    static const KxValue none;
    return none;
}
