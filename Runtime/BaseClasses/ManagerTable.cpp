/*
 * Keeps the table of singleton managers and the class name belonging to each slot. Access by index
 * goes through one range check, which reports a bad index and lets the caller fall back to null or
 * empty text. InitManagerTableClasses fills in the class ids the slots expect by looking up their
 * names.
 */
#include "Runtime/BaseClasses/ManagerTable.h"

#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Utilities/FormatString.h"

// Starts out zeroed, so a slot reads as null until a manager is stored in it.
ManagerTable detail::g_ManagerTable = {};

namespace
{
// The order must follow ManagerTableIndex, since the slot number is the index here:
// kDelayedCallManager is 8 and finds "DelayedCallManager". A name left off the end would still
// compile and leave a null pointer.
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
// A wrong index is a caller's fault; it is reported, never followed.
bool IsValidManagerIndex(int32_t index)
{
    if (index >= 0 && index < kManagerCount)
        return true;
    ReportLogMessage(FormatString("Manager index %d is outside the manager table (0 to %d).", index,
                                  kManagerCount - 1)
                         .c_str(),
                     0, "", 0, kLogModeError);
    return false;
}
} // namespace

Object* GetManagerByIndex(int32_t index)
{
    return IsValidManagerIndex(index) ? GetManagerTable().managers[index] : nullptr;
}

bool IsManagerLoaded(int32_t index)
{
    return GetManagerByIndex(index) != nullptr;
}

void SetManagerInTable(int32_t index, Object* manager)
{
    // Storing null empties the slot, after which IsManagerLoaded() gives false.
    if (IsValidManagerIndex(index))
        GetManagerTable().managers[index] = manager;
}

const char* GetManagerClassName(int32_t index)
{
    return IsValidManagerIndex(index) ? kManagerClassNames[index] : "";
}

void InitManagerTableClasses()
{
    // Until this has run, the expected class ids are all 0.
    for (int32_t index = 0; index < kManagerCount; ++index)
        GetManagerTable().expectedClassIDs[index] = ClassNameToClassID(kManagerClassNames[index]);
}

bool IsWorldPlaying()
{
    return true;
}
