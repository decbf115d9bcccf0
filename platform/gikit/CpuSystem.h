#pragma once

// One GI system in the kit: its precomputed objects (not owned: they stay
// alive while the system does), the output textures the kit writes and the
// solver's state. Hosts derive from it to supply output textures; the update
// manager creates systems through its CreateSystem, which a host overrides
// (allocating the derived system with NewObject). A system is destroyed
// through Release, by the update manager once it is removed, or by the host
// for a system the manager refused.
//
// The solver's fields are touched on the manager's worker only; output
// textures, their flags and the hooks only on the thread that calls Update.

#include "platform/gikit/GeoGuid.h"
#include "platform/gikit/GpuTexture.h"
#include "platform/gikit/KitObjects.h"

#include <cstdint>
#include <vector>

namespace gikit
{
struct SystemDesc
{
    const InputWorkspace* inputWorkspace = nullptr;
    const RadSystemCore* core = nullptr;
    const ClusterAlbedoWorkspaceMaterialData* materialData = nullptr;
};

// The value a system is asked with for the texture of an output.
constexpr uint32_t OutputRequest(int outputIndex)
{
    return kOutputFormatRgbm << 8 | static_cast<uint32_t>(outputIndex);
}

class CpuSystem
{
public:
    explicit CpuSystem(const SystemDesc& desc);
    virtual ~CpuSystem();
    CpuSystem(const CpuSystem&) = delete;
    CpuSystem& operator=(const CpuSystem&) = delete;

    void Release();

    // Core and input workspace present and coherent: the texel map covers the
    // output and names only the workspace's clusters.
    static bool IsValid(const SystemDesc& desc);

    GeoGuid GetId() const { return m_Desc.core->Id(); }
    const SystemDesc& GetDesc() const { return m_Desc; }
    int GetOutputWidth() const { return m_Width; }
    int GetOutputHeight() const { return m_Height; }
    IGpuTexture* GetOutputTexture(int outputIndex) const { return m_OutputTextures[outputIndex]; }

protected:
    // The texture the kit writes output `outputIndex` into; null: that output
    // is not written. The base asks for none.
    virtual IGpuTexture* CreateOutputTexture(int outputIndex, uint32_t request);
    // After the kit wrote new texels of the output.
    virtual void MarkOutputUpdated(int outputIndex);
    // After every output of one update was written.
    virtual void AfterUpdate();

    // The output textures, released by the destructor when still held.
    IGpuTexture*& OutputTextureSlot(int outputIndex) { return m_OutputTextures[outputIndex]; }

private:
    friend class MultithreadCpuUpdateManager;
    friend struct SystemSolver;

    SystemDesc m_Desc;
    int m_Width = 0;
    int m_Height = 0;
    IGpuTexture* m_OutputTextures[kOutputCount] = {};

    // Worker side.
    GeoGuid m_Environment;
    std::vector<float> m_Albedo;   // 4 per cluster
    std::vector<float> m_Emission; // 4 per cluster
    bool m_Dirty = true;
    std::vector<float> m_ClusterReceived; // 3 per cluster, before the bounce
    uint64_t m_ReceivedPass = 0;          // the solve pass that filled it

    // Written by the worker's solve, read by Update once the solve completed.
    std::vector<uint32_t> m_ResultTexels;
    std::vector<float> m_ClusterIrradiance; // 3 per cluster
    uint64_t m_SolvedPass = 0;
};
} // namespace gikit
