// The network manager's side of NAT punch-through through a facilitator, the
// internal connect to a NAT target's own addresses, and the connection
// tester.

#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/FindGameObjects.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Networking/ConnectionTester.h"
#include "Runtime/Networking/NetworkManager.h"
#include "platform/netkit/NameLookup.h"
#include "platform/netkit/UdpSocket.h"

#include <algorithm>

namespace
{
// Twelve tries spaced 500 ms apart give a connect about six seconds before it runs out.
constexpr unsigned kConnectAttempts = 12;
constexpr unsigned kConnectIntervalMs = 500;
constexpr double kInternalNatConnectTimeout = 5.0;

const char* const kConnectFailed =
    "Failed to connect. This is caused by an incorrect parameters, internal error or too many existing "
    "connections.";

void LogAlways(const std::string& text)
{
    ReportLogMessage(text.c_str(), 0, "", 0, kLogModeError);
}
} // namespace

namespace
{
netkit::SystemAddress AddressOfSetting(const std::string& host, uint16_t port)
{
    uint32_t binary = 0;
    return netkit::SystemAddress{netkit::ParseDottedQuad(host, binary) ? binary : 0, port};
}
} // namespace

void NetworkManager::SetFacilitatorHost(std::string host, uint16_t port)
{
    // The host has to be parsed before the next line moves the string away. Overwriting the
    // address also drops a lookup cached for the earlier host, so the new one takes effect at the
    // next use.
    m_FacilitatorAddress = AddressOfSetting(host, port);
    m_FacilitatorHost = std::move(host);
}

void NetworkManager::SetTesterHost(std::string host, uint16_t port)
{
    m_TesterAddress = AddressOfSetting(host, port);
    m_TesterHost = std::move(host);
}

void NetworkManager::SetProxyHost(std::string host, uint16_t port)
{
    m_ProxyAddress = AddressOfSetting(host, port);
    m_ProxyHost = std::move(host);
}

bool NetworkManager::ResolveDefaultHost(netkit::SystemAddress& address, const std::string& host,
                                        const char* failureMessage)
{
    // Nonzero means a dotted quad or an earlier lookup already filled the address in, so the
    // lookup runs once per setting.
    if (address.binaryAddress != 0)
        return true;
    uint32_t binary = 0;
    if (!netkit::LookupHostName(host, binary))
    {
        LogAlways(failureMessage);
        // The address stays 0 after a failed lookup, so the next call tries again, for instance
        // once the machine is online.
        return false;
    }
    // Only the binary part is filled in; the port set along with the host stays as it was.
    address.binaryAddress = binary;
    return true;
}

void NetworkManager::SetNATEnabled(bool enabled)
{
    // Attaching and detaching happen only on a change of state, so a repeated call can't attach
    // the same plugin twice or detach one that isn't attached.
    if (enabled == m_NATEnabled)
        return;
    if (enabled)
        m_Peer->AttachPlugin(m_NatPunchthrough);
    else
        m_Peer->DetachPlugin(m_NatPunchthrough);
    m_NATEnabled = enabled;
}

bool NetworkManager::ConnectToFacilitator()
{
    if (!ResolveDefaultHost(
            m_FacilitatorAddress, m_FacilitatorHost,
            "Cannot resolve facilitator address, you must be connected to the internet or set the "
            "address to something accessible to you."))
        return false;
    // Startup is called only on an idle peer, so a peer that is already running, as on a server,
    // keeps the settings it was started with.
    if (!m_Peer->IsActive() && !m_Peer->Startup(1, 0))
        return false;
    // True means only that the attempt has begun. The outcome arrives later as a packet, and an
    // accepted connection is taken up in HandleConnectionAccepted.
    return m_Peer->Connect(m_FacilitatorAddress.ToString(false), m_FacilitatorAddress.port, "",
                           kConnectAttempts, kConnectIntervalMs);
}

// First of three steps. This one stores the target and connects to the facilitator,
// HandleConnectionAccepted then asks for the punch-through, and HandleNatResult connects to the
// target once the way is open.
bool NetworkManager::StartNatPunchthrough(netkit::PeerGuid target, const std::string& password)
{
    // HandleConnectionAccepted starts the punch-through only while this is enabled, so it has to
    // be on before the facilitator can answer.
    SetNATEnabled(true);
    m_NatTargetGuid = target;
    // Kept for the connect to the target in HandleNatResult; the facilitator itself is contacted
    // with an empty password.
    m_ServerPassword = password;
    m_Connecting = true;
    return ConnectToFacilitator();
}

