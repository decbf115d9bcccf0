#include "Runtime/VirtualFileSystem/FileSystem.h"

#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Utilities/FormatString.h"
#include "Runtime/Utilities/LabelledAllocator.h"
#include "Runtime/VirtualFileSystem/FileEntryData.h"
#include "Runtime/VirtualFileSystem/HandlerChain.h"
#include "Runtime/VirtualFileSystem/LabelledObject.h"
#include "Runtime/VirtualFileSystem/LocalFileSystemiPhone.h"
#include "Runtime/VirtualFileSystem/MemoryFileSystem.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <thread>

namespace
{
FileSystem* gFileSystem = nullptr;
} // namespace

FileSystem::FileSystem()
    : m_Local(nullptr), m_PlayerArchive(nullptr), m_RootChain(nullptr), m_MemoryFileSystem(nullptr),
      m_MemoryFileSystemUsers(0)
{
    LocalFileSystemiPhone* local = NewObjectWithLabel<LocalFileSystemiPhone>(kMemFile);
    m_Local = local;
    m_Mounts = std::allocate_shared<const MountTable>(LabelledAllocator<MountTable>(kMemFile), local,
                                                      m_LiveMountTables);
    m_MemoryFileSystem = NewObjectWithLabel<MemoryFileSystem>(kMemFile, "mem:/");
}

FileSystem::~FileSystem()
{
    m_Mounts.reset();
    DeleteObjectWithLabel(m_MemoryFileSystem, kMemFile);
    DeleteObjectWithLabel(m_RootChain, kMemFile);
    DeleteObjectWithLabel(m_PlayerArchive, kMemFile);
    DeleteObjectWithLabel(m_Local, kMemFile);
}

FileSystem::MountSnapshot FileSystem::CurrentMounts() const
{
    std::shared_lock<std::shared_mutex> lock(m_MountLock);
    return m_Mounts;
}

template <class Change>
void FileSystem::ChangeMounts(Change&& change)
{
    std::unique_lock<std::shared_mutex> lock(m_MountLock);
    auto next = std::allocate_shared<MountTable>(LabelledAllocator<MountTable>(kMemFile), *m_Mounts);
    change(*next);
    m_Mounts = std::move(next);
}

void FileSystem::Mount(FileSystemHandler* handler)
{
    if (handler == nullptr)
        return;
    ChangeMounts([handler](MountTable& table) { table.mounts.push_back(handler); });
}

void FileSystem::Unmount(FileSystemHandler* handler)
{
    ChangeMounts(
        [handler](MountTable& table)
        {
            auto kept = std::remove(table.mounts.begin(), table.mounts.end(), handler);
            table.mounts.erase(kept, table.mounts.end());
        });
    // Older snapshots go as soon as the lookups holding them finish; only
    // then is nobody left who could still call the handler.
    while (m_LiveMountTables.load() > 1)
        std::this_thread::yield();
}

FileSystemHandler* FileSystem::FindHandler(const char* path)
{
    const MountSnapshot table = CurrentMounts();
    for (size_t index = table->mounts.size(); index-- > 0;)
    {
        if (table->mounts[index]->CanHandle(path))
            return table->mounts[index];
    }
    return table->root;
}

FileSystemHandler* FileSystem::GetRoot()
{
    return CurrentMounts()->root;
}

dynamic_array<FileSystemHandler*> FileSystem::GetMountedHandlers() const
{
    return CurrentMounts()->mounts;
}

MemoryFileSystem* FileSystem::AcquireMemoryFileSystem()
{
    Mutex::AutoLock lock(m_MemoryFileSystemMutex);
    const int32_t usersBefore = m_MemoryFileSystemUsers++;
    if (usersBefore <= 0 && m_MemoryFileSystem != nullptr)
        Mount(m_MemoryFileSystem);
    return m_MemoryFileSystem;
}

