#include "NetworkNotificationFixture.h"

namespace
{
using ProxiedPlayerLimit = NetworkNotificationFixture;
using netkitpeers::ProxyPeer;

// Clients behind the proxy all come over the proxy's one connection, so the
// kit's connection count does not hold them back.
TEST_F(ProxiedPlayerLimit, ProxiedClientsBeyondTheServersConnectionsAreRefused)
{
    ProxyPeer proxy;
    ASSERT_TRUE(proxy.Start());
    NetworkManager* server = MakeManager();
    server->SetProxyHost("127.0.0.1", proxy.GetPort());
    server->SetProxyEnabled(true);
    constexpr int32_t kConnections = 3;
    ASSERT_TRUE(server->InitializeServer(kConnections, 0));
    ASSERT_TRUE(UpdateUntil({server}, {&proxy}, [&] { return server->GetRelayPort() != 0; }));
    // Drops what starting the server announced, so that the final comparison sees only the
    // players.
    TakeNotifications();

    const std::vector<uint8_t> request = {NetworkManager::kConnectRequest, 0, 0, 0, 1};
    // Ports 1 to 5 give five clients with three places. Waiting for the refusal of port 5, the
    // last one delivered, means the earlier requests have been handled as well.
    for (uint16_t port = 1; port <= kConnections + 2; ++port)
        ASSERT_TRUE(proxy.Deliver(netkit::SystemAddress{0x0A000001u, port}, request));
    ASSERT_TRUE(UpdateUntilLogged({server}, {&proxy},
                                  "Proxied client 10.0.0.1:5 refused: the server already has 3 players"));
    EXPECT_TRUE(Logged("Proxied client 10.0.0.1:4 refused: the server already has 3 players"));
    EXPECT_EQ(server->GetPlayerCount(), kConnections);
    EXPECT_EQ(TakeNotifications(),
              (std::vector<std::string>{"OnPlayerConnected 1", "OnPlayerConnected 2", "OnPlayerConnected 3"}));
}
} // namespace
