#pragma once

#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>
#include <string>

// Once per process before anything else: the main thread's allocator state,
// the file system and the static initialisers; repeated calls do nothing.
void InitMainThreadServices();
// Undoes it (the static clean-ups, then the file system); nothing when it
// never ran.
void CleanupMainThreadServices();
// The platform's hook in the engine's initialisation; answers 1.
int InitializePlatform();

// Tells the persistent manager where the built-in resources are: the
// bundle's "Data/orvex default resources" (no remap for an empty path) and
// the extra built-in resources under their own path.
void RegisterBuiltinResourcePaths(const std::string& applicationPath);

// Brings the engine up without graphics: the classes and registries, the
// player data archive mounted at `dataPath`, then the global managers needed
// before graphics. False, with the reason printed to the console, when the
// player cannot start.
bool PlayerInitEngineNoGraphics(const std::string& dataPath, const std::string& applicationPath);

// The first step of PlayerInitEngineNoGraphics, once the shell has chosen the
// clock mode: scripts' dates read the engine clock's calendar from then on,
// and their random numbers start from its current second.
void InstallScriptClock();
// The registries and classes of the engine, the player library's included.
bool InitializeEngine();

// The graphics half of the start-up: the version line, the job system, the
// device check (when a device exists) and the remaining global managers with
// their assets. False, with the reason printed to the console, when the
// player cannot start. A second call after a successful one repeats only the
// manager load.
bool PlayerInitEngineGraphics();
// Runs its body once until CleanupEngineGraphics.
bool InitializeEngineGraphics();
bool CleanupEngineGraphics();

// The first scene: an empty active scene, then LoadFirstLevel.
std::string LoadFirstScene();
// Restarts the clocks for play and takes the build's first scene path (empty
// without build settings or scenes), which it returns: the scene loading
// brings that scene in once it exists.
std::string LoadFirstLevel();

// The work right after a level has loaded: the modules' after-load
// callbacks, the free temporary render textures released and the device state
// invalidated.
void PostLevelLoadUpdate();
// The work once the loaded level's garbage is collected: the calls waiting for
// a load to complete, and the quality level applied again.
void PostLevelCollectionUpdate();

// Asks the scripts whether the player may quit ("OnApplicationQuit"); false
// when one of them cleared the quit flag and `force` is false. Then ends
// networking and releases the cursor.
bool PrepareApplicationQuit(bool force);
// Pauses, asks PrepareApplicationQuit and, unless a script cancelled the
// quit, writes the preferences and takes the engine and the scripting
// runtime down. False (and running again) when the quit was cancelled.
bool PlayerCleanup(bool force);

// Losing focus resets the input; data built by engines newer than the legacy
// focus version hear "OnApplicationFocus". Nothing before the build settings
// exist.
void SetPlayerFocusState(bool focused);

// The frame rate scripts ask for; -1 (none) until they do. Setting it tells
// the shell, whose display link follows the value (clamped on its side).
int GetApplicationTargetFrameRate();
void SetApplicationTargetFrameRate(int rate);

// Appends the ids of the game objects of the scenes: neither persistent nor
// kept out of scenes by their hide flags.
void CollectSceneGameObjectIDs(dynamic_array<int32_t>& ids);
// Destroys every object at shutdown in a fixed order: scene game objects,
// other objects, then the managers of slots 26 down to 1, and last whatever is
// left (the player settings of slot 0 among them).
void CleanupAllObjects();
// Takes down what InitializeEngine and the loads after it set up, the
// scenes included.
void CleanupEngine();
