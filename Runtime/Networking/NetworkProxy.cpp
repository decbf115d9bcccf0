// The network manager's side of a proxy server that relays between clients
// and a server nobody can reach directly: the server's relay set-up, what the
// proxy delivers from clients, and a client's request through it.

#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/FindGameObjects.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Networking/NetworkManager.h"
#include "Runtime/Networking/ProxyMessages.h"

namespace
{
// State messages of views, as a client sends them.
constexpr uint8_t kRelayedStateUpdate = 127;
constexpr uint8_t kRelayedInitialState = 128;

void LogAlways(const char* text)
{
    ReportLogMessage(text, 0, "", 0, kLogModeError);
}
} // namespace

void NetworkManager::SendProxyServerSetup()
{
    const std::string proxy = m_CurrentPacket->systemAddress.ToString();
    if (!m_ProxyEnabled)
    {
        LogAlways("Connected to proxy server but proxy support not enabled.");
        return;
    }
    netkit::BitStream request;
    WriteProxyServerSetupRequest(request);
    if (m_Peer->Send(request, netkit::Priority::kHigh, netkit::Reliability::kReliableOrdered, 0,
                     m_ProxyAddress, false))
        LogInformational(this, "Sending init req. to proxy server at %s", proxy.c_str());
    else
        LogAlways("Failed to send server init to proxy server.");
}

bool NetworkManager::IsFromOwnProxy(const char* what) const
{
    const netkit::SystemAddress& sender = m_CurrentPacket->systemAddress;
    // Anyone connected can send these bytes; only the proxy this server set
    // up speaks for the clients behind it.
    if (IsServer() && m_ProxyEnabled && sender == m_ProxyAddress)
        return true;
    LogError(this, "%s from %s, which is not this server's proxy; dropped", what, sender.ToString().c_str());
    return false;
}

void NetworkManager::HandleProxyServerSetup()
{
    if (!IsFromOwnProxy("Proxy server set-up reply"))
        return;
    ProxyServerSetupReply reply;
    if (!ReadProxyServerSetupReply(m_CurrentPacket->data.data(), m_CurrentPacket->data.size(), reply))
    {
        LogError(this, "Proxy server set-up reply is cut short; dropped");
        return;
    }
    LogFull(this, "Proxy version %d", reply.proxyVersion);
    MessageData player = MessageData::FromInt(-1);
    if (reply.relayPort != 0)
    {
        m_RelayPort = reply.relayPort;
        LogFull(this, "Successfully initialized relay service from proxy server. Using port %u.",
                m_RelayPort);
        player = MessageData::FromInt(kProxyServerPlayer);
    }
    else
        LogFull(this, "Failed to initialize relay service from proxy server. No available ports reported.");
    SendMessageToAllActiveGameObjects(kOnServerInitialized, player);
}

void NetworkManager::HandleProxyDeliveredMessage()
{
    const netkit::Packet& packet = *m_CurrentPacket;
    const netkit::SystemAddress proxy = packet.systemAddress;
    if (!IsFromOwnProxy("Relayed message"))
        return;
    DeliveredMessage message;
    // The offsets come from the packet: a message too short for them is
    // dropped before anything reads past its end.
    if (!ParseDeliveredMessage(packet.data.data(), packet.data.size(), message))
    {
        LogError(this, "Relayed message from %s is cut short; dropped", proxy.ToString().c_str());
        return;
    }
    const uint8_t* relayed = packet.data.data() + kDeliveredMessageOffset;
    const size_t relayedSize = packet.data.size() - kDeliveredMessageOffset;
    const std::string client = message.client.ToString();
    switch (message.innerIdentifier)
    {
    case netkit::kMessageRemoteProcedureCall:
        if (const char* error = m_Peer->HandleRPCPacket(relayed, relayedSize, message.client))
            LogError(this, "Error receiving proxy RPC: %s", error);
        return;
    case netkit::kMessageDisconnectionNotification:
        LogInformational(this, "A proxied client has disconnected from this server. Player ID %d, IP %s",
                         FindPlayerIDByAddress(message.client), client.c_str());
        RemovePlayer(message.client);
        return;
    case kRelayedStateUpdate:
    case kRelayedInitialState:
    {
        LogFull(this, "State update from client %s, through proxy", client.c_str());
        netkit::BitStream in(relayed, relayedSize);
        HandleStateMessage(in, message.client);
        return;
    }
    case kConnectRequest:
    {
        netkit::BitStream in(relayed, relayedSize);
        // Behind a timestamp the request starts after it.
        if (relayed[0] == netkit::kMessageTimestamp)
            in.IgnoreBits(9 * 8);
        in.IgnoreBits(8);
        uint64_t version = 0;
        if (!in.ReadBits(version, 32))
        {
            LogError(this, "Relayed connect request from %s is cut short; dropped", client.c_str());
            return;
        }
        LogFull(this, "Proxy version %d", static_cast<int32_t>(static_cast<uint32_t>(version)));
        HandleConnectRequest(in, message.client);
        return;
    }
    default:
        LogError(this, "Unhandled relayed message %d from %s", message.innerIdentifier,
                 proxy.ToString().c_str());
        return;
    }
}

void NetworkManager::SendProxiedConnectRequest()
{
    netkit::BitStream request;
    WriteProxiedConnectRequest(request, m_ServerAddress, m_ServerPassword, m_NATEnabled);
    if (!m_Peer->Send(request, netkit::Priority::kHigh, netkit::Reliability::kReliableOrdered, 0,
                      m_ProxyAddress, false))
        LogError(this, "Failed to send client init to server.");
    LogInformational(this, "Sending init req. to %s, relayed through proxy",
                     m_ServerAddress.ToString().c_str());
}
