#include "NetworkNotificationFixture.h"

#include "Runtime/Networking/ConnectionTester.h"

namespace
{
using ConnectionTest = NetworkNotificationFixture;
using netkitpeers::ConnectionTesterPeer;

TEST_F(ConnectionTest, NatTypeBytesBecomeResultsAndAnUnknownOneIsAnError)
{
    struct Case
    {
        uint8_t natType;
        int32_t result;
    };
    const Case cases[] = {{0, 2}, {1, 7}, {2, 8}, {3, 5}, {4, 6}, {5, -2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.natType));
        ConnectionTesterPeer tester;
        tester.natType = c.natType;
        ASSERT_TRUE(tester.Start());
        NetworkManager* manager = MakeManager();
        manager->SetTesterHost("127.0.0.1", tester.GetPort());
        ASSERT_TRUE(manager->StartConnectionTest(true));
        ASSERT_TRUE(UpdateUntil({manager}, {&tester}, [&] { return manager->GetLastTesterResult() != -1; }));
        EXPECT_EQ(manager->GetLastTesterResult(), c.result);
        EXPECT_EQ(manager->GetConnectionTester()->GetState(), ConnectionTester::kIdle);
        CollectLog();
        EXPECT_TRUE(Logged("Starting NAT connection test."));
        EXPECT_EQ(Logged("Connection Tester returned invalid NAT type."), c.result == -2);
        logged.clear();
        // Finished: later frames keep the result.
        manager->NetworkUpdate();
        EXPECT_EQ(manager->GetLastTesterResult(), c.result);
    }
}

TEST_F(ConnectionTest, PublicAddressIsConnectableWhenTheTesterCallsBackElseUnreachable)
{
    for (const bool connectBack : {true, false})
    {
        SCOPED_TRACE(connectBack);
        ConnectionTesterPeer tester;
        tester.connectBack = connectBack;
        ASSERT_TRUE(tester.Start());
        NetworkManager* server = MakeManager();
        ASSERT_TRUE(server->InitializeServer(4, 0));
        server->SetTesterHost("127.0.0.1", tester.GetPort());
        ASSERT_TRUE(server->StartConnectionTest(false));
        ASSERT_TRUE(UpdateUntil({server}, {&tester}, [&] { return server->GetLastTesterResult() != -1; }));
        EXPECT_EQ(server->GetLastTesterResult(), connectBack ? 2 : 3);
        CollectLog();
        EXPECT_TRUE(Logged("Connection Tester requesting test on external IP and port " +
                           std::to_string(server->GetLocalPort())));
        // The tester's call is not a player.
        EXPECT_EQ(server->GetPlayerCount(), 0);
        EXPECT_FALSE(LoggedPrefix("New connection established"));
        logged.clear();
        server->Disconnect(0, true);
    }
}

TEST_F(ConnectionTest, ATestRunningPastItsTimeOutReportsAnErrorOnce)
{
    // A tester that takes the connection but never answers the request.
    ConnectionTesterPeer silent;
    ASSERT_TRUE(silent.Start());
    NetworkManager* manager = MakeManager();
    manager->SetTesterHost("127.0.0.1", silent.GetPort());
    ASSERT_TRUE(manager->StartConnectionTest(true));
    manager->NetworkUpdate();
    EXPECT_EQ(manager->GetLastTesterResult(), -1);

    systemTime += 61.0;
    std::vector<int32_t> results;
    for (int frame = 0; frame < 3; ++frame)
    {
        manager->NetworkUpdate();
        results.push_back(manager->GetLastTesterResult());
    }
    EXPECT_EQ(results, (std::vector<int32_t>{-2, -1, -1}));
    CollectLog();
    EXPECT_EQ(std::count(logged.begin(), logged.end(), "Timeout during connection test"), 1);
}

TEST_F(ConnectionTest, UnsetTesterHostResolvesNothingAndStartsNoTest)
{
    NetworkManager* manager = MakeManager();
    EXPECT_FALSE(manager->StartConnectionTest(true));
    EXPECT_EQ(manager->GetConnectionTester(), nullptr);
    CollectLog();
    EXPECT_TRUE(LoggedPrefix("Cannot resolve connection tester address"));
}
} // namespace
