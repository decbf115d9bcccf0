/*
 * Answers the CPU count from the device profile or the system, and maps the attribute calls onto
 * Linux's xattr functions. The attribute calls refuse a null path or name with EINVAL before
 * PlatformAttributeName reads the name.
 */
#include "platform/foundation/SystemFacts.h"

#include "platform/foundation/DeviceProfile.h"

#include <cerrno>
#include <cstring>
#include <sys/xattr.h>
#include <unistd.h>

namespace foundation
{
int GetSystemCPUCount()
{
    // A profile count of 0 or less means "not given". sysconf may return -1, which ends up as 1.
    if (const int profiled = GetDeviceProfile().cpuCount; profiled > 0)
        return profiled;
    const long count = sysconf(_SC_NPROCESSORS_ONLN);
    return count > 0 ? static_cast<int>(count) : 1;
}

std::string PlatformAttributeName(const char* name)
{
    // The dot is part of the match: "user.note" stays as it is, while "username" becomes
    // "user.username".
    static const char* const kNamespaces[] = {"user.", "trusted.", "security.", "system."};
    for (const char* space : kNamespaces)
    {
        if (std::strncmp(name, space, std::strlen(space)) == 0)
            return name;
    }
    return std::string("user.") + name;
}

int SetExtendedAttribute(const char* path, const char* name, const void* value, size_t size)
{
    if (path == nullptr || name == nullptr)
    {
        errno = EINVAL;
        return -1;
    }
    // Flags of 0 create the attribute or replace an existing one.
    return setxattr(path, PlatformAttributeName(name).c_str(), value, size, 0) == 0 ? 0 : -1;
}

int RemoveExtendedAttribute(const char* path, const char* name)
{
    if (path == nullptr || name == nullptr)
    {
        errno = EINVAL;
        return -1;
    }
    return removexattr(path, PlatformAttributeName(name).c_str()) == 0 ? 0 : -1;
}

long GetExtendedAttribute(const char* path, const char* name, void* value, size_t size)
{
    if (path == nullptr || name == nullptr)
    {
        errno = EINVAL;
        return -1;
    }
    // A size of 0 asks only for the value's length and writes nothing to the buffer.
    const ssize_t result = getxattr(path, PlatformAttributeName(name).c_str(), value, size);
    return result < 0 ? -1 : static_cast<long>(result);
}
} // namespace foundation
