/*
 * Brings objects in from serialized files in two stages: first they are produced empty and filled
 * while held in the pending table, then they are registered, checked and awoken together. Reading
 * an object only produces the targets of its references, unread, and queues their ids;
 * ReadUnreadPendingObjects works through that queue until nothing new turns up, so reads never
 * nest. The threaded loads stop after the first stage and leave the results pending, while
 * ReadObject and ReadWholeFile go on to integrate them. The active file index is set just while
 * object data is being read and serves to detect a load attempted from inside a read.
 */
#include "Runtime/BaseClasses/AwakeFromLoadQueue.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Serialize/SerializedObjectRead.h"
#include "Runtime/Utilities/FormatString.h"

#include <algorithm>

namespace
{
// Just a starting capacity; the list grows past it when needed.
constexpr size_t kUnreadListReserve = 100;
} // namespace

Object* PersistentManager::ReadObject(int32_t instanceID)
{
    // An object the loading thread already read needs no load lock.
    m_PendingMutex.Lock();
    if (Object* object = TakeReadObject(instanceID))
        return object;

    // TakeReadObject has released the pending mutex by now, so taking the load mutex here keeps
    // the lock order.
    Mutex::AutoLock lock(m_LoadMutex);
    // Another thread in the middle of a read would hold the load mutex, so an active file seen
    // here means this very thread is reading and has come back in.
    if (m_ActiveFileIndex != -1)
    {
        ReportLogMessage("Recursive Serialization is not supported. You can't dereference a PPtr while loading. "
                         "(Constructors of C# classes may not load objects either eg. "
                         "EditorGUIUtility.TextContent should be moved to OnEnable. See stacktrace.)",
                         0, "", 0, kLogModeError);
        return nullptr;
    }
    // The object may have become pending while this thread waited for the load mutex;
    // ReadPendingObject then hands back the existing one.
    Object* object = ReadPendingObject(instanceID);
    if (object != nullptr)
        ReadAndIntegrateAllPending();
    return object;
}

// Moves one finished object from the pending table to the registered objects and wakes it, without
// touching the load mutex. A record that is missing or not read yet is left alone and gives null,
// which sends ReadObject down its slower path.
Object* PersistentManager::TakeReadObject(int32_t instanceID)
{
    const auto found = m_PendingObjects.find(instanceID);
    if (found == m_PendingObjects.end() || found->second.read == 0)
    {
        m_PendingMutex.Unlock();
        return nullptr;
    }
    Object* object = found->second.object;
    m_PendingObjects.erase(found);
    // Registering before the mutex is released means that a look-up holding the pending mutex
    // finds the object in one table or the other. Repairs and waking come after the release, so
    // they need not hold up other threads.
    Object::RegisterLoadedObject(object);
    m_PendingMutex.Unlock();
    // Alone, it gets the repairs a batch gets before it wakes.
    AwakeFromLoadQueue queue(kMemTempAlloc);
    queue.Add(*object);
    queue.CheckConsistencyBeforeAwake();
    queue.AwakeSortedByInstanceID();
    // A repair may have destroyed what it replaced.
    return FindLiveObject(instanceID);
}

// Fills an object already in the pending table. While ReadObjectData runs, the active index tells
// PersistentIdentifierToInstanceID which file's ids it is resolving. Targets of references are
// only produced there, not read, so one index is enough and it can simply go back to -1.
void PersistentManager::ReadObjectOfFile(SerializedFile& file, int32_t fileIndex, int64_t localID, Object& object,
                                         bool persistent)
{
    m_ActiveFileIndex = fileIndex;
    bool safeRead = false;
    const TypeTree* storedTypeTree = ReadObjectData(file, localID, persistent, safeRead, object);
    m_ActiveFileIndex = -1;
    MarkObjectRead(object.GetInstanceID(), storedTypeTree, safeRead);
}

// Makes sure one object is pending and has had its read started. The requested flag decides: a
// record with it set is returned as it is, while one made only for a reference is promoted and
// read now. Null means that no file holds the object or that it could not be produced.
Object* PersistentManager::ReadPendingObject(int32_t instanceID)
{
    Mutex::AutoLock lock(m_LoadMutex);
    {
        Mutex::AutoLock pendingLock(m_PendingMutex);
        const auto found = m_PendingObjects.find(instanceID);
        if (found != m_PendingObjects.end() && found->second.requested != 0)
            return found->second.object;
    }
    SerializedFile* file = nullptr;
    SerializedObjectIdentifier identifier;
    PendingObjectRecord* record = ProducePendingObjectFromItsFile(instanceID, true, file, identifier);
    if (record == nullptr)
        return nullptr;
    // The record may move while the read adds others; the object does not.
    Object* object = record->object;
    // The read fills the same object that earlier references were given, so pointers to it stay
    // good.
    ReadObjectOfFile(*file, identifier.serializedFileIndex, identifier.localIdentifierInFile, *object, true);
    return object;
}

