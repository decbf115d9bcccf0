#pragma once

#include "Runtime/Allocator/MemoryLabels.h"
#include "Runtime/Serialize/CacheReaderBase.h"
#include "Runtime/Serialize/SerializedFileFormat.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CompanionDataFile;
struct ScriptFieldLocation;

// What producing an empty object for an entry needs.
struct SerializedProduceData
{
    int32_t classID = 0;
    ScriptTypeRef script{-1, 0}; // (-1, 0) when the entry names no script
    MemLabelId label = kMemBaseObject;
};

// One open serialized file: its tables, read once when it is opened, and the
// reader that stays open for the objects' data. Reference counted: made with
// one reference, freed by the last Release.
class SerializedFile
{
public:
    static constexpr size_t kDefaultBlockSize = 7168;
    static constexpr int kCompanionDataFileSlots = 3;

    static SerializedFile* Create();

    // Opens the file at `path`, taking ownership of the companion data files
    // (each may be null). `end` -1 takes the file's length. Returns
    // kSerializedFileOpenSuccess, kSerializedFileOpenTooNew or kSerializedFileOpenInvalid.
    int Open(const char* path, CompanionDataFile* const companions[kCompanionDataFileSlots], size_t blockSize,
             uint32_t options, size_t readOffset, int64_t end);
    // The same over any block provider (memory, for tools and tests); the
    // file owns the reader from now on.
    int OpenFromReader(std::unique_ptr<CacheReaderBase> reader, const char* pathName, uint32_t options,
                       size_t readOffset, int64_t end);

    void Retain() { m_ReferenceCount.fetch_add(1, std::memory_order_relaxed); }
    void Release();

    bool HasObject(int64_t localID) const { return FindObject(localID) != nullptr; }
    // Binary search of the object table; null when absent.
    const SerializedObjectInfo* FindObject(int64_t localID) const;
    // The class id stored for the object; -1 when the file does not hold it.
    int32_t StoredClassID(int64_t localID) const;
    // The stored tree of the object's type; null when the object or its tree is absent.
    TypeTree* GetTypeTreeOfObject(int64_t localID) const;
    bool GetProduceData(int64_t localID, SerializedProduceData& data) const;
    // Local ids of the objects whose class can be produced, in table order.
    void GetObjectIdentifiers(std::vector<int64_t>& localIDs) const;
    void AddExternal(const ExternalFileRef& external) { m_Metadata.externals.push_back(external); }

    SerializedType* FindType(int32_t typeID);
    const SerializedType* FindType(int32_t typeID) const;

    const SerializedFileMetadata& GetMetadata() const { return m_Metadata; }
    const std::vector<std::pair<int64_t, SerializedObjectInfo>>& GetObjects() const
    {
        return m_Metadata.objects;
    }
    const std::vector<ExternalFileRef>& GetExternals() const { return m_Metadata.externals; }
    const std::vector<ScriptTypeRef>& GetScriptTypes() const { return m_Metadata.scriptTypes; }

    CacheReaderBase& GetCacheReader() { return *m_Reader; }
    // Absolute position of an object's data = read offset + its byte start.
    size_t GetReadOffset() const { return m_ReadOffset; }
    int32_t GetVersion() const { return m_Version; }
    bool IsBigEndian() const { return m_BigEndian; }
    bool HasTypeTrees() const { return m_Metadata.hasTypeTrees; }
    int32_t GetTargetPlatform() const { return m_Metadata.targetPlatform; }
    const std::string& GetEngineVersion() const { return m_Metadata.engineVersion; }
    uint32_t GetOptions() const { return m_Options; }
    const std::string& GetPathName() const { return m_PathName; }
    CompanionDataFile* const* GetCompanionDataFiles() const { return m_CompanionDataFiles; }

    // After a failed open: the check that failed, for tools; null otherwise.
    const char* GetFailedCheck() const { return m_FailedCheck; }

    // Files loaded explicitly are kept when unused files are closed.
    void SetKeep(bool keep) { m_Keep = keep; }
    bool IsKept() const { return m_Keep; }

private:
    SerializedFile() = default;
    ~SerializedFile();

    int ReadHeaderAndMetadata();
    int Fail(const char* check);
    bool ExtractScriptTypes();
    bool ReadScriptReference(const SerializedObjectInfo& info, const ScriptFieldLocation& location,
                             ScriptTypeRef& script);
    void PatchClassIDs();

    std::unique_ptr<CacheReaderBase> m_Reader;
    std::string m_PathName;
    SerializedFileMetadata m_Metadata;
    size_t m_ReadOffset = 0;
    size_t m_FileLength = 0;
    int32_t m_Version = 0;
    bool m_BigEndian = false;
    uint32_t m_Options = kSerializedFileAlwaysOption;
    CompanionDataFile* m_CompanionDataFiles[kCompanionDataFileSlots] = {nullptr, nullptr, nullptr};
    bool m_Keep = false;
    const char* m_FailedCheck = nullptr;
    std::atomic<int32_t> m_ReferenceCount{1};
};

// The built-in class a script of the default resources stands for, or -1:
// local id 12000 of the default resources file stands for built-in class 218.
int32_t DefaultResourcesScriptClassID(const ExternalFileRef& external, int64_t localID);
