#include "Runtime/Serialize/StreamWriteTransfer.h"

#include "Runtime/BaseClasses/PersistentManagerInterface.h"
#include "Runtime/Serialize/SerializedFileWriteTarget.h"

void StreamWriteTransfer::TransferPPtr(int32_t& instanceID)
{
    int32_t fileID = instanceID;
    int64_t pathID = 0;
    if (IsSerializedFileTransfer())
    {
        // Without a manager no object lives in a file: the reference has no
        // persistent identifier.
        fileID = 0;
        if (m_WriteTarget != nullptr)
            m_WriteTarget->InstanceIDToPersistentIdentifier(instanceID, fileID, pathID);
        else if (PersistentManagerInterface* manager = GetPersistentManagerInterface())
            manager->InstanceIDToPersistentIdentifier(instanceID, fileID, pathID);
    }
    m_Cache.Write(fileID);
    m_Cache.Write(pathID);
}
