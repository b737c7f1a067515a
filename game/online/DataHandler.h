// DataHandler: named flags and counters kept in the user defaults under their own names (the
// alert handler's stored "alert version" is one). One shared instance. Main thread only.
#pragma once

#include <string>

#include "platform/KxObject.h"

class DataHandler : public KxObject {
public:
    static DataHandler* getSingleton();

    // False when never written.
    bool getBoolForEvent(const std::string& name);
    // 0 when never written.
    int getCounterForEvent(const std::string& name);
    void setBoolForEvent(const std::string& name, bool value);
    // Stores the counter plus one.
    void increaseCounterForEvent(const std::string& name);
};
