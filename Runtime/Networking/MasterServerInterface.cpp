/*
 * Announces a running game to a master server, keeps that entry current and fetches lists of
 * hosts. Without a connection, registering and querying take two passes: the first call stores its
 * texts, starts connecting and returns, and the accepted message repeats it from the stored
 * members. NetworkUpdate sends a due row update first, then feeds the query peer's packets to
 * HandleMasterServerMessage. m_Connecting and m_QueryPending mark a first pass under way. Both
 * jobs share m_MasterServerAddress, which is zero until resolved and which a redirect replaces.
 */
#include "Runtime/Networking/MasterServerInterface.h"

#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/FindGameObjects.h"
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Networking/MasterServerHostList.h"
#include "Runtime/Networking/NetworkManager.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/SafeReadTransfer.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeGenTransfer.h"
#include "Runtime/Utilities/FormatString.h"

#include "platform/foundation/Clock.h"
#include "platform/netkit/NameLookup.h"
#include "platform/netkit/UdpSocket.h"

#include <cstring>

namespace
{
// Used by the host connection and the query connection alike: 12 attempts spaced 500 ms apart come
// to about 6 seconds.
constexpr unsigned kConnectAttempts = 12;
constexpr unsigned kConnectIntervalMs = 500;
// In whole seconds, as Now() drops the fraction: after a row sent at second 100, RegisterHost does
// nothing until Now() gives 102.
constexpr int32_t kRegistrationInterval = 2;
constexpr int32_t kQueryPeerIdleSeconds = 20;
// Ahead of the table name in every table query and row update.
const std::vector<uint8_t> kRequestPrefix = {2, 0, 0};

void Log(const std::string& text, int32_t mode = kLogModeError)
{
    ReportLogMessage(text.c_str(), 0, "", 0, mode);
}

void Notify(MessageIdentifier& message, int32_t value)
{
    MessageData data = MessageData::FromInt(value);
    SendMessageToAllActiveGameObjects(message, data);
}

// Leaves value untouched when fewer than 32 bits are left, so callers must test the result. The
// 64-bit temporary is what ReadBits fills.
bool ReadU32(netkit::BitStream& in, uint32_t& value)
{
    uint64_t bits = 0;
    if (!in.ReadBits(bits, 32))
        return false;
    value = static_cast<uint32_t>(bits);
    return true;
}

// The address travels with its bits inverted, the port as it is: 0xFFFFFFF0 on the wire becomes
// 0x0000000F. The output is assigned only after both reads succeeded.
bool ReadComplementedAddress(netkit::BitStream& in, netkit::SystemAddress& address)
{
    uint32_t binary = 0;
    uint64_t port = 0;
    if (!ReadU32(in, binary) || !in.ReadBits(port, 16))
        return false;
    address = netkit::SystemAddress{~binary, static_cast<uint16_t>(port)};
    return true;
}
} // namespace

MasterServerInterface::MasterServerInterface(MemLabelId label, ObjectCreationMode mode)
    : GlobalGameManager(label, mode), m_QueryPeer(std::make_unique<netkit::Peer>(&netkit::UdpSocket::Open)),
      m_RegistrationClient(std::make_unique<netkit::DatabaseClient>()),
      m_SystemClock(&foundation::GetWallClockTime), m_InterfaceReader(&ReadSystemInterfaces)
{
    // Starts the idle time that NetworkUpdate measures. The initialiser list has already set
    // m_SystemClock, which Now() calls.
    m_LastQueryTime = Now();
}

MasterServerInterface::~MasterServerInterface() = default;

// Restores just the two serialized settings; AwakeFromLoad is what derives the address from them.
void MasterServerInterface::Reset()
{
    GlobalGameManager::Reset();
    m_MasterServerHost = "";
    m_MasterServerPort = kDefaultPort;
}

