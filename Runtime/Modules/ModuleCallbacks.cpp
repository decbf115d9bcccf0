#include "Runtime/Modules/ModuleCallbacks.h"

#include "Runtime/Modules/InitCleanup.h"
#include "Runtime/Modules/RuntimeStatic.h"

namespace
{
RuntimeStatic<ModuleCallbacks> s_ModuleCallbacks(kMemManager, 16, "Modules", "ModuleCallbacks",
                                                 kRuntimeStaticConstructOnFirstUse, 0);
} // namespace

ModuleCallbacks& GetModuleCallbacks()
{
    return s_ModuleCallbacks.EnsureConstructed();
}

void InitializeModules(ModuleCallbacks& callbacks)
{
    if (callbacks.modulesInitialized)
        return;
    // Set first: a registration or start-up callback that initialises the
    // modules again must not run the lists a second time.
    callbacks.modulesInitialized = true;
    RegisterStaticModules();
    RunStartupCallbacks();
    callbacks.initialized.Invoke();
}

void RunModuleCreationCallbacks()
{
    ModuleCallbacks& callbacks = GetModuleCallbacks();
    InitializeModules(callbacks);
    callbacks.creation.Invoke();
}

void RunModuleDestructionCallbacks()
{
    ModuleCallbacks& callbacks = GetModuleCallbacks();
    InitializeModules(callbacks);
    callbacks.destruction.Invoke();
}
