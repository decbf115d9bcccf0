// Sending to one player: directly, or for a player who reached this server
// through the proxy, to the proxy behind a header that names the player.

#include "Runtime/Networking/NetworkManager.h"
#include "Runtime/Networking/ProxyMessages.h"

bool NetworkManager::SendToPlayer(const PlayerRecord& player, const netkit::BitStream& message,
                                  netkit::Reliability reliability)
{
    if (!player.proxied)
        return m_Peer->Send(message, netkit::Priority::kHigh, reliability, 0, player.address, false);
    netkit::BitStream relayed;
    WriteProxyForwardHeader(relayed, player.address);
    relayed.WriteBytes(message.GetData(), message.GetNumberOfBytesUsed());
    return m_Peer->Send(relayed, netkit::Priority::kHigh, reliability, 0, m_ProxyAddress, false);
}

bool NetworkManager::RPCToPlayer(const PlayerRecord& player, const std::string& name,
                                 const netkit::BitStream* payload, const uint64_t* timestamp)
{
    if (!player.proxied)
        return m_Peer->RPC(name, payload, netkit::Priority::kHigh, netkit::Reliability::kReliableOrdered, 0,
                           player.address, false, timestamp);
    netkit::BitStream relayed;
    WriteProxyForwardHeader(relayed, player.address);
    netkit::Peer::WriteRPCMessage(relayed, name, payload, timestamp);
    return m_Peer->Send(relayed, netkit::Priority::kHigh, netkit::Reliability::kReliableOrdered, 0,
                        m_ProxyAddress, false);
}

bool NetworkManager::RPCToAddress(const netkit::SystemAddress& address, const std::string& name,
                                  const netkit::BitStream* payload, const uint64_t* timestamp)
{
    if (const PlayerRecord* player = m_Players.FindByAddress(address))
        return RPCToPlayer(*player, name, payload, timestamp);
    return m_Peer->RPC(name, payload, netkit::Priority::kHigh, netkit::Reliability::kReliableOrdered, 0, address,
                       false, timestamp);
}