PendingObjectRecord* PersistentManager::ProducePendingObjectFromItsFile(int32_t instanceID, bool requested,
                                                                        SerializedFile*& file,
                                                                        SerializedObjectIdentifier& identifier)
{
    if (!m_Remapper.InstanceIDToSerializedObjectIdentifier(instanceID, identifier))
        return nullptr;
    return ProducePendingObjectAt(instanceID, requested, identifier, file);
}

PendingObjectRecord* PersistentManager::ProducePendingObjectAt(int32_t instanceID, bool requested,
                                                               const SerializedObjectIdentifier& identifier,
                                                               SerializedFile*& file)
{
    // The file is handed back through the parameter because callers need it for the read that
    // follows; it is null when the object is not available.
    file = GetSerializedFileIfObjectAvailable(identifier.serializedFileIndex, identifier.localIdentifierInFile);
    if (file == nullptr)
        return nullptr;
    return GetOrProducePendingObject(*file, identifier.serializedFileIndex, identifier.localIdentifierInFile,
                                     instanceID, requested);
}

// One instance id has at most one record. The pending mutex is held from the look-up to the
// insertion, so two threads cannot both produce the object. A request can raise the requested flag
// of an existing record, but a mere reference never lowers it.
PendingObjectRecord* PersistentManager::GetOrProducePendingObject(SerializedFile& file, int32_t fileIndex,
                                                                  int64_t localID, int32_t instanceID,
                                                                  bool requested)
{
    Mutex::AutoLock lock(m_PendingMutex);
    const auto found = m_PendingObjects.find(instanceID);
    if (found != m_PendingObjects.end())
    {
        if (requested)
            found->second.requested = 1;
        return &found->second;
    }
    Object* object = CreateEmptyObject(file, fileIndex, localID, instanceID);
    if (object == nullptr)
        return nullptr;
    PendingObjectRecord record;
    record.instanceID = instanceID;
    record.object = object;
    record.requested = requested ? 1 : 0;
    // Queued for ReadUnreadPendingObjects, which would otherwise not learn of this record.
    // Requested objects are left out because their callers read them directly.
    if (!requested)
        m_UnrequestedObjects.push_back(instanceID);
    return &m_PendingObjects.insert(std::make_pair(instanceID, record)).first->second;
}

// Makes the object with its stored class but none of its data. A local id without produce data
// gives null silently, while a class that cannot be produced is also logged.
Object* PersistentManager::CreateEmptyObject(SerializedFile& file, int32_t, int64_t localID, int32_t instanceID)
{
    SerializedProduceData data;
    if (!file.GetProduceData(localID, data))
        return nullptr;
    Object* object = Object::Produce(data.classID, instanceID, data.label, kCreateObjectFromNonMainThread);
    if (object == nullptr)
        ReportLogMessage(FormatString("Could not produce class with ID %d.\nThis could be caused by a class being "
                                      "stripped from the build even though it is needed. Try disabling 'Strip "
                                      "Engine Code' in Player Settings.",
                                      data.classID)
                             .c_str(),
                         0, "", 0, kLogModeError);
    return object;
}

void PersistentManager::MarkObjectRead(int32_t instanceID, const TypeTree* storedTypeTree, bool safeRead)
{
    Mutex::AutoLock lock(m_PendingMutex);
    const auto found = m_PendingObjects.find(instanceID);
    if (found == m_PendingObjects.end())
        return;
    // Preparation comes before the read flag is set, all under the pending mutex, so
    // TakeReadObject on another thread cannot pick up an object that is only half ready.
    found->second.object->PrepareAfterRead();
    found->second.storedTypeTree = storedTypeTree;
    found->second.safeRead = safeRead ? 1 : 0;
    found->second.read = 1;
}

