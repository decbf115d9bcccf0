// The network manager's dispatch of one arrived packet, the handshake that
// gives a client its player id and view-id batches, and disconnections.

#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/FindGameObjects.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Networking/NetworkManager.h"
#include "Runtime/Networking/ProxyMessages.h"
#include "Runtime/Utilities/FormatString.h"

namespace
{
constexpr unsigned kReconnectAttempts = 12;
constexpr unsigned kReconnectIntervalMs = 500;

void SendToAllGameObjects(MessageIdentifier& message, int32_t value)
{
    MessageData data = MessageData::FromInt(value);
    SendMessageToAllActiveGameObjects(message, data);
}

void SendToAllGameObjects(MessageIdentifier& message)
{
    MessageData none;
    SendMessageToAllActiveGameObjects(message, none);
}

// Leaves the value as it was when fewer than 32 bits remain, so callers set a default first or
// check the result.
bool ReadInt32(netkit::BitStream& stream, int32_t& value)
{
    uint64_t bits = 0;
    if (!stream.ReadBits(bits, 32))
        return false;
    value = static_cast<int32_t>(static_cast<uint32_t>(bits));
    return true;
}

void WriteInt32(netkit::BitStream& stream, int32_t value)
{
    // Going through the unsigned type sends -1 as the 32 bits 0xFFFFFFFF, which ReadInt32 turns
    // back into -1.
    stream.WriteBits(static_cast<uint32_t>(value), 32);
}
} // namespace

// Routes one packet by its identifier. The handlers take no packet argument but read
// m_CurrentPacket, so it has to stay set until this returns.
void NetworkManager::HandlePacket(uint8_t identifier)
{
    const netkit::SystemAddress sender = m_CurrentPacket->systemAddress;
    const std::string senderText = sender.ToString();
    switch (identifier)
    {
    // Needs nothing done, but has its own case so that it doesn't reach the default and get logged
    // as unhandled.
    case netkit::kMessageInternalPing:
        return;
    case netkit::kMessageRemoteProcedureCall:
        // The result is an error text, or null when the call went through.
        if (const char* error =
                m_Peer->HandleRPCPacket(m_CurrentPacket->data.data(), m_CurrentPacket->data.size(), sender))
            LogError(this, "%s", error);
        return;
    case netkit::kMessageConnectionRequestAccepted:
        HandleConnectionAccepted();
        return;
    case netkit::kMessageConnectionAttemptFailed:
        LogError(this, "The connection request to %s failed. Are you sure the server can be connected to?",
                 senderText.c_str());
        FailedToConnect(identifier);
        return;
    case netkit::kMessageAlreadyConnected:
        LogError(this,
                 "Failed to connect to %s because this system is already connected. This can occur when the "
                 "network connection "
                 "is disconnected too quickly for the remote system to receive the disconnect notification, "
                 "for example when "
                 "using Network.Disconnect(0).",
                 senderText.c_str());
        FailedToConnect(identifier);
        return;
    case netkit::kMessageNewIncomingConnection:
        HandleNewIncomingConnection();
        return;
    case netkit::kMessageNoFreeIncomingConnections:
        LogError(this, "The system we attempted to connect to is not accepting new connections.");
        FailedToConnect(identifier);
        return;
    case netkit::kMessageDisconnectionNotification:
    case netkit::kMessageConnectionLost:
        HandleDisconnection(identifier);
        return;
    case netkit::kMessageRsaPublicKeyMismatch:
        LogError(
            this,
            "We preset an RSA public key which does not match what the system we connected to is using.");
        FailedToConnect(identifier);
        return;
    case netkit::kMessageConnectionBanned:
        LogError(this, "We are banned from the system we attempted to connect to.");
        FailedToConnect(identifier);
        return;
    case netkit::kMessageInvalidPassword:
        // A client behind a proxy faces two passwords, the proxy's and the server's; the sender's
        // address tells which one was refused.
        if (sender == m_ProxyAddress)
            LogError(this,
                     "The proxy server is using a password and has refused our connection because we did not "
                     "set it correctly.");
        else
            LogError(this,
                     "The remote system is using a password and has refused our connection because we did "
                     "not set the correct password.");
        FailedToConnect(identifier);
        return;
    case netkit::kMessageModifiedPacket:
        LogError(this, "A packet has been tampered with in transit.");
        return;
    case netkit::kMessagePong:
        HandlePong();
        return;
    case netkit::kMessageNatTargetNotConnected:
    case netkit::kMessageNatTargetConnectionLost:
    case netkit::kMessageNatPunchthroughFailed:
    case netkit::kMessageNatPunchthroughSucceeded:
        HandleNatResult(identifier);
        return;
    case kProxyDeliveredMessage:
        HandleProxyDeliveredMessage();
        return;
    case kProxyServerSetup:
        HandleProxyServerSetup();
        return;
    case kStateUpdateMessage:
    case kInitialStateMessage:
    {
        netkit::BitStream in(m_CurrentPacket->data.data(), m_CurrentPacket->data.size());
        // The stream is handed over with its identifier still unread, unlike the connect request
        // below, because two kinds of message share this handler.
        HandleStateMessage(in, sender);
        return;
    }
    case kPlayerSetupMessage:
        HandlePlayerSetup();
        return;
    case kRemoveRPCsRequest:
        HandleRemoveRPCsRequest();
        return;
    case kConnectRequest:
    {
        netkit::BitStream in(m_CurrentPacket->data.data(), m_CurrentPacket->data.size());
        in.IgnoreBits(8);
        // The unassigned address says that the client spoke for itself and not through the proxy,
        // so HandleConnectRequest takes the packet's sender as the client.
        HandleConnectRequest(in, netkit::kUnassignedSystemAddress);
        return;
    }
    default:
        LogError(this, "Unhandled message %d from %s", identifier, senderText.c_str());
        return;
    }
}

