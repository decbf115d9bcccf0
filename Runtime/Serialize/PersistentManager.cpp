#include "Runtime/Serialize/PersistentManager.h"

#include "Runtime/BaseClasses/ClassRegistry.h"
#include "Runtime/Files/FileUtilities.h"
#include "Runtime/Logging/Console.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Serialize/CompanionDataFile.h"
#include "Runtime/Serialize/SerializedFile.h"
#include "Runtime/Utilities/FormatString.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/Utilities/WordUtility.h"

#include <algorithm>
#include <array>

namespace
{
// Files read with the built-in resources option whatever engine wrote them.
bool IsBuiltinResourcesPath(const std::string& path)
{
    return StrICmp(path.c_str(), "library/orvex default resources") == 0 ||
           StrICmp(path.c_str(), "library/orvex editor resources") == 0;
}

// Slot k is the file with the k-th extension when it exists; the last slot
// is never filled by this loader.
void MakeCompanionDataFiles(const std::string& actualPath,
                            CompanionDataFile* (&companions)[SerializedFile::kCompanionDataFileSlots])
{
    static constexpr std::array<const char*, 2> kLoadedExtensions = {"resG", "res"};
    for (CompanionDataFile*& companion : companions)
        companion = nullptr;
    for (size_t slot = 0; slot < kLoadedExtensions.size(); ++slot)
    {
        const std::string path = AppendPathNameExtension(actualPath, kLoadedExtensions[slot]);
        if (FileExists(path.c_str()))
            companions[slot] = NewCompanionDataFile(path.c_str());
    }
}
} // namespace

bool PersistentManager::CaseInsensitiveLess::operator()(const std::string& a, const std::string& b) const
{
    return StrICmp(a.c_str(), b.c_str()) < 0;
}

PersistentManager::PersistentManager()
{
    m_PendingObjects.set_empty_key(kInstanceIDMapEmptyKey);
    m_PendingObjects.set_deleted_key(kInstanceIDMapDeletedKey);
    ResetPendingTable();
}

PersistentManager::~PersistentManager()
{
    Mutex::AutoLock lock(m_LoadMutex);
    for (StreamRecord& record : m_Streams)
        ReleaseStream(record, true);
}

void PersistentManager::ResetPendingTable()
{
    m_PendingObjects.clear();
    m_PendingObjects.resize(32);
    m_UnrequestedObjects.clear();
}

void PersistentManager::AddStreamSlot()
{
    m_Streams.emplace_back();
    m_GlobalToLocal.emplace_back();
    m_LocalToGlobal.emplace_back();
}

void PersistentManager::ReleaseStream(StreamRecord& record, bool freeDestroyedList)
{
    if (freeDestroyedList)
        record.destroyed.reset();
    if (record.file != nullptr)
    {
        record.file->Release();
        record.file = nullptr;
    }
}

void PersistentManager::ClearFileIDMaps(int32_t fileIndex)
{
    m_GlobalToLocal[static_cast<size_t>(fileIndex)].clear();
    m_LocalToGlobal[static_cast<size_t>(fileIndex)].clear();
}

StreamRecord* PersistentManager::GetStreamRecord(int32_t fileIndex)
{
    Mutex::AutoLock lock(m_LoadMutex);
    if (fileIndex < 0 || static_cast<size_t>(fileIndex) >= m_Streams.size())
        return nullptr;
    StreamRecord* record = &m_Streams[static_cast<size_t>(fileIndex)];
    if (record->file != nullptr)
        return record;
    const std::string path = PathNameOfFileIndex(fileIndex);
    if (path.empty())
        return record;
    const std::string actualPath = RemapPath(path);
    if (!FileExists(actualPath.c_str()))
        return record;

    CompanionDataFile* companions[SerializedFile::kCompanionDataFileSlots];
    MakeCompanionDataFiles(actualPath, companions);
    SerializedFile* file = SerializedFile::Create();
    const uint32_t options = IsBuiltinResourcesPath(path) ? kBuiltinResourcesFileOption : 0;
    record->loadResult =
        file->Open(actualPath.c_str(), companions, SerializedFile::kDefaultBlockSize, options, 0, -1);
    if (record->loadResult != kSerializedFileOpenSuccess)
    {
        file->Release();
        return record;
    }
    record->file = file;
    // Mapping the externals may add file indices and so move the records.
    MapExternals(*file, fileIndex);
    return &m_Streams[static_cast<size_t>(fileIndex)];
}

