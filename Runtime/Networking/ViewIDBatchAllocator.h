#pragma once

// The bookkeeping of allocated view ids: the server hands ids out in batches
// of a fixed size, numbered from 0, and remembers which player holds each; a
// client keeps the batches it was given and the ids it has not used yet.

#include "Runtime/Networking/NetworkViewID.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

class ViewIDBatchAllocator
{
public:
    static constexpr int32_t kDefaultBatchSize = 50;
    static constexpr int32_t kDefaultMinimumAvailable = 100;
    // The batches one player may be given: ids are never given back, so a
    // player asking again and again would otherwise use up the id space for
    // everybody (and the server's memory with it).
    static constexpr int32_t kMaxBatchesPerPlayer = 4096;
    // The largest id the compact encoding carries.
    static constexpr int64_t kLargestAllocatedID = 536870911;

    ViewIDBatchAllocator() { Reset(kDefaultBatchSize, kDefaultMinimumAvailable, 0, -1); }

    // Empties the batches and the outstanding requests. A batch size below 1
    // is taken as 1, so owner lookups never divide by zero.
    void Reset(int32_t batchSize, int32_t minimumAvailable, int32_t serverPlayerID, int32_t localPlayerID);

    // Server: a new batch for the player; its index.
    int32_t AssignBatch(int32_t playerID);
    // Server: false when the player holds its most batches or the next batch
    // would start past the ids that can be sent.
    bool CanAssignBatch(int32_t playerID) const;
    int32_t GetBatchCount(int32_t playerID) const;
    // Client: a batch the server gave this process.
    void AddReceivedBatch(int32_t batchIndex);

    // The player owning an id: the server's for scene ids; on the server the
    // batch's owner (-1 when never assigned); on a client itself for its own
    // batches, else the server.
    int32_t GetOwner(const NetworkViewID& viewID) const;
    bool IsMine(const NetworkViewID& viewID) const { return GetOwner(viewID) == m_LocalPlayerID; }

    // Client: the next unused id of its batches, or nothing when they are
    // used up.
    std::optional<NetworkViewID> AllocateViewID();
    // Ids left in the received batches.
    int32_t GetAvailableCount() const;
    // True when fewer than the minimum are left counting the batches asked
    // for and not yet received; the caller then asks for one and counts it.
    bool ShouldRequestBatch() const;
    void CountRequestedBatch() { ++m_OutstandingRequests; }
    void CountReceivedRequest();

    int32_t GetBatchSize() const { return m_BatchSize; }
    int32_t GetMinimumAvailable() const { return m_MinimumAvailable; }
    int32_t GetOutstandingRequests() const { return m_OutstandingRequests; }
    const std::vector<int32_t>& GetReceivedBatches() const { return m_ReceivedBatches; }

private:
    struct Range
    {
        int64_t first;
        int32_t count;
    };

    std::vector<int32_t> m_BatchOwners;
    std::map<int32_t, int32_t> m_BatchCounts;
    std::vector<int32_t> m_ReceivedBatches;
    std::vector<Range> m_AvailableRanges;
    int32_t m_BatchSize = kDefaultBatchSize;
    int32_t m_MinimumAvailable = kDefaultMinimumAvailable;
    int32_t m_OutstandingRequests = 0;
    int32_t m_LocalPlayerID = -1;
    int32_t m_ServerPlayerID = 0;
};
