/*
 * Holds two replaceable function pointers behind setters; the script-facing getters call whichever
 * is installed and answer null or an empty string while none is.
 */
#include "Runtime/Networking/ScriptNetworkingHooks.h"

namespace
{
NetworkViewFinder s_FindNetworkView = nullptr;
LocalIPSource s_LocalIP = nullptr;
} // namespace

void SetNetworkViewFinder(NetworkViewFinder finder)
{
    s_FindNetworkView = finder;
}

Object* FindNetworkViewForScripts(const NetworkViewID& viewID)
{
    return s_FindNetworkView != nullptr ? s_FindNetworkView(viewID) : nullptr;
}

void SetLocalIPSource(LocalIPSource source)
{
    s_LocalIP = source;
}

std::string GetLocalIPForScripts()
{
    return s_LocalIP != nullptr ? s_LocalIP() : std::string();
}
