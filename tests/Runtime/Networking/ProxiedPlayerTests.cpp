#include "NetworkViewFixture.h"

#include "tests/support/NetkitPeers.h"

namespace
{
using netkitpeers::ProxyPeer;

constexpr NetworkViewID kSharedView = NetworkViewID::Scene(0, 1);
constexpr int32_t kOthers = 1;
constexpr int32_t kPlayer = 3;
constexpr int32_t kAllBuffered = 6;

netkit::BitStream IntParameter(int32_t value)
{
    netkit::BitStream parameters;
    parameters.WriteBits(static_cast<uint32_t>(value), 32);
    return parameters;
}

Vector3f PositionOf(NetworkView& view)
{
    return view.GetGameObject().GetTransform().GetLocalPosition();
}

// A server published through a proxy, and clients that reach it only through
// the proxy: nothing the server sends them may go to their own addresses.
class ProxiedPlayer : public NetworkViewFixture
{
protected:
    void SetUp() override
    {
        NetworkViewFixture::SetUp();
        ASSERT_TRUE(proxy.Start());
        server = MakeManager();
        server->SetProxyHost("127.0.0.1", proxy.GetPort());
        server->SetProxyEnabled(true);
        ASSERT_TRUE(server->InitializeServer(8, 0));
        ASSERT_TRUE(Update({server}, [&] { return server->GetRelayPort() != 0; }));
    }

    // A view made before joining is there for the buffered calls.
    NetworkManager* JoinThroughProxy(std::vector<NetworkManager*> others = {}, const char* viewName = nullptr)
    {
        NetworkManager* client = MakeManager();
        if (viewName != nullptr)
            MakeView(client, viewName, kSharedView);
        client->SetProxyHost("127.0.0.1", proxy.GetPort());
        client->SetProxyEnabled(true);
        EXPECT_EQ(client->Connect("127.0.0.1", server->GetLocalPort(), ""), 0);
        others.push_back(client);
        EXPECT_TRUE(Update(others, [&] { return client->IsClient(); }));
        const PlayerRecord* record = server->FindPlayerByAddress(
            netkit::SystemAddress{0x7F000001u, client->GetLocalPort()});
        EXPECT_TRUE(record != nullptr && record->proxied);
        return client;
    }

    // Frames of the server and the sides with the proxy pumped between them.
    bool Update(std::vector<NetworkManager*> sides, const std::function<bool()>& done)
    {
        sides.push_back(server);
        return UpdateUntil(sides,
                           [&]
                           {
                               proxy.Pump();
                               return done();
                           });
    }

    size_t ProxyForwards() const
    {
        return static_cast<size_t>(
            std::count(proxy.received.begin(), proxy.received.end(), ProxyPeer::kForwardHeader));
    }

