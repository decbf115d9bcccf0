/*
 * Checks how view ids are divided into batches and who owns them. A batch number times the batch
 * size gives its first id, so an id's owner follows from the batch it falls in. A server records a
 * player for each batch it assigns; a client knows only the batches it received and hands out ids
 * from them in order.
 */
#include "Runtime/Networking/ViewIDBatchAllocator.h"

#include <gtest/gtest.h>

TEST(ViewIDBatchAllocator, AClientOwnsItsBatchesAndTheServerTheRest)
{
    ViewIDBatchAllocator client;
    // With 50 ids per batch, batch 3 covers 150 to 199 and batch 5 covers 250 to 299. Id 200 falls
    // in batch 4, which this client never received, so it counts as the server's, player 0.
    client.Reset(50, 100, 0, 2);
    client.AddReceivedBatch(3);
    client.AddReceivedBatch(5);
    struct Case
    {
        NetworkViewID id;
        int32_t owner;
    };
    const Case cases[] = {
        {NetworkViewID::Allocated(160), 2}, {NetworkViewID::Allocated(150), 2},
        {NetworkViewID::Allocated(199), 2}, {NetworkViewID::Allocated(250), 2},
        {NetworkViewID::Allocated(299), 2}, {NetworkViewID::Allocated(200), 0},
        {NetworkViewID::Allocated(10), 0},  {NetworkViewID::Scene(0, 160), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(client.GetOwner(c.id), c.owner) << ViewIDToString(c.id);
    EXPECT_TRUE(client.IsMine(NetworkViewID::Allocated(160)));
    EXPECT_FALSE(client.IsMine(NetworkViewID::Allocated(10)));
}

TEST(ViewIDBatchAllocator, TheServerKnowsEachBatchsPlayerAndNoneBeyond)
{
    ViewIDBatchAllocator server;
    server.Reset(50, 100, 0, 0);
    EXPECT_EQ(server.AssignBatch(1), 0);
    EXPECT_EQ(server.AssignBatch(2), 1);
    EXPECT_EQ(server.GetOwner(NetworkViewID::Allocated(49)), 1);
    EXPECT_EQ(server.GetOwner(NetworkViewID::Allocated(50)), 2);
    // 10000 / 50 is batch 200, which was never assigned. The server answers -1 here, where a
    // client would name the server.
    EXPECT_EQ(server.GetOwner(NetworkViewID::Allocated(10000)), -1);
    EXPECT_EQ(server.GetOwner(NetworkViewID::Allocated(4294967295u)), -1);
}

TEST(ViewIDBatchAllocator, IdsComeFromTheBatchesInOrderAndRequestsKeepTheMinimum)
{
    ViewIDBatchAllocator client;
    client.Reset(2, 3, 0, 1);
    EXPECT_TRUE(client.ShouldRequestBatch());
    client.CountRequestedBatch();
    client.CountRequestedBatch();
    EXPECT_FALSE(client.ShouldRequestBatch()); // two batches of two are on their way
    client.AddReceivedBatch(7);
    client.CountReceivedRequest();
    client.AddReceivedBatch(9);
    client.CountReceivedRequest();
    EXPECT_EQ(client.GetAvailableCount(), 4);
    EXPECT_EQ(client.AllocateViewID(), NetworkViewID::Allocated(14));
    EXPECT_EQ(client.AllocateViewID(), NetworkViewID::Allocated(15));
    // Two ids are left and no request is outstanding, which is below the minimum of 3.
    EXPECT_TRUE(client.ShouldRequestBatch());
    EXPECT_EQ(client.AllocateViewID(), NetworkViewID::Allocated(18));
    EXPECT_EQ(client.AllocateViewID(), NetworkViewID::Allocated(19));
    EXPECT_EQ(client.AllocateViewID(), std::nullopt);

    // Batch 0 starts with the unassigned id, which no view may take.
    client.Reset(2, 3, 0, 1);
    // Batch 0 of size 2 holds ids 0 and 1, so only 1 can be handed out.
    client.AddReceivedBatch(0);
    EXPECT_EQ(client.GetAvailableCount(), 1);
    EXPECT_EQ(client.AllocateViewID(), NetworkViewID::Allocated(1));
    EXPECT_EQ(client.AllocateViewID(), std::nullopt);

    // A batch size of 0 from a broken server divides nothing by zero.
    client.Reset(0, 100, 0, 1);
    client.AddReceivedBatch(5);
    // The size acts as 1 here: batch 5 is id 5 alone, and 6 is already outside it.
    EXPECT_EQ(client.GetOwner(NetworkViewID::Allocated(5)), 1);
    EXPECT_EQ(client.GetOwner(NetworkViewID::Allocated(6)), 0);
}
