/*
 * Checks who may fill and who may empty the server's buffer of calls that are replayed to later
 * players. Clients send buffered calls to a server with set limits, and the tests compare what it
 * keeps, logs as dropped and passes on; the server's own calls fall outside those limits. Removal
 * is tested the same way, with clients restricted to their own entries. Calls and removals take
 * effect on the server only after updates, so each step waits for its result before the next
 * begins.
 */
#include "NetworkViewFixture.h"

namespace
{
using RPCBufferPolicy = NetworkViewFixture;

constexpr NetworkViewID kSharedView = NetworkViewID::Scene(0, 1);
constexpr int32_t kAllBuffered = 6;
// Far above anything sent here, so that each case meets just the one limit it sets.
constexpr size_t kUnlimited = size_t(1) << 30;
// A 16-bit view id, 3 mode bits and one int32 parameter.
constexpr size_t kCallBytes = 7;

netkit::BitStream IntParameter(int32_t value)
{
    netkit::BitStream parameters;
    // These 32 bits with the 16-bit id and 3 mode bits make 51 bits, which round up to the 7 bytes
    // counted per call.
    parameters.WriteBits(static_cast<uint32_t>(value), 32);
    return parameters;
}

size_t BufferedFrom(NetworkManager* server, int32_t playerID)
{
    const std::vector<BufferedRPC>& buffer = server->GetBufferedRPCs();
    return static_cast<size_t>(std::count_if(buffer.begin(), buffer.end(),
                                             [&](const BufferedRPC& entry) { return entry.playerID == playerID; }));
}

TEST_F(RPCBufferPolicy, AClientFloodingBufferedCallsIsHeldToItsShareAndTheRestIsDroppedWhole)
{
    struct Case
    {
        const char* name;
        BufferedRPCLimits limits;
        size_t callsOfA, callsOfB;
        size_t keptOfA, keptOfB;
    };
    // With 3 * 7 = 21 bytes per player, three of A's six calls fit. With 5 * 7 = 35 bytes for all
    // clients, A's four calls take 28, B's first reaches exactly 35 and is kept, and its next
    // would need 42 and is dropped.
    const Case cases[] = {
        {"calls per player", {5, kUnlimited, kUnlimited}, 8, 2, 5, 2},
        {"bytes per player", {kUnlimited, 3 * kCallBytes, kUnlimited}, 6, 1, 3, 1},
        // A's share stays taken (as it would after A left): B gets the rest.
        {"bytes of all clients", {kUnlimited, kUnlimited, 5 * kCallBytes}, 4, 4, 4, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        NetworkManager* server = StartServer();
        server->SetBufferedRPCLimits(c.limits);
        NetworkManager* a = Join(server);
        NetworkManager* b = Join(server, {a});
        MakeView(server, "server", kSharedView);
        NetworkView& viewA = MakeView(a, "a", kSharedView);
        NetworkView& viewB = MakeView(b, "b", kSharedView);

        for (size_t i = 0; i < c.callsOfA; ++i)
            ASSERT_TRUE(a->SendRPC(viewA, "Hit", kAllBuffered, -1, IntParameter(static_cast<int32_t>(i))));
        const size_t droppedOfA = c.callsOfA - c.keptOfA;
        // Waits for the kept and the dropped count together: the kept count alone is reached
        // before the surplus calls have been judged. A must be settled before B sends, because
        // under the shared limit the order of arrival decides who gets the room.
        ASSERT_TRUE(UpdateUntil({server, a, b}, [&]
                                {
                                    TakeLog();
                                    return BufferedFrom(server, a->GetPlayerID()) == c.keptOfA &&
                                           CountSeen("RPC 'Hit' from player 1 is dropped") == droppedOfA;
                                }));
        for (size_t i = 0; i < c.callsOfB; ++i)
            ASSERT_TRUE(b->SendRPC(viewB, "Hit", kAllBuffered, -1, IntParameter(100)));
        const size_t droppedOfB = c.callsOfB - c.keptOfB;
        ASSERT_TRUE(UpdateUntil({server, a, b}, [&]
                                {
                                    TakeLog();
                                    return BufferedFrom(server, b->GetPlayerID()) == c.keptOfB &&
                                           CountSeen("RPC 'Hit' from player 2 is dropped") == droppedOfB;
                                }));
        // What was dropped ran nowhere and reached nobody; what was kept did.
        EXPECT_EQ(CallsOn("server").size(), c.keptOfA + c.keptOfB);
        // A sender runs its own call at once, even one the server then drops. In the first case A
        // therefore sees its own 8 and B's 2 kept ones, and B sees A's 5 kept ones and its own 2.
        ASSERT_TRUE(UpdateUntil({server, a, b},
                                [&] { return CallsOn("a").size() == c.callsOfA + c.keptOfB; }));
        ASSERT_TRUE(UpdateUntil({server, a, b},
                                [&] { return CallsOn("b").size() == c.keptOfA + c.callsOfB; }));
        EXPECT_EQ(server->GetBufferedRPCs().size(), c.keptOfA + c.keptOfB);

        // The server's own calls are its game's and never refused.
        NetworkView& onServer = *server->LookUpNetworkView(kSharedView);
        // In the last case the clients have already used up the shared 35 bytes, yet all eight of
        // these calls must still be added.
        for (int i = 0; i < 8; ++i)
            ASSERT_TRUE(server->SendRPC(onServer, "Mark", kAllBuffered, -1, IntParameter(i)));
        EXPECT_EQ(server->GetBufferedRPCs().size(), c.keptOfA + c.keptOfB + 8);

        for (NetworkManager* side : {a, b, server})
            side->Disconnect(0, true);
        // Recorded calls are looked up by view name and the names repeat in each case, so old
        // records would be counted again. The seen messages are cleared for the same reason, since
        // the drop counts add up over them.
        RecordedNetworkCalls().clear();
        seen.clear();
        for (NetworkView* view : {&viewA, &viewB, &onServer})
            DestroyObjectWithChecks(view->GetGameObjectPtr());
    }
}

TEST_F(RPCBufferPolicy, AClientRemovesOnlyItsOwnBufferedCalls)
{
    NetworkManager* server = StartServer();
    NetworkManager* a = Join(server);
    NetworkManager* b = Join(server, {a});
    NetworkView& onServer = MakeView(server, "server", kSharedView);
    NetworkView& viewA = MakeView(a, "a", kSharedView);
    NetworkView& viewB = MakeView(b, "b", kSharedView);
    ASSERT_TRUE(server->SendRPC(onServer, "Mark", kAllBuffered, -1, IntParameter(0)));
    for (int i = 0; i < 2; ++i)
    {
        ASSERT_TRUE(a->SendRPC(viewA, "Hit", kAllBuffered, -1, IntParameter(1)));
        ASSERT_TRUE(b->SendRPC(viewB, "Hit", kAllBuffered, -1, IntParameter(2)));
    }
    // One call from the server and two from each client make five.
    ASSERT_TRUE(UpdateUntil({server, a, b}, [&] { return server->GetBufferedRPCs().size() == 5; }));

    // Everything, or A's calls by name: B may take neither.
    const NetworkViewID everyView = NetworkViewID::Allocated(0);
    // The buffer should not change, so its size could not tell a refused request from one that has
    // yet to arrive. The logged refusal is what shows the server has dealt with it.
    b->RemoveRPCs(a->GetPlayerID(), everyView, ~0u);
    ASSERT_TRUE(UpdateUntilLogged({server, a, b},
                                  "Player 2 asked to remove the buffered RPCs of player 1; only its own may go"));
    // Asking for all of them takes only B's own.
    b->RemoveRPCs(-1, everyView, ~0u);
    ASSERT_TRUE(UpdateUntil({server, a, b}, [&] { return server->GetBufferedRPCs().size() == 3; }));
    EXPECT_EQ(BufferedFrom(server, a->GetPlayerID()), 2u);
    EXPECT_EQ(BufferedFrom(server, b->GetPlayerID()), 0u);
    EXPECT_EQ(BufferedFrom(server, server->GetPlayerID()), 1u);

    // A's own go when A asks, by its id.
    a->RemoveRPCs(a->GetPlayerID(), everyView, ~0u);
    ASSERT_TRUE(UpdateUntil({server, a, b}, [&] { return server->GetBufferedRPCs().size() == 1; }));
    EXPECT_EQ(server->GetBufferedRPCs().front().name, "Mark");
    // The server may take any.
    server->RemoveRPCs(-1, everyView, ~0u);
    EXPECT_TRUE(server->GetBufferedRPCs().empty());
}
} // namespace