void NetworkManager::FailedToConnect(int32_t code)
{
    // Cleared before scripts are told, so a handler that tries again doesn't have its new attempt
    // marked as over.
    m_Connecting = false;
    SendToAllGameObjects(kOnFailedToConnect, code);
}

// An accepted connection may come from the facilitator, the proxy or the game server, and the
// address and this machine's role decide what follows. The player id handshake comes last, so the
// outside servers have to be sorted out first or they would be asked for an id.
void NetworkManager::HandleConnectionAccepted()
{
    const netkit::SystemAddress sender = m_CurrentPacket->systemAddress;
    const std::string senderText = sender.ToString();
    if (sender == m_FacilitatorAddress && m_NATEnabled && !IsServer())
    {
        LogInformational(this, "Connected to facilitator at %s\n", senderText.c_str());
        LogInformational(this, "Doing NAT punch through to %s using %s\n", m_NatTargetGuid.ToString().c_str(),
                         senderText.c_str());
        // The facilitator is just the go-between here. The outcome comes back as a NAT message and
        // is handled in HandleNatResult.
        m_NatPunchthrough.PunchTo(m_NatTargetGuid, sender);
        return;
    }
    // A server has no target to punch to; it only holds this connection, and HandleDisconnection
    // renews it when lost.
    if (sender == m_FacilitatorAddress && IsServer())
    {
        LogInformational(this, "Connected to facilitator at %s\n", senderText.c_str());
        return;
    }
    if (sender == m_ProxyAddress && IsServer())
    {
        SendProxyServerSetup();
        return;
    }
    // The peer reached is not the game server itself, so the request for an id travels in proxied
    // form.
    if (m_ProxyEnabled)
    {
        SendProxiedConnectRequest();
        LogInformational(this, "Connected to %s\n", senderText.c_str());
        return;
    }
    AskForPlayerID();
}

// Sends the 8-bit identifier and the 32-bit protocol version. The server answers with the setup
// message that HandlePlayerSetup reads, and only then does this machine count as a client.
void NetworkManager::AskForPlayerID()
{
    const netkit::SystemAddress sender = m_CurrentPacket->systemAddress;
    netkit::BitStream request;
    request.WriteBits(kConnectRequest, 8);
    WriteInt32(request, kProtocolVersion);
    // Stored now, before any answer. HandlePlayerSetup replaces it with the proxy's address when a
    // proxy is in use.
    m_ServerAddress = sender;
    if (!m_Peer->Send(request, netkit::Priority::kHigh, netkit::Reliability::kReliableOrdered, 0, sender,
                      false))
        LogError(this, "Failed to send client init to server.");
    LogInformational(this, "Connected to %s\n", sender.ToString().c_str());
}

