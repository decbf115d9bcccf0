#include "Runtime/Networking/NetworkPlayerInternalCalls.h"

#include "Runtime/Mono/InternalCallConventions.h"
#include "Runtime/Networking/NetworkManager.h"
#include "Runtime/Networking/ScriptNetworkingHooks.h"

namespace
{
// Player -2 is the server as its connected clients see it.
constexpr int32_t kServerAsSeenByClient = -2;

netkit::SystemAddress AddressOfPlayer(int32_t index)
{
    NetworkManager* manager = GetNetworkManager();
    if (manager == nullptr)
        return netkit::kUnassignedSystemAddress;
    if (index == kServerAsSeenByClient && manager->IsClient() &&
        manager->GetPeer().IsConnected(manager->GetServerAddress()))
        return manager->GetServerAddress();
    return manager->GetPlayerAddress(index);
}
} // namespace

ScriptingStringRef NetworkPlayerGetIPAddress(int32_t index)
{
    const netkit::SystemAddress address = AddressOfPlayer(index);
    return ScriptingStringFromNative(address.IsUnassigned() ? std::string() : address.ToString(false));
}

int32_t NetworkPlayerGetPort(int32_t index)
{
    const netkit::SystemAddress address = AddressOfPlayer(index);
    return address.IsUnassigned() ? 0 : address.port;
}

ScriptingStringRef NetworkPlayerGetExternalIP()
{
    NetworkManager* manager = GetNetworkManager();
    const netkit::SystemAddress address =
        manager != nullptr ? manager->GetPeer().GetExternalID() : netkit::kUnassignedSystemAddress;
    return ScriptingStringFromNative(address.IsUnassigned() ? std::string() : address.ToString(false));
}

int32_t NetworkPlayerGetExternalPort()
{
    NetworkManager* manager = GetNetworkManager();
    const netkit::SystemAddress address =
        manager != nullptr ? manager->GetPeer().GetExternalID() : netkit::kUnassignedSystemAddress;
    return address.IsUnassigned() ? 0 : address.port;
}

ScriptingStringRef NetworkPlayerGetLocalIP()
{
    return ScriptingStringFromNative(GetLocalIPForScripts());
}

int32_t NetworkPlayerGetLocalPort()
{
    const NetworkManager* manager = GetNetworkManager();
    return manager != nullptr ? manager->GetLocalPort() : 0;
}

int32_t NetworkPlayerGetPlayerIndex()
{
    const NetworkManager* manager = GetNetworkManager();
    return manager != nullptr ? manager->GetPlayerID() : -1;
}

ScriptingStringRef NetworkPlayerGetGUID(int32_t index)
{
    // The kit answers its own identifier for the unassigned address, so a
    // missing player is caught before asking it.
    const netkit::SystemAddress address = AddressOfPlayer(index);
    if (address.IsUnassigned())
        return ScriptingStringFromNative("0");
    const netkit::PeerGuid guid = GetNetworkManager()->GetPeer().GetGuidFromSystemAddress(address);
    return ScriptingStringFromNative(guid.IsUnassigned() ? "0" : guid.ToString());
}

ScriptingStringRef NetworkPlayerGetLocalGUID()
{
    NetworkManager* manager = GetNetworkManager();
    if (manager == nullptr)
        return ScriptingStringFromNative("0");
    return ScriptingStringFromNative(
        manager->GetPeer().GetGuidFromSystemAddress(netkit::kUnassignedSystemAddress).ToString());
}