bool FileSystem::InstallPlayerArchive(FileSystemHandler* archive)
{
    if (archive == nullptr || m_PlayerArchive != nullptr)
        return false;
    HandlerChain* chain = NewObjectWithLabel<HandlerChain>(kMemFile);
    chain->Add(m_Local);
    chain->Add(archive);
    m_PlayerArchive = archive;
    m_RootChain = chain;
    ChangeMounts([chain](MountTable& table) { table.root = chain; });
    return true;
}

bool FileSystem::Enumerate(const char* path, FileEnumerationList& out, bool recursive, uint32_t flags)
{
    if (path == nullptr)
        path = "";
    const size_t length = std::strlen(path);
    if (length > kMaxFilePathLength)
        return false;
    // The listed path is used exactly as given: separators are not converted.
    FileEntryData entry;
    std::memcpy(entry.path, path, length + 1);
    FileSystemHandler* handler = FindHandler(path);
    handler->InitEntry(entry);
    uint32_t counter = 0;
    return handler->Enumerate(entry, out, recursive, &counter, flags);
}

std::string FileSystem::GetCurrentDirectory() const
{
    std::shared_lock<std::shared_mutex> lock(m_CurrentDirectoryLock);
    return m_CurrentDirectory;
}

std::string FileSystem::SetCurrentDirectory(std::string_view directory)
{
    std::unique_lock<std::shared_mutex> lock(m_CurrentDirectoryLock);
    std::string previous = m_CurrentDirectory;
    if (directory.size() > kMaxFilePathLength)
    {
        lock.unlock();
        const std::string message =
            FormatString("Current directory not changed: the path is %zu characters long, at most %zu fit",
                         directory.size(), kMaxFilePathLength);
        ReportLogMessage(message.c_str(), 0, "", 0, kLogModeError, 0);
        return previous;
    }
    m_CurrentDirectory.assign(directory);
    return previous;
}

std::string FileSystem::ToAbsolutePath(const char* path)
{
    const MountSnapshot table = CurrentMounts();
    for (size_t index = table->mounts.size(); index-- > 0;)
    {
        if (table->mounts[index]->IsAbsolutePath(path))
            return path;
    }
    return m_Local->ToAbsolutePath(path);
}

bool FileSystem::IsAbsolutePath(const char* path)
{
    const MountSnapshot table = CurrentMounts();
    for (size_t index = table->mounts.size(); index-- > 0;)
    {
        if (table->mounts[index]->IsAbsolutePath(path))
            return true;
    }
    return m_Local->IsAbsolutePath(path);
}

std::string FileSystem::GetApplicationFolder()
{
    return m_Local->GetApplicationFolder();
}

std::string FileSystem::GetLastErrorText()
{
    return m_Local->GetLastErrorText();
}

bool FileSystem::GetAvailableDiskSpace(const char* path, uint64_t& bytes)
{
    return m_Local->GetAvailableDiskSpace(path, bytes);
}

void CreateFileSystem()
{
    if (gFileSystem == nullptr)
        gFileSystem = NewObjectWithLabel<FileSystem>(kMemFile);
}

void FileSystem::AddReference()
{
    m_References.fetch_add(1, std::memory_order_relaxed);
}

void FileSystem::RemoveReference()
{
    if (m_References.fetch_sub(1, std::memory_order_acq_rel) == 1)
        DeleteObjectWithLabel(this, kMemFile);
}

void FileSystem::Retire()
{
    if (m_PlayerArchive != nullptr)
    {
        m_RootChain->Remove(m_PlayerArchive);
        DeleteObjectWithLabel(m_PlayerArchive, kMemFile);
        m_PlayerArchive = nullptr;
    }
    RemoveReference();
}

void DestroyFileSystem()
{
    FileSystem* fileSystem = gFileSystem;
    gFileSystem = nullptr;
    if (fileSystem != nullptr)
        fileSystem->Retire();
}

FileSystem* GetFileSystem()
{
    return gFileSystem;
}
