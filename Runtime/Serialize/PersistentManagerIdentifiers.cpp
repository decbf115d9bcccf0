/*
 * Translates between the file id and path id pairs stored in object data and the instance ids used
 * at run time, with the Remapper and two maps per file index in between. Reading resolves a pair
 * against the active file and at once makes the target pending; writing does the reverse against
 * the write target. BeginWrite and EndWrite bracket a write, and in between each reference to a
 * file not yet listed adds an external.
 */
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializedFileFormat.h"

int32_t PersistentManager::PersistentIdentifierToInstanceID(int32_t fileID, int64_t pathID)
{
    Mutex::AutoLock lock(m_LoadMutex);
    SerializedObjectIdentifier identifier;
    const int32_t instanceID = PersistentIdentifierToInstanceID(m_ActiveFileIndex, fileID, pathID, identifier);
    // A reference read from object data produces its target now, so the
    // whole set is read before any of it is integrated.
    if (instanceID != 0 && m_ActiveFileIndex != -1)
        ProduceReferencedObject(instanceID, identifier);
    return instanceID;
}

int32_t PersistentManager::PersistentIdentifierToInstanceID(int32_t fileIndex, int32_t fileID, int64_t pathID)
{
    SerializedObjectIdentifier identifier;
    return PersistentIdentifierToInstanceID(fileIndex, fileID, pathID, identifier);
}

// File id 0 means the file itself, and other ids go through that file's own map. If file index 5
// maps file id 2 to 9, the pair (2, 40) read from file 5 names object 40 of file 9. On a 0 result
// from these checks the identifier is left untouched.
int32_t PersistentManager::PersistentIdentifierToInstanceID(int32_t fileIndex, int32_t fileID, int64_t pathID,
                                                            SerializedObjectIdentifier& identifier)
{
    Mutex::AutoLock lock(m_LoadMutex);
    // Outside a read (file index -1) no file id means anything.
    if (pathID == 0 || fileIndex < 0 || static_cast<size_t>(fileIndex) >= m_LocalToGlobal.size())
        return 0;
    int32_t globalIndex = fileIndex;
    if (fileID != 0)
    {
        const FileIDMap& localToGlobal = m_LocalToGlobal[static_cast<size_t>(fileIndex)];
        const auto found = localToGlobal.find(fileID);
        if (found == localToGlobal.end())
            return 0;
        globalIndex = found->second;
    }
    identifier = SerializedObjectIdentifier{globalIndex, pathID};
    return m_Remapper.GetOrCreateInstanceID(identifier);
}

void PersistentManager::InstanceIDToPersistentIdentifier(int32_t instanceID, int32_t& fileID, int64_t& pathID)
{
    fileID = 0;
    pathID = 0;
    Mutex::AutoLock lock(m_LoadMutex);
    SerializedObjectIdentifier identifier;
    // Outside a write, and for an object mapped to no file, the reference is written as the null
    // pair 0, 0.
    if (instanceID == 0 || m_WriteTargetFileIndex == -1 ||
        !m_Remapper.InstanceIDToSerializedObjectIdentifier(instanceID, identifier))
        return;
    const size_t target = static_cast<size_t>(m_WriteTargetFileIndex);
    FileIDMap& globalToLocal = m_GlobalToLocal[target];
    auto found = globalToLocal.find(identifier.serializedFileIndex);
    if (found == globalToLocal.end())
    {
        ExternalFileRef external;
        external.pathName = PathNameOfFileIndex(identifier.serializedFileIndex);
        m_WriteExternals.push_back(external);
        // The size is taken after the push, so externals count from 1 and 0 stays free for the
        // file itself: the first foreign file gets id 1, the second id 2.
        const int32_t localFileID = static_cast<int32_t>(m_WriteExternals.size());
        found = globalToLocal.emplace(identifier.serializedFileIndex, localFileID).first;
        m_LocalToGlobal[target][localFileID] = identifier.serializedFileIndex;
    }
    fileID = found->second;
    pathID = identifier.localIdentifierInFile;
}

bool PersistentManager::InstanceIDToSerializedObjectIdentifier(int32_t instanceID,
                                                               SerializedObjectIdentifier& identifier)
{
    Mutex::AutoLock lock(m_LoadMutex);
    return m_Remapper.InstanceIDToSerializedObjectIdentifier(instanceID, identifier);
}

void PersistentManager::RaiseInstanceIDFloor()
{
    Mutex::AutoLock lock(m_LoadMutex);
    m_Remapper.RaiseHighestInstanceID(Remapper::kGlobalManagersInstanceIDFloor);
    Object::AdvanceInstanceIDCounter();
}

void PersistentManager::BeginWrite(const char* pathName, const std::vector<WrittenObject>& objects)
{
    Mutex::AutoLock lock(m_LoadMutex);
    const int32_t target = FileIndexForPath(pathName, true);
    // The written file's own file ids start afresh: its externals are the
    // ones its references need now.
    ClearFileIDMaps(target);
    // With the target mapped to 0 beforehand, references within the file find an entry and never
    // add the file to its own externals.
    m_GlobalToLocal[static_cast<size_t>(target)][target] = 0;
    m_LocalToGlobal[static_cast<size_t>(target)][0] = target;
    m_WriteExternals.clear();
    // The objects stay mapped after the write, so files written later refer
    // to them as objects of this one.
    for (const WrittenObject& object : objects)
    {
        m_Remapper.Insert(SerializedObjectIdentifier{target, object.localID}, object.instanceID);
        // Negative ids belong to run-time objects. The flag tells MakeObjectUnpersistent that such
        // an object may have a mapping to remove.
        if (object.instanceID < 0)
            m_RunTimeObjectsWritten.store(true, std::memory_order_release);
    }
    m_WriteTargetFileIndex = target;
}

void PersistentManager::EndWrite(std::vector<ExternalFileRef>& externals)
{
    Mutex::AutoLock lock(m_LoadMutex);
    // The order matters to the caller: entry 0 is the file that references call file id 1.
    externals = m_WriteExternals;
    m_WriteExternals.clear();
    if (m_WriteTargetFileIndex != -1)
        ClearFileIDMaps(m_WriteTargetFileIndex);
    m_WriteTargetFileIndex = -1;
}