void NetworkManager::SetFacilitatorAddress(const netkit::SystemAddress& address)
{
    m_Peer->CloseConnection(m_FacilitatorAddress, true);
    // Saved before the overwrite below. On a server, HandleDisconnection ignores a disconnect from
    // this address, so a replaced facilitator isn't looked up as a lost player.
    m_PreviousFacilitatorAddress = m_FacilitatorAddress;
    m_FacilitatorAddress = address;
    if (m_Peer->IsConnected(m_PreviousFacilitatorAddress) &&
        !m_Peer->Connect(address.ToString(false), address.port, "", kConnectAttempts, kConnectIntervalMs))
        LogAlways("Internal problem connecting to new facilitator address");
}

// Pings every address the target may have on the local network and leaves the choice to the
// replies: HandlePong connects to the first target that answers, and UpdateInternalNatConnect
// gives up if none does in time.
bool NetworkManager::StartInternalNatConnect(const std::vector<std::string>& addresses, uint16_t port,
                                             const std::string& password)
{
    if (!m_Peer->IsActive() && !m_Peer->Startup(1, 0))
        return false;
    m_InternalNatTargets.clear();
    for (const std::string& address : addresses)
    {
        netkit::SystemAddress target{0, port};
        // An address that can't be resolved or pinged is skipped without failing the others. The
        // resolved form is stored because HandlePong compares it, port included, with the sender
        // of a pong.
        if (netkit::LookupHostName(address, target.binaryAddress) && m_Peer->Ping(address, port))
            m_InternalNatTargets.push_back(target);
    }
    // With nobody pinged no pong can be expected, so the caller learns of it now and not after the
    // timeout.
    if (m_InternalNatTargets.empty())
        return false;
    m_ServerPassword = password;
    m_InternalNatConnectPending = true;
    m_InternalNatConnectStart = m_SystemClock();
    return true;
}

// Meant to be called repeatedly while an internal connect is pending; without that, a target that
// stays silent would never be reported. A wait begun at 100.0 still stands at 105.0 and fails at
// the first call after it.
void NetworkManager::UpdateInternalNatConnect()
{
    if (!m_InternalNatConnectPending ||
        m_SystemClock() - m_InternalNatConnectStart <= kInternalNatConnectTimeout)
        return;
    // Cleared before FailedToConnect runs script handlers, so that an attempt started from one of
    // them keeps its own pending flag.
    m_InternalNatConnectPending = false;
    LogError(this, "Unable to connect internally to NAT target(s), no response.");
    FailedToConnect(kInternalNatConnectFailed);
}

void NetworkManager::HandlePong()
{
    const netkit::SystemAddress sender = m_CurrentPacket->systemAddress;
    ReportLogMessage(("Received pong from " + sender.ToString()).c_str(), 0, "", 0, kLogModeLog);
    if (!m_InternalNatConnectPending)
        return;
    // Anyone may send a pong; only a target pinged gets the password.
    if (std::find(m_InternalNatTargets.begin(), m_InternalNatTargets.end(), sender) == m_InternalNatTargets.end())
    {
        LogError(this, "Pong from %s, which was not pinged for the internal NAT connect; ignored",
                 sender.ToString().c_str());
        return;
    }
    // The first matching pong wins. Clearing the flag makes later pongs from the other targets end
    // at the check above and stops the timeout from reporting a failure.
    m_InternalNatConnectPending = false;
    Connect(sender.ToString(false), sender.port, m_ServerPassword);
}

