/*
 * Keeps one process-wide set of hooks, created with null pointers on first use and replaced whole
 * by each install.
 */
#include "Runtime/Networking/NetworkScriptHooks.h"

namespace
{
NetworkScriptHooks& Hooks()
{
    static NetworkScriptHooks hooks;
    return hooks;
}
} // namespace

void SetNetworkScriptHooks(const NetworkScriptHooks& hooks)
{
    Hooks() = hooks;
}

const NetworkScriptHooks& GetNetworkScriptHooks()
{
    return Hooks();
}
