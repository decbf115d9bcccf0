/*
 * Finds references by running an object's own Transfer with a functor that notes each id it is
 * shown. CollectReachable repeats this breadth first from the starting ids.
 */
#include "ObjectReferences.h"

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"

#include <deque>
#include <unordered_set>

namespace
{
class ReferenceCollector : public GenerateIDFunctor
{
public:
    explicit ReferenceCollector(std::vector<int32_t>& ids) : m_IDs(ids) {}
    int32_t GenerateInstanceID(int32_t instanceID, TransferMetaFlags) override
    {
        if (instanceID != 0)
            m_IDs.push_back(instanceID);
        // Handing back the same id keeps the remapping transfer from changing the object's
        // references.
        return instanceID;
    }

private:
    std::vector<int32_t>& m_IDs;
};
} // namespace

std::vector<int32_t> CollectReferences(Object& object)
{
    std::vector<int32_t> ids;
    ReferenceCollector collector(ids);
    PPtrRemapTransfer transfer(kNoTransferInstructionFlags, false);
    transfer.SetGenerateIDFunctor(&collector);
    object.Transfer(transfer);
    return ids;
}

std::vector<int32_t> CollectReachable(const std::vector<int32_t>& starts,
                                      const std::function<Object*(int32_t)>& lookup)
{
    // `seen` guards the result and `walked` the work list. Starts are not put in `seen`, so with
    // start 1 and references 1 to 2 and 2 to 1 the result is 2, 1.
    std::vector<int32_t> reached;
    std::unordered_set<int32_t> seen;
    std::deque<int32_t> work(starts.begin(), starts.end());
    std::unordered_set<int32_t> walked;
    while (!work.empty())
    {
        const int32_t id = work.front();
        work.pop_front();
        // An id can be queued many times but is expanded once, which ends the walk on cycles.
        if (!walked.insert(id).second)
            continue;
        Object* object = lookup(id);
        if (object == nullptr)
            continue;
        for (int32_t reference : CollectReferences(*object))
        {
            if (lookup(reference) != nullptr && seen.insert(reference).second)
                reached.push_back(reference);
            work.push_back(reference);
        }
    }
    return reached;
}
