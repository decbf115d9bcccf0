#pragma once

#include <cstdint>

class Object;

// The engine's singleton managers, each in a fixed slot. Slots 0-22 hold the
// global managers, 23-26 the managers of the loaded scene.
enum ManagerTableIndex : int32_t
{
    kPlayerSettings = 0,
    kInputManager = 1,
    kTagManager = 2,
    kAudioManager = 3,
    kScriptMapper = 4,
    kMonoManager = 5,
    kGraphicsSettings = 6,
    kTimeManager = 7,
    kDelayedCallManager = 8,
    kPhysicsManager = 9,
    kBuildSettings = 10,
    kQualitySettings = 11,
    kResourceManager = 12,
    kNetworkManager = 13,
    kMasterServerInterface = 14,
    kNavMeshAreas = 15,
    kPhysics2DSettings = 16,
    kOrvexAdsSettings = 17,
    kClusterInputManager = 18,
    kRuntimeInitializeOnLoadManager = 19,
    kCloudWebServicesManager = 20,
    kOrvexAnalyticsManager = 21,
    kOrvexConnectSettings = 22,
    kSceneSettings = 23,
    kRenderSettings = 24,
    kLightmapSettings = 25,
    kNavMeshSettings = 26,
    kManagerCount = 27,
    kGlobalManagerCount = 23,
};

struct ManagerTable
{
    Object* managers[kManagerCount];
    // The class each slot must hold; -1 where no class of the slot's name exists.
    int32_t expectedClassIDs[kManagerCount];
};

namespace detail
{
// Defined with the table's functions; seen here so that reading a fixed slot
// (every script look-up asks for the scripting manager) is one load.
extern ManagerTable g_ManagerTable;
} // namespace detail

inline ManagerTable& GetManagerTable()
{
    return detail::g_ManagerTable;
}
// Indices are 0 to 26; any other is reported as an error and gives null
// (nothing is stored).
Object* GetManagerByIndex(int32_t index);
bool IsManagerLoaded(int32_t index);
void SetManagerInTable(int32_t index, Object* manager);
// The class name the slot is meant for ("PlayerSettings" and so on); the
// empty text for an index outside the table.
const char* GetManagerClassName(int32_t index);
// Looks each slot's class name up in the class registry (after it is built).
void InitManagerTableClasses();

// Always true in a player: the game is running, not being edited.
bool IsWorldPlaying();
