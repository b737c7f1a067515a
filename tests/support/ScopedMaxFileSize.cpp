/*
 * Sets the platform's file-size limit for the object's lifetime, and passes 0 on destruction.
 */
#include "ScopedMaxFileSize.h"

#include "platform/ReadFile.h"

ScopedMaxFileSize::ScopedMaxFileSize(size_t bytes)
{
    platform::setMaxFileSize(bytes);
}

ScopedMaxFileSize::~ScopedMaxFileSize()
{
    platform::setMaxFileSize(0);
}
