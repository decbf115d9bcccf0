#include "NetworkNotificationFixture.h"

#include "Runtime/Networking/ProxyMessages.h"

namespace
{
using ForgedOutsideServerMessage = NetworkNotificationFixture;
using netkitpeers::ProxyPeer;

std::vector<uint8_t> Delivered(const netkit::SystemAddress& client, std::vector<uint8_t> message)
{
    netkit::BitStream out;
    out.WriteBits(kProxyDeliveredMessage, 8);
    netkitpeers::WriteComplemented(out, client);
    out.WriteBytes(message.data(), message.size());
    return netkitpeers::BytesOf(out);
}

// A client connected straight to a server that also has a proxy sends what
// only the proxy or the kit itself may say. Each crafted packet is followed
// by an unknown message that marks where everything before it was handled.
TEST_F(ForgedOutsideServerMessage, AClientCannotSpeakForTheProxyOrTheKit)
{
    ProxyPeer proxy;
    ASSERT_TRUE(proxy.Start());
    NetworkManager* server = MakeManager();
    server->SetProxyHost("127.0.0.1", proxy.GetPort());
    server->SetProxyEnabled(true);
    ASSERT_TRUE(server->InitializeServer(8, 0));
    ASSERT_TRUE(UpdateUntil({server}, {&proxy}, [&] { return server->GetRelayPort() != 0; }));
    const uint16_t relayPort = server->GetRelayPort();

    NetworkManager* victim = MakeManager();
    NetworkManager* hostile = MakeManager();
    for (NetworkManager* client : {victim, hostile})
    {
        ASSERT_EQ(client->Connect("127.0.0.1", server->GetLocalPort(), ""), 0);
        ASSERT_TRUE(UpdateUntil({server, victim, hostile}, {&proxy}, [&] { return client->IsClient(); }));
    }
    const netkit::SystemAddress victimAddress{0x7F000001u, victim->GetLocalPort()};
    const netkit::SystemAddress hostileAddress{0x7F000001u, hostile->GetLocalPort()};
    ASSERT_NE(server->FindPlayerByAddress(victimAddress), nullptr);
    TakeNotifications();

    const std::string notProxy = "from " + hostileAddress.ToString() + ", which is not this server's proxy; dropped";
    struct Case
    {
        const char* name;
        std::vector<uint8_t> packet;
        std::string logged;
    };
    const Case cases[] = {
        {"the victim leaving", Delivered(victimAddress, {netkit::kMessageDisconnectionNotification}),
         "Relayed message " + notProxy},
        {"a made-up player joining",
         Delivered(netkit::SystemAddress{0x0A000009u, 5}, {NetworkManager::kConnectRequest, 0, 0, 0, 1}),
         "Relayed message " + notProxy},
        {"the victim's state", Delivered(victimAddress, {NetworkManager::kStateUpdateMessage, 0x80, 1}),
         "Relayed message " + notProxy},
        {"a relay port", {kProxyServerSetup, 0, 0, 0, 2, 0x03, 0xE7}, "Proxy server set-up reply " + notProxy},
        // The kit's own word for the hostile client leaving, and for a
        // refusal, sent as data.
        {"its own leaving", {netkit::kMessageDisconnectionNotification}, ""},
        {"its own leaving behind a timestamp",
         {netkit::kMessageTimestamp, 0, 0, 0, 0, 0, 0, 0, 1, netkit::kMessageConnectionLost}, ""},
        {"a refusal", {netkit::kMessageNoFreeIncomingConnections}, ""},
    };
    const netkit::SystemAddress serverAddress = server->GetPeer().GetInternalID();
    const std::vector<uint8_t> marker = {200};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        logged.clear();
        for (const std::vector<uint8_t>* bytes : {&c.packet, &marker})
            ASSERT_TRUE(hostile->GetPeer().Send(bytes->data(), bytes->size(), netkit::Priority::kHigh,
                                                netkit::Reliability::kReliableOrdered, 0, serverAddress, false));
        ASSERT_TRUE(UpdateUntilLogged({server, victim, hostile}, {&proxy},
                                      "Unhandled message 200 from " + hostileAddress.ToString()));
        if (!c.logged.empty())
            EXPECT_TRUE(Logged(c.logged));
        EXPECT_EQ(server->GetPlayerCount(), 2);
        EXPECT_NE(server->FindPlayerByAddress(victimAddress), nullptr);
        EXPECT_NE(server->FindPlayerByAddress(hostileAddress), nullptr);
        EXPECT_EQ(server->GetRelayPort(), relayPort);
        EXPECT_EQ(TakeNotifications(), std::vector<std::string>{});
    }
}
} // namespace
