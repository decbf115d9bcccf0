/*
 * Builds the engine-wide set of callback lists from a single macro table, so a hook's number, its
 * name and its argument types are written down once. The table is expanded three times: into index
 * constants, into compile-time checks that those constants match the written numbers, and into the
 * typed list members of one struct. Code that registers for a hook and code that fires it meet in
 * the same shared object, reached through GetGlobalCallbacks(). Changing a row therefore changes
 * the constant and the member together, and a mismatch stops the build.
 */
#pragma once

#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Modules/CallbackArray.h"

#include <string>
#include <type_traits>

// Declarations are enough here because the table uses these two classes only as reference
// arguments; a callback that looks inside them needs their full definitions.
class AwakeFromLoadQueue;
class GarbageCollectorState;

// The engine's fixed hook points. Each list is known by its index; the
// argument types are those of its invoker. Unassigned indices are reserved.
// A single scene load calls 3 before it destroys the old scene's objects
// (what belongs to the scene as a whole goes first, so the objects' last
// messages find it gone), 5 before it awakens the loaded objects and 6 after,
// with (scene handle, the loaded objects, load mode); the unused-asset collector
// calls 7 with its state so each root holder marks what it keeps.
// X(index, member name, argument types...)
#define ORVEX_GLOBAL_CALLBACK_LISTS(X)                                                                       \
    X(0, preloadManagerLoaded)                                                                               \
    X(1, animationAndAudioManagers)                                                                          \
    X(2, didLoadScene, void*)                                                                                \
    X(3, beforeSceneContentUnload)                                                                           \
    X(4, loadingThreadPass)                                                                                  \
    X(5, beforeSceneAwake, int32_t, AwakeFromLoadQueue&, int32_t)                                            \
    X(6, afterSceneAwake, int32_t, AwakeFromLoadQueue&, int32_t)                                             \
    X(7, assetGarbageCollection, GarbageCollectorState&)                                                     \
    X(8, cleanupAfterSceneLoad)                                                                              \
    X(9, reserved9)                                                                                          \
    X(10, initializedEngineNoGraphics)                                                                       \
    X(11, graphicsDeviceCreated)                                                                             \
    X(12, initializedEngineGraphics)                                                                         \
    X(13, cleanupEngine)                                                                                     \
    X(14, cleanupEngineLate)                                                                                 \
    X(15, reserved15)                                                                                        \
    X(16, reserved16)                                                                                        \
    X(17, reserved17)                                                                                        \
    X(18, reserved18)                                                                                        \
    X(19, playerPauseChanged, bool)                                                                          \
    X(20, playerShutdown)                                                                                    \
    X(21, reserved21)                                                                                        \
    X(22, reserved22)                                                                                        \
    X(23, directorAndSoundManagers)                                                                          \
    X(24, cameraRender, void*)                                                                               \
    X(25, cameraRenderOnDemand, void*)                                                                       \
    X(26, rendererScene, void*, void*)                                                                       \
    X(27, renderersOfKind27, void*, void*, void*)                                                            \
    X(28, renderersOfKind28, void*, void*, void*)                                                            \
    X(29, renderersOfKind29, void*, void*, void*)                                                            \
    X(30, renderersOfKind30, void*, void*, void*)                                                            \
    X(31, renderersOfKind31, void*, void*, void*)                                                            \
    X(32, renderersOfKind32, void*, void*, void*)                                                            \
    X(33, trailRenderers, void*, void*, void*)                                                               \
    X(34, lineRenderers, void*, void*, void*)                                                                \
    X(35, particleSystemRenderers, void*, void*, void*)                                                      \
    X(36, renderersOfKind36, void*, void*, void*)                                                            \
    X(37, renderersOfKind37, void*, void*, void*)                                                            \
    X(38, logMessage, const std::string&, const std::string&, LogType, bool)                                 \
    X(39, renderSettingsChanged, void*, void*)                                                               \
    X(40, meshRenderers, void*)

// The numbers come from row position alone, since the expansion drops the written index. The
// closing enumerator follows the last row and so equals the number of rows.
enum GlobalCallbackIndex : int
{
// Seven rows stand before assetGarbageCollection, for example, so
// kGlobalCallback_assetGarbageCollection becomes 7.
#define ORVEX_GLOBAL_CALLBACK_ENUM(index, name, ...) kGlobalCallback_##name,
    ORVEX_GLOBAL_CALLBACK_LISTS(ORVEX_GLOBAL_CALLBACK_ENUM)
#undef ORVEX_GLOBAL_CALLBACK_ENUM
        kGlobalCallbackListCount
};

// Every list sits at the index it is known by.
#define ORVEX_GLOBAL_CALLBACK_CHECK(index, name, ...)                                                        \
    static_assert(kGlobalCallback_##name == index, "global callback lists must be listed in index order");
// One assertion per row compares position with written number. If the row for 9 were deleted,
// initializedEngineNoGraphics would move up to 9 while its row still says 10, and the build would
// stop; this is why reserved rows stay in the table. A row missing at the very end shifts nothing
// and passes here, so the count assertion below catches that case. A new row at the end takes
// number 41 and raises that count to 42.
ORVEX_GLOBAL_CALLBACK_LISTS(ORVEX_GLOBAL_CALLBACK_CHECK)
#undef ORVEX_GLOBAL_CALLBACK_CHECK
static_assert(kGlobalCallbackListCount == 41);

// The one instance is defined constinit, so every member must be constructible at compile time; a
// member that needs a runtime constructor would stop that definition from compiling.
struct GlobalCallbacks
{
// The arguments after the name become the template arguments: row 5 gives CallbackArray<int32_t,
// AwakeFromLoadQueue&, int32_t> beforeSceneAwake, and a row with none, such as row 0, gives
// CallbackArray<>.
#define ORVEX_GLOBAL_CALLBACK_MEMBER(index, name, ...) CallbackArray<__VA_ARGS__> name;
    ORVEX_GLOBAL_CALLBACK_LISTS(ORVEX_GLOBAL_CALLBACK_MEMBER)
#undef ORVEX_GLOBAL_CALLBACK_MEMBER
};

// Returns the same object on every call, by reference: bind it to a reference, since registering
// on a copy would not reach the shared lists.
GlobalCallbacks& GetGlobalCallbacks();

// The types must match exactly, not merely convert, so a change to the arguments of row 38 or to
// LogObserver has to be made in both places.
static_assert(std::is_same_v<decltype(GlobalCallbacks::logMessage)::Function, LogObserver>,
              "the log dispatches to observers through the log-message list");
