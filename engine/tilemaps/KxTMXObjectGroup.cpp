#include "KxTMXObjectGroup.h"

namespace {

const KxValue& nullValue()
{
    static const KxValue value;
    return value;
}

} // namespace

const KxValue& KxTMXObjectGroup::propertyNamed(std::string_view name) const
{
    auto it = properties_.find(name);
    return it == properties_.end() ? nullValue() : it->second;
}

const KxValue& KxTMXObjectGroup::objectNamed(std::string_view name) const
{
    for (const KxValue& object : objects_) {
        const KxValue& objectName = object["name"];
        if (objectName.isString() && objectName.stringValue() == name)
            return object;
    }
    return nullValue();
}
