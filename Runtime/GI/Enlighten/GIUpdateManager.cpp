#include "Runtime/GI/Enlighten/GIUpdateManager.h"

#include "Runtime/GI/Enlighten/AtlasedSystem.h"
#include "platform/gikit/KitMemory.h"

namespace
{
constexpr const char* kManagerLabel = "GIUpdateManager";
}

GIUpdateManager* GIUpdateManager::Create(const gikit::UpdateManagerProperties& properties, IAtlasHost& host)
{
    return gikit::NewObject<GIUpdateManager>(kManagerLabel, properties, host);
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
