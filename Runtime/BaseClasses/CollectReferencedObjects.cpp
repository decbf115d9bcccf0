/*
 * Finds references by running each object's Transfer with a functor that sees every reported id,
 * hands it back unchanged and queues the new ones. WalkPending transfers the queued objects, which
 * may queue more, until none are left.
 */
#include "Runtime/BaseClasses/CollectReferencedObjects.h"

#include "Runtime/BaseClasses/Object.h"
#include "Runtime/BaseClasses/PPtr.h"

int32_t IDCollectorFunctor::GenerateInstanceID(int32_t instanceID, TransferMetaFlags metaFlags)
{
    if ((metaFlags & kMetaStrongReference) == 0)
        return instanceID;
    Object* object = PPtrDereference(instanceID);
    if (object == nullptr)
        return instanceID;
    // Each object is walked once, so cycles end.
    if (m_InstanceIDs.insert(instanceID).second)
        m_Pending.push_back(instanceID);
    return instanceID;
}

void IDCollectorFunctor::WalkPending()
{
    while (!m_Pending.empty())
    {
        // Looked up again: a load on the way may have replaced what was seen.
        Object* object = PPtrDereference(m_Pending.back());
        // Removed before the transfer, which may push new ids onto the same list.
        m_Pending.pop_back();
        if (object == nullptr)
            continue;
        PPtrRemapTransfer transfer(kNoTransferInstructionFlags, false);
        transfer.SetGenerateIDFunctor(this);
        object->Transfer(transfer);
    }
}

void CollectReferencedObjects(Object& object, std::set<int32_t>& instanceIDs)
{
    IDCollectorFunctor collector(instanceIDs);
    // Passing the strong flag gets the start object through the filter. If the set already holds
    // its id, nothing is queued or walked.
    collector.GenerateInstanceID(object.GetInstanceID(), kMetaStrongReference);
    collector.WalkPending();
}
