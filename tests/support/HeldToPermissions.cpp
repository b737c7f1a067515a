/*
 * Lowers CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH from the calling thread's effective set when
 * either is held. It keeps both capability words from capget so the destructor can restore them.
 * Restoring happens only if the capset call succeeded.
 */
#include "HeldToPermissions.h"

#include <sys/syscall.h>
#include <unistd.h>

HeldToPermissions::HeldToPermissions()
{
    // Reading and searching are overridden by a capability of their own.
    const unsigned overriding = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH);
    if (syscall(SYS_capget, &header_, saved_) != 0 || !(saved_[0].effective & overriding))
        return;
    __user_cap_data_struct lowered[_LINUX_CAPABILITY_U32S_3] = {saved_[0], saved_[1]};
    lowered[0].effective &= ~overriding;
    lowered_ = syscall(SYS_capset, &header_, lowered) == 0;
}

HeldToPermissions::~HeldToPermissions()
{
    if (lowered_)
        syscall(SYS_capset, &header_, saved_);
}
