#include "Runtime/Archive/AssetBundleFileSystem.h"

#include "Runtime/Archive/ArchiveFileSystem.h"
#include "Runtime/Modules/InitCleanup.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/VirtualFileSystem/FileEntryData.h"
#include "Runtime/VirtualFileSystem/FileSystem.h"
#include "Runtime/VirtualFileSystem/LabelledObject.h"
#include "Runtime/VirtualFileSystem/LocalFileSystemHandler.h"

#include <cstring>
#include <utility>

namespace
{
constexpr char kAssetBundlePrefix[] = "archive:/";

Mutex gInstanceLock;
AssetBundleFileSystem* gInstance = nullptr;

void DeleteBundleHandler(FileSystemHandler* handler)
{
    DeleteObjectWithLabel(static_cast<AssetBundleFileSystem*>(handler), kMemFile);
}

void DestroyAssetBundleFileSystemCallback(void*)
{
    DestroyAssetBundleFileSystem();
}

const bool gCleanupRegistered =
    (RegisterInitCleanupCallbacks(nullptr, DestroyAssetBundleFileSystemCallback, 0, nullptr), true);

bool NotSupported(FileEntryData& entry)
{
    entry.lastError = FileSystemError::NotSupported;
    return false;
}
} // namespace

AssetBundleFileSystem* GetAssetBundleFileSystem()
{
    Mutex::AutoLock lock(gInstanceLock);
    if (gInstance == nullptr)
        gInstance = NewObjectWithLabel<AssetBundleFileSystem>(kMemFile, kAssetBundlePrefix);
    return gInstance;
}

void DestroyAssetBundleFileSystem()
{
    AssetBundleFileSystem* instance = nullptr;
    {
        Mutex::AutoLock lock(gInstanceLock);
        instance = std::exchange(gInstance, nullptr);
    }
    if (instance == nullptr)
        return;
    // Asked from inside a lookup the handler cannot be unmounted and freed at
    // once: the file system frees it when that lookup is over.
    FileSystem* fileSystem = GetFileSystem();
    if (instance->IsMounted() && fileSystem != nullptr)
        fileSystem->UnmountAndDelete(instance, &DeleteBundleHandler);
    else
        DeleteBundleHandler(instance);
}

AssetBundleFileSystem::AssetBundleFileSystem(const char* prefix) : m_Prefix(prefix != nullptr ? prefix : "")
{
}

AssetBundleFileSystem::~AssetBundleFileSystem()
{
    FileSystem* fileSystem = GetFileSystem();
    if (m_Mounted && fileSystem != nullptr)
        fileSystem->Unmount(this);
    DeleteObjectWithLabel(m_Archive, kMemFile);
}

bool AssetBundleFileSystem::AddArchiveStorage(ArchiveStorageReader* reader)
{
    Mutex::AutoLock lock(m_Lock);
    // Made before the handler is mounted: lookups on other threads read it
    // without the lock as soon as they can reach the handler.
    if (m_Archive == nullptr)
        m_Archive = NewObjectWithLabel<ArchiveFileSystem>(kMemFile, m_Prefix.c_str());
    FileSystem* fileSystem = GetFileSystem();
    if (!m_Mounted && fileSystem != nullptr)
    {
        fileSystem->Mount(this);
        m_Mounted = true;
    }
    if (m_Archive != nullptr && m_Archive->AddStorage(reader))
        return true;
    UnmountWhenEmpty();
    return false;
}

void AssetBundleFileSystem::RemoveArchiveStorage(ArchiveStorageReader* reader)
{
    Mutex::AutoLock lock(m_Lock);
    if (m_Archive == nullptr)
        return;
    m_Archive->RemoveStorage(reader);
    UnmountWhenEmpty();
}

void AssetBundleFileSystem::UnmountWhenEmpty()
{
    if (m_Mounted && m_Archive != nullptr && !m_Archive->HasStorages())
    {
        // Refused from inside a lookup: the handler is still mounted, and
        // the destructor must take it out.
        FileSystem* fileSystem = GetFileSystem();
        if (fileSystem == nullptr || fileSystem->Unmount(this))
            m_Mounted = false;
    }
}

bool AssetBundleFileSystem::CanHandle(const char* path)
{
    return path != nullptr && std::strncmp(path, m_Prefix.c_str(), m_Prefix.size()) == 0;
}

bool AssetBundleFileSystem::IsAbsolutePath(const char* path)
{
    return CanHandle(path);
}

std::string AssetBundleFileSystem::ToAbsolutePath(const char* path)
{
    return CanHandle(path) ? std::string(path) : AppendPathName(m_Prefix, path);
}

