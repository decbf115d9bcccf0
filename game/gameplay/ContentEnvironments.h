#pragma once

// What the content download queue and the catalogue loader know of the
// environments: which of them, in catalogue order, still need their bundle,
// and the bundle each one names. The environment manager answers through
// the provider it installs; without one no environment needs a download.

#include "platform/brisol/String.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Game
{
using brisol::Ref;

class ContentEnvironments
{
public:
    virtual ~ContentEnvironments() = default;
    // Indices of the catalogue's environments that are not built in and not
    // ready, in catalogue order; an entry without a loaded definition is
    // left out (the provider warns).
    virtual std::vector<int32_t> PendingEnvironments() = 0;
    virtual Ref<brisol::String> GetEntryBundleName(int32_t index) = 0;
    virtual bool IsBuiltIn(int32_t index) = 0;
    // The bundle names of the environments that are not built in.
    virtual std::vector<Ref<brisol::String>> DownloadableBundleNames() = 0;
    // Destroys the despawned pooled instances of the current piece table's
    // environment pieces (neither environment-neutral nor kept), the same
    // pass the environment switch makes, so a download has the memory.
    virtual void FreeUnusedPieceInstances() = 0;

    // The installed provider, or null.
    static ContentEnvironments* Get();
    static void Install(std::shared_ptr<ContentEnvironments> provider);
};
} // namespace Game
