// KxTMXObjectGroup: one object group of a TMX map: its name, its offset in pixels, its
// properties and its objects. An object is a dictionary with "name" and "type" (when the file
// gives them), "x" and "y" (integers, pixels; y counts up from the bottom of the map to the
// object's lower edge), "width" and "height" (the file's strings) and the object's properties.
#pragma once

#include <string>
#include <string_view>

#include "platform/KxGeometry.h"
#include "platform/KxObject.h"
#include "platform/KxValue.h"

class KxTMXObjectGroup : public KxObject {
public:
    // The property's value, or a null value.
    const KxValue& propertyNamed(std::string_view name) const;
    // The first object whose "name" equals the argument, or a null value.
    const KxValue& objectNamed(std::string_view name) const;

    const std::string& groupName() const { return groupName_; }
    void setGroupName(std::string name) { groupName_ = std::move(name); }
    KxPoint positionOffset() const { return positionOffset_; }
    void setPositionOffset(KxPoint offset) { positionOffset_ = offset; }
    const KxValue::Array& objects() const { return objects_; }
    KxValue::Array& objects() { return objects_; }
    void setObjects(KxValue::Array objects) { objects_ = std::move(objects); }
    const KxValue::Dictionary& properties() const { return properties_; }
    KxValue::Dictionary& properties() { return properties_; }
    void setProperties(KxValue::Dictionary properties) { properties_ = std::move(properties); }

private:
    std::string groupName_;
    KxPoint positionOffset_;
    KxValue::Array objects_;
    KxValue::Dictionary properties_;
};
