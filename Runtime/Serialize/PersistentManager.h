#pragma once

#include "Runtime/BaseClasses/InstanceIDMap.h"
#include "Runtime/BaseClasses/PersistentManagerInterface.h"
#include "Runtime/Serialize/Remapper.h"
#include "Runtime/Serialize/SerializedFileFormat.h"
#include "Runtime/Serialize/SerializedFileWriteTarget.h"
#include "Runtime/Strings/EngineString.h"
#include "Runtime/Threads/Mutex.h"

#include <sparsehash/dense_hash_map>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

class AwakeFromLoadQueue;
class Object;
class SerializedFile;
class TypeTree;

// One file index's open file and what is known about it.
struct StreamRecord
{
    SerializedFile* file = nullptr; // null while closed
    // Local ids destroyed in the file; later loads treat them as absent.
    std::unique_ptr<std::vector<int64_t>> destroyed;
    int32_t loadResult = 0; // of the last open: 0, kSerializedFileOpenTooNew or kSerializedFileOpenInvalid
};

// An object produced for a load and not yet integrated.
struct PendingObjectRecord
{
    int32_t instanceID = 0;
    Object* object = nullptr;
    const TypeTree* storedTypeTree = nullptr; // owned by its file
    uint8_t safeRead = 0;
    uint8_t read = 0;
    // 0 for an object produced only because something read refers to it.
    uint8_t requested = 0;
};

// Progress of a threaded load, and callbacks for each object read.
struct ReadProgress
{
    using Callback = void (*)(Object* object, void* userData);

    float* output = nullptr;
    float scale = 1.0f;
    float total = 0.0f;
    float done = 0.0f;
    std::vector<std::pair<Callback, void*>> callbacks;
};

// Turns instance ids into objects read from serialized files. Every file gets
// a file index from its path name; files open lazily the first time an object
// of theirs is needed. A load reads the requested object and everything its
// data refers to before any of them is registered and awoken, so one load
// brings in a consistent set.
//
// Locks, always in this order: the load mutex (file tables, the Remapper,
// every read of object data), the pending mutex (the pending table), the
// object mutex.
class PersistentManager : public PersistentManagerInterface, public SerializedFileWriteTarget
{
public:
    static constexpr int32_t kCacheBlockCount = 2;

    PersistentManager();
    ~PersistentManager() override;
    PersistentManager(const PersistentManager&) = delete;
    PersistentManager& operator=(const PersistentManager&) = delete;

    // File indices. Path names compare without regard to ASCII case.
    virtual int32_t FileIndexForPath(const std::string& path, bool create) = 0;
    virtual int32_t FileIndexForExternal(const ExternalFileRef& external, bool create) = 0;
    virtual std::string PathNameOfFileIndex(int32_t fileIndex) const = 0;
    virtual EngineString EnginePathNameOfFileIndex(int32_t fileIndex) const = 0;

    // Object loading.
    Object* ReadObject(int32_t instanceID) override;
    Object* ReadPendingObject(int32_t instanceID);
    PendingObjectRecord* GetOrProducePendingObject(SerializedFile& file, int32_t fileIndex, int64_t localID,
                                                   int32_t instanceID, bool requested);
    // The pending record of an instance id's object, produced from the file
    // that holds it; null when no file holds it. `file` and `identifier` say
    // where it was found. The caller holds the load mutex.
    PendingObjectRecord* ProducePendingObjectFromItsFile(int32_t instanceID, bool requested, SerializedFile*& file,
                                                         SerializedObjectIdentifier& identifier);
    // The same, from an identifier already looked up.
    PendingObjectRecord* ProducePendingObjectAt(int32_t instanceID, bool requested,
                                                const SerializedObjectIdentifier& identifier, SerializedFile*& file);
    Object* CreateEmptyObject(SerializedFile& file, int32_t fileIndex, int64_t localID, int32_t instanceID);
    void MarkObjectRead(int32_t instanceID, const TypeTree* storedTypeTree, bool safeRead);
    void ReadUnreadPendingObjects();
    void IntegratePendingObjects();
    void ReadAndIntegrateAllPending();
    // The caller holds the pending mutex; it is released in every case.
    Object* TakeReadObject(int32_t instanceID);
    // Never blocks: false while another thread works on the pending table.
    // On success the caller goes on with TakeReadObject, which releases it.
    bool TryLockPendingObjects() { return m_PendingMutex.TryLock(); }
    // 0 loaded, 1 the file cannot be opened.
    int ReadObjectListThreaded(const int32_t* instanceIDs, size_t count, ReadProgress& progress);
    int ReadWholeFileThreaded(const std::string& path, const int64_t* localIDs, int32_t* instanceIDs,
                              int64_t count, bool preallocate, ReadProgress& progress);
    int ReadWholeFile(const std::string& path);
    void SkipObjectsAlreadyPending(int32_t* instanceIDs, size_t count);
    void QueueReadObjects(const int32_t* instanceIDs, size_t count, AwakeFromLoadQueue& queue);
    void QueueAllReadObjects(AwakeFromLoadQueue& queue);
    void CollectPendingInstanceIDs(std::set<int32_t>& instanceIDs);
    Object* FindPendingObject(int32_t instanceID);
    Object* FindPendingOrLiveObject(int32_t instanceID);
    Object* FindReadObjectThreadSafe(int32_t instanceID) override;
    Object* ObjectForReadThreadSafe(int32_t instanceID) override;
    // A reference's target, made pending unless it is pending or live
    // already; the reference's own look-up said where it is stored. The
    // caller holds the load mutex.
    void ProduceReferencedObject(int32_t instanceID, const SerializedObjectIdentifier& identifier);
    bool RereadFromFile(Object& object);
    void MakeObjectUnpersistent(int32_t instanceID, int32_t mode) override;
    bool IsObjectLoadable(int32_t instanceID) override;
    int32_t StoredClassIDOfInstance(int32_t instanceID);
    void Lock() { m_LoadMutex.Lock(); }
    void Unlock() { m_LoadMutex.Unlock(); }

