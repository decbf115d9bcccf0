/*
 * Takes servers and clients through a proxy double on loopback and checks what they publish,
 * record and log. A server asks the proxy for a relay port; a client then connects by way of the
 * proxy and ends up as a proxied player on the server. Relayed messages are also delivered by
 * hand, to check how they are dispatched and when they are dropped. The last test needs no
 * connection and pins down the bytes of the connect request and the forward header.
 */
#include "NetworkNotificationFixture.h"

#include "Runtime/Networking/ProxyMessages.h"

namespace
{
using NetworkProxy = NetworkNotificationFixture;
using netkitpeers::ProxyPeer;

TEST_F(NetworkProxy, TheRelayPortFromTheProxyPublishesTheServerAsPlayerMinusTwo)
{
    struct Case
    {
        uint16_t relayPort;
        const char* initialized;
    };
    // A relay port of 0 turns the second notification into -1, while a real port such as 40000
    // turns it into -2.
    for (const Case& c : {Case{0, "OnServerInitialized -1"}, Case{40000, "OnServerInitialized -2"}})
    {
        SCOPED_TRACE(c.relayPort);
        ProxyPeer proxy;
        proxy.relayPort = c.relayPort;
        ASSERT_TRUE(proxy.Start());
        NetworkManager* server = MakeManager();
        // Host and switch are set before InitializeServer, so they are in place when the server
        // starts and turns to the proxy.
        server->SetProxyHost("127.0.0.1", proxy.GetPort());
        server->SetProxyEnabled(true);
        ASSERT_TRUE(server->InitializeServer(4, 0));
        // The server's own start is announced within the call, before any frame. Taking that entry
        // empties the log, so the wait below ends only with the notification that follows the
        // proxy's answer.
        EXPECT_EQ(TakeNotifications(), std::vector<std::string>{"OnServerInitialized 0"});
        ASSERT_TRUE(UpdateUntil({server}, {&proxy}, [&] { return !NetworkNotificationLog().empty(); }));
        EXPECT_EQ(TakeNotifications(), std::vector<std::string>{c.initialized});
        EXPECT_EQ(server->GetRelayPort(), c.relayPort);
        CollectLog();
        EXPECT_TRUE(Logged("Proxy version 2"));
        EXPECT_TRUE(LoggedPrefix("Sending init req. to proxy server at 127.0.0.1:"));
        logged.clear();

        EXPECT_EQ(server->GetPlayerIPAddress(NetworkManager::kProxyServerPlayer), "127.0.0.1");
        EXPECT_EQ(server->GetPlayerPort(NetworkManager::kProxyServerPlayer), c.relayPort);
        EXPECT_EQ(server->GetPlayerGUID(NetworkManager::kProxyServerPlayer),
                  proxy.GetPeer().GetGuidFromSystemAddress(netkit::kUnassignedSystemAddress).ToString());
        server->Disconnect(0, true);
        // Whatever the disconnect announced is thrown away, so the next case again finds its own
        // first notification alone.
        TakeNotifications();
    }
}

TEST_F(NetworkProxy, AClientReachesTheServerThroughTheProxyAndTalksToTheProxyAfterwards)
{
    ProxyPeer proxy;
    ASSERT_TRUE(proxy.Start());
    NetworkManager* server = MakeManager();
    server->SetProxyHost("127.0.0.1", proxy.GetPort());
    server->SetProxyEnabled(true);
    ASSERT_TRUE(server->InitializeServer(4, 0));
    // The client starts only after the server has its relay port, so the server's exchange with
    // the proxy is finished by then.
    ASSERT_TRUE(UpdateUntil({server}, {&proxy}, [&] { return server->GetRelayPort() != 0; }));

    NetworkManager* client = MakeManager();
    client->SetProxyHost("127.0.0.1", proxy.GetPort());
    client->SetProxyEnabled(true);
    ASSERT_EQ(client->Connect("127.0.0.1", server->GetLocalPort(), "pw"), 0);
    ASSERT_TRUE(UpdateUntil({server, client}, {&proxy}, [&] { return client->IsClient(); }));

    EXPECT_EQ(proxy.requestedServer, (netkit::SystemAddress{0x7F000001u, server->GetLocalPort()}));
    ASSERT_EQ(server->GetPlayerCount(), 1);
    const PlayerRecord& record = server->GetPlayerAddressList()[0];
    EXPECT_TRUE(record.proxied);
    // The server records the port of the client itself and not that of the proxy.
    EXPECT_EQ(record.address.port, client->GetLocalPort());
    EXPECT_EQ(client->GetPlayerID(), 1);
    // For the client the proxy takes the server's place, so what it sends to its server address
    // goes to the proxy.
    EXPECT_EQ(client->GetServerAddress(), proxy.GetAddress());
    CollectLog();
    EXPECT_TRUE(LoggedPrefix("Registering new proxied client 127.0.0.1:"));
    EXPECT_TRUE(LoggedPrefix("Sending init req. to 127.0.0.1:"));
    EXPECT_TRUE(Logged("Proxy version 2"));
}

TEST_F(NetworkProxy, DeliveredMessagesDispatchByTheRelayedIdentifierAndShortOnesAreDropped)
{
    ProxyPeer proxy;
    ASSERT_TRUE(proxy.Start());
    NetworkManager* server = MakeManager();
    server->SetProxyHost("127.0.0.1", proxy.GetPort());
    server->SetProxyEnabled(true);
    ASSERT_TRUE(server->InitializeServer(4, 0));
    ASSERT_TRUE(UpdateUntil({server}, {&proxy}, [&] { return server->GetRelayPort() != 0; }));
    const netkit::SystemAddress client{0x0A000001u, 5000};
    const std::string proxyText = proxy.GetAddress().ToString();

    // The marker and eight bytes of time come first, so identifier 19 stands at index 9. Behind
    // the seven bytes of the forward header that is byte 16 of the whole message.
    std::vector<uint8_t> stampedDisconnect = {netkit::kMessageTimestamp, 0, 0, 0, 0, 0, 0, 0, 9, 19};
    std::vector<uint8_t> stampedConnect = {
        netkit::kMessageTimestamp, 0, 0, 0, 0, 0, 0, 0, 9, 131, 0, 0, 0, 2, 0, 0, 0, 1};
    struct Case
    {
        const char* name;
        std::vector<uint8_t> message;
        std::string expected;
    };
    // The order matters: both disconnects come before the connect, while no player has this
    // address yet, and so they report player ID -1.
    const Case cases[] = {
        {"disconnect",
         {19},
         "A proxied client has disconnected from this server. Player ID -1, IP 10.0.0.1:5000"},
        // Byte 7 is the timestamp marker: byte 16 names the message.
        {"disconnect behind a timestamp", stampedDisconnect,
         "A proxied client has disconnected from this server. Player ID -1, IP 10.0.0.1:5000"},
        {"connect behind a timestamp", stampedConnect, "Registering new proxied client 10.0.0.1:5000"},
        {"unknown", {99}, "Unhandled relayed message 99 from " + proxyText},
        {"timestamp without a message",
         {netkit::kMessageTimestamp, 0, 0, 0, 0, 0, 0, 0, 9},
         "Relayed message from " + proxyText + " is cut short; dropped"},
        {"no message at all", {}, "Relayed message from " + proxyText + " is cut short; dropped"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Some neighbouring cases expect the same text, so a line left from the previous case
        // would end the wait before the new message was handled.
        logged.clear();
        ASSERT_TRUE(proxy.Deliver(client, c.message));
        ASSERT_TRUE(UpdateUntilLogged({server}, {&proxy}, c.expected));
    }
    // The stamped request made a proxied player of the client.
    const PlayerRecord* record = server->FindPlayerByAddress(client);
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->proxied);
}

TEST_F(NetworkProxy, WithoutAProxyHostAClientConnectsNowhere)
{
    NetworkManager* client = MakeManager();
    client->SetProxyEnabled(true);
    // The failure comes back from Connect itself, with no frames run, because the proxy's address
    // cannot be resolved.
    EXPECT_EQ(client->Connect("127.0.0.1", 1, ""), NetworkManager::kProxyConnectCouldNotStart);
    EXPECT_FALSE(client->GetPeer().IsActive()) << "no socket was opened";
    CollectLog();
    EXPECT_TRUE(LoggedPrefix("Cannot resolve proxy server address"));
    EXPECT_TRUE(Logged("Failed to connect to proxy server at 0.0.0.0:10746\n"));
}

TEST(ProxyMessages, ConnectRequestCarriesTheServerComplementedAndThePasswordWhenSet)
{
    netkit::BitStream stream;
    WriteProxiedConnectRequest(stream, netkit::SystemAddress{0x7F000001u, 0x1234}, "ab", true);
    const std::vector<uint8_t> bytes(stream.GetData(), stream.GetData() + stream.GetNumberOfBytesUsed());
    // 132, int32 1, ~127.0.0.1, port, has-password bit then int32 2, 'a' 'b',
    // NAT bit, int32 1: the bits after the port are not byte-aligned.
    const std::vector<uint8_t> expected = {132,  0,    0,    0,    1,    0x80, 0xFF, 0xFF, 0xFE, 0x12, 0x34,
                                           0x80, 0x00, 0x00, 0x01, 0x30, 0xB1, 0x40, 0x00, 0x00, 0x00, 0x40};
    // The password flag shifts what follows by one bit: 'a' (0x61) becomes 0x30 and carries its
    // last 1 into 0xB1. After the 11 aligned bytes come 1 + 32 + 16 + 1 + 32 = 82 bits, which fill
    // 11 more bytes with the last one padded, 22 in all.
    EXPECT_EQ(bytes, expected);

    netkit::BitStream header;
    WriteProxyForwardHeader(header, netkit::SystemAddress{0x0A000001u, 80});
    const std::vector<uint8_t> headerBytes(header.GetData(),
                                           header.GetData() + header.GetNumberOfBytesUsed());
    EXPECT_EQ(headerBytes, (std::vector<uint8_t>{134, 0xF5, 0xFF, 0xFF, 0xFE, 0, 80}));
}
} // namespace
