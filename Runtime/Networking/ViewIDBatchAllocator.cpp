/*
 * Maps view ids to players by division: batch n starts at id n * batch size, so on the server an
 * owner lookup is one index into a vector. A client turns each batch index it receives back into a
 * range of ids and uses those ranges up in order. Whether a batch was ever received also decides
 * which of the two lookups applies. Ids come only from received batches, so one must be added
 * before an id can be allocated.
 */
#include "Runtime/Networking/ViewIDBatchAllocator.h"

#include <algorithm>

void ViewIDBatchAllocator::Reset(int32_t batchSize, int32_t minimumAvailable, int32_t serverPlayerID,
                                 int32_t localPlayerID)
{
    m_BatchSize = std::max(batchSize, 1);
    m_MinimumAvailable = minimumAvailable;
    m_ServerPlayerID = serverPlayerID;
    m_LocalPlayerID = localPlayerID;
    m_BatchOwners.clear();
    m_BatchCounts.clear();
    m_ReceivedBatches.clear();
    m_AvailableRanges.clear();
    m_OutstandingRequests = 0;
}

int32_t ViewIDBatchAllocator::AssignBatch(int32_t playerID)
{
    m_BatchOwners.push_back(playerID);
    ++m_BatchCounts[playerID];
    return static_cast<int32_t>(m_BatchOwners.size() - 1);
}

bool ViewIDBatchAllocator::CanAssignBatch(int32_t playerID) const
{
    // The product is taken in 64 bits so it cannot overflow. With batches of 50, batch 10737418
    // starts at 536870900 and is allowed; the next would start at 536870950 and is refused.
    return GetBatchCount(playerID) < kMaxBatchesPerPlayer &&
           int64_t(m_BatchOwners.size()) * m_BatchSize <= kLargestAllocatedID;
}

int32_t ViewIDBatchAllocator::GetBatchCount(int32_t playerID) const
{
    const auto found = m_BatchCounts.find(playerID);
    return found != m_BatchCounts.end() ? found->second : 0;
}

void ViewIDBatchAllocator::AddReceivedBatch(int32_t batchIndex)
{
    m_ReceivedBatches.push_back(batchIndex);
    // Id 0 of batch 0 is the unassigned id: a view given it would be taken
    // for one without an id, and for the id instantiations are kept under.
    const int32_t skipped = batchIndex == 0 ? 1 : 0;
    // With batches of 50, batch 0 gives the 49 ids from 1, and batch 3 the 50 ids from 150.
    m_AvailableRanges.push_back({int64_t(batchIndex) * m_BatchSize + skipped, m_BatchSize - skipped});
}

int32_t ViewIDBatchAllocator::GetOwner(const NetworkViewID& viewID) const
{
    if (viewID.IsScene())
        return m_ServerPlayerID;
    const int64_t batch = int64_t(viewID.id) / m_BatchSize;
    if (m_ReceivedBatches.empty())
        return batch < int64_t(m_BatchOwners.size()) ? m_BatchOwners[static_cast<size_t>(batch)] : -1;
    const bool received =
        std::find(m_ReceivedBatches.begin(), m_ReceivedBatches.end(), batch) != m_ReceivedBatches.end();
    return received ? m_LocalPlayerID : m_ServerPlayerID;
}

std::optional<NetworkViewID> ViewIDBatchAllocator::AllocateViewID()
{
    for (Range& range : m_AvailableRanges)
    {
        // Ids past the compact encoding's reach cannot be sent.
        if (range.count == 0 || range.first > kLargestAllocatedID)
            continue;
        const NetworkViewID viewID = NetworkViewID::Allocated(static_cast<uint32_t>(range.first));
        ++range.first;
        --range.count;
        return viewID;
    }
    return std::nullopt;
}

int32_t ViewIDBatchAllocator::GetAvailableCount() const
{
    int64_t count = 0;
    for (const Range& range : m_AvailableRanges)
        count += range.count;
    return static_cast<int32_t>(std::min<int64_t>(count, INT32_MAX));
}

bool ViewIDBatchAllocator::ShouldRequestBatch() const
{
    // With a minimum of 100 and batches of 50, 60 ids left ask for a batch; once that request is
    // counted the sum is 110 and no second one follows.
    return int64_t(GetAvailableCount()) + int64_t(m_OutstandingRequests) * m_BatchSize < m_MinimumAvailable;
}

void ViewIDBatchAllocator::CountReceivedRequest()
{
    if (m_OutstandingRequests > 0)
        --m_OutstandingRequests;
}