// Admits a client: makes its record, assigns its id and view-id batches, and sends both in one
// setup message followed by the buffered calls. The stream must already be past the identifier.
void NetworkManager::HandleConnectRequest(netkit::BitStream& in, const netkit::SystemAddress& proxiedClient)
{
    const netkit::SystemAddress sender = m_CurrentPacket->systemAddress;
    const bool proxied = !proxiedClient.IsUnassigned();
    // The client's address identifies the player, while the answer goes to the sender. For a
    // proxied client the two differ, since the sender is then the proxy.
    const netkit::SystemAddress client = proxied ? proxiedClient : sender;
    int32_t version = 0;
    ReadInt32(in, version);
    LogFull(this, "Network protocol version %d connected", version);
    // A repeated request from a known client is ignored; otherwise it would get a second record,
    // id and set of batches.
    if (!IsServer() || m_Players.FindByAddress(client) != nullptr)
        return;
    // The kit holds direct clients to the connection count; clients behind
    // the proxy share one connection and are counted here.
    if (proxied && GetPlayerCount() >= m_MaxConnections)
    {
        LogError(this, "Proxied client %s refused: the server already has %d players", client.ToString().c_str(),
                 GetPlayerCount());
        return;
    }

    PlayerRecord record;
    // Ids count upward with each admission, whereas the index comes from a pool to which
    // RemovePlayer returns it, so an index may be held by different players over time.
    record.playerID = ++m_LastAssignedPlayerID;
    record.playerIndex = TakePlayerIndex();
    record.address = client;
    record.proxied = proxied;
    record.guid = m_CurrentPacket->guid.ToString();
    m_Players.Append(record);

    const int32_t batchSize = m_ViewIDAllocator.GetBatchSize();
    // Rounds up, so the batches cover at least the minimum. With a batch size of 50, a minimum of
    // 100 gives 99 / 50 + 1 = 2 batches and 101 gives 100 / 50 + 1 = 3.
    const int32_t batchCount = (m_MinimumAllocatableViewIDs - 1) / batchSize + 1;
    netkit::BitStream setup;
    if (proxied)
    {
        LogInformational(this, "Registering new proxied client %s", client.ToString().c_str());
        // Has to come before the setup message itself, because it tells the proxy which client the
        // rest is for.
        WriteProxyForwardHeader(setup, client);
    }
    // HandlePlayerSetup reads these fields by position: a 1 that it ignores, the server's id, the
    // client's id, the batch size, the batch count and then one value per batch. Any change here
    // needs the same change there.
    setup.WriteBits(kPlayerSetupMessage, 8);
    WriteInt32(setup, 1);
    WriteInt32(setup, m_LocalPlayerID);
    WriteInt32(setup, record.playerID);
    WriteInt32(setup, batchSize);
    WriteInt32(setup, batchCount);
    for (int32_t i = 0; i < batchCount; ++i)
        WriteInt32(setup, m_ViewIDAllocator.AssignBatch(record.playerID));
    LogFull(this, "Allocated %d batches of size %d for player %d", batchCount, batchSize, record.playerID);
    if (m_Peer->Send(setup, netkit::Priority::kHigh, netkit::Reliability::kReliableOrdered, 0, sender, false))
        LogInformational(this, "Sent initalization to player %d", record.playerID);
    else
        LogError(this, "Failed to send initialization message to new client");
    // Sent after the setup message, which gives the client its id and view-id batches.
    SendBufferedRPCs(record);
    // Scripts hear last, when the record is in the list and the setup has been handed to the peer,
    // so a handler can look the player up by its id.
    SendToAllGameObjects(kOnPlayerConnected, record.playerID);
}

// The client's end of the handshake begun in AskForPlayerID. Everything is checked before any
// member changes, so a dropped message leaves the manager as it was.
void NetworkManager::HandlePlayerSetup()
{
    // Only a server hands out player ids; a client sending one to the server
    // would otherwise turn it into a client of its own.
    if (IsServer())
    {
        LogError(this, "Player setup message from %s reached the server; dropped",
                 m_CurrentPacket->systemAddress.ToString().c_str());
        return;
    }
    netkit::BitStream in(m_CurrentPacket->data.data(), m_CurrentPacket->data.size());
    in.IgnoreBits(8);
    int32_t ignored = 0, serverPlayerID = 0, localPlayerID = 0, batchSize = 0, batchCount = 0;
    if (!ReadInt32(in, ignored) || !ReadInt32(in, serverPlayerID) || !ReadInt32(in, localPlayerID) ||
        !ReadInt32(in, batchSize) || !ReadInt32(in, batchCount))
    {
        LogError(this, "Player setup message is cut short; dropped");
        return;
    }
    // The count comes from the packet: checked against the bits present
    // before anything is kept.
    if (batchCount < 0 || static_cast<size_t>(batchCount) > in.GetNumberOfUnreadBits() / 32)
    {
        LogError(this, "Player setup message announces %d view id batches but holds fewer; dropped",
                 batchCount);
        return;
    }
    m_LocalPlayerID = localPlayerID;
    // Sets the allocator up with the server's batch size and both ids before the loop below hands
    // it the batches.
    m_ViewIDAllocator.Reset(batchSize, m_MinimumAllocatableViewIDs, serverPlayerID, localPlayerID);
    for (int32_t i = 0; i < batchCount; ++i)
    {
        int32_t batch = 0;
        // The result needs no check, as the count was already held against the bits left.
        ReadInt32(in, batch);
        m_ViewIDAllocator.AddReceivedBatch(batch);
    }
    // The server becomes an entry in the client's own player list, under the id it sent and with
    // index 0.
    PlayerRecord server;
    server.playerID = serverPlayerID;
    server.playerIndex = 0;
    server.address = m_CurrentPacket->systemAddress;
    m_Players.Append(server);
    // From now on everything for the server goes through the proxy.
    if (m_ProxyEnabled)
        m_ServerAddress = m_ProxyAddress;
    // The role, the groups and the connecting flag are settled before scripts are told, so a
    // handler for the connected message already runs as a client.
    m_PeerType = kClient;
    // All bits set: every group starts out enabled for sending.
    m_SendingEnabledGroups = ~0u;
    m_Connecting = false;
    SendToAllGameObjects(kOnConnectedToServer);
    LogInformational(this, "Set player ID to %d\n", localPlayerID);
}

