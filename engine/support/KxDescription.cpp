#include "KxDescription.h"

#include <cxxabi.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <typeinfo>

#include "platform/KxObject.h"

std::string kxDescription(const KxObject* object, int tag)
{
    const char* mangled = typeid(*object).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    char text[256];
    std::snprintf(text, sizeof text, "<%s = %08X | Tag = %i>", status == 0 ? demangled : mangled,
                  unsigned(uintptr_t(object)), tag);
    std::free(demangled);
    return text;
}
