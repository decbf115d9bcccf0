// Remote calls on network views: sending with a mode's targets, the receive
// handler with its relay and buffering decisions, the buffer replayed to
// joining players, and its removal.

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Networking/BitStreamCopy.h"
#include "Runtime/Networking/NetworkManager.h"
#include "Runtime/Networking/NetworkView.h"

namespace
{
// The low two bits of a mode name the targets, bit 2 buffers the call.
enum RPCTarget : int32_t
{
    kTargetServer = 0,
    kTargetOthers = 1,
    kTargetAll = 2,
    kTargetPlayer = 3,
};
constexpr int32_t kBufferedBit = 4;
constexpr const char* kEngineRPCPrefix = "__RPC";
constexpr unsigned kModeBits = 3;

bool ReadInt32(netkit::BitStream& stream, int32_t& value)
{
    uint64_t bits = 0;
    if (!stream.ReadBits(bits, 32))
        return false;
    value = static_cast<int32_t>(static_cast<uint32_t>(bits));
    return true;
}

double Seconds(uint64_t milliseconds)
{
    return milliseconds != 0 ? static_cast<double>(milliseconds) / 1000.0 : -1.0;
}

const uint64_t* TimestampOrNone(const uint64_t& timestamp)
{
    return timestamp != 0 ? &timestamp : nullptr;
}
} // namespace

void NetworkManager::RegisterRPCName(const std::string& name)
{
    if (name.empty())
        return;
    // A script method may be named anything; the manager's own calls must
    // keep their handlers.
    if (name.rfind(kEngineRPCPrefix, 0) == 0)
    {
        LogError(this,
                 "The script remote call '%s' is not registered: names beginning with %s are the engine's",
                 name.c_str(), kEngineRPCPrefix);
        return;
    }
    m_Peer->RegisterRPC(name, [this](const netkit::RPCParameters& call) { ReceiveRPC(call); });
}

bool NetworkManager::SendRPC(NetworkView& view, const std::string& name, int32_t mode, int32_t targetPlayerID,
                             const netkit::BitStream& parameters)
{
    const RunningScope running(*this);
    if (m_PeerType == kDisconnected)
    {
        LogError(&view, "Can't send RPC function '%s' since no connection was started.", name.c_str());
        return false;
    }
    const int32_t target = mode & 3;
    const bool buffered = (mode & kBufferedBit) != 0;
    const bool runHere = target == kTargetAll || (target == kTargetServer && IsServer()) ||
                         (target == kTargetPlayer && targetPlayerID == m_LocalPlayerID);
    // A client reaches another client only through the server, which it
    // tells whom to pass the call to.
    const bool relayThroughServer = target == kTargetPlayer && IsClient() && !m_Players.IsEmpty() &&
                                    targetPlayerID != m_LocalPlayerID &&
                                    targetPlayerID != m_Players.GetPlayers().front().playerID;

    netkit::BitStream payload;
    EncodeViewID(view.GetViewID(), payload);
    payload.WriteBits(static_cast<uint32_t>(mode), kModeBits);
    if (target == kTargetPlayer)
    {
        payload.WriteBit(relayThroughServer);
        if (relayThroughServer)
            payload.WriteBits(static_cast<uint32_t>(targetPlayerID), 32);
    }
    netkit::BitStream copy = parameters;
    copy.ResetReadPointer();
    AppendUnreadBits(copy, payload);

    const uint64_t now = netkit::Peer::GetTimeMs();
    bool sent = true;
    if (IsClient())
    {
        if (!(target == kTargetPlayer && targetPlayerID == m_LocalPlayerID))
            sent = m_Peer->RPC(name, &payload, netkit::Priority::kHigh, netkit::Reliability::kReliableOrdered,
                               0, m_ServerAddress, false, &now);
    }
    else if (target == kTargetOthers || target == kTargetAll)
        SendRPCToOthers(name, payload, netkit::Priority::kHigh, m_Peer->GetInternalID(), now,
                        view.GetGroup());
    else if (target == kTargetPlayer && !runHere)
    {
        const PlayerRecord* player = m_Players.FindByID(targetPlayerID);
        sent = player != nullptr && RPCToPlayer(*player, name, &payload, &now);
    }
    if (!sent)
        LogError(&view, "Couldn't send RPC function '%s'\n", name.c_str());
    if (IsServer() && buffered)
        BufferRPC(name, m_LocalPlayerID, view.GetViewID(), view.GetGroup(), payload);

    if (runHere)
    {
        NetworkCallInfo info;
        info.timestamp = Seconds(now);
        info.senderPlayerID = m_LocalPlayerID;
        info.viewID = view.GetViewID();
        netkit::BitStream local = parameters;
        local.ResetReadPointer();
        RunRPCHere(view, name, local, info);
    }
    return sent;
}

