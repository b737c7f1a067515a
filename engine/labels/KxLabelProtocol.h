// The label protocol: what every label offers (system-font, character-map and bitmap-font
// labels), so that a menu item can show any of them.
#pragma once

#include <string>

class KxLabelProtocol {
public:
    virtual void setString(const std::string& string) = 0;
    virtual const std::string& string() const = 0;

protected:
    ~KxLabelProtocol() = default;
};