void MasterServerInterface::AwakeFromLoad(AwakeFromLoadMode mode)
{
    GlobalGameManager::AwakeFromLoad(mode);
    // A zero address means unresolved, so the loaded host name is looked up by ResolveAddress on
    // first use and loading itself waits for no lookup.
    m_MasterServerAddress = netkit::SystemAddress{0, static_cast<uint16_t>(m_MasterServerPort)};
}

void MasterServerInterface::SetMasterServerHost(const std::string& host, uint16_t port)
{
    m_MasterServerHost = std::string_view(host);
    m_MasterServerPort = port;
    uint32_t binary = 0;
    // For a name the address becomes zero, which also drops the previous host's address; otherwise
    // ResolveAddress would return early and keep using the old server.
    m_MasterServerAddress = netkit::SystemAddress{netkit::ParseDottedQuad(host, binary) ? binary : 0, port};
}

// Looks the name up once and keeps the answer, as a nonzero address ends the call at the top. A
// failed lookup leaves the address at zero, so the next call tries again.
bool MasterServerInterface::ResolveAddress()
{
    if (m_MasterServerAddress.binaryAddress != 0)
        return true;
    uint32_t binary = 0;
    if (!netkit::LookupHostName(m_MasterServerHost.c_str(), binary))
    {
        Log("Cannot resolve master server address, you must be connected to the internet before using it or "
            "set "
            "the address to something accessible to you.");
        return false;
    }
    m_MasterServerAddress = netkit::SystemAddress{binary, static_cast<uint16_t>(m_MasterServerPort)};
    return true;
}

// True only when the master server is already connected on the network manager's peer. Otherwise
// it starts a connection and returns false, and the caller has to stop there; the accepted message
// picks the registration up again.
bool MasterServerInterface::EnsureHostConnection()
{
    NetworkManager* network = GetNetworkManager();
    if (network == nullptr || !ResolveAddress())
        return false;
    netkit::Peer& peer = network->GetPeer();
    if (peer.IsConnected(m_MasterServerAddress) && peer.IsActive())
        return true;
    if (!peer.Connect(m_MasterServerAddress.ToString(false), m_MasterServerAddress.port, "", kConnectAttempts,
                      kConnectIntervalMs))
    {
        Log("Internal error while attempting to connect to master server\n");
        Notify(kOnFailedToConnectToMasterServer, -5);
    }
    network->LogInformational(this, "Attempting to connect to master server at %s:%d",
                              m_MasterServerAddress.ToString(false).c_str(), m_MasterServerAddress.port);
    // While this is set, RegisterHost and SendHostUpdate return early, so no second attempt starts
    // on top of this one. The accepted and the failed message both clear it.
    m_Connecting = true;
    return false;
}

// Gathers the row from the network manager and returns whether it differs from the last one built.
// The manager is used without a null check, so call this only after EnsureHostConnection returned
// true.
bool MasterServerInterface::BuildHostRow()
{
    NetworkManager& network = *GetNetworkManager();
    HostRowValues values;
    values.nat = network.IsNATEnabled();
    values.gameName = m_GameName;
    // A host that also plays counts itself: 3 connected players and a limit of 8 are listed as 4
    // and 9, but as 3 and 8 on a dedicated server.
    const int32_t self = m_DedicatedServer ? 0 : 1;
    values.connectedPlayers = network.GetPlayerCount() + self;
    values.playerLimit = network.GetMaxConnections() + self;
    values.passwordProtected = network.HasIncomingPassword();
    InterfaceAddressSlots slots;
    const int count = ListInterfaceAddresses(slots, m_InterfaceReader);
    if (count == 0)
        Log("Could not retrieve internal IP address. Host registration failed.");
    // Each slot is copied at full width with its padding, so that a reader can split the cell by
    // size alone; two 16-byte slots make 32 bytes.
    for (int i = 0; i < count; ++i)
        values.ipAddresses.insert(values.ipAddresses.end(), slots[i], slots[i] + kInterfaceAddressChars);
    values.port = network.GetLocalPort();
    values.comment = m_Comment;
    return m_HostRow.Update(values);
}