// The order of the checks matters: the outside servers are picked out by address first, so that
// what is left is a player on a server, or the game server on a client.
void NetworkManager::HandleDisconnection(uint8_t identifier)
{
    const netkit::SystemAddress sender = m_CurrentPacket->systemAddress;
    // The outside servers' connections are not players.
    if (sender == m_MasterServerAddress || (IsServer() && sender == m_PreviousFacilitatorAddress) ||
        sender == m_TesterAddress)
        return;
    if (sender == m_FacilitatorAddress && IsServer())
    {
        // A server needs the facilitator for clients still to come, so it connects again at once.
        // The log line reports that the attempt has begun, not that it succeeded.
        if (m_Peer->Connect(sender.ToString(false), sender.port, "", kReconnectAttempts,
                            kReconnectIntervalMs))
            ReportLogMessage("Connection lost to NAT facilitator, reconnecting.\n", 0, "", 0, kLogModeLog);
        else
            LogError(this, "Failed to reconnect to NAT facilitator at %s\n", sender.ToString().c_str());
        return;
    }
    if (sender == m_ProxyAddress)
    {
        LogFull(this, "Lost connection to proxy server at %s", sender.ToString().c_str());
        if (IsClient())
            SendToAllGameObjects(kOnDisconnectedFromServer, identifier);
        return;
    }
    if (IsServer())
    {
        // The id is looked up for the log before RemovePlayer erases the record.
        LogInformational(this, "A client has disconnected from this server. Player ID %d, IP %s",
                         FindPlayerIDByAddress(sender), sender.ToString().c_str());
        RemovePlayer(sender);
        return;
    }
    ReportLogMessage("The server has disconnected from the client. Most likely the server has shut down.", 0,
                     "", 0, kLogModeLog);
    DisconnectedFromServer(identifier);
}

void NetworkManager::RemovePlayer(const netkit::SystemAddress& address)
{
    PlayerRecord* record = m_Players.FindByAddress(address);
    if (record == nullptr)
    {
        LogError(this, "A client which was not in the connected player list disconnected. ???");
        return;
    }
    // Marks the record while it is still in the list, so that code run by the message below can
    // tell this player from those still connected.
    record->disconnected = true;
    // Id and index are copied out because a script handler may change the player list, after which
    // the record pointer may no longer be valid.
    const int32_t playerID = record->playerID;
    const int32_t playerIndex = record->playerIndex;
    // Scripts may still ask about the player while they hear of it.
    SendToAllGameObjects(kOnPlayerDisconnected, playerID);
    // The index is given back only after scripts have run, so a player admitted meanwhile can't
    // receive the one still in use here.
    m_Players.ReleasePlayerIndex(playerIndex);
    // Erased by address and not through the earlier pointer, which may have gone stale while the
    // handlers ran.
    m_Players.Erase(address);
}

void NetworkManager::DisconnectedFromServer(int32_t reason)
{
    // Settled before scripts hear of it: one may start a server or connect
    // again from its handler.
    m_PeerType = kDisconnected;
    // Emptied before the message goes out; clearing afterwards would wipe the players of a session
    // that a handler had just started.
    m_Players.Clear();
    SendToAllGameObjects(kOnDisconnectedFromServer, reason);
}
