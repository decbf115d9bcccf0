#pragma once

// The project-wide manager of the legacy multiplayer layer: one kit peer, the
// players it is connected to and the view-id batches. One process is
// disconnected, a server or a client. Every playing frame the player loop
// calls NetworkUpdate, which takes what arrived and dispatches it by message
// identifier on the main thread; the kit's thread never touches the engine.

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Networking/AssetGUID.h"
#include "Runtime/Networking/BufferedRPC.h"
#include "Runtime/Networking/NetworkPlayerList.h"
#include "Runtime/Networking/NetworkScriptHooks.h"
#include "Runtime/Networking/NetworkViewLists.h"
#include "Runtime/Networking/PingWorker.h"
#include "Runtime/Networking/ViewIDBatchAllocator.h"
#include "platform/netkit/NatPunchthroughClient.h"
#include "platform/netkit/Peer.h"

#include <cstdarg>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

class ConnectionTester;
class GameObject;
class NetworkView;
struct MessageIdentifier;

class NetworkManager : public GlobalGameManager
{
    ORVEX_DECLARE_CLASS(NetworkManager, GlobalGameManager, ClassID::NetworkManager, false)
    ORVEX_DECLARE_SERIALIZE(NetworkManager)
public:
    enum PeerType : int32_t
    {
        kDisconnected = 0,
        kServer = 1,
        kClient = 2,
    };

    // The engine's own messages.
    static constexpr uint8_t kStateUpdateMessage = 127;
    static constexpr uint8_t kInitialStateMessage = 128;
    static constexpr uint8_t kPlayerSetupMessage = 129;
    static constexpr uint8_t kRemoveRPCsRequest = 130;
    static constexpr uint8_t kConnectRequest = 131;
    static constexpr int32_t kProtocolVersion = 1;
    // Failure codes of Connect.
    static constexpr int32_t kProxyConnectCouldNotStart = -2;
    static constexpr int32_t kConnectCouldNotStart = -3;
    // "OnFailedToConnect" when an internal NAT connect got no pong in time.
    static constexpr int32_t kInternalNatConnectFailed = -5;
    // The player that stands for this server as published through the proxy.
    static constexpr int32_t kProxyServerPlayer = -2;
    static constexpr uint16_t kDefaultFacilitatorPort = 50005;
    static constexpr uint16_t kDefaultTesterPort = 10737;
    static constexpr uint16_t kDefaultProxyPort = 10746;
    // Seconds of the system clock; tests move it.
    using SystemClock = std::function<double()>;

    NetworkManager(MemLabelId label, ObjectCreationMode mode);
    ~NetworkManager() override;

    void Reset() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void NetworkUpdate() override;
    // The quit step, once quitting goes ahead.
    void ShutdownNetworking() override;

    // Starts listening for up to `connections` clients on the port (0: any);
    // false, with an error, when the peer cannot start.
    bool InitializeServer(int32_t connections, uint16_t listenPort);
    // 0 when the attempt started, else kConnectCouldNotStart.
    int32_t Connect(const std::string& host, uint16_t port, const std::string& password);
    void Disconnect(unsigned blockMs, bool fullReset);
    // The request waits in the queue until the ping worker is free.
    void QueuePing(PingTime& request) { m_PingWorker.Enqueue(request); }
    PingWorker& GetPingWorker() { return m_PingWorker; }
    // Where GetLocalIP's route probe points (a dotted quad); empty: no probe,
    // the interface list answers.
    void SetRouteProbeAddress(std::string address) { m_RouteProbeAddress = std::move(address); }
    std::string GetLocalIP() const;
    void SetSystemClock(SystemClock clock) { m_SystemClock = std::move(clock); }
    double GetSystemTime() const { return m_SystemClock(); }

