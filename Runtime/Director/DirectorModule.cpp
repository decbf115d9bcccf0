#include "Runtime/Director/DirectorModule.h"

#include "Runtime/Director/DirectorManager.h"
#include "Runtime/Modules/GlobalCallbacks.h"
#include "Runtime/Modules/InitCleanup.h"
#include "Runtime/Player/PlayerLoopHooks.h"
#include "Runtime/Transform/RuntimeSceneManager.h"

namespace
{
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

// Script playables belong to the scene that made them; once its content is
// gone they go too, and their script objects read as destroyed.
void ResetAfterSceneUnload()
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
    GetRuntimeSceneManager().GetCallbacks().afterSceneContentUnload.Register(&ResetAfterSceneUnload);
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
    GetRuntimeSceneManager().GetCallbacks().afterSceneContentUnload.Unregister(&ResetAfterSceneUnload);
    DirectorManager::Destroy();
}

void RegisterModule_Director()
{
    RegisterInitCleanupCallbacks([](void*) { InstallDirectorHooks(); }, [](void*) { RemoveDirectorHooks(); },
                                 0, nullptr);
}