void PersistentManager::MapExternals(SerializedFile& file, int32_t fileIndex)
{
    const std::vector<ExternalFileRef>& externals = file.GetExternals();
    for (size_t i = 0; i < externals.size(); ++i)
    {
        const int32_t global = FileIndexForExternal(externals[i], true);
        const int32_t localFileID = static_cast<int32_t>(i + 1);
        m_GlobalToLocal[static_cast<size_t>(fileIndex)][global] = localFileID;
        m_LocalToGlobal[static_cast<size_t>(fileIndex)][localFileID] = global;
    }
    m_GlobalToLocal[static_cast<size_t>(fileIndex)][fileIndex] = 0;
    m_LocalToGlobal[static_cast<size_t>(fileIndex)][0] = fileIndex;
}

SerializedFile* PersistentManager::OpenFileForPath(const std::string& path)
{
    Mutex::AutoLock lock(m_LoadMutex);
    StreamRecord* record = GetStreamRecord(FileIndexForPath(path, true));
    return record != nullptr ? record->file : nullptr;
}

bool PersistentManager::IsFileOpen(const std::string& path)
{
    Mutex::AutoLock lock(m_LoadMutex);
    const int32_t fileIndex = FileIndexForPath(path, false);
    return fileIndex != -1 && m_Streams[static_cast<size_t>(fileIndex)].file != nullptr;
}

bool PersistentManager::IsDestroyedInFile(const StreamRecord& record, int64_t localID)
{
    return record.destroyed != nullptr &&
           std::find(record.destroyed->begin(), record.destroyed->end(), localID) != record.destroyed->end();
}

SerializedFile* PersistentManager::GetSerializedFileIfObjectAvailable(int32_t fileIndex, int64_t localID)
{
    Mutex::AutoLock lock(m_LoadMutex);
    StreamRecord* record = GetStreamRecord(fileIndex);
    if (record == nullptr || record->file == nullptr || !record->file->HasObject(localID) ||
        IsDestroyedInFile(*record, localID))
        return nullptr;
    return record->file;
}

int PersistentManager::OpenFileExplicitly(const std::string& pathName, const std::string& actualPath,
                                          uint32_t options, size_t readOffset, int64_t end)
{
    Mutex::AutoLock lock(m_LoadMutex);
    const int32_t fileIndex = FileIndexForPath(pathName, true);
    if (fileIndex == -1)
        return 0;
    StreamRecord& record = m_Streams[static_cast<size_t>(fileIndex)];
    if (record.file != nullptr)
    {
        ReportLogMessage("Tryng to load a stream which is already loaded.", 0, "", 0, kLogModeError);
        return 0;
    }
    if (!FileExists(actualPath.c_str()))
        return 0;
    CompanionDataFile* const noCompanions[SerializedFile::kCompanionDataFileSlots] = {nullptr, nullptr, nullptr};
    SerializedFile* file = SerializedFile::Create();
    record.loadResult =
        file->Open(actualPath.c_str(), noCompanions, SerializedFile::kDefaultBlockSize, options, readOffset, end);
    if (record.loadResult != kSerializedFileOpenSuccess)
    {
        file->Release();
        return 0;
    }
    file->SetKeep(true);
    record.file = file;
    MapExternals(*file, fileIndex);
    Mutex::AutoLock pathsLock(m_ExplicitPathsMutex);
    m_ExplicitlyLoadedPaths.insert(pathName);
    return 1;
}

void PersistentManager::CloseFile(const std::string& path, int32_t mode)
{
    Mutex::AutoLock lock(m_LoadMutex);
    const int32_t fileIndex = FileIndexForPath(path, false);
    if (fileIndex == -1 || m_Streams[static_cast<size_t>(fileIndex)].file == nullptr)
        return;
    ReleaseStream(m_Streams[static_cast<size_t>(fileIndex)], mode == 1);
    ClearFileIDMaps(fileIndex);
    Mutex::AutoLock pathsLock(m_ExplicitPathsMutex);
    m_ExplicitlyLoadedPaths.erase(path);
}

void PersistentManager::CloseUnusedFiles()
{
    Mutex::AutoLock lock(m_LoadMutex);
    int unloaded = 0;
    int kept = 0;
    for (size_t index = 0; index < m_Streams.size(); ++index)
    {
        StreamRecord& record = m_Streams[index];
        if (record.file == nullptr)
            continue;
        const bool hasDestroyed = record.destroyed != nullptr && !record.destroyed->empty();
        if (record.file->IsKept() || hasDestroyed)
        {
            ++kept;
            continue;
        }
        ReleaseStream(record, false);
        ClearFileIDMaps(static_cast<int32_t>(index));
        ++unloaded;
    }
    PrintConsole("Unloading %d Unused Serialized files (Serialized files now loaded: %d)\n", unloaded, kept);
}