    // NAT punch-through, the facilitator, the connection tester and the
    // proxy. Their host names are settings, empty by default: nothing is
    // resolved until a host is set, so nothing leaves the machine.
    // A dotted quad is taken at once; a name is looked up on its next use.
    void SetFacilitatorHost(std::string host, uint16_t port = kDefaultFacilitatorPort);
    void SetTesterHost(std::string host, uint16_t port = kDefaultTesterPort);
    void SetProxyHost(std::string host, uint16_t port = kDefaultProxyPort);
    void SetFacilitatorAddress(const netkit::SystemAddress& address);
    void SetMasterServerAddress(const netkit::SystemAddress& address) { m_MasterServerAddress = address; }
    const netkit::SystemAddress& GetFacilitatorAddress() const { return m_FacilitatorAddress; }
    const netkit::SystemAddress& GetTesterAddress() const { return m_TesterAddress; }
    const netkit::SystemAddress& GetProxyAddress() const { return m_ProxyAddress; }
    // Resolves host into address when the address is still 0; false, with
    // the failure message as an error, when the lookup fails.
    bool ResolveDefaultHost(netkit::SystemAddress& address, const std::string& host,
                            const char* failureMessage);
    bool IsNATEnabled() const { return m_NATEnabled; }
    // Attaches or detaches the punch-through client.
    void SetNATEnabled(bool enabled);
    // Connects the peer (started when idle) to the facilitator; a server
    // stays reachable through it, a client then punches through to the
    // target given by StartNatPunchthrough.
    bool ConnectToFacilitator();
    // Client side: NAT enabled, the target's GUID and password kept, and the
    // facilitator connection started; false when it cannot start.
    bool StartNatPunchthrough(netkit::PeerGuid target, const std::string& password);
    // Pings the target's internal addresses; the first pong connects to its
    // sender, and none within five seconds reports kInternalNatConnectFailed.
    bool StartInternalNatConnect(const std::vector<std::string>& addresses, uint16_t port,
                                 const std::string& password);
    bool IsInternalNatConnectPending() const { return m_InternalNatConnectPending; }
    // Starts a connection test against the tester (NAT type, or whether the
    // public address is reachable); the result arrives through the update.
    bool StartConnectionTest(bool natTypeTest);
    ConnectionTester* GetConnectionTester() const { return m_ConnectionTester.get(); }
    int32_t GetLastTesterResult() const { return m_LastTesterResult; }
    void SetProxyEnabled(bool enabled) { m_ProxyEnabled = enabled; }
    bool IsProxyEnabled() const { return m_ProxyEnabled; }
    void SetProxyPassword(std::string password) { m_ProxyPassword = std::move(password); }
    uint16_t GetRelayPort() const { return m_RelayPort; }

    // The values of a player as scripts ask for them; kProxyServerPlayer
    // answers with the proxy's.
    std::string GetPlayerIPAddress(int32_t playerID) const;
    uint16_t GetPlayerPort(int32_t playerID) const;
    std::string GetPlayerGUID(int32_t playerID) const;
    std::string GetExternalIP() const;
    uint16_t GetExternalPort() const;
    std::string GetLocalGUID() const;

    // While stopped, the update takes no packets.
    void SetMessageQueueRunning(bool running) { m_MessageQueueRunning = running; }

    bool IsServer() const { return m_PeerType == kServer; }
    bool IsClient() const { return m_PeerType == kClient; }
    PeerType GetPeerType() const { return m_PeerType; }
    netkit::Peer& GetPeer() { return *m_Peer; }
    int32_t GetPlayerID() const { return m_LocalPlayerID; }
    int32_t GetPlayerCount() const { return static_cast<int32_t>(m_Players.GetPlayers().size()); }
    int32_t GetMaxConnections() const { return m_MaxConnections; }
    bool HasIncomingPassword() const { return !m_Peer->GetIncomingPassword().empty(); }
    uint16_t GetLocalPort() const;
    const std::vector<PlayerRecord>& GetPlayerAddressList() const { return m_Players.GetPlayers(); }
    int32_t FindPlayerIDByAddress(const netkit::SystemAddress& address) const;
    const PlayerRecord* FindPlayerByAddress(const netkit::SystemAddress& address) const
    {
        return m_Players.FindByAddress(address);
    }
    bool IsReceivingEnabled(const netkit::SystemAddress& address, int32_t group) const;
    // Traffic of the group from the player is taken or ignored.
    void SetReceivingEnabled(int32_t playerID, int32_t group, bool enabled);
    bool IsSendingEnabled(const netkit::SystemAddress& address, int32_t group) const;
    netkit::SystemAddress GetPlayerAddress(int32_t playerID) const;
    const netkit::SystemAddress& GetServerAddress() const { return m_ServerAddress; }
    ViewIDBatchAllocator& GetViewIDAllocator() { return m_ViewIDAllocator; }
    uint32_t GetSendingEnabledGroups() const { return m_SendingEnabledGroups; }