void NetworkManager::ReceiveRPC(const netkit::RPCParameters& call)
{
    const std::string name = call.functionName;
    netkit::BitStream stream = StreamOfBits(call.input, call.numberOfBitsOfData);
    NetworkViewID viewID;
    uint64_t mode = 0;
    if (!DecodeViewID(stream, viewID) || !stream.ReadBits(mode, kModeBits))
    {
        LogError(this, "RPC '%s' from %s is cut short; dropped", name.c_str(),
                 call.sender.ToString().c_str());
        return;
    }
    const int32_t target = static_cast<int32_t>(mode & 3);
    LogFull(this, "Received RPC '%s'- mode %d - sender %s", name.c_str(), target,
            call.sender.ToString().c_str());
    if (target == kTargetPlayer)
    {
        bool relay = false;
        if (!stream.ReadBit(relay))
        {
            LogError(this, "RPC '%s' from %s is cut short; dropped", name.c_str(),
                     call.sender.ToString().c_str());
            return;
        }
        if (relay)
        {
            int32_t targetPlayerID = -1;
            if (!ReadInt32(stream, targetPlayerID))
            {
                LogError(this, "RPC '%s' from %s is cut short; dropped", name.c_str(),
                         call.sender.ToString().c_str());
                return;
            }
            LogFull(this, "Relaying RPC '%s' to player %d", name.c_str(), targetPlayerID);
            netkit::BitStream relayed;
            EncodeViewID(viewID, relayed);
            relayed.WriteBits(mode, kModeBits);
            relayed.WriteBit(false);
            AppendUnreadBits(stream, relayed);
            RelayRPCToPlayer(name, relayed, targetPlayerID);
            return;
        }
    }
    NetworkView* view = FindNetworkView(viewID);
    if (view == nullptr)
    {
        LogError(this, "Could't invoke RPC function '%s' because the networkView '%s' doesn't exist",
                 name.c_str(), ViewIDToString(viewID).c_str());
        return;
    }
    if (!IsReceivingEnabled(call.sender, view->GetGroup()))
    {
        LogInformational(view, "RPC %s is ignored since the group of the network view is disabled.",
                         name.c_str());
        return;
    }
    // Refused whole: a call run and relayed but not kept would leave later
    // joiners out of step with the others.
    if ((mode & kBufferedBit) != 0 && IsServer() &&
        !AdmitBufferedRPC(name, call.sender, stream.GetNumberOfBytesUsed()))
        return;
    const size_t parametersStart = stream.GetReadOffset();
    stream.ResetReadPointer();
    RelayRPC(name, static_cast<int32_t>(mode), viewID, view->GetGroup(), call.remoteTimestamp, call.sender,
             stream);
    stream.SetReadOffset(parametersStart);
    NetworkCallInfo info;
    info.timestamp = Seconds(call.remoteTimestamp);
    info.senderPlayerID = FindPlayerIDByAddress(call.sender);
    info.viewID = viewID;
    RunRPCHere(*view, name, stream, info);
}

void NetworkManager::RunRPCHere(NetworkView& view, const std::string& name, netkit::BitStream& parameters,
                                const NetworkCallInfo& info)
{
    const NetworkScriptHooks& hooks = GetNetworkScriptHooks();
    GameObject* target = view.GetGameObjectPtr();
    if (hooks.invokeRPC == nullptr || target == nullptr)
    {
        LogError(&view, "RPC '%s' reached the network view '%s' but nothing runs scripts' remote calls",
                 name.c_str(), ViewIDToString(view.GetViewID()).c_str());
        return;
    }
    NetworkCallInfo call = info;
    call.context = &view;
    hooks.invokeRPC(*target, name.c_str(), parameters, call);
}

void NetworkManager::RelayRPC(const std::string& name, int32_t mode, const NetworkViewID& viewID,
                              int32_t group, uint64_t timestamp, const netkit::SystemAddress& sender,
                              const netkit::BitStream& payload)
{
    const int32_t target = mode & 3;
    LogFull(this, "Relay RPC - name: %s - mode %d - sender %s", name.c_str(), target,
            sender.ToString().c_str());
    if ((target == kTargetOthers || target == kTargetAll) && IsServer())
        SendRPCToOthers(name, payload, netkit::Priority::kHigh, sender, timestamp, group);
    if ((mode & kBufferedBit) != 0 && IsServer())
    {
        BufferRPC(name, FindPlayerIDByAddress(sender), viewID, group, payload);
        LogInformational(this, "Added RPC '%s' to buffer.", name.c_str());
    }
}