// With a null rowId the cells go out as a new row; with an identifier they replace the row the
// master server knows by it. The whole row is sent, not just the changed cells.
void MasterServerInterface::SendRowUpdate(const uint32_t* rowId)
{
    m_RegistrationClient->UpdateRow(kRequestPrefix, m_GameType, "", 1, rowId, m_HostRow.GetCells(),
                                    m_MasterServerAddress, false);
}

void MasterServerInterface::RegisterHost(const std::string& gameType, const std::string& gameName,
                                         const std::string& comment)
{
    const RunningScope running(*this);
    // A call that merely started a connection does not count for the interval, since
    // m_LastRegistrationTime moves only when a row is sent. The repeat on acceptance is therefore
    // not held back by the first pass.
    if (m_Connecting || Now() < m_LastRegistrationTime + kRegistrationInterval)
        return;
    NetworkManager* network = GetNetworkManager();
    if (gameType.empty())
    {
        Log("Empty game type given during host registration, aborting");
        Notify(kOnMasterServerEvent, kEmptyGameType);
        return;
    }
    if (gameName.empty())
    {
        Log("Empty game name given during host registration, aborting");
        Notify(kOnMasterServerEvent, kEmptyGameName);
        return;
    }
    // A local port of 0 means the peer is not listening yet, and the row would have no usable port
    // to list.
    if (network == nullptr || network->GetLocalPort() == 0)
    {
        Log("It's not possible to register a host until it is running.");
        Notify(kOnMasterServerEvent, kNotRunningAsServer);
        return;
    }
    // Stored before the connection is checked, because the accepted message repeats this call from
    // these members.
    m_GameType = gameType;
    m_GameName = gameName;
    m_Comment = comment;
    // UpdateRow is given an address but no peer, so the client has to be attached to the network
    // manager's peer before a row can be sent.
    network->GetPeer().AttachPlugin(*m_RegistrationClient);
    if (!EnsureHostConnection())
        return;
    // The result is ignored on purpose: a registration is sent even when the row equals the last
    // one, unlike the periodic update.
    BuildHostRow();
    m_LastRegistrationTime = Now();
    SendRowUpdate(nullptr);
    const auto& cells = m_HostRow.GetCells();
    network->LogInformational(
        this,
        "Sent host registration to master server, registering a %sNAT assisted game as\n \"%s\", %d, %d, %s, "
        "\"%s\"",
        network->IsNATEnabled() ? "" : "non-", m_GameName.c_str(),
        static_cast<int32_t>(cells[2].value.numeric), static_cast<int32_t>(cells[3].value.numeric),
        network->HasIncomingPassword() ? "password protected" : "not password protected", m_Comment.c_str());
    m_Registered = true;
}

void MasterServerInterface::SendHostUpdate()
{
    // An update rate below 1 turns periodic updates off. With the default of 10, a row sent at
    // second 100 is followed by the next at 111 at the earliest, because the comparison needs more
    // than 10 seconds to have passed.
    if (!m_Registered || m_UpdateRate < 1 || Now() - m_LastRegistrationTime <= m_UpdateRate ||
        m_GameName.size() < 2 || m_Connecting)
        return;
    // BuildHostRow relies on the connection check before it. An unchanged row returns without
    // moving m_LastRegistrationTime, so later calls keep comparing and the next change goes out
    // without another full wait.
    if (!EnsureHostConnection() || !BuildHostRow())
        return;
    NetworkManager& network = *GetNetworkManager();
    m_LastRegistrationTime = Now();
    // Until the master server has answered with an identifier there is no row to name, so the
    // cells are sent as a new one.
    if (m_HostIdentifier != kNoHostIdentifier)
    {
        SendRowUpdate(&m_HostIdentifier);
        network.LogInformational(this, "Sent host update to master server with identifier %d",
                                 static_cast<int32_t>(m_HostIdentifier));
    }
    else
    {
        SendRowUpdate(nullptr);
        network.LogInformational(this, "Sent new host update to master server");
    }
    m_Registered = true;
}