    float GetSendRate() const { return m_Sendrate; }
    void SetSendRate(float rate) { m_Sendrate = rate; }
    int32_t GetDebugLevel() const { return m_DebugLevel; }
    void SetDebugLevel(int32_t level) { m_DebugLevel = level; }
    int32_t GetMinimumAllocatableViewIDs() const { return m_MinimumAllocatableViewIDs; }
    void SetMinimumAllocatableViewIDs(int32_t minimum) { m_MinimumAllocatableViewIDs = minimum; }
    const std::map<AssetGUID, PPtr<GameObject>>& GetAssetToPrefab() const { return m_AssetToPrefab; }
    std::map<AssetGUID, PPtr<GameObject>>& GetAssetToPrefab() { return m_AssetToPrefab; }
    // The reverse of the prefab table, rebuilt whenever the manager loads.
    const AssetGUID* FindAssetOfPrefab(const PPtr<GameObject>& prefab) const;

    // Views (NetworkViewIDs.cpp).
    NetworkViewLists& GetViewLists() { return m_Views; }
    int32_t GetLevelPrefix() const { return m_LevelPrefix; }
    // The prefix scene view ids take when their scene loads.
    void SetLevelPrefix(int32_t prefix) { m_LevelPrefix = prefix; }
    // The view with the id, synchronised ones first; null, with an error.
    NetworkView* FindNetworkView(const NetworkViewID& viewID) const;
    // As FindNetworkView, but null says nothing: for callers that report a
    // missing view themselves.
    NetworkView* LookUpNetworkView(const NetworkViewID& viewID) const;
    // Gives the view the id, its owner's address and a scope bit per index.
    void SetViewID(NetworkView& view, const NetworkViewID& viewID);
    // One more than the largest scene id of any view; 1 for none.
    NetworkViewID NextSceneViewID() const;
    // False, with the view given a fresh scene id, when its id is no scene
    // id, zero, or another view's.
    bool ValidateSceneViewID(NetworkView& view);
    // A view waking outside play: a scene id for a new one, a mended one for
    // a clash.
    void CheckSceneViewID(NetworkView& view);
    // The next id of this process's batches (the server makes its own);
    // asks the server for another batch when fewer than the minimum are
    // left. Nothing when the batches are used up.
    std::optional<NetworkViewID> AllocateViewID();

    // State of views (NetworkStateSync.cpp).
    // To the players selected: broadcast to all but `address`, else to it.
    void SendState(NetworkView& view, const netkit::SystemAddress& address, bool broadcast);
    void SendStateToAll(NetworkView& view);
    // Whether anything changed; `newState` takes the values written.
    bool WriteStateMessage(NetworkView& view, netkit::BitStream& stream, const std::vector<uint8_t>* previous,
                           std::vector<uint8_t>* newState, uint8_t identifier);
    void ReadStateMessage(NetworkView& view, netkit::BitStream& stream, const NetworkCallInfo& info,
                          uint8_t identifier);