void PersistentManager::ReadUnreadPendingObjects()
{
    Mutex::AutoLock lock(m_LoadMutex);
    // Unrequested records are queued as they are made, so a long chain of
    // references costs one pass, not one scan of the table per link.
    std::vector<int32_t> unread;
    unread.reserve(kUnreadListReserve);
    // Each round reads what the previous one uncovered. If A, already read, refers to B and B to
    // C, the first round takes B, whose read queues C; the second takes C; the third finds the
    // queue empty and returns.
    for (;;)
    {
        {
            Mutex::AutoLock pendingLock(m_PendingMutex);
            unread.clear();
            // Swapping the list out lets the reads below append to the member while this loop
            // walks its own copy.
            unread.swap(m_UnrequestedObjects);
        }
        if (unread.empty())
            return;
        for (int32_t instanceID : unread)
        {
            {
                Mutex::AutoLock pendingLock(m_PendingMutex);
                const auto found = m_PendingObjects.find(instanceID);
                // A queued id can be out of date: its object may have been integrated since, or
                // requested by someone who reads it directly.
                if (found == m_PendingObjects.end() || found->second.requested != 0)
                    continue;
            }
            // An object that cannot be read stays unread and is not offered
            // again.
            if (ReadPendingObject(instanceID) == nullptr)
            {
                Mutex::AutoLock pendingLock(m_PendingMutex);
                const auto found = m_PendingObjects.find(instanceID);
                if (found != m_PendingObjects.end())
                    found->second.requested = 1;
            }
        }
    }
}

// The steps go over the whole batch one at a time: all objects are registered before the first is
// checked, and checked before the first wakes, so an object waking can find the others it refers
// to.
void PersistentManager::IntegratePendingObjects()
{
    AwakeFromLoadQueue queue(kMemTempAlloc);
    QueueAllReadObjects(queue);
    queue.RegisterObjects();
    queue.CheckConsistencyBeforeAwake();
    queue.AwakeSortedByInstanceID();
}

void PersistentManager::ReadAndIntegrateAllPending()
{
    Mutex::AutoLock lock(m_LoadMutex);
    // Held through every round, so other threads cannot look between the moment the table is
    // emptied and the moment its objects are registered. TryLockPendingObjects fails for them
    // meanwhile.
    Mutex::AutoLock pendingLock(m_PendingMutex);
    // Waking objects can make further ones pending, so this repeats until a round leaves the table
    // empty.
    while (!m_PendingObjects.empty())
    {
        ReadUnreadPendingObjects();
        IntegratePendingObjects();
    }
}

void PersistentManager::AdvanceProgress(ReadProgress& progress)
{
    // With total 4 and scale 0.5 the first step writes 1 * 0.5 / 4 = 0.125 and the fourth 0.5;
    // further steps stay there because done is capped at total. A total of 0 writes 1 and avoids
    // the division.
    progress.done = std::min(progress.done + 1.0f, progress.total);
    if (progress.output != nullptr)
        *progress.output = progress.total != 0.0f ? progress.done * progress.scale / progress.total : 1.0f;
}

// Runs on the reading thread with the load mutex held. The object has its data but is not awake,
// and objects it refers to may still be empty. Objects read only because of a reference get no
// callback.
void PersistentManager::CallProgressCallbacks(ReadProgress& progress, Object* object)
{
    for (const auto& [callback, userData] : progress.callbacks)
        callback(object, userData);
}

// Reads the listed objects and what they refer to, and leaves them pending for a later
// QueueReadObjects or QueueAllReadObjects. Ids that are mapped to no file, or whose object is
// unavailable, are passed over and the result is still 0.
int PersistentManager::ReadObjectListThreaded(const int32_t* instanceIDs, size_t count, ReadProgress& progress)
{
    if (count == 0)
        return 0;
    Mutex::AutoLock lock(m_LoadMutex);
    // A copy, because skipping overwrites ids with 0 and the caller's list is const.
    std::vector<int32_t> ids(instanceIDs, instanceIDs + count);
    SkipObjectsAlreadyPending(ids.data(), ids.size());
    for (int32_t instanceID : ids)
    {
        // Counted before the checks, so skipped ids move the progress on as well.
        AdvanceProgress(progress);
        if (instanceID == 0)
            continue;
        SerializedObjectIdentifier identifier;
        if (!m_Remapper.InstanceIDToSerializedObjectIdentifier(instanceID, identifier))
            continue;
        SerializedFile* file =
            GetSerializedFileIfObjectAvailable(identifier.serializedFileIndex, identifier.localIdentifierInFile);
        PendingObjectRecord* record =
            file != nullptr ? GetOrProducePendingObject(*file, identifier.serializedFileIndex,
                                                        identifier.localIdentifierInFile, instanceID, true)
                            : nullptr;
        if (record == nullptr)
            continue;
        Object* object = record->object;
        ReadObjectOfFile(*file, identifier.serializedFileIndex, identifier.localIdentifierInFile, *object, true);
        CallProgressCallbacks(progress, object);
    }
    ReadUnreadPendingObjects();
    return 0;
}

