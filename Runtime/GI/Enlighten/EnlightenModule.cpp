/*
 * Owns the realtime GI runtime manager together with the kit's allocator, from engine start to
 * cleanup. Initialisation sets the allocator, builds the manager, publishes it and installs the
 * frame and camera hooks last; cleanup undoes this in reverse, hooks first. Both do nothing when
 * repeated. The hooks and the setter fetch the manager through GetEnlightenRuntimeManager, which
 * answers null while no module is up.
 */
#include "Runtime/GI/Enlighten/EnlightenModule.h"

#include "Runtime/Camera/CullingHooks.h"
#include "Runtime/GI/Enlighten/EnlightenRuntimeManager.h"
#include "Runtime/GI/Enlighten/GIVisualiser.h"
#include "Runtime/Modules/GlobalCallbacks.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "platform/gikit/KitMemory.h"

#include <memory>

namespace
{
struct RealtimeGIModule
{
    gikit::PlainHeapAllocator allocator;
    std::unique_ptr<EnlightenRuntimeManager> manager;
};

std::unique_ptr<RealtimeGIModule>& Module()
{
    static std::unique_ptr<RealtimeGIModule> module;
    return module;
}

// Chosen by the program before the engine starts.
bool& WaitsForSolves()
{
    static bool waits = false;
    return waits;
}

void RealtimeGIUpdateHook()
{
    if (EnlightenRuntimeManager* manager = GetEnlightenRuntimeManager())
        manager->Update();
}

void UpdateRealtimeGIForCamera(Camera&)
{
    if (GIVisualiser* visualiser = GetGIVisualiser())
        visualiser->Draw(GetEnlightenRuntimeManager());
}

} // namespace

void SetRealtimeGIWaitsForSolves(bool wait)
{
    // Kept even while no manager exists, so a choice made before start-up is applied by
    // InitializeRealtimeGIModule.
    WaitsForSolves() = wait;
    if (EnlightenRuntimeManager* manager = GetEnlightenRuntimeManager())
        manager->SetWaitsForSolves(wait);
}

void InitializeRealtimeGIModule()
{
    if (Module())
        return;
    Module() = std::make_unique<RealtimeGIModule>();
    // The allocator has to be in place before the manager is built, so that kit memory taken by
    // the manager comes from it.
    gikit::SetAllocator(&Module()->allocator);
    Module()->manager = std::make_unique<EnlightenRuntimeManager>();
    Module()->manager->SetWaitsForSolves(WaitsForSolves());
    SetIEnlighten(Module()->manager.get());
    CreateGIVisualiser();
    // An engine started a second time in one process must not list the
    // cleanup twice.
    CallbackArray<>& cleanup = GetGlobalCallbacks().cleanupEngine;
    cleanup.Unregister(&CleanupRealtimeGIModule);
    cleanup.Register(&CleanupRealtimeGIModule);
    GetPlayerLoopHookTable().GlobalIlluminationUpdate = &RealtimeGIUpdateHook;
    GetCullingHooks().updateRealtimeGIForCamera = &UpdateRealtimeGIForCamera;
}

void CleanupRealtimeGIModule()
{
    if (!Module())
        return;
    GetCullingHooks().updateRealtimeGIForCamera = nullptr;
    GetPlayerLoopHookTable().GlobalIlluminationUpdate = nullptr;
    DestroyGIVisualiser();
    SetIEnlighten(nullptr);
    // The manager's destructor still gives up kit data, so it runs while the allocator is set;
    // only after that may the module, which holds the allocator, go.
    Module()->manager.reset();
    gikit::SetAllocator(nullptr);
    Module().reset();
}

EnlightenRuntimeManager* GetEnlightenRuntimeManager()
{
    return Module() ? Module()->manager.get() : nullptr;
}