    // Remote calls (NetworkRPC.cpp).
    // Makes the name callable from other systems.
    void RegisterRPCName(const std::string& name);
    // Sends a call of the view's scripts with the mode's targets; calls
    // meant for this system too run here at once. `targetPlayerID` names
    // the player of mode 3.
    bool SendRPC(NetworkView& view, const std::string& name, int32_t mode, int32_t targetPlayerID,
                 const netkit::BitStream& parameters);
    void ReceiveRPC(const netkit::RPCParameters& call);
    void RelayRPC(const std::string& name, int32_t mode, const NetworkViewID& viewID, int32_t group,
                  uint64_t timestamp, const netkit::SystemAddress& sender, const netkit::BitStream& payload);
    void SendRPCToOthers(const std::string& name, const netkit::BitStream& payload, netkit::Priority priority,
                         const netkit::SystemAddress& sender, uint64_t timestamp, int32_t group);
    void BufferRPC(const std::string& name, int32_t playerID, const NetworkViewID& viewID, int32_t group,
                   const netkit::BitStream& payload);
    void SendBufferedRPCs(const PlayerRecord& player);
    void RelayRPCToPlayer(const std::string& name, const netkit::BitStream& payload, int32_t targetPlayerID);
    void RemoveRPCs(int32_t playerID, const NetworkViewID& viewID, uint32_t groupMask);
    const std::vector<BufferedRPC>& GetBufferedRPCs() const { return m_BufferedRPCs; }
    void SetBufferedRPCLimits(const BufferedRPCLimits& limits) { m_BufferedRPCLimits = limits; }

    // Instantiation and destruction over the network (NetworkInstantiate.cpp).
    // Clones the prefab here with fresh view ids and has every other system
    // clone it too; null when the prefab is not in the table or ids ran out.
    GameObject* NetworkInstantiate(GameObject& prefab, const Vector3f& position, const Quaternionf& rotation,
                                   int32_t group);
    // Destroys the view's game object here and on every other system.
    void NetworkDestroy(const NetworkViewID& viewID);

    // Gated by the debug level: errors at 0 and above, informational lines
    // at 1, full lines at 2.
    void LogError(const Object* context, const char* format, ...) const __attribute__((format(printf, 3, 4)));
    void LogInformational(const Object* context, const char* format, ...) const
        __attribute__((format(printf, 3, 4)));
    void LogFull(const Object* context, const char* format, ...) const __attribute__((format(printf, 3, 4)));

private:
    // The log functions' common step: prints when the debug level reaches `level`.
    void ReportAtLevel(int32_t level, int32_t mode, const Object* context, const char* format,
                       va_list arguments) const;
    const PlayerRecord* FindPlayerOrServer(int32_t playerID) const;
    int32_t ConnectThroughProxy(const std::string& host, uint16_t port, const std::string& password);
    void HandlePacket(uint8_t identifier);
    void HandleConnectionAccepted();
    void AskForPlayerID();
    // The stream is read from the protocol version on; a proxied client is
    // named by the address the proxy reported, a direct one by unassigned.
    void HandleConnectRequest(netkit::BitStream& in, const netkit::SystemAddress& proxiedClient);
    void HandleNewIncomingConnection();
    void HandleNatResult(uint8_t identifier);
    void HandlePong();
    void UpdateInternalNatConnect();
    void ResetNatAndProxySettings();
    void SendProxyServerSetup();
    // False, with an error naming what arrived, unless this is a server with
    // the proxy enabled and the packet came from that proxy.
    bool IsFromOwnProxy(const char* what) const;
    void HandleProxyServerSetup();
    void HandleProxyDeliveredMessage();
    void SendProxiedConnectRequest();
    void HandlePlayerSetup();
    void HandleDisconnection(uint8_t identifier);
    void RemovePlayer(const netkit::SystemAddress& address);
    void DisconnectedFromServer(int32_t reason);
    void FailedToConnect(int32_t code);
    void RebuildPrefabToAsset();
    void RegisterInternalRPCs();
    // The stream is read from the message's first byte on.
    void HandleStateMessage(netkit::BitStream& in, const netkit::SystemAddress& sender);
    void HandleRemoveRPCsRequest();
    void SendViewStates();
    // False when an update had nothing to say.
    bool SendStateMessage(NetworkView& view, const std::vector<const PlayerRecord*>& players,
                          uint8_t identifier, netkit::Reliability reliability);
    void RemoveBufferedRPCs(int32_t playerID, const NetworkViewID& viewID, uint32_t groupMask);
    // RPCBufferPolicy.cpp. Whether the server buffers one more call from the
    // sender; false, with an error, once the sender's share is used up.
    bool AdmitBufferedRPC(const std::string& name, const netkit::SystemAddress& sender,
                          size_t payloadBytes) const;
    // A client's removal request reaches only its own calls: false, with an
    // error, for another player's; -1 becomes the sender's id.
    bool NarrowClientRemoval(const netkit::SystemAddress& sender, int32_t& playerID) const;
    // To one player (NetworkPlayerSend.cpp): directly, or through the proxy
    // for a proxied one. RPCToAddress finds the player by address; an
    // address without a record is sent to directly.
    bool SendToPlayer(const PlayerRecord& player, const netkit::BitStream& message,
                      netkit::Reliability reliability);
    bool RPCToPlayer(const PlayerRecord& player, const std::string& name, const netkit::BitStream* payload,
                     const uint64_t* timestamp);
    bool RPCToAddress(const netkit::SystemAddress& address, const std::string& name,
                      const netkit::BitStream* payload, const uint64_t* timestamp);
    int32_t TakePlayerIndex();
    void ReceiveViewIDBatchRequest(const netkit::RPCParameters& call);
    void ReceiveViewIDBatch(const netkit::RPCParameters& call);
    void ReceiveInstantiate(const netkit::RPCParameters& call);
    void ReceiveDestroy(const netkit::RPCParameters& call);
    // Clones the source, hands its views the ids in walk order, wakes it and
    // tells its scripts; the root game object of the clone.
    GameObject* CloneWithViewIDs(Object& source, const Vector3f& position, const Quaternionf& rotation,
                                 const std::vector<NetworkViewID>& viewIDs, const NetworkCallInfo& info);
    void RunRPCHere(NetworkView& view, const std::string& name, netkit::BitStream& parameters,
                    const NetworkCallInfo& info);