void NetworkManager::HandleNatResult(uint8_t identifier)
{
    const netkit::Packet& packet = *m_CurrentPacket;
    netkit::BitStream in(packet.data.data(), packet.data.size());
    // Steps over the message identifier, which the caller has already read.
    in.IgnoreBits(8);
    switch (identifier)
    {
    case netkit::kMessageNatTargetNotConnected:
    case netkit::kMessageNatTargetConnectionLost:
    {
        // Only the facilitator knows about targets; from anyone else this
        // would fail a connection that is doing well.
        if (!(packet.systemAddress == m_FacilitatorAddress))
        {
            LogError(this, "NAT message %d from %s, which is not the facilitator; dropped", identifier,
                     packet.systemAddress.ToString().c_str());
            return;
        }
        uint64_t guid = 0;
        // These two messages name the target in a 64-bit guid after the identifier, as the packet
        // itself comes from the facilitator. The punch-through results below take the peer from
        // the packet's own guid or address.
        in.ReadBits(guid, 64);
        const std::string guidText = netkit::PeerGuid{guid}.ToString();
        if (identifier == netkit::kMessageNatTargetNotConnected)
            LogError(this, "NAT target %s not connected to NAT facilitator %s\n", guidText.c_str(),
                     m_FacilitatorAddress.ToString().c_str());
        else
            LogError(this, "Connection to target %s lost\n", guidText.c_str());
        FailedToConnect(identifier);
        return;
    }
    case netkit::kMessageNatPunchthroughFailed:
    {
        bool initiated = false;
        in.ReadBit(initiated);
        // Both ends hear of a failure, but only the one that initiated was trying to connect. The
        // receiving end just logs it, so a server's scripts get no failed-connect message for a
        // client that couldn't get through.
        if (initiated)
        {
            LogError(this, "Initiating NAT punchthrough attempt to target %s failed\n",
                     packet.guid.ToString().c_str());
            FailedToConnect(identifier);
        }
        else
            LogError(this, "Receiving NAT punchthrough attempt from target %s failed\n",
                     packet.guid.ToString().c_str());
        return;
    }
    case netkit::kMessageNatPunchthroughSucceeded:
    {
        const netkit::SystemAddress sender = packet.systemAddress;
        // A nonzero second byte marks the initiating end, which goes on to connect; the other end
        // only logs. The size test comes first, so a packet holding just the identifier counts as
        // the accepting end and is not read past its end.
        if (packet.data.size() > 1 && packet.data[1] != 0)
        {
            LogInformational(this, "Successfully performed NAT punchthrough to %s\n",
                             sender.ToString().c_str());
            m_ServerAddress = sender;
            // When this connect is accepted, HandleConnectionAccepted sees a sender that isn't the
            // facilitator and goes on to the player id handshake.
            if (!m_Peer->Connect(sender.ToString(false), sender.port, m_ServerPassword, kConnectAttempts,
                                 kConnectIntervalMs))
                LogError(this, "%s", kConnectFailed);
        }
        else
            LogInformational(this, "Successfully accepted NAT punchthrough connection from %s\n",
                             sender.ToString().c_str());
        return;
    }
    default:
        return;
    }
}

bool NetworkManager::StartConnectionTest(bool natTypeTest)
{
    if (!ResolveDefaultHost(m_TesterAddress, m_TesterHost,
                            "Cannot resolve connection tester address, you must be connected to the internet "
                            "before performing this or set the address to something accessible to you."))
        return false;
    // Reached only once the address is known, so a failed lookup leaves an earlier test in place.
    // Otherwise the assignment destroys the earlier tester and its result can no longer arrive.
    m_ConnectionTester = std::make_unique<ConnectionTester>(
        m_TesterAddress, natTypeTest ? ConnectionTester::kNatTypeTest : ConnectionTester::kPublicAddressTest,
        m_SystemClock, &netkit::UdpSocket::Open);
    return m_ConnectionTester->Start();
}

void NetworkManager::HandleNewIncomingConnection()
{
    const netkit::SystemAddress sender = m_CurrentPacket->systemAddress;
    // A connection from the tester proves that this machine can be reached from outside. It is
    // dealt with before the server check, so it is neither logged as a player nor closed on a
    // machine that isn't a server.
    if (sender == m_TesterAddress)
    {
        // Only a running test expects the tester to call.
        if (m_ConnectionTester != nullptr)
        {
            m_LastTesterResult = ConnectionTester::kPublicAddressConnectable;
            m_ConnectionTester->ReportConnectedBack();
        }
        return;
    }
    // No player exists yet at this point; the record is made in HandleConnectRequest when the
    // client asks for its id.
    if (IsServer())
        LogInformational(this, "New connection established (%s)", sender.ToString().c_str());
    else
    {
        m_Peer->CloseConnection(sender, true);
        LogError(this, "New incoming connection but not a server.");
    }
}

void NetworkManager::ResetNatAndProxySettings()
{
    // Goes through the setter so that the plugin is detached along with the flag.
    SetNATEnabled(false);
    // The host strings are kept. With the binary address back at 0, the facilitator and the tester
    // are looked up again from them at their next use.
    m_FacilitatorAddress = netkit::SystemAddress{0, kDefaultFacilitatorPort};
    m_TesterAddress = netkit::SystemAddress{0, kDefaultTesterPort};
    m_ConnectionTester.reset();
    m_LastTesterResult = -1;
    m_ProxyAddress = netkit::SystemAddress{0, kDefaultProxyPort};
    m_ProxyEnabled = false;
    m_ProxyPassword.clear();
}