// Reads a list of one file's objects, or all of them when count is -1, in which case both array
// arguments are ignored. Otherwise instanceIDs is an output: it receives the id of each local id,
// or 0 for an object skipped because it was already there. Like ReadObjectListThreaded, it leaves
// the objects pending.
int PersistentManager::ReadWholeFileThreaded(const std::string& path, const int64_t* localIDs, int32_t* instanceIDs,
                                             int64_t count, bool preallocate, ReadProgress& progress)
{
    Mutex::AutoLock lock(m_LoadMutex);
    const int32_t fileIndex = FileIndexForPath(path, true);
    StreamRecord* record = GetStreamRecord(fileIndex);
    if (record == nullptr || record->file == nullptr)
        return 1;
    SerializedFile& file = *record->file;

    std::vector<int64_t> allLocalIDs;
    std::vector<int32_t> allInstanceIDs;
    if (count == -1)
    {
        GetLoadableLocalIDs(path, allLocalIDs);
        count = static_cast<int64_t>(allLocalIDs.size());
        // The caller could not know the number of objects beforehand, so the total grows here,
        // before the first AdvanceProgress.
        progress.total += static_cast<float>(count);
        allInstanceIDs.assign(allLocalIDs.size(), 0);
        localIDs = allLocalIDs.data();
        instanceIDs = allInstanceIDs.data();
    }
    const size_t objectCount = static_cast<size_t>(count);

    bool ranged = false;
    if (preallocate && objectCount != 0)
    {
        // A range needs every local id inside 0..highest; otherwise each
        // object is mapped on its own.
        const auto [lowest, highest] = std::minmax_element(localIDs, localIDs + objectCount);
        // For local ids 3, 4 and 7 the range asked for goes up to 7. It has to be reserved before
        // the loop below asks the Remapper for the ids.
        ranged = *lowest >= 0 && m_Remapper.ReserveInstanceIDRange(fileIndex, *highest);
    }
    for (size_t i = 0; i < objectCount; ++i)
        instanceIDs[i] = m_Remapper.GetOrCreateInstanceID(SerializedObjectIdentifier{fileIndex, localIDs[i]});
    // Zeroed entries are passed over by the read loop. A preallocated load does without this and
    // keeps every id.
    if (!preallocate)
        SkipObjectsAlreadyPending(instanceIDs, objectCount);
    {
        Mutex::AutoLock pendingLock(m_PendingMutex);
        // Makes room for the whole list at once, so the table need not rehash again and again
        // while the loop adds records.
        m_PendingObjects.resize(m_PendingObjects.size() + objectCount);
    }

    // A list of the file's own loadable objects needs no second look-up.
    const bool listFromFile = !allLocalIDs.empty();
    for (size_t i = 0; i < objectCount; ++i)
    {
        AdvanceProgress(progress);
        if (instanceIDs[i] == 0 || (!listFromFile && GetSerializedFileIfObjectAvailable(fileIndex, localIDs[i]) == nullptr))
            continue;
        PendingObjectRecord* record = GetOrProducePendingObject(file, fileIndex, localIDs[i], instanceIDs[i], true);
        if (record == nullptr)
            continue;
        Object* object = record->object;
        // Objects of a preallocated load (a scene's) do not belong to their file.
        ReadObjectOfFile(file, fileIndex, localIDs[i], *object, !preallocate);
        CallProgressCallbacks(progress, object);
    }
    // Must come before the range is cleared, since references read here can still map further
    // objects of this file.
    ReadUnreadPendingObjects();
    if (ranged)
        m_Remapper.ClearInstanceIDRange();
    return 0;
}

int PersistentManager::ReadWholeFile(const std::string& path)
{
    // Held across both stages, so no other load gets in between reading the file and integrating
    // it.
    Mutex::AutoLock lock(m_LoadMutex);
    ReadProgress progress;
    // With count -1 the null arrays are never used, and a progress without output or callbacks
    // reports nothing.
    const int result = ReadWholeFileThreaded(path, nullptr, nullptr, -1, false, progress);
    IntegratePendingObjects();
    return result;
}

