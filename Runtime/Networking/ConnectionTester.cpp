/*
 * Runs one test over a separate peer: Start connects to the tester, Update drains the peer's
 * packets, and an accepted connection makes StartTest send the request that fits m_State. The
 * tester's verdict or a failed connection ends in Finish, which stores the result, goes idle and
 * shuts the peer down, after which Update just repeats the stored result. A public address test
 * can also be ended from outside the packet loop, through ReportConnectedBack.
 */
#include "Runtime/Networking/ConnectionTester.h"

#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Networking/NetworkManager.h"

#include <iterator>

namespace
{
constexpr unsigned kShutdownBlockMs = 200;
// 12 attempts spaced 500 ms apart span about 6 seconds, far less than kTimeoutSeconds, so a tester
// that never answers should show up as a failed attempt before the time-out.
constexpr unsigned kConnectAttempts = 12;
constexpr unsigned kConnectIntervalMs = 500;

// The detection plugin's NAT types, in order, as results.
constexpr int32_t kResultOfNatType[] = {
    ConnectionTester::kPublicAddressConnectable,
    ConnectionTester::kFullCone,
    ConnectionTester::kAddressRestrictedCone,
    ConnectionTester::kPortRestrictedCone,
    ConnectionTester::kSymmetric,
};
} // namespace

// Members are initialised in declaration order, so m_Clock must stay declared ahead of
// m_StartTime, which already calls it. The clock therefore has to be callable from the start; an
// empty function would throw here.
ConnectionTester::ConnectionTester(const netkit::SystemAddress& testerAddress, State state,
                                   std::function<double()> clock, netkit::SocketOpener opener)
    : m_State(state), m_Peer(std::make_unique<netkit::Peer>(std::move(opener))),
      m_TesterAddress(testerAddress), m_Clock(std::move(clock)), m_StartTime(m_Clock())
{
    m_Peer->AttachPlugin(m_Detection);
}

ConnectionTester::~ConnectionTester() = default;

bool ConnectionTester::Start()
{
    // Restarts the time-out, so the time between construction and Start does not count against the
    // test.
    m_StartTime = m_Clock();
    // A peer that is already active is kept and only told to connect; Startup runs just for an
    // inactive one.
    return (m_Peer->IsActive() || m_Peer->Startup(1, 0)) &&
           m_Peer->Connect(m_TesterAddress.ToString(false), m_TesterAddress.port, "", kConnectAttempts,
                           kConnectIntervalMs);
}

void ConnectionTester::ReportConnectedBack()
{
    Finish(kPublicAddressConnectable);
}

void ConnectionTester::Finish(int32_t result)
{
    m_Result = result;
    m_State = kIdle;
    m_Peer->Shutdown(kShutdownBlockMs);
}

int32_t ConnectionTester::Update(const NetworkManager& manager)
{
    // Checked before any packet is taken, so an answer still queued when the 60 seconds are over
    // is not read.
    if (m_State > kIdle && m_Clock() - m_StartTime > kTimeoutSeconds)
    {
        ReportLogMessage("Timeout during connection test", 0, "", 0, kLogModeLog);
        m_State = kIdle;
        return kError;
    }
    // With no test running there is nothing to poll: the answer is the last stored result, or
    // kUndetermined if none was stored.
    if (!m_Peer->IsActive() || m_State <= kIdle)
        return m_Result;
    while (netkit::Packet* packet = m_Peer->Receive())
    {
        const uint8_t identifier = packet->data.empty() ? 0 : packet->data[0];
        const std::string sender = packet->systemAddress.ToString();
        // The test's peer takes connections like any other: only the
        // tester's word is a result.
        if (!(packet->systemAddress == m_TesterAddress))
        {
            manager.LogError(nullptr, "Message %d from %s, which is not the connection tester; ignored",
                             identifier, sender.c_str());
            // Each packet taken from Receive has to be handed back, so this early continue needs
            // its own release.
            m_Peer->DeallocatePacket(packet);
            continue;
        }
        int32_t result = kUndetermined;
        bool finished = true;
        switch (identifier)
        {
        case netkit::kMessageConnectionRequestAccepted:
            // Being connected is only a step: the request goes out now and the loop keeps waiting
            // for the verdict.
            finished = false;
            StartTest(manager);
            break;
        case netkit::kMessageConnectionAttemptFailed:
            manager.LogInformational(nullptr, "Failed to connect to connection tester at %s", sender.c_str());
            result = kError;
            break;
        case netkit::kMessageAlreadyConnected:
            manager.LogInformational(
                nullptr, "Already connected to connection tester, attempting to trigger new test.");
            finished = false;
            StartTest(manager);
            break;
        case netkit::kMessageNoFreeIncomingConnections:
            manager.LogError(nullptr,
                             "The connection tester is not accepting new connections, test finished.");
            result = kError;
            break;
        case netkit::kMessageDisconnectionNotification:
            manager.LogInformational(nullptr, "Disconnected from connection tester.");
            result = kError;
            break;
        case netkit::kMessageConnectionLost:
            manager.LogError(nullptr, "Lost connection to connection tester.");
            result = kError;
            break;
        case netkit::kMessageConnectionBanned:
            manager.LogInformational(nullptr, "The connection tester has banned this connection.");
            result = kError;
            break;
        case netkit::kMessageNatTypeResult:
        {
            // The type is the byte after the identifier. A packet without it gives -1 and fails
            // the range check below; 1 maps to kFullCone (7), and 5 or more is an error.
            const int type = packet->data.size() > 1 ? packet->data[1] : -1;
            if (type >= 0 && type < static_cast<int>(std::size(kResultOfNatType)))
                result = kResultOfNatType[type];
            else
            {
                manager.LogError(nullptr, "Connection Tester returned invalid NAT type.");
                result = kError;
            }
            break;
        }
        // Only the negative verdict comes as a packet; success is reported through
        // ReportConnectedBack.
        case kUnreachableReply:
            result = kPublicAddressUnreachable;
            break;
        default:
            manager.LogInformational(nullptr, "Received invalid message type %d from connection tester at %s",
                                     identifier, sender.c_str());
            // An unknown message does not end the test, which stays bounded by the time-out.
            finished = false;
            break;
        }
        // Released before Finish shuts down the peer it came from; the break then keeps the loop
        // from polling a stopped peer.
        m_Peer->DeallocatePacket(packet);
        if (finished)
        {
            Finish(result);
            break;
        }
    }
    return m_Result;
}

void ConnectionTester::StartTest(const NetworkManager& manager)
{
    // Update calls this only while a test is running, so a state other than kNatTypeTest here
    // means the public address test.
    if (m_State == kNatTypeTest)
    {
        manager.LogInformational(nullptr, "Starting NAT connection test.");
        m_Detection.RequestNatType(m_TesterAddress);
        return;
    }
    // This is the manager's port, not one of the test peer's: the main peer is the one the tester
    // tries to reach.
    const uint16_t port = manager.GetLocalPort();
    netkit::BitStream request;
    request.WriteBits(kPublicAddressTestRequest, 8);
    // The 16-bit port travels as 32 bits, making the request 40 bits long; the tester has to read
    // the same widths.
    request.WriteBits(port, 32);
    m_Peer->Send(request, netkit::Priority::kHigh, netkit::Reliability::kReliable, 0, m_TesterAddress, false);
    manager.LogInformational(nullptr, "Connection Tester requesting test on external IP and port %d", port);
}
