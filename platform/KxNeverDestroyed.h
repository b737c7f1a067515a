// KxNeverDestroyed<T>: the storage of a function-local static that is made on first use and
// never destroyed. The singletons live until the program ends, as on the device: none is
// released by the exit handlers, so no release can reach another singleton that the exit has
// already destroyed, whatever the order in which static objects go. Tests still drop them
// through their purge functions, in an order of their own.
#pragma once

#include <new>
#include <utility>

template <class T>
class KxNeverDestroyed {
public:
    template <class... Args>
    explicit KxNeverDestroyed(Args&&... args)
    {
        new (storage_) T(std::forward<Args>(args)...);
    }
    KxNeverDestroyed(const KxNeverDestroyed&) = delete;
    KxNeverDestroyed& operator=(const KxNeverDestroyed&) = delete;

    T& get() { return *std::launder(reinterpret_cast<T*>(storage_)); }

private:
    alignas(T) unsigned char storage_[sizeof(T)];
};
