/*
 * Adapts the POSIX handler to the device by taking its paths from the shell, with null turned into
 * empty text, and by forwarding the backup flags.
 */
#include "Runtime/VirtualFileSystem/LocalFileSystemiPhone.h"

#include "Classes/Orvex/DevicePaths.h"
#include "Runtime/VirtualFileSystem/FileEntryData.h"

namespace
{
constexpr uint32_t kExcludeFromBackup = 1;
constexpr uint32_t kExcludeFromBackupAlternate = 8;
constexpr uint32_t kBackupBits = kExcludeFromBackup | kExcludeFromBackupAlternate;

std::string TextOrEmpty(const char* text)
{
    return text != nullptr ? std::string(text) : std::string();
}
} // namespace

bool LocalFileSystemiPhone::SetFlags(FileEntryData& entry, uint32_t mask, uint32_t values)
{
    if ((mask & kBackupBits) == 0)
        return true;
    // Bit 8 in the mask can set or clear the attribute, while bit 1 alone can only set it: mask 1
    // with values 0 changes nothing, mask 8 with values 0 clears it.
    if ((mask & kExcludeFromBackupAlternate) != 0 || (values & kBackupBits) != 0)
        return SetExcludeFromBackup(entry.path, (values & kBackupBits) != 0);
    return true;
}

std::string LocalFileSystemiPhone::GetApplicationPath()
{
    return TextOrEmpty(GetBundlePath());
}

std::string LocalFileSystemiPhone::GetApplicationFolder()
{
    return GetApplicationPath();
}

std::string LocalFileSystemiPhone::GetCachesFolder()
{
    return TextOrEmpty(GetCachesPath());
}
