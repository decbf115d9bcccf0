#include "Classes/Orvex/DevicePaths.h"

#include "platform/foundation/Bundle.h"
#include "platform/foundation/SearchPaths.h"
#include "platform/foundation/SystemFacts.h"

#include <string>

namespace
{
// The name the backup service of the device looks for.
constexpr char kBackupExclusionAttribute[] = "com.apple.MobileBackup";

const char* TextOrNull(const std::string& text)
{
    return text.empty() ? nullptr : text.c_str();
}
} // namespace

const char* GetBundlePath()
{
    static const std::string path = foundation::GetMainBundlePath();
    return path.c_str();
}

const char* GetDocumentsPath()
{
    static const std::string path =
        foundation::SearchPathForDirectory(foundation::SearchPathDirectory::Documents);
    return TextOrNull(path);
}

const char* GetLibraryPath()
{
    static const std::string path =
        foundation::SearchPathForDirectory(foundation::SearchPathDirectory::Library);
    return TextOrNull(path);
}

const char* GetCachesPath()
{
    static const std::string path =
        foundation::SearchPathForDirectory(foundation::SearchPathDirectory::Caches);
    return TextOrNull(path);
}

bool SetExcludeFromBackup(const char* path, bool exclude)
{
    if (exclude)
    {
        const unsigned char value = 1;
        return foundation::SetExtendedAttribute(path, kBackupExclusionAttribute, &value, sizeof(value)) == 0;
    }
    return foundation::RemoveExtendedAttribute(path, kBackupExclusionAttribute) == 0;
}