void NetworkManager::SendRPCToOthers(const std::string& name, const netkit::BitStream& payload,
                                     netkit::Priority priority, const netkit::SystemAddress& sender,
                                     uint64_t timestamp, int32_t group)
{
    const std::vector<PlayerRecord> players = m_Players.GetPlayers();
    for (const PlayerRecord& player : players)
    {
        if (player.address == sender || player.disconnected || !IsSendingEnabled(player.address, group))
            continue;
        if (player.proxied)
        {
            if (!RPCToPlayer(player, name, &payload, TimestampOrNone(timestamp)))
                LogError(this, "Couldn't send RPC function '%s' through proxy\n", name.c_str());
        }
        else if (!m_Peer->RPC(name, &payload, priority, netkit::Reliability::kReliableOrdered, 0,
                              player.address, false, TimestampOrNone(timestamp)))
            LogError(this, "Couldn't send RPC function '%s'\n", name.c_str());
    }
}

void NetworkManager::BufferRPC(const std::string& name, int32_t playerID, const NetworkViewID& viewID,
                               int32_t group, const netkit::BitStream& payload)
{
    BufferedRPC entry;
    entry.name = name;
    entry.viewID = viewID;
    entry.playerID = playerID;
    entry.group = group;
    entry.payload = payload;
    entry.payload.ResetReadPointer();
    m_BufferedRPCs.push_back(std::move(entry));
}

void NetworkManager::SendBufferedRPCs(const PlayerRecord& player)
{
    const uint64_t now = netkit::Peer::GetTimeMs();
    for (const BufferedRPC& entry : m_BufferedRPCs)
    {
        if (!RPCToPlayer(player, entry.name, &entry.payload, &now))
            LogError(this, player.proxied ? "Couldn't send buffered RPCs to proxied client"
                                          : "Couldn't send buffered RPCs to client");
    }
}

void NetworkManager::RelayRPCToPlayer(const std::string& name, const netkit::BitStream& payload,
                                      int32_t targetPlayerID)
{
    const PlayerRecord* record = m_Players.FindByID(targetPlayerID);
    if (record == nullptr)
    {
        LogError(this, "Couldn't relay RPC call '%s' because the player %d is not connected", name.c_str(),
                 targetPlayerID);
        return;
    }
    const uint64_t now = netkit::Peer::GetTimeMs();
    if (record->proxied)
        LogFull(this, "Server sending proxied relay specific target RPC '%s' to %s", name.c_str(),
                record->address.ToString().c_str());
    if (!RPCToPlayer(*record, name, &payload, &now))
        LogError(this, "Couldn't relay RPC call '%s'", name.c_str());
}

void NetworkManager::RemoveRPCs(int32_t playerID, const NetworkViewID& viewID, uint32_t groupMask)
{
    if (!IsClient())
    {
        RemoveBufferedRPCs(playerID, viewID, groupMask);
        return;
    }
    netkit::BitStream request;
    request.WriteBits(kRemoveRPCsRequest, 8);
    request.WriteBits(static_cast<uint32_t>(playerID), 32);
    EncodeViewID(viewID, request);
    request.WriteBits(groupMask, 32);
    if (m_Peer->Send(request, netkit::Priority::kHigh, netkit::Reliability::kReliableOrdered, 0,
                     m_ServerAddress, false))
        LogInformational(this, "Sent remove RPCs player command to server");
    else
        LogError(this, "Failed to send remove RPCs command to network");
}

void NetworkManager::HandleRemoveRPCsRequest()
{
    netkit::BitStream in(m_CurrentPacket->data.data(), m_CurrentPacket->data.size());
    in.IgnoreBits(8);
    int32_t playerID = 0;
    NetworkViewID viewID;
    uint64_t groupMask = 0;
    if (!ReadInt32(in, playerID) || !DecodeViewID(in, viewID) || !in.ReadBits(groupMask, 32))
    {
        LogError(this, "Remove RPCs request from %s is cut short; dropped",
                 m_CurrentPacket->systemAddress.ToString().c_str());
        return;
    }
    if (IsServer() && NarrowClientRemoval(m_CurrentPacket->systemAddress, playerID))
        RemoveBufferedRPCs(playerID, viewID, static_cast<uint32_t>(groupMask));
}

void NetworkManager::RemoveBufferedRPCs(int32_t playerID, const NetworkViewID& viewID, uint32_t groupMask)
{
    int32_t removed = 0;
    for (auto entry = m_BufferedRPCs.begin(); entry != m_BufferedRPCs.end();)
    {
        const bool matches = IsGroupInMask(groupMask, entry->group) &&
                             (entry->viewID == viewID || viewID.IsUnassigned()) &&
                             (playerID == -1 || playerID == entry->playerID);
        if (!matches)
        {
            ++entry;
            continue;
        }
        LogInformational(this, "RPC %s with %s, player ID %d and group %d, removed from RPC buffer.",
                         entry->name.c_str(), ViewIDToString(entry->viewID).c_str(), entry->playerID,
                         entry->group);
        entry = m_BufferedRPCs.erase(entry);
        ++removed;
    }
    LogInformational(this, "%d RPC function were removed with RemoveRPC", removed);
}
