/*
 * Builds an object's description from its dynamic class name, demangled when the ABI can, and its
 * address cut to 32 bits as eight hex digits.
 */
#include "KxDescription.h"

#include <cxxabi.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <typeinfo>

#include "platform/KxObject.h"

std::string kxClassName(const KxObject* object)
{
    const char* mangled = typeid(*object).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // A failed demangle gives a nonzero status, and the mangled name is used instead.
    std::string name = status == 0 ? demangled : mangled;
    std::free(demangled);
    return name;
}

std::string kxDescription(const KxObject* object, int tag)
{
    char text[256];
    std::snprintf(text, sizeof text, "<%s = %08X | Tag = %i>", kxClassName(object).c_str(),
                  unsigned(uintptr_t(object)), tag);
    return text;
}