    // Identifiers. Reading resolves against the active file, writing against
    // the write target.
    int32_t PersistentIdentifierToInstanceID(int32_t fileID, int64_t pathID) override;
    int32_t PersistentIdentifierToInstanceID(int32_t fileIndex, int32_t fileID, int64_t pathID);
    // The same, saying which object of which file the id names.
    int32_t PersistentIdentifierToInstanceID(int32_t fileIndex, int32_t fileID, int64_t pathID,
                                             SerializedObjectIdentifier& identifier);
    void InstanceIDToPersistentIdentifier(int32_t instanceID, int32_t& fileID, int64_t& pathID) override;
    bool InstanceIDToSerializedObjectIdentifier(int32_t instanceID, SerializedObjectIdentifier& identifier);
    // Keeps later file objects' ids above the global managers' and moves the
    // run-time counter below them.
    void RaiseInstanceIDFloor();
    // Writing: the file being written is the write target, its objects
    // mapped into it for the write's duration.
    void BeginWrite(const char* pathName, const std::vector<WrittenObject>& objects) override;
    void EndWrite(std::vector<ExternalFileRef>& externals) override;

    // Streams.
    StreamRecord* GetStreamRecord(int32_t fileIndex);
    SerializedFile* OpenFileForPath(const std::string& path);
    bool IsFileOpen(const std::string& path);
    SerializedFile* GetSerializedFileIfObjectAvailable(int32_t fileIndex, int64_t localID);
    int OpenFileExplicitly(const std::string& pathName, const std::string& actualPath, uint32_t options,
                           size_t readOffset, int64_t end);
    void CloseFile(const std::string& path, int32_t mode);
    void CloseUnusedFiles();
    bool IsFileOpenedExplicitly(const std::string& path);
    void SetPathRemap(const std::string& path, const std::string& actualPath);
    std::string RemapPath(const std::string& path);
    void MapExternals(SerializedFile& file, int32_t fileIndex);

    // Path-based queries.
    int32_t GetInstanceIDFromPathAndLocalID(const std::string& path, int64_t localID);
    int32_t GetClassIDFromPathAndLocalID(const std::string& path, int64_t localID);
    void GetLoadableLocalIDs(const std::string& path, std::vector<int64_t>& localIDs);
    void GetLoadableObjectsAndClassIDs(const std::string& path, std::vector<int64_t>& localIDs,
                                       std::vector<int32_t>& classIDs);
    bool ForgetFileInRemapper(const std::string& path);
    void GetLiveObjectsOfFile(const std::string& path, std::set<int32_t>& instanceIDs);
    std::string GetLoadErrorMessage(const std::string& path);
    void MarkDestroyedInFile(int32_t instanceID);

protected:
    // Appends the empty record and file-id maps of a new file index.
    void AddStreamSlot();

private:
    using PendingObjectTable = google::dense_hash_map<int32_t, PendingObjectRecord, InstanceIDHash, std::equal_to<int32_t>>;
    using FileIDMap = std::map<int32_t, int32_t>;
    struct CaseInsensitiveLess
    {
        bool operator()(const std::string& a, const std::string& b) const;
    };

    static bool IsDestroyedInFile(const StreamRecord& record, int64_t localID);
    void ReleaseStream(StreamRecord& record, bool freeDestroyedList);
    void ClearFileIDMaps(int32_t fileIndex);
    // Reads the pending object's data with the file active.
    void ReadObjectOfFile(SerializedFile& file, int32_t fileIndex, int64_t localID, Object& object, bool persistent);
    void ResetPendingTable();
    static void AdvanceProgress(ReadProgress& progress);
    static void CallProgressCallbacks(ReadProgress& progress, Object* object);

    Mutex m_LoadMutex;
    Mutex m_PendingMutex;
    Mutex m_ExplicitPathsMutex;
    int32_t m_ActiveFileIndex = -1;
    int32_t m_WriteTargetFileIndex = -1;
    PendingObjectTable m_PendingObjects;
    // Records made with requested 0, in the order they were made.
    std::vector<int32_t> m_UnrequestedObjects;
    std::vector<StreamRecord> m_Streams;
    std::vector<FileIDMap> m_GlobalToLocal;
    std::vector<FileIDMap> m_LocalToGlobal;
    std::set<std::string> m_ExplicitlyLoadedPaths;
    std::map<std::string, std::string, CaseInsensitiveLess> m_PathRemaps;
    std::vector<ExternalFileRef> m_WriteExternals;
    // Set once a write has mapped run-time objects into a file.
    std::atomic<bool> m_RunTimeObjectsWritten{false};
    Remapper m_Remapper;
};

// The manager of path names, the one the engine creates at start.
class PathNamePersistentManager : public PersistentManager
{
public:
    int32_t FileIndexForPath(const std::string& path, bool create) override;
    int32_t FileIndexForExternal(const ExternalFileRef& external, bool create) override;
    std::string PathNameOfFileIndex(int32_t fileIndex) const override;
    EngineString EnginePathNameOfFileIndex(int32_t fileIndex) const override;

private:
    std::map<std::string, int32_t> m_PathToIndex; // keyed by the ASCII-lowercase path
    std::vector<std::string> m_PathNames;         // as first given
};

// The engine's manager: created (and installed as the object model's
// persistent manager) before any global manager loads, destroyed at shutdown.
void InitPersistentManager();
PersistentManager& GetPersistentManager();
PersistentManager* GetPersistentManagerPtr();
void CleanupPersistentManager();
