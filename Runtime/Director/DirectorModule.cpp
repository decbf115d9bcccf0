/*
 * Connects the director to the player's frame. Installing creates the manager, fills the loop's
 * hook table with small forwarding functions and registers callbacks for scene unload and engine
 * cleanup; removing takes all of this back. The forwarders reach the manager through
 * GetDirectorManager, so they may run only between Create and Destroy.
 */
#include "Runtime/Director/DirectorModule.h"

#include "Runtime/Director/DirectorManager.h"
#include "Runtime/Modules/GlobalCallbacks.h"
#include "Runtime/Modules/InitCleanup.h"
#include "Runtime/Player/PlayerLoopHooks.h"

namespace
{
// Makes one function without arguments per stage number, so that a stage fits a plain
// function-pointer slot: RunStage<2> calls the manager with 2.
template <int Stage>
void RunStage()
{
    GetDirectorManager().RunStage(Stage);
}

void AdvanceFrameClocks()
{
    GetDirectorManager().AdvanceFrameClocks();
}

void AdvanceFixedClocks()
{
    GetDirectorManager().AdvanceFixedClocks();
}

// Script playables belong to the scene that made them: they go before its
// objects do, so the objects' last messages find their wrappers destroyed.
void ResetBeforeSceneUnload()
{
    GetDirectorManager().Reset();
}

void CleanupBeforeEngineGoes()
{
    GetDirectorManager().OnEngineCleanup();
}
} // namespace

void InstallDirectorHooks()
{
    DirectorManager::Create();
    // The slots follow the frame's order of places, not the stage numbers.
    PlayerLoopHookTable& hooks = GetPlayerLoopHookTable();
    hooks.DirectorUpdate = &RunStage<2>;
    hooks.DirectorLateUpdate = &RunStage<5>;
    hooks.DirectorFixedUpdate = &RunStage<0>;
    hooks.DirectorBeforeAnimation = &RunStage<3>;
    hooks.DirectorAfterAnimation = &RunStage<4>;
    hooks.DirectorFixedLate = &RunStage<1>;
    hooks.DirectorRender = &RunStage<6>;
    hooks.DirectorPrepareFrame = &AdvanceFrameClocks;
    hooks.DirectorPrepareFixedStep = &AdvanceFixedClocks;
    GetGlobalCallbacks().cleanupEngine.Register(&CleanupBeforeEngineGoes);
    GetGlobalCallbacks().beforeSceneContentUnload.Register(&ResetBeforeSceneUnload);
}

void RemoveDirectorHooks()
{
    PlayerLoopHookTable& hooks = GetPlayerLoopHookTable();
    hooks.DirectorUpdate = nullptr;
    hooks.DirectorLateUpdate = nullptr;
    hooks.DirectorFixedUpdate = nullptr;
    hooks.DirectorBeforeAnimation = nullptr;
    hooks.DirectorAfterAnimation = nullptr;
    hooks.DirectorFixedLate = nullptr;
    hooks.DirectorRender = nullptr;
    hooks.DirectorPrepareFrame = nullptr;
    hooks.DirectorPrepareFixedStep = nullptr;
    GetGlobalCallbacks().cleanupEngine.Unregister(&CleanupBeforeEngineGoes);
    GetGlobalCallbacks().beforeSceneContentUnload.Unregister(&ResetBeforeSceneUnload);
    // The manager goes last, when the slots are null and the callbacks unregistered, because
    // GetDirectorManager dereferences its pointer without a check.
    DirectorManager::Destroy();
}

void RegisterModule_Director()
{
    // Neither lambda captures anything, so both convert to plain function pointers; they ignore
    // their argument.
    RegisterInitCleanupCallbacks([](void*) { InstallDirectorHooks(); }, [](void*) { RemoveDirectorHooks(); },
                                 0, nullptr);
}
