/*
 * Runs the connection life cycle of the multiplayer layer: starting a server, connecting a client,
 * pumping packets and tearing down, together with player lookups, levelled logging and the saved
 * settings. InitializeServer and Connect start the shared peer; what arrives is then taken by
 * NetworkUpdate, which parks each packet in m_CurrentPacket while it is handled. Disconnect is the
 * common way back to the idle state and is used by the constructor, a server restart and the quit
 * step. The asset-to-prefab table is saved, while its reverse is derived from it after loading.
 */
#include "Runtime/Networking/NetworkManager.h"

#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/FindGameObjects.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Networking/ConnectionTester.h"
#include "Runtime/Networking/LocalAddress.h"
#include "Runtime/Networking/MasterServerInterface.h"
#include "Runtime/Networking/NetworkView.h"
#include "Runtime/Networking/ScriptRPCNames.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "Runtime/Utilities/FormatString.h"
#include "platform/netkit/NameLookup.h"

#include "platform/foundation/Clock.h"
#include "platform/netkit/UdpSocket.h"

#include <cstdarg>
#include <thread>

namespace
{
constexpr unsigned kConnectAttempts = 12;
constexpr unsigned kConnectIntervalMs = 500;

// A null context becomes 0, so messages can be logged without an object.
int32_t InstanceIDOf(const Object* context)
{
    return context != nullptr ? context->GetInstanceID() : 0;
}
} // namespace