bool PersistentManager::IsFileOpenedExplicitly(const std::string& path)
{
    Mutex::AutoLock lock(m_ExplicitPathsMutex);
    return m_ExplicitlyLoadedPaths.count(path) != 0;
}

void PersistentManager::SetPathRemap(const std::string& path, const std::string& actualPath)
{
    Mutex::AutoLock lock(m_LoadMutex);
    if (actualPath.empty())
        m_PathRemaps.erase(path);
    else
        m_PathRemaps.emplace(path, actualPath);
}

std::string PersistentManager::RemapPath(const std::string& path)
{
    Mutex::AutoLock lock(m_LoadMutex);
    const auto found = m_PathRemaps.find(path);
    return found != m_PathRemaps.end() ? found->second : ResolveFilePath(path.c_str());
}

int32_t PersistentManager::GetInstanceIDFromPathAndLocalID(const std::string& path, int64_t localID)
{
    Mutex::AutoLock lock(m_LoadMutex);
    return m_Remapper.GetOrCreateInstanceID(SerializedObjectIdentifier{FileIndexForPath(path, true), localID});
}

int32_t PersistentManager::GetClassIDFromPathAndLocalID(const std::string& path, int64_t localID)
{
    Mutex::AutoLock lock(m_LoadMutex);
    SerializedFile* file = GetSerializedFileIfObjectAvailable(FileIndexForPath(path, true), localID);
    return file != nullptr ? file->StoredClassID(localID) : -1;
}

void PersistentManager::GetLoadableLocalIDs(const std::string& path, std::vector<int64_t>& localIDs)
{
    Mutex::AutoLock lock(m_LoadMutex);
    StreamRecord* record = GetStreamRecord(FileIndexForPath(path, true));
    if (record == nullptr || record->file == nullptr)
        return;
    std::vector<int64_t> candidates;
    record->file->GetObjectIdentifiers(candidates);
    for (int64_t localID : candidates)
    {
        if (!IsDestroyedInFile(*record, localID))
            localIDs.push_back(localID);
    }
}

void PersistentManager::GetLoadableObjectsAndClassIDs(const std::string& path, std::vector<int64_t>& localIDs,
                                                      std::vector<int32_t>& classIDs)
{
    Mutex::AutoLock lock(m_LoadMutex);
    const size_t first = localIDs.size();
    GetLoadableLocalIDs(path, localIDs);
    SerializedFile* file = OpenFileForPath(path);
    for (size_t i = first; i < localIDs.size(); ++i)
        classIDs.push_back(file->StoredClassID(localIDs[i]));
}

bool PersistentManager::ForgetFileInRemapper(const std::string& path)
{
    Mutex::AutoLock lock(m_LoadMutex);
    const int32_t fileIndex = FileIndexForPath(path, false);
    if (fileIndex == -1)
        return false;
    std::vector<int32_t> removed;
    m_Remapper.RemoveFile(fileIndex, removed);
    return true;
}

void PersistentManager::GetLiveObjectsOfFile(const std::string& path, std::set<int32_t>& instanceIDs)
{
    Mutex::AutoLock lock(m_LoadMutex);
    const int32_t fileIndex = FileIndexForPath(path, false);
    if (fileIndex != -1)
        m_Remapper.CollectLiveObjectsOfFile(fileIndex, instanceIDs);
}

std::string PersistentManager::GetLoadErrorMessage(const std::string& path)
{
    Mutex::AutoLock lock(m_LoadMutex);
    StreamRecord* record = GetStreamRecord(FileIndexForPath(path, true));
    if (record != nullptr && record->loadResult == kSerializedFileOpenSuccess)
        return std::string();
    if (record != nullptr && record->loadResult == kSerializedFileOpenTooNew)
        return FormatString("Failed to load '%s' because its serialized file version is higher than what this "
                            "version of Orvex supports.",
                            path.c_str());
    return FormatString("Unknown error occurred while loading '%s'.", path.c_str());
}

void PersistentManager::MarkDestroyedInFile(int32_t instanceID)
{
    Mutex::AutoLock lock(m_LoadMutex);
    SerializedObjectIdentifier identifier;
    if (!m_Remapper.InstanceIDToSerializedObjectIdentifier(instanceID, identifier))
        return;
    StreamRecord* record = GetStreamRecord(identifier.serializedFileIndex);
    if (record == nullptr || record->file == nullptr)
        return;
    if (record->destroyed == nullptr)
        record->destroyed = std::make_unique<std::vector<int64_t>>();
    record->destroyed->push_back(identifier.localIdentifierInFile);
}
