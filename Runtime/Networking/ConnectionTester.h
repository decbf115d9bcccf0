#pragma once

// Asks a connection-tester server what this player's address looks like from
// outside: the kind of NAT in front of it, or whether its public address and
// port can be reached. It has a peer of its own; the network manager runs its
// update each frame and reports its result to scripts.

#include "platform/netkit/NatTypeProbe.h"
#include "platform/netkit/Peer.h"

#include <cstdint>
#include <functional>
#include <memory>

class NetworkManager;

class ConnectionTester
{
public:
    enum State : int32_t
    {
        kIdle = 0,
        kNatTypeTest = 1,
        kPublicAddressTest = 2,
    };
    // Results as scripts see them.
    static constexpr int32_t kError = -2;
    static constexpr int32_t kUndetermined = -1;
    static constexpr int32_t kPublicAddressConnectable = 2;
    static constexpr int32_t kPublicAddressUnreachable = 3;
    static constexpr int32_t kPortRestrictedCone = 5;
    static constexpr int32_t kSymmetric = 6;
    static constexpr int32_t kFullCone = 7;
    static constexpr int32_t kAddressRestrictedCone = 8;
    // The tester's own messages.
    static constexpr uint8_t kPublicAddressTestRequest = 253;
    static constexpr uint8_t kUnreachableReply = 254;
    // A test still running this long after its start has failed.
    static constexpr double kTimeoutSeconds = 60.0;

    ConnectionTester(const netkit::SystemAddress& testerAddress, State state, std::function<double()> clock,
                     netkit::SocketOpener opener);
    ~ConnectionTester();
    ConnectionTester(const ConnectionTester&) = delete;
    ConnectionTester& operator=(const ConnectionTester&) = delete;

    // Starts the peer and connects it to the tester; false when that cannot
    // start.
    bool Start();
    // One frame of the test: its result so far (the time-out answers kError
    // once, without keeping it).
    int32_t Update(const NetworkManager& manager);
    // The tester reached the main peer from outside.
    void ReportConnectedBack();

    int32_t GetResult() const { return m_Result; }
    State GetState() const { return m_State; }
    const netkit::SystemAddress& GetTesterAddress() const { return m_TesterAddress; }
    netkit::Peer& GetPeer() { return *m_Peer; }

private:
    void StartTest(const NetworkManager& manager);
    void Finish(int32_t result);

    int32_t m_Result = kUndetermined;
    State m_State;
    std::unique_ptr<netkit::Peer> m_Peer;
    netkit::NatTypeProbe m_Detection;
    netkit::SystemAddress m_TesterAddress;
    std::function<double()> m_Clock;
    double m_StartTime = 0.0;
};