void MasterServerInterface::QueryHostList(const std::string& gameType)
{
    // Refreshed before the pending check, so a caller that keeps asking while the connection is
    // being made also keeps NetworkUpdate from closing the query peer as idle.
    m_LastQueryTime = Now();
    if (m_QueryPending)
        return;
    if (gameType.empty())
    {
        Log("Empty game type given in QueryHostList(), aborting query.");
        return;
    }
    m_GameType = gameType;
    if (!ResolveAddress())
        return;
    // The second pass ends here: the accepted message calls this method again, the peer now counts
    // as connected, and the query itself is sent.
    if (m_QueryPeer->IsActive() && m_QueryPeer->IsConnected(m_MasterServerAddress))
    {
        m_QueryClient.QueryTable(kRequestPrefix, m_GameType, "", m_MasterServerAddress, false);
        return;
    }
    if (!m_QueryPeer->IsActive() && !m_QueryPeer->Startup(1, 0))
    {
        Notify(kOnFailedToConnectToMasterServer, -2);
        return;
    }
    m_QueryPeer->AttachPlugin(m_QueryClient);
    if (!m_QueryPeer->Connect(m_MasterServerAddress.ToString(false), m_MasterServerAddress.port, "",
                              kConnectAttempts, kConnectIntervalMs))
    {
        if (!m_QueryPeer->GetConnections().empty())
            Log("Internal error while connecting to master server. Too many connected peers.");
        else
        {
            Log("Internal error while attempting to connect to master server.");
            Notify(kOnFailedToConnectToMasterServer, -3);
        }
    }
    // Makes further calls return early until the accepted message clears it and repeats the query
    // with m_GameType.
    m_QueryPending = true;
}

void MasterServerInterface::UnregisterHost()
{
    if (NetworkManager* network = GetNetworkManager())
    {
        netkit::Peer& peer = network->GetPeer();
        // Removing the row needs the game type, the identifier and the attached client, so it must
        // come before the detach and before the members are cleared.
        if (peer.IsConnected(m_MasterServerAddress))
            m_RegistrationClient->RemoveRow(m_GameType, "", m_HostIdentifier, m_MasterServerAddress, false);
        if (network->IsServer())
            peer.DetachPlugin(*m_RegistrationClient);
    }
    m_HostIdentifier = kNoHostIdentifier;
    m_GameType.clear();
    m_GameName.clear();
    m_Comment.clear();
    m_Registered = false;
}

void MasterServerInterface::StopHostListQueries()
{
    m_QueryPeer->Shutdown(200);
    m_QueryPeer->DetachPlugin(m_QueryClient);
}

void MasterServerInterface::NetworkUpdate()
{
    const RunningScope running(*this);
    // Host updates go over the network manager's peer, so they run before the early return for an
    // inactive query peer.
    SendHostUpdate();
    if (!m_QueryPeer->IsActive())
        return;
    // The idle limit applies only while nothing is registered or connecting. A last query at
    // second 100 closes the peer once Now() gives 121.
    if (!m_Registered && !m_Connecting && Now() - m_LastQueryTime > kQueryPeerIdleSeconds)
        m_QueryPeer->Shutdown(50);
    // The handler gets a reference to a packet that is handed back at the end of each turn, so it
    // must not keep it. A redirect handled here changes m_MasterServerAddress, and the packets
    // after it are compared with the new address.
    while (netkit::Packet* packet = m_QueryPeer->Receive())
    {
        // The query peer takes connections like any other: only the master
        // server's word is a host list.
        if (packet->systemAddress == m_MasterServerAddress)
            HandleMasterServerMessage(*packet);
        else if (NetworkManager* network = GetNetworkManager())
            network->LogError(this, "Message %d from %s, which is not the master server; ignored",
                              packet->data.empty() ? 0 : packet->data[0], packet->systemAddress.ToString().c_str());
        m_QueryPeer->DeallocatePacket(packet);
    }
}

