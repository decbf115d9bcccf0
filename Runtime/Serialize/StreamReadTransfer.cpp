/*
 * Reads a stored reference and turns it into an instance id, in either byte order.
 */
#include "Runtime/Serialize/StreamReadTransfer.h"

#include "Runtime/BaseClasses/PersistentManagerInterface.h"

template <class Kind, bool kSwapBytes>
void BasicStreamReadTransfer<Kind, kSwapBytes>::TransferPPtr(int32_t& instanceID)
{
    int32_t fileID;
    int64_t pathID;
    // Both fields are consumed even when the path id goes unused, or the next field would start 8
    // bytes early.
    m_Cache.Read(fileID);
    m_Cache.Read(pathID);
    if constexpr (kSwapBytes)
    {
        SwapEndianBytes(fileID);
        SwapEndianBytes(pathID);
    }
    if (!IsSerializedFileTransfer())
    {
        instanceID = fileID;
        return;
    }
    // Without a manager nothing can be loaded: every stored identifier is null.
    PersistentManagerInterface* manager = GetPersistentManagerInterface();
    instanceID = manager != nullptr ? manager->PersistentIdentifierToInstanceID(fileID, pathID) : 0;
}

// The template's body is visible only here, so both kinds are instantiated explicitly.
template class BasicStreamReadTransfer<StreamReadTransfer, false>;
template class BasicStreamReadTransfer<SwappedStreamReadTransfer, true>;
