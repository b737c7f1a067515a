/*
 * Saves whether the variable existed and its value, then overwrites it. The destructor restores
 * that value or unsets the variable. name_ keeps the caller's pointer, which must outlive the
 * object.
 */
#include "ScopedEnv.h"

#include <cstdlib>

ScopedEnv::ScopedEnv(const char* name, const std::string& value) : name_(name)
{
    if (const char* old = std::getenv(name))
        old_ = old, had_ = true;
    setenv(name, value.c_str(), 1);
}

ScopedEnv::~ScopedEnv()
{
    if (had_)
        setenv(name_, old_.c_str(), 1);
    else
        unsetenv(name_);
}
