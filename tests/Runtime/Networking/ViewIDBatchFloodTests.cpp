/*
 * Checks the two bounds on giving out view id batches: a maximum per player and the end of the ids
 * that can be encoded. One test drives the allocator directly, asking CanAssignBatch before each
 * AssignBatch. The other sends real requests from a joined client and follows the server's
 * refusals through the log.
 */
#include "NetworkViewFixture.h"

namespace
{
using ViewIDBatchFlood = NetworkViewFixture;

TEST(ViewIDBatchLimits, AServerGivesNoBatchPastAPlayersShareOrTheIdsThatCanBeSent)
{
    ViewIDBatchAllocator perPlayer;
    perPlayer.Reset(1, 100, 0, 0);
    for (int32_t i = 0; i < ViewIDBatchAllocator::kMaxBatchesPerPlayer; ++i)
    {
        ASSERT_TRUE(perPlayer.CanAssignBatch(1)) << i;
        perPlayer.AssignBatch(1);
    }
    EXPECT_FALSE(perPlayer.CanAssignBatch(1));
    EXPECT_TRUE(perPlayer.CanAssignBatch(2)) << "another player's share is its own";

    // Batches of 2^28 ids: the third would start at 2^29, one past the
    // largest id the encoding carries.
    ViewIDBatchAllocator idSpace;
    // Batch 0 ends at 2^28 - 1 and batch 1 at 2^29 - 1. Player 3 holds nothing yet, so its refusal
    // can only come from the id space and not from a player's share.
    idSpace.Reset(1 << 28, 100, 0, 0);
    for (int32_t player : {1, 2})
    {
        ASSERT_TRUE(idSpace.CanAssignBatch(player));
        idSpace.AssignBatch(player);
    }
    EXPECT_FALSE(idSpace.CanAssignBatch(3));
}

// A client asking for batch after batch without using a single id.
TEST_F(ViewIDBatchFlood, AClientAskingForEverMoreBatchesIsRefusedBeyondItsShare)
{
    NetworkManager* server = StartServer();
    NetworkManager* client = Join(server);
    const int32_t player = client->GetPlayerID();
    // Joining may already have given the client batches. They count toward its share, so they are
    // subtracted to make exactly three requests exceed it.
    const int32_t given = server->GetViewIDAllocator().GetBatchCount(player);
    const int32_t beyond = 3;
    const int32_t requests = ViewIDBatchAllocator::kMaxBatchesPerPlayer - given + beyond;
    for (int32_t i = 0; i < requests; ++i)
        ASSERT_TRUE(client->GetPeer().RPC("__RPCRequestViewIDBatch", nullptr, netkit::Priority::kHigh,
                                          netkit::Reliability::kReliableOrdered, 0, client->GetServerAddress(),
                                          false, nullptr));
    const std::string refused = "Player " + std::to_string(player) + " asked for another view id batch but holds " +
                                std::to_string(ViewIDBatchAllocator::kMaxBatchesPerPlayer) + "; refused";
    // Requests arrive in order, so the refusals come after the last granted batch, and once all
    // three are logged the batch count is final.
    ASSERT_TRUE(UpdateUntil({server, client}, [&]
                            {
                                TakeLog();
                                return CountSeen(refused) == static_cast<size_t>(beyond);
                            }));
    EXPECT_EQ(server->GetViewIDAllocator().GetBatchCount(player), ViewIDBatchAllocator::kMaxBatchesPerPlayer);
}
} // namespace
