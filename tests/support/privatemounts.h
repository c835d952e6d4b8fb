#pragma once
// Mounts made by a test process in a mount namespace of its own: they vanish with the process
// and are never seen outside it. Only root may enter one.

#include <sched.h>
#include <sys/mount.h>

inline bool enterPrivateMountNamespace()
{
    static const bool entered = ::unshare(CLONE_NEWNS) == 0
                                && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    return entered;
}
