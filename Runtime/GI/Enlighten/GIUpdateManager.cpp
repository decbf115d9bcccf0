#include "Runtime/GI/Enlighten/GIUpdateManager.h"

#include "Runtime/GI/Enlighten/AtlasedSystem.h"
#include "Runtime/GI/Enlighten/GIWorkerThreadGroup.h"
#include "platform/gikit/KitMemory.h"

namespace
{
constexpr const char* kManagerLabel = "GIUpdateManager";
}

GIUpdateManager* GIUpdateManager::Create(const gikit::UpdateManagerProperties& properties, IAtlasHost& host)
{
    return gikit::NewObject<GIUpdateManager>(kManagerLabel, properties, host);
}

GIUpdateManager* GIUpdateManager::CreateWithWorkers(int workerCount, gikit::IGpuTextureAllocator& textures,
                                                    IAtlasHost& host)
{
    gikit::UpdateManagerProperties properties;
    properties.textureAllocator = &textures;
    properties.reserved1 = 0;
    properties.irradianceOutputFormat = static_cast<int32_t>(gikit::kOutputFormatRgbm);
    properties.cubemapOutputFormat = static_cast<int32_t>(gikit::kOutputFormatRgbm);
    properties.outputFormatByteOrder = 1;
    properties.solveType = 1;
    properties.reserved6 = 4;
    properties.reserved7 = 0;
    properties.statsProfile = 0;
    properties.threadGroup = GIWorkerThreadGroup::Create(workerCount);
    properties.limiter = nullptr;
    properties.threadCreationCommand = nullptr;
    properties.workerThreadAffinity = -1;
    properties.reserved13 = -1;
    properties.inputLightingPrecisionHint = 0;
    properties.useEntireProbeSetSolver = 0;
    return Create(properties, host);
}

GIUpdateManager::GIUpdateManager(const gikit::UpdateManagerProperties& properties, IAtlasHost& host)
    : MultithreadCpuUpdateManager(properties), m_Host(host)
{
}

void GIUpdateManager::Release()
{
    this->~GIUpdateManager();
    gikit::Free(this, kManagerLabel);
}

gikit::CpuSystem* GIUpdateManager::CreateSystem(const gikit::SystemDesc& desc)
{
    return gikit::NewObject<AtlasedSystem>("AtlasedSystem", desc, m_Host);
}