// Overwrites with 0 the ids that need no load, keeping the array's length so that entries still
// line up with the caller's local ids. Objects move from pending to registered, so looking in that
// order also catches one that moves between the two checks.
void PersistentManager::SkipObjectsAlreadyPending(int32_t* instanceIDs, size_t count)
{
    {
        Mutex::AutoLock pendingLock(m_PendingMutex);
        for (size_t i = 0; i < count; ++i)
        {
            if (m_PendingObjects.find(instanceIDs[i]) != m_PendingObjects.end())
                instanceIDs[i] = 0;
        }
    }
    LockObjectMutex();
    ClearRegisteredInstanceIDs(instanceIDs, count);
    UnlockObjectMutex();
}

// Hands over just the listed objects; the rest of the table stays. Ids that are not pending are
// ignored, and a repeated id is queued once because its record is gone the second time.
// Registering and waking are left to whoever owns the queue.
void PersistentManager::QueueReadObjects(const int32_t* instanceIDs, size_t count, AwakeFromLoadQueue& queue)
{
    Mutex::AutoLock lock(m_PendingMutex);
    for (size_t i = 0; i < count; ++i)
    {
        const auto found = m_PendingObjects.find(instanceIDs[i]);
        if (found == m_PendingObjects.end())
            continue;
        queue.Add(*found->second.object);
        m_PendingObjects.erase(found);
    }
}

void PersistentManager::QueueAllReadObjects(AwakeFromLoadQueue& queue)
{
    Mutex::AutoLock lock(m_PendingMutex);
    queue.Reserve(m_PendingObjects.size());
    for (const auto& entry : m_PendingObjects)
        queue.Add(*entry.second.object);
    // The records go only after all objects are in the queue, from where the integration carries
    // on with them.
    ResetPendingTable();
}

void PersistentManager::CollectPendingInstanceIDs(std::set<int32_t>& instanceIDs)
{
    Mutex::AutoLock lock(m_PendingMutex);
    for (const auto& entry : m_PendingObjects)
        instanceIDs.insert(entry.first);
}

// Also returns an object whose data has not been read yet, unlike FindReadObjectThreadSafe.
Object* PersistentManager::FindPendingObject(int32_t instanceID)
{
    Mutex::AutoLock lock(m_PendingMutex);
    const auto found = m_PendingObjects.find(instanceID);
    return found != m_PendingObjects.end() ? found->second.object : nullptr;
}

Object* PersistentManager::FindReadObjectThreadSafe(int32_t instanceID)
{
    Mutex::AutoLock lock(m_PendingMutex);
    const auto found = m_PendingObjects.find(instanceID);
    return found != m_PendingObjects.end() && found->second.read != 0 ? found->second.object : nullptr;
}

// Gives a reference something to point at from any thread. If the object is neither pending nor
// live it is produced empty and queued as unrequested, so its data arrives with a later
// ReadUnreadPendingObjects. Null means that no file could supply it.
Object* PersistentManager::ObjectForReadThreadSafe(int32_t instanceID)
{
    if (Object* known = FindPendingOrLiveObject(instanceID))
        return known;
    // Producing needs the load lock, which ranks above the pending lock: take
    // it first and look again, since the object may have been read or
    // integrated in between.
    Mutex::AutoLock lock(m_LoadMutex);
    // Held from the second look to the insertion, so nothing can change the answer in between.
    Mutex::AutoLock pendingLock(m_PendingMutex);
    if (Object* known = FindPendingOrLiveObject(instanceID))
        return known;
    SerializedFile* file = nullptr;
    SerializedObjectIdentifier identifier;
    PendingObjectRecord* record = ProducePendingObjectFromItsFile(instanceID, false, file, identifier);
    return record != nullptr ? record->object : nullptr;
}

void PersistentManager::ProduceReferencedObject(int32_t instanceID, const SerializedObjectIdentifier& identifier)
{
    Mutex::AutoLock pendingLock(m_PendingMutex);
    if (FindPendingOrLiveObject(instanceID) != nullptr)
        return;
    SerializedFile* file = nullptr;
    // A target that cannot be produced is no error here: the reference keeps its instance id and
    // there is simply no object behind it yet.
    ProducePendingObjectAt(instanceID, false, identifier, file);
}

