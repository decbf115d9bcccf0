#pragma once
// Stands in for the BSD system calls the shell uses for hardware and file
// facts: the CPU count (sysctl CTL_HW/HW_NCPU) and extended attributes
// (setxattr/removexattr).
//
// Extended attributes: Linux only lets ordinary programs write names in the
// "user." namespace, so a name without a namespace ("com.apple.MobileBackup")
// is stored as "user." followed by it. Where the file system refuses user
// attributes the calls fail, as on a volume without attribute support.

#include <cstddef>
#include <string>

namespace foundation
{
// The number of CPUs the system reports (at least 1); a device profile that
// names a count stands for a device with that many.
int GetSystemCPUCount();

// The attribute name as stored on Linux.
std::string PlatformAttributeName(const char* name);

// 0 on success, -1 on failure (errno tells why), like the system calls.
int SetExtendedAttribute(const char* path, const char* name, const void* value, size_t size);
int RemoveExtendedAttribute(const char* path, const char* name);
// The attribute's size, or -1 when it cannot be read (absent included).
long GetExtendedAttribute(const char* path, const char* name, void* value, size_t size);
} // namespace foundation
