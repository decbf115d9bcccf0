// A player's values as scripts ask for them. Player -2 is, on a server with
// the proxy, this server as published through the proxy (the proxy's address
// and the relay port it was given); on a client, its server.

#include "Runtime/Networking/NetworkManager.h"

namespace
{
bool IsProxiedServerPlayer(const NetworkManager& manager, int32_t playerID)
{
    return playerID == NetworkManager::kProxyServerPlayer && manager.IsServer() && manager.IsProxyEnabled();
}
} // namespace

const PlayerRecord* NetworkManager::FindPlayerOrServer(int32_t playerID) const
{
    if (playerID == kProxyServerPlayer && IsClient() && !m_Players.IsEmpty())
        return &m_Players.GetPlayers().front();
    return m_Players.FindByID(playerID);
}

std::string NetworkManager::GetPlayerIPAddress(int32_t playerID) const
{
    if (IsProxiedServerPlayer(*this, playerID))
        return m_ProxyAddress.ToString(false);
    const PlayerRecord* record = FindPlayerOrServer(playerID);
    return record != nullptr ? record->address.ToString(false) : std::string();
}

uint16_t NetworkManager::GetPlayerPort(int32_t playerID) const
{
    if (IsProxiedServerPlayer(*this, playerID))
        return m_RelayPort;
    const PlayerRecord* record = FindPlayerOrServer(playerID);
    return record != nullptr ? record->address.port : 0;
}

std::string NetworkManager::GetPlayerGUID(int32_t playerID) const
{
    if (IsProxiedServerPlayer(*this, playerID))
        return m_Peer->GetGuidFromSystemAddress(m_ProxyAddress).ToString();
    const PlayerRecord* record = FindPlayerOrServer(playerID);
    return record != nullptr ? record->guid : std::string("0");
}

std::string NetworkManager::GetExternalIP() const
{
    return m_Peer->GetExternalID().ToString(false);
}

uint16_t NetworkManager::GetExternalPort() const
{
    return m_Peer->GetExternalID().port;
}

std::string NetworkManager::GetLocalGUID() const
{
    return m_Peer->GetGuidFromSystemAddress(netkit::kUnassignedSystemAddress).ToString();
}
