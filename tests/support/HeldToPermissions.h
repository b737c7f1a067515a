// While one lives, the calling thread is held to files' permission bits even when it runs as
// root: it lets go of the capabilities that override them (and takes them back at the end), so
// that a test meets a read-only folder or an unreadable file as a player does. Other threads
// keep theirs.
#pragma once

#include <linux/capability.h>

class HeldToPermissions {
public:
    HeldToPermissions();
    ~HeldToPermissions();
    HeldToPermissions(const HeldToPermissions&) = delete;
    HeldToPermissions& operator=(const HeldToPermissions&) = delete;

private:
    __user_cap_header_struct header_{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct saved_[_LINUX_CAPABILITY_U32S_3] = {};
    bool lowered_ = false;
};