void MasterServerInterface::HandleMasterServerMessage(const netkit::Packet& packet)
{
    const RunningScope running(*this);
    NetworkManager* network = GetNetworkManager();
    const std::string sender = packet.systemAddress.ToString();
    // An empty packet is given identifier 0 instead of reading a byte that is not there.
    const uint8_t identifier = packet.data.empty() ? 0 : packet.data[0];
    netkit::BitStream in(packet.data.data(), packet.data.size());
    // Steps over the identifier byte, so the readers below start at the message's own content.
    in.IgnoreBits(8);
    const auto informational = [&](const std::string& text)
    {
        if (network != nullptr)
            network->LogInformational(this, "%s", text.c_str());
    };
    switch (identifier)
    {
    case netkit::kMessageConnectionRequestAccepted:
        informational("Connected to master server at " + sender);
        if (m_Connecting)
        {
            // Cleared before the call, or RegisterHost would return at once. The string copies
            // keep its reference parameters apart from the members it assigns.
            m_Connecting = false;
            RegisterHost(std::string(m_GameType), std::string(m_GameName), std::string(m_Comment));
        }
        if (m_QueryPending)
        {
            // QueryHostList returns early while this is set, so it too is cleared before the
            // repeat.
            m_QueryPending = false;
            QueryHostList(std::string(m_GameType));
        }
        return;
    case netkit::kMessageConnectionAttemptFailed:
        Log("Failed to connect to master server at " + sender);
        // Scripts get the message identifier as the argument here, while failures found locally
        // pass negative numbers: -2 for startup, -3 for the query connection, -5 for the host
        // connection.
        Notify(kOnFailedToConnectToMasterServer, identifier);
        m_Connecting = false;
        m_Registered = false;
        return;
    case netkit::kMessageAlreadyConnected:
        if (network != nullptr)
            network->LogError(this,
                              "Already connected to the master server, the server probably hasn't cleaned up "
                              "because of an abrupt disconnection.");
        Notify(kOnFailedToConnectToMasterServer, identifier);
        m_QueryPending = false;
        return;
    case netkit::kMessageDisconnectionNotification:
        informational("Disconnected from master server");
        Notify(kOnDisconnectedFromMasterServer, identifier);
        m_QueryPending = false;
        return;
    case netkit::kMessageConnectionLost:
        if (network != nullptr && network->IsServer())
        {
            informational("Lost connection to master server, reconnecting and resending host info");
            m_Connecting = false;
            m_Registered = false;
            SendHostUpdate();
            return;
        }
        Log("Connection with master server lost");
        Notify(kOnDisconnectedFromMasterServer, identifier);
        m_QueryPending = false;
        return;
    case netkit::kMessageConnectionBanned:
        Log("Temporarily banned from the master server");
        Notify(kOnFailedToConnectToMasterServer, identifier);
        return;
    case netkit::kMessageDatabaseQueryReply:
        informational("Incoming host list query response from master server.");
        // The list is emptied before reading, so a reply replaces the earlier hosts rather than
        // adding to them. The event follows whatever the result, so a script has to look at the
        // list itself.
        ReadHostList(in, m_GameType, m_HostList);
        Notify(kOnMasterServerEvent, kHostListReceived);
        return;
    case netkit::kMessageDatabaseUnknownTable:
        Log("Unkown game type");
        return;
    case netkit::kMessageDatabaseIncorrectPassword:
        Log("Incorrect master server password");
        return;
    case kHostIdentifierMessage:
    {
        uint32_t hostIdentifier = 0;
        if (!ReadU32(in, hostIdentifier))
        {
            Log("Host identifier from the master server is cut short; dropped");
            return;
        }
        informational(FormatString("Received identifier %u from master server", hostIdentifier));
        Notify(kOnMasterServerEvent, kRegistrationSucceeded);
        // From now on SendHostUpdate changes this row instead of adding one, and UnregisterHost
        // names it for removal.
        m_HostIdentifier = hostIdentifier;
        return;
    }
    case kMasterRedirectMessage:
        HandleRedirect(in);
        return;
    case kMasterTextMessage:
        HandleText(in);
        return;
    default:
        if (network != nullptr)
            network->LogError(this, "Unknown message from master server (%s) %d", sender.c_str(), identifier);
        return;
    }
}

