#pragma once

#include "Runtime/VirtualFileSystem/FileSystemHandler.h"

#include <cstdint>
#include <string>

// The handler of the device's own file system: a FileSystemHandler that also
// knows the platform's folders.
class LocalFileSystemHandler : public FileSystemHandler
{
public:
    virtual std::string GetApplicationPath() = 0;
    virtual std::string GetApplicationFolder() = 0;
    virtual std::string GetManagedFolder() = 0;
    virtual std::string GetDataFolder() = 0;
    virtual std::string GetCachesFolder() = 0;
    virtual std::string GetUserAppDataFolder() = 0;
    virtual std::string GetUserConfigFolder() = 0;
    virtual std::string GetLastErrorText() = 0;
    virtual bool QueryVolumeFlag(const char* path, uint32_t flag) = 0;
    // Bytes available to the user on the volume holding the path.
    virtual bool GetAvailableDiskSpace(const char* path, uint64_t& bytes) = 0;
};
