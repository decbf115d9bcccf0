/*
 * Builds the script's path inside the library's own bundle and returns it only after both the
 * folder and the file are found on disk.
 */
#include "publisher/AdnexaSDK/Internal/MRBundleManager.h"

#include "publisher/AdnexaSDK/Internal/MPGeometryAndResources.h"

#include <filesystem>

namespace adnexa
{
std::shared_ptr<MRBundleManager> MRBundleManager::sharedManager()
{
    static const std::shared_ptr<MRBundleManager> manager = std::make_shared<MRBundleManager>();
    return manager;
}

std::optional<std::string> MRBundleManager::mraidPath() const
{
    // With an error_code the checks answer false on a failed lookup instead of throwing.
    std::error_code error;
    const std::filesystem::path bundle = std::filesystem::path(MPBundleOfClass<MRBundleManager>()) / "MRAID.bundle";
    if (!std::filesystem::is_directory(bundle, error))
        return std::nullopt;
    const std::filesystem::path script = bundle / "mraid.adnexajs";
    if (!std::filesystem::is_regular_file(script, error))
        return std::nullopt;
    return script.string();
}
} // namespace adnexa