void MasterServerInterface::HandleRedirect(netkit::BitStream& in)
{
    netkit::SystemAddress master, facilitator;
    // Both addresses, 6 bytes each, are read before any state changes, so a redirect that is cut
    // short leaves the current server and facilitator in place.
    if (!ReadComplementedAddress(in, master) || !ReadComplementedAddress(in, facilitator))
    {
        Log("Master server redirect is cut short; dropped");
        return;
    }
    NetworkManager* network = GetNetworkManager();
    // Kept because the member is overwritten below, while closing the old connection still needs
    // the old address.
    const netkit::SystemAddress previous = m_MasterServerAddress;
    if (network != nullptr)
    {
        network->SetFacilitatorAddress(facilitator);
        network->SetMasterServerAddress(previous);
    }
    m_MasterServerAddress = master;
    m_Connecting = false;
    m_Registered = false;
    if (network == nullptr)
        return;
    if (network->IsServer())
    {
        network->GetPeer().CloseConnection(previous, true);
        network->LogInformational(this, "Redirecting master server host updates to %s",
                                  master.ToString().c_str());
        network->LogInformational(this, "Changing facilitator location to %s",
                                  facilitator.ToString().c_str());
        SendHostUpdate();
        return;
    }
    network->LogInformational(this, "Redirecting master server host list queries to %s",
                              master.ToString().c_str());
    network->LogInformational(this, "Changing facilitator location to %s", facilitator.ToString().c_str());
    // The query peer is still tied to the old server. Shutting it down first makes QueryHostList
    // start it again and connect to the new address.
    StopHostListQueries();
    QueryHostList(std::string(m_GameType));
}

void MasterServerInterface::HandleText(netkit::BitStream& in)
{
    uint32_t bits = 0;
    if (!ReadU32(in, bits))
        return;
    // Read as signed, so 0xFFFFFFFF becomes -1 and is dropped along with zero.
    const int32_t count = static_cast<int32_t>(bits);
    if (count <= 0)
        return;
    // The count comes from the packet: checked against the bytes present
    // before anything is allocated.
    if (static_cast<size_t>(count) > in.GetNumberOfUnreadBits() / 8)
    {
        Log(FormatString("Message from master server claims %d bytes but holds fewer; dropped", count));
        return;
    }
    std::string text(static_cast<size_t>(count), '\0');
    in.ReadBytes(text.data(), text.size());
    Log("Message from master server: " + text, kLogModeLog);
}

void MasterServerInterface::ShutdownNetworking()
{
    m_QueryPeer->Shutdown(100);
    m_HostList.clear();
    // The host name and port settings stay, so the next use can resolve the address again.
    m_MasterServerAddress = netkit::SystemAddress{0, kDefaultPort};
    m_GameType.clear();
    m_GameName.clear();
    m_Comment.clear();
    m_Connecting = false;
    m_QueryPending = false;
    m_Registered = false;
    m_HostIdentifier = kNoHostIdentifier;
    // The rate and the dedicated flag return to their initial values, so whoever changed them has
    // to set them again for the next session.
    m_UpdateRate = 10;
    m_DedicatedServer = false;
}

// Only the host and port are saved; the rest is state of the running session. The quoted names
// identify the fields in saved data, so renaming one loses the stored value.
template <class TransferFunction>
void MasterServerInterface::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_MasterServerHost, "m_MasterServerHost");
    transfer.Transfer(m_MasterServerPort, "m_MasterServerPort");
}

ORVEX_IMPLEMENT_SERIALIZE(MasterServerInterface)

MasterServerInterface* GetMasterServerInterface()
{
    return static_cast<MasterServerInterface*>(GetManagerByIndex(kMasterServerInterface));
}
