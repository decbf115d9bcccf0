#include "Runtime/GI/Enlighten/EnlightenModule.h"

#include "Runtime/Modules/ModuleCallbacks.h"

// Apart from the module itself: a program that only tests the module does not
// link the static module list this pulls in.
namespace
{
// Registered so the callback arrays keep three entries per module.
void RealtimeGIInitialized() {}
void RealtimeGIShutdown() {}
} // namespace

void RegisterModule_Enlighten()
{
    ModuleCallbacks& callbacks = GetModuleCallbacks();
    callbacks.creation.Register(&InitializeRealtimeGIModule);
    callbacks.reserved.Register(&RealtimeGIInitialized);
    callbacks.destruction.Register(&RealtimeGIShutdown);
}