void AssetBundleFileSystem::InitEntry(FileEntryData& entry)
{
    if (m_Archive != nullptr)
    {
        m_Archive->InitEntry(entry);
        return;
    }
    FileSystem* fileSystem = GetFileSystem();
    FileSystemHandler* local = fileSystem != nullptr ? fileSystem->GetLocalHandler() : nullptr;
    if (local != nullptr)
        local->InitEntry(entry);
}

void AssetBundleFileSystem::ReleaseEntry(FileEntryData&) {}

bool AssetBundleFileSystem::DeleteRecursive(FileEntryData& entry)
{
    Delete(entry, true);
    return true;
}

FileEntryExtra AssetBundleFileSystem::GetEntryExtra(FileEntryData&)
{
    return FileEntryExtra();
}

bool AssetBundleFileSystem::QueryEntryFlag(FileEntryData& entry)
{
    return NotSupported(entry);
}

bool AssetBundleFileSystem::IsSymLink(FileEntryData& entry)
{
    return NotSupported(entry);
}

DateTime AssetBundleFileSystem::GetLastModificationTime(FileEntryData& entry)
{
    NotSupported(entry);
    return DateTime();
}

bool AssetBundleFileSystem::IsLocked(FileEntryData& entry)
{
    return NotSupported(entry);
}

bool AssetBundleFileSystem::ResolveSymLink(FileEntryData& entry, FileEntryData&)
{
    return NotSupported(entry);
}

bool AssetBundleFileSystem::Lock(FileEntryData& entry, FileLockMode)
{
    return NotSupported(entry);
}

bool AssetBundleFileSystem::Copy(FileEntryData& from, FileEntryData&)
{
    return NotSupported(from);
}

bool AssetBundleFileSystem::Move(FileEntryData& from, FileEntryData&)
{
    return NotSupported(from);
}

bool AssetBundleFileSystem::ProbeEntry(FileEntryData& entry, bool)
{
    return NotSupported(entry);
}

bool AssetBundleFileSystem::ReservedEntryOperation(FileEntryData& entry)
{
    return NotSupported(entry);
}

// Every entry is bound to the archive file system, so the operations below are
// reached only through a direct call on this handler: they do nothing.
bool AssetBundleFileSystem::Open(FileEntryData&, FileOpenMode, uint32_t)
{
    return false;
}

bool AssetBundleFileSystem::ReadAt(FileEntryData&, uint64_t, uint64_t, void*, uint64_t*)
{
    return false;
}

bool AssetBundleFileSystem::Read(FileEntryData&, uint64_t, void*, uint64_t*)
{
    return false;
}

bool AssetBundleFileSystem::WriteAt(FileEntryData&, uint64_t, uint64_t, const void*, uint64_t*)
{
    return false;
}

bool AssetBundleFileSystem::Write(FileEntryData&, uint64_t, const void*, uint64_t*)
{
    return false;
}

bool AssetBundleFileSystem::Close(FileEntryData&)
{
    return false;
}

bool AssetBundleFileSystem::Seek(FileEntryData&, int64_t, FileSeekOrigin)
{
    return false;
}

uint64_t AssetBundleFileSystem::Position(FileEntryData&)
{
    return 0;
}

bool AssetBundleFileSystem::SetLength(FileEntryData&, uint64_t)
{
    return false;
}

uint64_t AssetBundleFileSystem::Size(FileEntryData&)
{
    return 0;
}

bool AssetBundleFileSystem::GetParentDirectory(const char*, std::string&)
{
    return false;
}

const char* AssetBundleFileSystem::GetLastPathComponent(const char*)
{
    return nullptr;
}

bool AssetBundleFileSystem::IsDirectory(FileEntryData&)
{
    return false;
}

bool AssetBundleFileSystem::QueryPathFlag(FileEntryData&, uint32_t)
{
    return false;
}

bool AssetBundleFileSystem::SetFlags(FileEntryData&, uint32_t, uint32_t)
{
    return false;
}

bool AssetBundleFileSystem::CreateAsFile(FileEntryData&)
{
    return false;
}

bool AssetBundleFileSystem::CreateAsDirectory(FileEntryData&)
{
    return false;
}

bool AssetBundleFileSystem::Delete(FileEntryData&, bool)
{
    return false;
}

bool AssetBundleFileSystem::Enumerate(FileEntryData&, FileEnumerationList&, bool, uint32_t*, uint32_t)
{
    return false;
}

bool AssetBundleFileSystem::Exists(FileEntryData&)
{
    return false;
}