Object* PersistentManager::FindPendingOrLiveObject(int32_t instanceID)
{
    // A pending object is never registered, so the two look-ups cannot both
    // succeed; the pending one comes first because a file's references
    // mostly point into the load under way. Holding the pending lock across
    // both keeps an object moving from one table to the other from being
    // missed by both.
    Mutex::AutoLock pendingLock(m_PendingMutex);
    const auto pending = m_PendingObjects.find(instanceID);
    if (pending != m_PendingObjects.end())
        return pending->second.object;
    // The object mutex is last in the lock order, so it can be taken while the pending one is
    // held.
    LockObjectMutex();
    Object* live = FindLiveObject(instanceID);
    UnlockObjectMutex();
    return live;
}

// Reads stored data over an object that already exists. There is no pending record for it, so this
// does the work of ReadObjectOfFile and MarkObjectRead itself. Nothing is changed when the object
// has no file or is missing from it; that is logged and gives false.
bool PersistentManager::RereadFromFile(Object& object)
{
    Mutex::AutoLock lock(m_LoadMutex);
    SerializedObjectIdentifier identifier;
    if (!m_Remapper.InstanceIDToSerializedObjectIdentifier(object.GetInstanceID(), identifier))
    {
        ReportLogMessage("Trying to reload asset from disk that is not stored on disk", 0, "", 0, kLogModeError,
                         object.GetInstanceID());
        return false;
    }
    SerializedFile* file =
        GetSerializedFileIfObjectAvailable(identifier.serializedFileIndex, identifier.localIdentifierInFile);
    if (file == nullptr)
    {
        ReportLogMessage("Trying to reload asset but can't find object on disk", 0, "", 0, kLogModeError,
                         object.GetInstanceID());
        return false;
    }
    m_ActiveFileIndex = identifier.serializedFileIndex;
    bool safeRead = false;
    ReadObjectData(*file, identifier.localIdentifierInFile, true, safeRead, object);
    object.PrepareAfterRead();
    // Reset before the object wakes, because ReadObject refuses to load anything while a file is
    // active.
    m_ActiveFileIndex = -1;
    object.AwakeFromLoad(kDidLoadFromDisk);
    // Reading may have made targets of references pending; this reads and wakes them.
    ReadAndIntegrateAllPending();
    return true;
}

// Cuts the tie between an instance id and its stored object. The object need not be loaded: with
// no live object just the mapping goes, and with mode 1 the stored object is also marked destroyed
// so later loads treat it as absent.
void PersistentManager::MakeObjectUnpersistent(int32_t instanceID, int32_t mode)
{
    Object* live = FindLiveObject(instanceID);
    if (live != nullptr && !live->IsPersistent())
    {
        // A run-time object belongs to no file, unless one was written with
        // it: that mapping must not outlive it. Without writes this takes no
        // lock, so destroying never waits for a load.
        if (m_RunTimeObjectsWritten.load(std::memory_order_acquire))
        {
            Mutex::AutoLock lock(m_LoadMutex);
            m_Remapper.Remove(instanceID);
        }
        return;
    }
    Mutex::AutoLock lock(m_LoadMutex);
    // Done while the mapping still exists, since the instance id alone is passed and the mapping
    // is what leads to the file.
    if (mode == 1)
        MarkDestroyedInFile(instanceID);
    m_Remapper.Remove(instanceID);
    if (live != nullptr)
        Object::SetIsPersistent(live, false);
}

// Judges by the stored class alone, without producing or reading the object. An abstract class has
// no instances to produce, so it counts as not loadable.
bool PersistentManager::IsObjectLoadable(int32_t instanceID)
{
    const int32_t classID = StoredClassIDOfInstance(instanceID);
    const ClassRTTI* rtti = ClassIDToRTTI(classID);
    return rtti != nullptr && !rtti->isAbstract;
}

int32_t PersistentManager::StoredClassIDOfInstance(int32_t instanceID)
{
    Mutex::AutoLock lock(m_LoadMutex);
    SerializedObjectIdentifier identifier;
    // -1 stands both for an id mapped to no file and for an object its file cannot supply.
    if (!m_Remapper.InstanceIDToSerializedObjectIdentifier(instanceID, identifier))
        return -1;
    SerializedFile* file =
        GetSerializedFileIfObjectAvailable(identifier.serializedFileIndex, identifier.localIdentifierInFile);
    return file != nullptr ? file->StoredClassID(identifier.localIdentifierInFile) : -1;
}
