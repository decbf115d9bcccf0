#pragma once

// EnvironmentContentProvider: what the download queue and the catalogue
// loader learn of the environments, answered from the live environment
// manager's tables and the environment catalogue's entries. The manager
// installs one when it wakes.

#include "game/gameplay/ContentEnvironments.h"

namespace Game
{
class EnvironmentContentProvider : public ContentEnvironments
{
public:
    std::vector<int32_t> PendingEnvironments() override;
    Ref<brisol::String> GetEntryBundleName(int32_t index) override;
    bool IsBuiltIn(int32_t index) override;
    std::vector<Ref<brisol::String>> DownloadableBundleNames() override;
    void FreeUnusedPieceInstances() override;
};
} // namespace Game
