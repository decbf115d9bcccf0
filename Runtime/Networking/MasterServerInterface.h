#pragma once

// The global manager through which a game server announces itself to a
// master server (a directory of running games) and a client asks it for the
// hosts of a game type. The directory is a small remote database: a table per
// game type, a row per registered server. Registration travels over the
// network manager's peer, so the master server sees the game's own address;
// host-list queries over a peer of this manager's own. Results reach scripts
// as messages to all active game objects.

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/Networking/HostData.h"
#include "Runtime/Networking/LocalAddress.h"
#include "Runtime/Networking/MasterServerHostRow.h"
#include "Runtime/Strings/EngineString.h"
#include "platform/netkit/DatabaseClient.h"
#include "platform/netkit/Peer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class MasterServerInterface : public GlobalGameManager
{
    ORVEX_DECLARE_CLASS(MasterServerInterface, GlobalGameManager, ClassID::MasterServerInterface, false)
    ORVEX_DECLARE_SERIALIZE(MasterServerInterface)
public:
    // "OnMasterServerEvent" arguments.
    enum Event : int32_t
    {
        kEmptyGameType = 0,
        kEmptyGameName = 1,
        kNotRunningAsServer = 2,
        kRegistrationSucceeded = 3,
        kHostListReceived = 4,
    };
    static constexpr uint8_t kHostIdentifierMessage = 200;
    static constexpr uint8_t kMasterRedirectMessage = 201;
    static constexpr uint8_t kMasterTextMessage = 202;
    static constexpr uint16_t kDefaultPort = 23466;
    static constexpr uint32_t kNoHostIdentifier = 0xFFFFFFFFu;

    MasterServerInterface(MemLabelId label, ObjectCreationMode mode);
    ~MasterServerInterface() override;

    void Reset() override;
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void NetworkUpdate() override;
    void ShutdownNetworking() override;

    void RegisterHost(const std::string& gameType, const std::string& gameName, const std::string& comment);
    void QueryHostList(const std::string& gameType);
    void UnregisterHost();
    void StopHostListQueries();
    // A packet of the query peer, or one from the master server's address on
    // the network manager's peer.
    void HandleMasterServerMessage(const netkit::Packet& packet);

    const std::vector<HostData>& GetHostList() const { return m_HostList; }
    const netkit::SystemAddress& GetMasterServerAddress() const { return m_MasterServerAddress; }
    // Empty by default, so nothing leaves the machine until a host is set; a
    // dotted quad is taken at once, a name is looked up on its next use.
    void SetMasterServerHost(const std::string& host, uint16_t port = kDefaultPort);
    uint32_t GetHostIdentifier() const { return m_HostIdentifier; }
    bool IsRegistered() const { return m_Registered; }
    void SetUpdateRate(int32_t seconds) { m_UpdateRate = seconds; }
    void SetDedicatedServer(bool dedicated) { m_DedicatedServer = dedicated; }
    // Seconds of the system clock; tests move it.
    void SetSystemClock(std::function<double()> clock) { m_SystemClock = std::move(clock); }
    // Where the host row's addresses come from.
    void SetInterfaceReader(InterfaceReader reader) { m_InterfaceReader = std::move(reader); }
    netkit::Peer& GetQueryPeer() { return *m_QueryPeer; }

private:
    int32_t Now() const { return static_cast<int32_t>(m_SystemClock()); }
    bool ResolveAddress();
    bool EnsureHostConnection();
    bool BuildHostRow();
    void SendHostUpdate();
    void SendRowUpdate(const uint32_t* rowId);
    void HandleRedirect(netkit::BitStream& in);
    void HandleText(netkit::BitStream& in);

    std::unique_ptr<netkit::Peer> m_QueryPeer;
    netkit::DatabaseClient m_QueryClient;
    std::unique_ptr<netkit::DatabaseClient> m_RegistrationClient;
    bool m_Connecting = false;
    bool m_QueryPending = false;
    std::string m_GameType;
    std::string m_GameName;
    std::string m_Comment;
    std::vector<HostData> m_HostList;
    uint32_t m_HostIdentifier = kNoHostIdentifier;
    bool m_Registered = false;
    int32_t m_LastRegistrationTime = 0;
    netkit::SystemAddress m_MasterServerAddress{0, kDefaultPort};
    int32_t m_UpdateRate = 10;
    MasterServerHostRow m_HostRow;
    bool m_DedicatedServer = false;
    int32_t m_LastQueryTime = 0;
    EngineString m_MasterServerHost;
    int32_t m_MasterServerPort = kDefaultPort;
    std::function<double()> m_SystemClock;
    InterfaceReader m_InterfaceReader;
};

MasterServerInterface* GetMasterServerInterface();
