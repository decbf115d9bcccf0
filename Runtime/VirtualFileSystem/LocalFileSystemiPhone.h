#pragma once

#include "Runtime/VirtualFileSystem/LocalFileSystemPosix.h"

#include <string>

// The local handler of the device: the application folder is the bundle, the
// caches folder is the shell's, and the backup flags map to the shell's
// exclude-from-backup attribute.
class LocalFileSystemiPhone : public LocalFileSystemPosix
{
public:
    // Flag bits 1 and 8 both mean "exclude from the device backup"; bit 2 has
    // no effect on this platform.
    bool SetFlags(FileEntryData& entry, uint32_t mask, uint32_t values) override;

    std::string GetApplicationPath() override;
    std::string GetApplicationFolder() override;
    std::string GetCachesFolder() override;
};
