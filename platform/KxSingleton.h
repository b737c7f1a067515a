// The singleton pattern: sharedX() makes the object on first use, purgeSharedX() drops it
// so that tests can start clean. Main thread only.
#pragma once

#include "KxNeverDestroyed.h"
#include "KxRef.h"

template <class T>
class KxSingleton {
public:
    static T* shared()
    {
        if (!instance())
            instance() = kxMake<T>();
        return instance().get();
    }
    static bool exists() { return bool(instance()); }
    static void purge() { instance() = nullptr; }

private:
    static KxRef<T>& instance()
    {
        static KxNeverDestroyed<KxRef<T>> object;
        return object.get();
    }
};