NetworkManager::NetworkManager(MemLabelId label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_Peer(std::make_unique<netkit::Peer>(&netkit::UdpSocket::Open)),
      m_SystemClock(&foundation::GetWallClockTime)
{
    RegisterInternalRPCs();
    // Script classes cached before this manager was made named theirs already.
    for (const std::string& name : GetScriptRPCNames())
        RegisterRPCName(name);
    m_Peer->SetOccasionalPing(true);
    // Used here to set the idle state. m_PeerType is still kDisconnected, so no disconnect message
    // goes out to game objects.
    Disconnect(0, true);
    ResetNatAndProxySettings();
}

NetworkManager::~NetworkManager()
{
    m_Views.DetachAll();
}

// Restores only the three saved settings that Transfer handles; a live connection and its players
// are left as they are.
void NetworkManager::Reset()
{
    GlobalGameManager::Reset();
    m_DebugLevel = 0;
    m_Sendrate = 15.0f;
    m_AssetToPrefab.clear();
}

void NetworkManager::AwakeFromLoad(AwakeFromLoadMode mode)
{
    GlobalGameManager::AwakeFromLoad(mode);
    RebuildPrefabToAsset();
}

// Must run again after m_AssetToPrefab changes, or FindAssetOfPrefab answers from the old table.
// When two assets name the same prefab the later key wins, since the map is walked in ascending
// order: A to P and B to P leave P to B.
void NetworkManager::RebuildPrefabToAsset()
{
    m_PrefabToAsset.clear();
    for (const auto& [asset, prefab] : m_AssetToPrefab)
        m_PrefabToAsset[prefab] = asset;
}

// The pointer refers into m_PrefabToAsset, so it holds only until the next rebuild clears that
// map. Null means the prefab is not in the table.
const AssetGUID* NetworkManager::FindAssetOfPrefab(const PPtr<GameObject>& prefab) const
{
    const auto found = m_PrefabToAsset.find(prefab);
    return found != m_PrefabToAsset.end() ? &found->second : nullptr;
}

bool NetworkManager::InitializeServer(int32_t connections, uint16_t listenPort)
{
    const RunningScope running(*this);
    // An active peer, whether server or client, is closed first. The reset is not a full one, so
    // an incoming password set before this call still applies to the new server.
    if (m_Peer->IsActive())
        Disconnect(0, false);
    // The sign is tested before the cast because -1 would turn into 4294967295 connections. A
    // failure leaves the manager disconnected.
    if (connections < 0 || !m_Peer->Startup(static_cast<unsigned>(connections), listenPort))
    {
        LogError(this, "Failed to initialize network interface. Is the listen port already in use?");
        return false;
    }
    m_PeerType = kServer;
    m_LocalPlayerID = 0;
    m_LastAssignedPlayerID = 0;
    m_MaxConnections = connections;
    // All 32 group bits are set, so sending starts out enabled for every group.
    m_SendingEnabledGroups = ~0u;
    m_ViewIDAllocator.Reset(ViewIDBatchAllocator::kDefaultBatchSize, m_MinimumAllocatableViewIDs, 0, 0);
    // Drops what was left of the batch of an earlier session, as the allocator has just been
    // reset.
    m_ServerIDsLeft = 0;
    // Published through the proxy, the server is known once the proxy has
    // answered its set-up.
    if (m_ProxyEnabled &&
        ResolveDefaultHost(m_ProxyAddress, m_ProxyHost,
                           "Cannot resolve proxy server address, you must be connected to the "
                           "internet or set the address to something accessible to you.") &&
        !m_Peer->Connect(m_ProxyAddress.ToString(false), m_ProxyAddress.port, m_ProxyPassword,
                         kConnectAttempts, kConnectIntervalMs))
        LogError(this, "Failed to connect to proxy server at %s\n", m_ProxyAddress.ToString().c_str());
    LogInformational(this, "Running as server. Player ID is 0.\n");
    // Sent last, so scripts that react to it already find the server state and player ID 0 in
    // place. A proxy failure above is only logged and does not stop the server.
    MessageData player = MessageData::FromInt(0);
    SendMessageToAllActiveGameObjects(kOnServerInitialized, player);
    return true;
}

// A result of 0 means only that the attempt was started. With the proxy enabled the failure code
// is kProxyConnectCouldNotStart instead of kConnectCouldNotStart.
int32_t NetworkManager::Connect(const std::string& host, uint16_t port, const std::string& password)
{
    m_Connecting = true;
    SetNATEnabled(false);
    if (m_ProxyEnabled)
        return ConnectThroughProxy(host, port, password);
    // An active peer is reused; an idle one is started for a single connection on any free port.
    if ((!m_Peer->IsActive() && !m_Peer->Startup(1, 0)) ||
        !m_Peer->Connect(host, port, password, kConnectAttempts, kConnectIntervalMs))
    {
        LogError(this, "Failed to connect. This is caused by an incorrect parameters, internal error or too "
                       "many existing "
                       "connections.");
        return kConnectCouldNotStart;
    }
    LogInformational(this, "Running as client. No player ID set yet.");
    return 0;
}

int32_t NetworkManager::ConnectThroughProxy(const std::string& host, uint16_t port,
                                            const std::string& password)
{
    const bool resolved = ResolveDefaultHost(
        m_ProxyAddress, m_ProxyHost,
        "Cannot resolve proxy server address, you must be connected to the internet or set the "
        "address to something accessible to you.");
    if (!resolved || (!m_Peer->IsActive() && !m_Peer->Startup(1, 0)) ||
        !m_Peer->Connect(m_ProxyAddress.ToString(false), m_ProxyAddress.port, m_ProxyPassword,
                         kConnectAttempts, kConnectIntervalMs))
    {
        LogError(this, "Failed to connect to proxy server at %s\n", m_ProxyAddress.ToString().c_str());
        return kProxyConnectCouldNotStart;
    }
    LogInformational(this, "Sent connect request to proxy at %s\n", m_ProxyAddress.ToString().c_str());
    // The peer's own connection goes to the proxy, so the address of the real server is kept
    // separately here until Disconnect clears it.
    uint32_t binary = 0;
    netkit::LookupHostName(host, binary);
    m_ServerAddress = netkit::SystemAddress{binary, port};
    if (!password.empty())
        m_ServerPassword = password;
    return 0;
}

void NetworkManager::Disconnect(unsigned blockMs, bool fullReset)
{
    const RunningScope running(*this);
    // Done before the peer shuts down, and skipped when there is no master server interface.
    if (MasterServerInterface* masterServer = GetMasterServerInterface())
    {
        masterServer->UnregisterHost();
        masterServer->StopHostListQueries();
    }
    m_Peer->Shutdown(blockMs);
    // Scripts are told before the fields below are cleared, so they can still read the old peer
    // type and player ID. A repeated call sends nothing, because the type is kDisconnected by
    // then.
    if (m_PeerType == kServer || m_PeerType == kClient)
    {
        MessageData reason = MessageData::FromInt(netkit::kMessageDisconnectionNotification);
        SendMessageToAllActiveGameObjects(kOnDisconnectedFromServer, reason);
    }
    // Only a full reset drops the incoming password; the restart in InitializeServer relies on it
    // surviving.
    if (fullReset)
        m_Peer->SetIncomingPassword("");
    m_Players.Clear();
    m_PeerType = kDisconnected;
    m_MessageQueueRunning = true;
    m_SendingEnabledGroups = 0;
    m_ServerAddress = netkit::kUnassignedSystemAddress;
    m_ServerPassword.clear();
    m_LocalPlayerID = -1;
    m_LastAssignedPlayerID = 0;
    m_LastStateSendTime = -1.0;
    m_LevelPrefix = 0;
    m_BufferedRPCs.clear();
    m_InternalNatConnectPending = false;
    m_Players.ReleaseAllIndices();
    for (NetworkView* view : m_Views.GetAll())
        view->ForgetPlayers();
}

// Goes further than Disconnect: it also restores the view ID minimum, the connection limit and the
// NAT and proxy settings, and stops the ping worker.
void NetworkManager::ShutdownNetworking()
{
    const RunningScope running(*this);
    Disconnect(100, true);
    m_MinimumAllocatableViewIDs = ViewIDBatchAllocator::kDefaultMinimumAvailable;
    m_MaxConnections = 0;
    m_PingWorker.Stop();
    ResetNatAndProxySettings();
}

void NetworkManager::NetworkUpdate()
{
    const RunningScope running(*this);
    // A stopped queue leaves packets in the peer, yet the NAT, tester and ping steps below still
    // run.
    m_CurrentPacket = m_MessageQueueRunning ? m_Peer->Receive() : nullptr;
    UpdateInternalNatConnect();
    if (m_ConnectionTester != nullptr)
        m_LastTesterResult = m_ConnectionTester->Update(*this);
    m_PingWorker.StartNextIfIdle();
    while (m_CurrentPacket != nullptr)
    {
        const std::vector<uint8_t>& data = m_CurrentPacket->data;
        // A timestamped message carries its marker in byte 0 and eight bytes of time in 1 to 8, so
        // the real identifier is byte 9 and at least 10 bytes are needed. A shorter one keeps the
        // timestamp identifier, and an empty packet counts as 0.
        uint8_t identifier = data.empty() ? 0 : data[0];
        if (identifier == netkit::kMessageTimestamp && data.size() > 9)
            identifier = data[9];
        MasterServerInterface* masterServer = GetMasterServerInterface();
        if (masterServer != nullptr &&
            m_CurrentPacket->systemAddress == masterServer->GetMasterServerAddress())
            masterServer->HandleMasterServerMessage(*m_CurrentPacket);
        else
            HandlePacket(identifier);
        // After this the `data` reference is dead, so nothing from the packet may be used below.
        m_Peer->DeallocatePacket(m_CurrentPacket);
        // The flag is read again for each packet because a handler may stop the queue midway; the
        // rest then waits for a later update.
        m_CurrentPacket = m_MessageQueueRunning ? m_Peer->Receive() : nullptr;
    }
    // Tested after the loop, as a handled packet may have led to the peer being shut down.
    if (!m_Peer->IsActive())
        return;
    SendViewStates();
    std::this_thread::yield();
}

std::string NetworkManager::GetLocalIP() const
{
    // The leading :: picks the free function; without it the name would find this method, which
    // takes no argument.
    return ::GetLocalIP(m_RouteProbeAddress);
}

uint16_t NetworkManager::GetLocalPort() const
{
    return m_Peer->IsActive() ? m_Peer->GetInternalID().port : 0;
}

// Returns -1 for an address without a player record.
int32_t NetworkManager::FindPlayerIDByAddress(const netkit::SystemAddress& address) const
{
    const PlayerRecord* record = m_Players.FindByAddress(address);
    return record != nullptr ? record->playerID : -1;
}

bool NetworkManager::IsReceivingEnabled(const netkit::SystemAddress& address, int32_t group) const
{
    const PlayerRecord* record = m_Players.FindByAddress(address);
    return record != nullptr && IsGroupInMask(record->receiveEnabledGroups, group);
}

void NetworkManager::SetReceivingEnabled(int32_t playerID, int32_t group, bool enabled)
{
    // Only the low byte of the group counts: 259 becomes 3 and changes bit value 8, while 40 stays
    // 40 and -1 becomes 255, both ignored. The limit of 32 also keeps the shift below within the
    // mask's width.
    const uint32_t index = static_cast<uint32_t>(group) & 0xFF;
    if (index >= 32)
        return;
    for (PlayerRecord& record : m_Players.GetPlayers())
    {
        if (record.playerID == playerID)
            record.receiveEnabledGroups = enabled ? record.receiveEnabledGroups | (1u << index)
                                                  : record.receiveEnabledGroups & ~(1u << index);
    }
}

// An unknown address counts as disabled and, unlike in IsReceivingEnabled, is also logged at the
// informational level.
bool NetworkManager::IsSendingEnabled(const netkit::SystemAddress& address, int32_t group) const
{
    const PlayerRecord* record = m_Players.FindByAddress(address);
    if (record == nullptr)
    {
        LogInformational(this, "NetworkPlayer instance not found for address %s, probably not connected",
                         address.ToString().c_str());
        return false;
    }
    return IsGroupInMask(record->sendEnabledGroups, group);
}

netkit::SystemAddress NetworkManager::GetPlayerAddress(int32_t playerID) const
{
    const PlayerRecord* record = m_Players.FindByID(playerID);
    return record != nullptr ? record->address : netkit::kUnassignedSystemAddress;
}

void NetworkManager::LogError(const Object* context, const char* format, ...) const
{
    va_list arguments;
    va_start(arguments, format);
    ReportAtLevel(0, kLogModeError, context, format, arguments);
    va_end(arguments);
}

void NetworkManager::LogInformational(const Object* context, const char* format, ...) const
{
    va_list arguments;
    va_start(arguments, format);
    ReportAtLevel(1, kLogModeLog, context, format, arguments);
    va_end(arguments);
}

void NetworkManager::LogFull(const Object* context, const char* format, ...) const
{
    va_list arguments;
    va_start(arguments, format);
    ReportAtLevel(2, kLogModeLog, context, format, arguments);
    va_end(arguments);
}

void NetworkManager::ReportAtLevel(int32_t level, int32_t mode, const Object* context, const char* format,
                                   va_list arguments) const
{
    // Tested before formatting, so suppressed lines cost little. At debug level 1 errors and
    // informational lines pass and full lines do not; a negative level silences errors too.
    if (m_DebugLevel < level)
        return;
    const std::string text = VFormatString(format, arguments);
    ReportLogMessage(text.c_str(), 0, "", 0, mode, InstanceIDOf(context));
}

template <class TransferFunction>
void NetworkManager::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_DebugLevel, "m_DebugLevel");
    transfer.Transfer(m_Sendrate, "m_Sendrate");
    transfer.Transfer(m_AssetToPrefab, "m_AssetToPrefab");
}

ORVEX_IMPLEMENT_SERIALIZE(NetworkManager)

NetworkManager* GetNetworkManager()
{
    // The cast is unchecked and relies on this table slot holding nothing but a NetworkManager.
    return static_cast<NetworkManager*>(GetManagerByIndex(kNetworkManager));
}