    bool m_MessageQueueRunning = true;
    float m_Sendrate = 15.0f;
    double m_LastStateSendTime = -1.0;
    PeerType m_PeerType = kDisconnected;
    int32_t m_LocalPlayerID = -1;
    int32_t m_LastAssignedPlayerID = 0;
    int32_t m_MinimumAllocatableViewIDs = ViewIDBatchAllocator::kDefaultMinimumAvailable;
    int32_t m_LevelPrefix = 0;
    std::unique_ptr<netkit::Peer> m_Peer;
    netkit::Packet* m_CurrentPacket = nullptr;
    netkit::SystemAddress m_ServerAddress;
    std::string m_ServerPassword;
    NetworkPlayerList m_Players;
    int32_t m_DebugLevel = 0;
    ViewIDBatchAllocator m_ViewIDAllocator;
    uint32_t m_SendingEnabledGroups = 0;
    bool m_Connecting = false;
    int32_t m_MaxConnections = 0;
    SystemClock m_SystemClock;
    bool m_NATEnabled = false;
    netkit::NatPunchthroughClient m_NatPunchthrough;
    std::string m_FacilitatorHost;
    netkit::SystemAddress m_FacilitatorAddress;
    netkit::SystemAddress m_PreviousFacilitatorAddress;
    netkit::PeerGuid m_NatTargetGuid;
    bool m_InternalNatConnectPending = false;
    std::vector<netkit::SystemAddress> m_InternalNatTargets;
    double m_InternalNatConnectStart = 0.0;
    netkit::SystemAddress m_MasterServerAddress;
    std::unique_ptr<ConnectionTester> m_ConnectionTester;
    int32_t m_LastTesterResult = -1;
    std::string m_TesterHost;
    netkit::SystemAddress m_TesterAddress;
    std::string m_ProxyHost;
    netkit::SystemAddress m_ProxyAddress;
    bool m_ProxyEnabled = false;
    std::string m_ProxyPassword;
    uint16_t m_RelayPort = 0;
    PingWorker m_PingWorker;
    std::string m_RouteProbeAddress;
    std::map<AssetGUID, PPtr<GameObject>> m_AssetToPrefab;
    std::map<PPtr<GameObject>, AssetGUID> m_PrefabToAsset;
    NetworkViewLists m_Views;
    std::vector<BufferedRPC> m_BufferedRPCs;
    BufferedRPCLimits m_BufferedRPCLimits;
    // The server's own allocated ids: the rest of its current batch.
    int64_t m_ServerNextID = 0;
    int32_t m_ServerIDsLeft = 0;
};

NetworkManager* GetNetworkManager();
