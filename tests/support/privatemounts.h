#pragma once
// Mounts made by a test process in a mount namespace of its own: they vanish with the process
// and are never seen outside it. Root enters one directly; any other user (or root without the
// right to mount) enters it through a user namespace of its own, which the kernel grants only to
// a process of one thread: so the namespace is entered before main, before any thread starts.

#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <fcntl.h>

#include <cstdio>
#include <cstring>

namespace PrivateMounts {

inline bool writeProcFile(const char* path, const char* text)
{
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const auto length = static_cast<ssize_t>(std::strlen(text));
    const bool written = ::write(fd, text, static_cast<size_t>(length)) == length;
    ::close(fd);
    return written;
}

// The user namespace grants every capability; the test keeps only those it had, plus the right to
// mount: with more, it could write where its user may not, and the tests of refused writes would lie.
inline bool keepCapabilitiesAndMount(const __user_cap_data_struct (&before)[2])
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct kept[2] = {};
    for (int i = 0; i < 2; ++i) {
        kept[i].effective = before[i].effective;
        kept[i].permitted = before[i].effective;
    }
    kept[CAP_TO_INDEX(CAP_SYS_ADMIN)].effective |= CAP_TO_MASK(CAP_SYS_ADMIN);
    kept[CAP_TO_INDEX(CAP_SYS_ADMIN)].permitted |= CAP_TO_MASK(CAP_SYS_ADMIN);
    return ::syscall(SYS_capset, &header, kept) == 0;
}

inline bool enterUserNamespace()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct before[2] = {};
    if (::syscall(SYS_capget, &header, before) != 0)
        return false;
    const unsigned uid = ::geteuid();
    const unsigned gid = ::getegid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return false;
    char uidMap[64];
    char gidMap[64];
    std::snprintf(uidMap, sizeof uidMap, "%u %u 1\n", uid, uid);
    std::snprintf(gidMap, sizeof gidMap, "%u %u 1\n", gid, gid);
    return writeProcFile("/proc/self/uid_map", uidMap)
           && writeProcFile("/proc/self/setgroups", "deny")
           && writeProcFile("/proc/self/gid_map", gidMap) && keepCapabilitiesAndMount(before);
}

inline bool enter()
{
    const bool entered = ::unshare(CLONE_NEWNS) == 0 || enterUserNamespace();
    return entered && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
}

inline const bool entered = enter();

} // namespace PrivateMounts

inline bool enterPrivateMountNamespace()
{
    return PrivateMounts::entered;
}
