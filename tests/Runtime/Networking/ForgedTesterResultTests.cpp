#include "NetworkNotificationFixture.h"

#include "Runtime/Networking/ConnectionTester.h"
#include "platform/netkit/UdpSocket.h"

namespace
{
using ForgedTesterResult = NetworkNotificationFixture;

// While the tester is silent, another host connects to the test's peer and
// answers in its place.
TEST_F(ForgedTesterResult, OnlyTheTestersAnswerEndsATest)
{
    auto silentTester = netkit::UdpSocket::Open(0);
    ASSERT_NE(silentTester, nullptr);
    NetworkManager* manager = MakeManager();
    manager->SetTesterHost("127.0.0.1", silentTester->GetBoundAddress().port);
    ASSERT_TRUE(manager->StartConnectionTest(true));
    manager->NetworkUpdate();
    const int32_t undetermined = manager->GetLastTesterResult();
    const uint16_t testPort = manager->GetConnectionTester()->GetPeer().GetInternalID().port;

    netkit::Peer stranger(&netkit::UdpSocket::Open);
    ASSERT_TRUE(stranger.Startup(1, 0));
    ASSERT_TRUE(stranger.Connect("127.0.0.1", testPort, "", 12, 100));
    const netkit::SystemAddress test{0x7F000001u, testPort};
    ASSERT_TRUE(UpdateUntil({manager}, {}, [&] { return stranger.IsConnected(test); }));
    const std::vector<std::vector<uint8_t>> answers = {{netkit::kMessageNatTypeResult, 0}, {254}};
    for (const std::vector<uint8_t>& answer : answers)
        ASSERT_TRUE(stranger.Send(answer.data(), answer.size(), netkit::Priority::kHigh,
                                  netkit::Reliability::kReliableOrdered, 0, test, false));
    const std::string from = "from 127.0.0.1:" + std::to_string(stranger.GetInternalID().port) +
                             ", which is not the connection tester; ignored";
    ASSERT_TRUE(UpdateUntilLogged({manager}, {}, "Message 254 " + from));
    EXPECT_TRUE(Logged("Message 108 " + from));
    EXPECT_EQ(manager->GetLastTesterResult(), undetermined);
    EXPECT_NE(manager->GetConnectionTester()->GetState(), ConnectionTester::kIdle);
    stranger.Shutdown(0);
}
} // namespace
