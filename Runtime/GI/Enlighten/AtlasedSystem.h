#pragma once

#include "Runtime/GI/Enlighten/GIAtlases.h"
#include "platform/gikit/CpuSystem.h"

class EnlightenSceneMapping;

// What a system needs of the runtime manager to find its atlas rectangle.
class IAtlasHost
{
public:
    virtual ~IAtlasHost() = default;
    virtual const EnlightenSceneMapping& GetSceneMapping() = 0;
    virtual GIAtlasMap& GetAtlases() = 0;
    // The precomputed directionality of the system, or null.
    virtual const gikit::GeoRGBXTexture* GetDirectionality(const Hash128& inputSystemHash) = 0;
};

// The engine's GI system: the kit writes each output straight into the
// system's rectangle of its atlas texture, and an updated output marks the
// atlas slot for upload. Allocated in kit memory by the update manager.
class AtlasedSystem final : public gikit::CpuSystem
{
public:
    AtlasedSystem(const gikit::SystemDesc& desc, IAtlasHost& host);
    // Gives up its uses of the atlas entry and releases its output textures.
    ~AtlasedSystem() override;

    GIAtlasEntry* GetAtlasEntry() const { return m_AtlasEntry; }
    Hash128 GetInputSystemHash() const;

protected:
    gikit::IGpuTexture* CreateOutputTexture(int outputIndex, uint32_t request) override;
    void MarkOutputUpdated(int outputIndex) override;
    void AfterUpdate() override;

private:
    IAtlasHost& m_Host;
    GIAtlasEntry* m_AtlasEntry = nullptr;
    bool m_OutputUpdated[gikit::kOutputCount] = {};
};
