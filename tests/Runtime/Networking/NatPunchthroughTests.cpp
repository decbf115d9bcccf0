/*
 * Connects NetworkManagers through an in-process FacilitatorPeer or by direct pings, and checks
 * both the successes and the ways they fail. A server has to be known to the facilitator before a
 * client can ask for it by guid, so tests wait for its "Connected" line first. Peers advance when
 * UpdateUntil pumps them, while the time limit on unanswered pings follows systemTime, which a
 * test moves by hand.
 */
#include "NetworkNotificationFixture.h"

#include "platform/netkit/UdpSocket.h"

namespace
{
using NatPunchthrough = NetworkNotificationFixture;
using netkitpeers::FacilitatorPeer;

// Passing the unassigned address asks the peer for its own guid.
netkit::PeerGuid GuidOf(NetworkManager& manager)
{
    return manager.GetPeer().GetGuidFromSystemAddress(netkit::kUnassignedSystemAddress);
}

TEST_F(NatPunchthrough, AClientPunchesThroughToAServerItFoundByGuidAndConnects)
{
    FacilitatorPeer facilitator;
    ASSERT_TRUE(facilitator.Start());
    NetworkManager* server = MakeManager();
    ASSERT_TRUE(server->InitializeServer(4, 0));
    server->SetFacilitatorHost("127.0.0.1", facilitator.GetPort());
    server->SetNATEnabled(true);
    ASSERT_TRUE(server->ConnectToFacilitator());
    const std::string connected = "Connected to facilitator at " + facilitator.GetAddress().ToString() + "\n";
    // Without this wait the client could ask for a guid the facilitator has not met yet, and its
    // connect would fail.
    ASSERT_TRUE(UpdateUntilLogged({server}, {&facilitator}, connected));

    NetworkManager* client = MakeManager();
    client->SetFacilitatorHost("127.0.0.1", facilitator.GetPort());
    // The client makes no ConnectToFacilitator call of its own; starting the punchthrough is
    // enough.
    ASSERT_TRUE(client->StartNatPunchthrough(GuidOf(*server), ""));
    // The server has to be pumped along with the client, since it takes part in the punchthrough
    // and then accepts the connection.
    ASSERT_TRUE(UpdateUntil({server, client}, {&facilitator}, [&] { return client->IsClient(); }));
    EXPECT_EQ(client->GetPlayerID(), 1);
    // The client ends up connected to the server's own port, not to the facilitator's.
    EXPECT_EQ(client->GetServerAddress().port, server->GetLocalPort());
    CollectLog();
    EXPECT_TRUE(Logged("Doing NAT punch through to " + GuidOf(*server).ToString() + " using " +
                       facilitator.GetAddress().ToString() + "\n"));
    EXPECT_TRUE(LoggedPrefix("Successfully performed NAT punchthrough to 127.0.0.1:"));
    EXPECT_TRUE(LoggedPrefix("Successfully accepted NAT punchthrough connection from 127.0.0.1:"));
}

TEST_F(NatPunchthrough, ATargetTheFacilitatorDoesNotKnowFailsTheConnect)
{
    FacilitatorPeer facilitator;
    ASSERT_TRUE(facilitator.Start());
    NetworkManager* client = MakeManager();
    client->SetFacilitatorHost("127.0.0.1", facilitator.GetPort());
    // Starting succeeds even though no peer has this guid; the failure comes later, as the
    // facilitator's answer.
    ASSERT_TRUE(client->StartNatPunchthrough(netkit::PeerGuid{12345}, ""));
    ASSERT_TRUE(UpdateUntil({client}, {&facilitator}, [&] { return Notified("OnFailedToConnect 69"); }));
    CollectLog();
    EXPECT_TRUE(Logged("NAT target 12345 not connected to NAT facilitator " +
                       facilitator.GetAddress().ToString() + "\n"));
    EXPECT_FALSE(client->IsClient());
}

TEST_F(NatPunchthrough, InternalConnectFollowsThePongOrGivesUpAfterFiveSeconds)
{
    NetworkManager* server = MakeManager();
    ASSERT_TRUE(server->InitializeServer(4, 0));
    NetworkManager* client = MakeManager();
    // Pings the listed addresses and connects once one answers, with no facilitator involved.
    ASSERT_TRUE(client->StartInternalNatConnect({"127.0.0.1"}, server->GetLocalPort(), ""));
    ASSERT_TRUE(UpdateUntil({server, client}, {}, [&] { return client->IsClient(); }));
    EXPECT_FALSE(client->IsInternalNatConnectPending());
    CollectLog();
    EXPECT_TRUE(LoggedPrefix("Received pong from 127.0.0.1:"));

    // Nobody answers on a bound socket that is never read.
    auto silent = netkit::UdpSocket::Open(0);
    ASSERT_NE(silent, nullptr);
    NetworkManager* lonely = MakeManager();
    ASSERT_TRUE(lonely->StartInternalNatConnect({"127.0.0.1"}, silent->GetBoundAddress().port, ""));
    // The limit is strict: at 5.0 seconds the connect is still pending, and at 5.5 it is given up.
    systemTime += 5.0;
    lonely->NetworkUpdate();
    EXPECT_TRUE(lonely->IsInternalNatConnectPending()) << "five seconds are not yet more than five";
    // Clears what came before, so that the comparison below sees just what giving up sends.
    TakeNotifications();
    systemTime += 0.5;
    lonely->NetworkUpdate();
    EXPECT_FALSE(lonely->IsInternalNatConnectPending());
    EXPECT_EQ(TakeNotifications(), std::vector<std::string>{"OnFailedToConnect -5"});
    CollectLog();
    EXPECT_TRUE(Logged("Unable to connect internally to NAT target(s), no response."));
}

TEST_F(NatPunchthrough, DisconnectionsOfTheOutsideServersAreNotPlayers)
{
    FacilitatorPeer facilitator;
    ASSERT_TRUE(facilitator.Start());
    NetworkManager* server = MakeManager();
    ASSERT_TRUE(server->InitializeServer(4, 0));
    server->SetFacilitatorHost("127.0.0.1", facilitator.GetPort());
    ASSERT_TRUE(server->ConnectToFacilitator());
    const std::string connected = "Connected to facilitator at " + facilitator.GetAddress().ToString() + "\n";
    ASSERT_TRUE(UpdateUntilLogged({server}, {&facilitator}, connected));

    // The facilitator going away makes a server reconnect, not lose a player.
    facilitator.GetPeer().CloseConnection(netkit::SystemAddress{0x7F000001u, server->GetLocalPort()}, true);
    ASSERT_TRUE(
        UpdateUntilLogged({server}, {&facilitator}, "Connection lost to NAT facilitator, reconnecting.\n"));
    EXPECT_FALSE(Logged("A client which was not in the connected player list disconnected. ???"));
    // The first connection logged the same text, so without clearing, the next wait would end
    // before any reconnect.
    logged.clear();
    ASSERT_TRUE(UpdateUntilLogged({server}, {&facilitator}, connected));
}

TEST_F(NatPunchthrough, AnEmptyAddressPingIsDoneWithoutATime)
{
    NetworkManager* manager = MakeManager();
    // The test holds its own reference until Release below, so the request can still be read after
    // the manager is done with it.
    PingTime* request = new PingTime("");
    manager->QueuePing(*request);
    ASSERT_TRUE(UpdateUntil({manager}, {}, [&] { return request->IsDone(); }));
    // With no address there is nothing to measure, and -1 stands for no time.
    EXPECT_EQ(request->GetTime(), -1);
    request->Release();
}
} // namespace
