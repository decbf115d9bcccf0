#pragma once

#include "platform/gikit/UpdateManager.h"

class IAtlasHost;

// The kit's update manager with the engine's system type: every GI system it
// creates is an AtlasedSystem, so the kit's output goes straight into the
// runtime manager's atlases. Lives in kit memory and is destroyed through
// Release; the host outlives it.
class GIUpdateManager final : public gikit::MultithreadCpuUpdateManager
{
public:
    // The manager owns properties.threadGroup from here on. Null when the
    // allocation fails.
    static GIUpdateManager* Create(const gikit::UpdateManagerProperties& properties, IAtlasHost& host);
    // A manager whose solves spread over `workerCount` pool threads, its
    // output textures made by `textures`.
    static GIUpdateManager* CreateWithWorkers(int workerCount, gikit::IGpuTextureAllocator& textures,
                                              IAtlasHost& host);
    void Release() override;

    GIUpdateManager(const gikit::UpdateManagerProperties& properties, IAtlasHost& host);

protected:
    gikit::CpuSystem* CreateSystem(const gikit::SystemDesc& desc) override;

private:
    IAtlasHost& m_Host;
};
