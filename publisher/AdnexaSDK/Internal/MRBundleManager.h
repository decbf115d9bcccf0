#pragma once
// Finds the MRAID script the library ships: the file "mraid.adnexajs" in the
// folder "MRAID.bundle" of the bundle that holds the library.

#include <memory>
#include <optional>
#include <string>

namespace adnexa
{
class MRBundleManager
{
public:
    static std::shared_ptr<MRBundleManager> sharedManager();

    // Nothing when the folder or the file is missing.
    std::optional<std::string> mraidPath() const;
};
} // namespace adnexa
