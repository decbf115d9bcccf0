#pragma once

#include "Runtime/Loading/PreloadManagerOperation.h"

#include <cstdint>

// The unused-asset collection as a queued load: the loading thread closes the
// files nothing uses any more and then waits while the main thread collects,
// so no load adds objects meanwhile.
class UnloadUnusedAssetsOperation : public PreloadManagerOperation
{
public:
    // Queued with the preload manager; returned with the creator's reference.
    static UnloadUnusedAssetsOperation* Create(int32_t mode);

    void Perform() override;
    void IntegrateMainThread() override;
    bool CanLoadingThreadContinue() const override { return false; }

    int32_t GetMode() const { return m_Mode; }

private:
    explicit UnloadUnusedAssetsOperation(int32_t mode) : m_Mode(mode) {}

    const int32_t m_Mode;
};

// The scene loading's queuer of a collection after a single load.
AsyncOperation* QueueUnusedAssetCollection(int32_t mode);
