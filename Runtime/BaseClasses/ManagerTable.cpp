#include "Runtime/BaseClasses/ManagerTable.h"

#include "Runtime/BaseClasses/ClassRegistry.h"

namespace
{
ManagerTable s_ManagerTable = {};

const char* const kManagerClassNames[kManagerCount] = {
    "PlayerSettings",
    "InputManager",
    "TagManager",
    "AudioManager",
    "ScriptMapper",
    "MonoManager",
    "GraphicsSettings",
    "TimeManager",
    "DelayedCallManager",
    "PhysicsManager",
    "BuildSettings",
    "QualitySettings",
    "ResourceManager",
    "NetworkManager",
    "MasterServerInterface",
    "NavMeshAreas",
    "Physics2DSettings",
    "OrvexAdsSettings",
    "ClusterInputManager",
    "RuntimeInitializeOnLoadManager",
    "CloudWebServicesManager",
    "OrvexAnalyticsManager",
    "OrvexConnectSettings",
    "SceneSettings",
    "RenderSettings",
    "LightmapSettings",
    "NavMeshSettings",
};
} // namespace

ManagerTable& GetManagerTable()
{
    return s_ManagerTable;
}

Object* GetManagerByIndex(int32_t index)
{
    return s_ManagerTable.managers[index];
}

bool IsManagerLoaded(int32_t index)
{
    return s_ManagerTable.managers[index] != nullptr;
}

void SetManagerInTable(int32_t index, Object* manager)
{
    s_ManagerTable.managers[index] = manager;
}

const char* GetManagerClassName(int32_t index)
{
    return kManagerClassNames[index];
}

void InitManagerTableClasses()
{
    for (int32_t index = 0; index < kManagerCount; ++index)
        s_ManagerTable.expectedClassIDs[index] = ClassNameToClassID(kManagerClassNames[index]);
}

bool IsWorldPlaying()
{
    return true;
}