    ProxyPeer proxy;
    NetworkManager* server = nullptr;
};

TEST_F(ProxiedPlayer, ReceivesTheServersViewStateThroughTheProxyAndSendsItsOwnBack)
{
    NetworkManager* client = JoinThroughProxy();
    NetworkView& onServer = MakeView(server, "server", kSharedView);
    NetworkView& onClient = MakeView(client, "client", kSharedView);

    // Initial state, then a delta update: both go behind the forward header.
    for (const Vector3f& place : {Vector3f(3, 4, 5), Vector3f(-1, 0, 2)})
    {
        const size_t forwardsBefore = ProxyForwards();
        onServer.GetGameObject().GetTransform().SetLocalPosition(place);
        server->SendStateToAll(onServer);
        ASSERT_TRUE(Update({client}, [&] { return PositionOf(onClient) == place; }));
        EXPECT_EQ(ProxyForwards(), forwardsBefore + 1);
    }
    TakeLog();
    EXPECT_TRUE(Seen("Sending initial state relay message through proxy, destination is 127.0.0.1:"));
    EXPECT_TRUE(Seen("Sending state update relay message through proxy, destination is 127.0.0.1:"));

    // The client's own view goes to the proxy marked, and reaches the server
    // as delivered state of that player.
    const std::optional<NetworkViewID> owned = client->AllocateViewID();
    ASSERT_TRUE(owned.has_value());
    NetworkView& ownOnClient = MakeView(client, "own", *owned);
    NetworkView& ownOnServer = MakeView(server, "own on server", *owned);
    ownOnClient.GetGameObject().GetTransform().SetLocalPosition(Vector3f(0, 9, 0));
    ASSERT_TRUE(Update({client}, [&] { return PositionOf(ownOnServer) == Vector3f(0, 9, 0); }));
    EXPECT_NE(std::find(proxy.received.begin(), proxy.received.end(), ProxyPeer::kProxiedClientMarker),
              proxy.received.end());
    TakeLog();
    EXPECT_TRUE(Seen("State update from client 127.0.0.1:"));
}

TEST_F(ProxiedPlayer, RunsTheServersCallsRelayedCallsAndBufferedCallsReplayedWhenItJoins)
{
    NetworkManager* direct = Join(server);
    MakeView(direct, "direct", kSharedView);
    NetworkView& onServer = MakeView(server, "server", kSharedView);
    ASSERT_TRUE(server->SendRPC(onServer, "Mark", kAllBuffered, -1, IntParameter(11)));

    NetworkManager* proxied = JoinThroughProxy({direct}, "proxied");
    ASSERT_TRUE(Update({direct, proxied}, [&] { return CallsOn("proxied").size() == 1; }));
    EXPECT_EQ(CallsOn("proxied")[0].name, "Mark");
    EXPECT_EQ(CallsOn("proxied")[0].argument, 11);

    ASSERT_TRUE(server->SendRPC(onServer, "Hit", kOthers, -1, IntParameter(21)));
    ASSERT_TRUE(Update({direct, proxied}, [&] { return CallsOn("proxied").size() == 2; }));
    EXPECT_EQ(CallsOn("proxied")[1].argument, 21);

    // From the direct client to the proxied one, passed on by the server.
    NetworkView& onDirect = *direct->LookUpNetworkView(kSharedView);
    ASSERT_TRUE(direct->SendRPC(onDirect, "Whisper", kPlayer, proxied->GetPlayerID(), IntParameter(31)));
    ASSERT_TRUE(Update({direct, proxied}, [&] { return CallsOn("proxied").size() == 3; }));
    EXPECT_EQ(CallsOn("proxied")[2].argument, 31);
    TakeLog();
    EXPECT_TRUE(Seen("Server sending proxied relay specific target RPC 'Whisper' to 127.0.0.1:"));

    // And the other way: the proxied client's call for others runs on the
    // server and the direct client.
    NetworkView& onProxied = *proxied->LookUpNetworkView(kSharedView);
    ASSERT_TRUE(proxied->SendRPC(onProxied, "Hit", kOthers, -1, IntParameter(41)));
    // (The server ran its own call for all at once.)
    ASSERT_TRUE(Update({direct, proxied}, [&]
                       { return CallsOn("server").size() == 2 && CallsOn("direct").size() == 3; }));
    EXPECT_EQ(CallsOn("server")[1].argument, 41);
    EXPECT_EQ(CallsOn("server")[1].info.senderPlayerID, proxied->GetPlayerID());
    EXPECT_EQ(CallsOn("direct")[2].argument, 41);
}

TEST_F(ProxiedPlayer, GetsTheViewIDBatchItAsksFor)
{
    NetworkManager* client = JoinThroughProxy();
    const int32_t batchSize = client->GetViewIDAllocator().GetBatchSize();
    // Using up a batch's worth asks the server for another, answered through
    // the proxy: without it the ids would run out.
    for (int32_t i = 0; i < 3 * batchSize; ++i)
    {
        std::optional<NetworkViewID> viewID;
        ASSERT_TRUE(Update({client}, [&] { return (viewID = client->AllocateViewID()).has_value(); })) << i;
    }
    TakeLog();
    EXPECT_FALSE(Seen("Failed to send RPC batch"));
}
} // namespace
