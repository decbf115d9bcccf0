/*
 * Tests remote calls between a server and its clients, which live in one process and talk over
 * loopback. A call goes from SendRPC on the caller to the server, which runs it, passes it on,
 * buffers it or drops it, while the fixture's hook records a run under the name of the game object
 * it ran on. The names given to MakeView therefore decide what CallsOn finds. Messages move only
 * while the sides' NetworkUpdate runs, so the waits list the sides taking part. The filter for
 * removing buffered calls is tested on a manager without connections.
 */
#include "NetworkViewFixture.h"

namespace
{
using NetworkRPC = NetworkViewFixture;

constexpr NetworkViewID kSharedView = NetworkViewID::Scene(0, 1);

// Writes the 32 bits that the fixture's RecordRPC reads back. The cast to unsigned keeps the bit
// pattern, so -123456 comes back as -123456.
netkit::BitStream IntParameter(int32_t value)
{
    netkit::BitStream parameters;
    parameters.WriteBits(static_cast<uint32_t>(value), 32);
    return parameters;
}

// Modes: the low two bits name the targets, bit 2 buffers.
constexpr int32_t kServerBuffered = 4;
// Target 3 with bit 2 clear: the call goes to the one player named by SendRPC's fourth argument
// and is not buffered.
constexpr int32_t kPlayer = 3;
// 6 is 4 + 2: buffered, with target 2 for everyone. kServerBuffered is 4 + 0, the server alone.
constexpr int32_t kAllBuffered = 6;

TEST_F(NetworkRPC, AnAllBufferedCallRunsEverywhereAndReachesALaterPlayerStampedWithItsJoining)
{
    // Set before the managers start so that their timestamps come from the stepped clock.
    // UpdateUntil measures its deadline on the steady clock, so stopping this one can't make a
    // wait endless.
    foundation::SetClockVirtual(true);
    NetworkManager* server = StartServer();
    NetworkManager* a = Join(server);
    NetworkManager* b = Join(server, {a});
    MakeView(server, "server", kSharedView);
    NetworkView& viewA = MakeView(a, "a", kSharedView);
    MakeView(b, "b", kSharedView);

    ASSERT_TRUE(a->SendRPC(viewA, "Hit", kAllBuffered, -1, IntParameter(7)));
    // The caller runs a call for all at once.
    ASSERT_EQ(CallsOn("a").size(), 1u);
    ASSERT_TRUE(UpdateUntil({server, a, b},
                            [&] { return CallsOn("server").size() == 1 && CallsOn("b").size() == 1; }));
    for (const char* side : {"server", "b"})
    {
        const RecordedNetworkCall call = CallsOn(side).front();
        EXPECT_EQ(call.name, "Hit") << side;
        EXPECT_EQ(call.argument, 7) << side;
        EXPECT_EQ(call.info.viewID, kSharedView) << side;
    }
    EXPECT_EQ(CallsOn("server").front().info.senderPlayerID, 1);
    ASSERT_EQ(server->GetBufferedRPCs().size(), 1u);
    EXPECT_EQ(server->GetBufferedRPCs().front().playerID, 1);
    EXPECT_EQ(server->GetBufferedRPCs().front().name, "Hit");
    const double calledAt = CallsOn("server").front().info.timestamp;

    // A player joining seconds later gets the call replayed, stamped with
    // the time it joined rather than when the call was made.
    foundation::AdvanceVirtualClock(4.0);
    // Join isn't used here: it runs frames until the client is connected, and the replayed call
    // could then arrive before the view that should run it exists. The view is made first, then
    // the connection.
    NetworkManager* c = MakeManager();
    MakeView(c, "c", kSharedView);
    ASSERT_EQ(c->Connect("127.0.0.1", server->GetLocalPort(), ""), 0);
    ASSERT_TRUE(UpdateUntil({server, a, b, c}, [&] { return CallsOn("c").size() == 1; }));
    EXPECT_EQ(CallsOn("c").front().argument, 7);
    // The clock moved 4 seconds, so a stamp of the joining lies about 4 after calledAt and one of
    // the call at about 0. The bound of 3 tells them apart and leaves a second for differences
    // between the sides' clocks.
    EXPECT_GT(CallsOn("c").front().info.timestamp, calledAt + 3.0);
    // Nobody else ran it again.
    EXPECT_EQ(CallsOn("server").size(), 1u);
    EXPECT_EQ(CallsOn("b").size(), 1u);
}

TEST_F(NetworkRPC, ACallForOnePlayerIsPassedOnByTheServerAndRunsOnlyThere)
{
    NetworkManager* server = StartServer();
    NetworkManager* a = Join(server);
    NetworkManager* b = Join(server, {a});
    MakeView(server, "server", kSharedView);
    NetworkView& viewA = MakeView(a, "a", kSharedView);
    MakeView(b, "b", kSharedView);

    // The client can't reach b directly: the server receives the call and sends it on. A negative
    // argument would show a shift of even one bit in the relayed parameters.
    ASSERT_TRUE(a->SendRPC(viewA, "Whisper", kPlayer, b->GetPlayerID(), IntParameter(-123456)));
    ASSERT_TRUE(UpdateUntil({server, a, b}, [&] { return CallsOn("b").size() == 1; }));
    // Re-headed for the target, the parameters still line up.
    EXPECT_EQ(CallsOn("b").front().argument, -123456);
    // Had the relay flag stayed set, the target would have tried to pass
    // the call on itself.
    TakeLog();
    EXPECT_FALSE(Seen("Couldn't relay RPC call"));
    EXPECT_TRUE(CallsOn("server").empty());
    EXPECT_TRUE(CallsOn("a").empty());
    EXPECT_TRUE(server->GetBufferedRPCs().empty());

    // A call for a player nobody has is logged by the server and dropped.
    ASSERT_TRUE(a->SendRPC(viewA, "Whisper", kPlayer, 42, IntParameter(1)));
    ASSERT_TRUE(UpdateUntilLogged(
        {server, a, b}, "Couldn't relay RPC call 'Whisper' because the player 42 is not connected"));
}

TEST_F(NetworkRPC, CallsForUnknownViewsOrDisabledGroupsAreNeitherRunNorPassedOn)
{
    NetworkManager* server = StartServer();
    NetworkManager* a = Join(server);
    NetworkManager* b = Join(server, {a});
    NetworkView& onServer = MakeView(server, "server", kSharedView);
    NetworkView& viewA = MakeView(a, "a", kSharedView);
    MakeView(b, "b", kSharedView);
    // Only A has this view, so the call leaves A normally and fails at the server's lookup.
    NetworkView& strayA = MakeView(a, "stray", NetworkViewID::Scene(0, 9));

    ASSERT_TRUE(a->SendRPC(strayA, "Hit", kAllBuffered, -1, IntParameter(1)));
    ASSERT_TRUE(UpdateUntilLogged({server, a, b}, "Could't invoke RPC function 'Hit' because the networkView "
                                                  "'SceneID: 9 Level Prefix: 0' doesn't exist"));
    EXPECT_TRUE(Seen("View ID SceneID: 9 Level Prefix: 0 not found during lookup."));

    // Group 3 switched off for player A on the server.
    onServer.SetGroup(3);
    viewA.SetGroup(3);
    // Receiving is switched off for one player and one group. Each side holds its own view object,
    // so the group is set on both before the call is sent.
    server->SetReceivingEnabled(a->GetPlayerID(), 3, false);
    ASSERT_TRUE(a->SendRPC(viewA, "Hit", kAllBuffered, -1, IntParameter(2)));
    ASSERT_TRUE(UpdateUntilLogged({server, a, b},
                                  "RPC Hit is ignored since the group of the network view is disabled."));

    EXPECT_TRUE(CallsOn("server").empty());
    EXPECT_TRUE(CallsOn("b").empty());
    // Both calls asked to be buffered. An empty buffer shows that a refused call isn't kept for
    // players who join later either.
    EXPECT_TRUE(server->GetBufferedRPCs().empty());
}

TEST_F(NetworkRPC, RemovingBufferedCallsMatchesPlayerViewAndGroup)
{
    struct Entry
    {
        const char* name;
        int32_t player;
        NetworkViewID view;
        int32_t group;
    };
    const Entry entries[] = {
        {"first", 1, NetworkViewID::Scene(0, 1), 0},
        {"second", 2, NetworkViewID::Scene(0, 1), 1},
        {"spawn", 1, NetworkViewID{}, 0},
        {"third", 2, NetworkViewID::Allocated(60), 40},
    };
    // A removal takes an entry only if player, view and group all match. Player -1 and the
    // unassigned view match anything, and groups is a mask with one bit per group, 0 to 31. In the
    // last case "second" has the right player and view, but its group 1 isn't in the mask 1u << 0,
    // so all four stay.
    const struct
    {
        int32_t player;
        NetworkViewID view;
        uint32_t groups;
        std::vector<std::string> kept;
    } cases[] = {
        {-1, NetworkViewID{}, ~0u, {"third"}}, // group 40 is in no mask
        {-1, NetworkViewID::Scene(0, 1), ~0u, {"spawn", "third"}},
        {1, NetworkViewID{}, ~0u, {"second", "third"}},
        {-1, NetworkViewID{}, 1u << 1, {"first", "spawn", "third"}},
        {2, NetworkViewID::Scene(0, 1), 1u << 0, {"first", "second", "spawn", "third"}},
    };
    // A disconnected manager keeps its buffer the way a server does.
    NetworkManager* manager = MakeManager();
    for (const auto& removal : cases)
    {
        // Disconnecting empties the buffer, so each case starts from the same four entries.
        manager->Disconnect(0, false);
        ASSERT_TRUE(manager->GetBufferedRPCs().empty());
        for (const Entry& entry : entries)
            manager->BufferRPC(entry.name, entry.player, entry.view, entry.group, IntParameter(0));
        manager->RemoveRPCs(removal.player, removal.view, removal.groups);
        std::vector<std::string> kept;
        // The names are compared as a list, so the entries left over must also keep the order in
        // which they were buffered.
        for (const BufferedRPC& entry : manager->GetBufferedRPCs())
            kept.push_back(entry.name);
        EXPECT_EQ(kept, removal.kept) << "player " << removal.player << ", " << ViewIDToString(removal.view)
                                      << ", groups " << removal.groups;
    }
}

TEST_F(NetworkRPC, AClientAsksTheServerToEmptyItsBuffer)
{
    NetworkManager* server = StartServer();
    NetworkManager* a = Join(server);
    MakeView(server, "server", kSharedView);
    NetworkView& viewA = MakeView(a, "a", kSharedView);
    ASSERT_TRUE(a->SendRPC(viewA, "Hit", kAllBuffered, -1, IntParameter(1)));
    ASSERT_TRUE(a->SendRPC(viewA, "Mark", kServerBuffered, -1, IntParameter(2)));
    // Both calls must be in the server's buffer before the removal is requested, or the count of 2
    // in the log below would not hold.
    ASSERT_TRUE(UpdateUntil({server, a}, [&] { return server->GetBufferedRPCs().size() == 2; }));

    a->RemoveRPCs(-1, NetworkViewID{}, ~0u);
    ASSERT_TRUE(UpdateUntil({server, a}, [&] { return server->GetBufferedRPCs().empty(); }));
    // UpdateUntil doesn't collect log lines, so they are fetched here. Client and server share one
    // log: the first line tells of the request being sent, the second of the entries being
    // removed.
    TakeLog();
    EXPECT_TRUE(Seen("Sent remove RPCs player command to server"));
    EXPECT_TRUE(Seen("2 RPC function were removed with RemoveRPC"));
}
} // namespace
