/*
 * Routes paths to handlers and manages how long those handlers and the file system itself live. A
 * path query opens a MountLookup, which pins the current mount table, asks the mounted handlers
 * from newest to oldest and then falls back. Changes go through ChangeMounts, which replaces the
 * table, and an unmount then waits on the live-table count until the replaced ones are gone.
 * Thread-local state tells a thread that it is inside a lookup, where that wait could not end, so
 * deletions asked for there are queued until its outermost lookup closes.
 */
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
#include <utility>
#include <vector>

namespace
{
std::atomic<FileSystem*> gFileSystem{nullptr};
// Taken shared while a reference to gFileSystem is acquired and exclusively
// while it is replaced, so no acquirer adds a reference to a file system
// whose destruction has begun.
std::shared_mutex gFileSystemSwap;

// Lookups this thread is inside: an Unmount here would wait for them.
thread_local int t_LookupsOnThisThread = 0;

// Handlers unmounted from inside this thread's lookups, deleted when the
// outermost one ends.
struct DeferredHandlerDeletion
{
    FileSystem* fileSystem; // holds a reference until the deletion ran
    FileSystemHandler* handler;
    void (*deleteHandler)(FileSystemHandler*);
};
thread_local std::vector<DeferredHandlerDeletion>* t_DeferredDeletions = nullptr;
} // namespace

// Pins one mount table for its lifetime and marks the thread as being inside a lookup. Lookups may
// nest, as when a handler resolves another path while answering; only the outermost one runs the
// queued deletions.
class FileSystem::MountLookup
{
public:
    explicit MountLookup(const FileSystem& fileSystem) : m_Table(fileSystem.CurrentMounts())
    {
        ++t_LookupsOnThisThread;
    }
    ~MountLookup()
    {
        // The snapshot goes first: the deletions below wait for every older one.
        m_Table.reset();
        if (--t_LookupsOnThisThread != 0 || t_DeferredDeletions == nullptr)
            return;
        // The list is detached before it is walked, so a deleter that starts a lookup of its own
        // finds no queue and can't run these deletions a second time.
        std::vector<DeferredHandlerDeletion>* deletions = std::exchange(t_DeferredDeletions, nullptr);
        for (const DeferredHandlerDeletion& deletion : *deletions)
        {
            // This thread holds no table by now, so the wait is for other threads only. The
            // reference is dropped last because it may free the file system that the wait uses.
            deletion.fileSystem->WaitForOlderSnapshots();
            deletion.deleteHandler(deletion.handler);
            deletion.fileSystem->RemoveReference();
        }
        delete deletions;
    }
    MountLookup(const MountLookup&) = delete;
    MountLookup& operator=(const MountLookup&) = delete;

    const MountTable* operator->() const { return m_Table.get(); }

    // The last mounted handler that claims the path, else the root.
    FileSystemHandler* HandlerFor(const char* path) const
    {
        // Counts down without the unsigned index wrapping: three mounts are asked as 2, 1, 0, and
        // an empty list goes straight to the root.
        for (size_t index = m_Table->mounts.size(); index-- > 0;)
        {
            if (m_Table->mounts[index]->CanHandle(path))
                return m_Table->mounts[index];
        }
        return m_Table->root;
    }

private:
    MountSnapshot m_Table;
};

FileSystem::FileSystem()
    : m_Local(nullptr), m_PlayerArchive(nullptr), m_RootChain(nullptr), m_MemoryFileSystem(nullptr),
      m_MemoryFileSystemUsers(0)
{
    LocalFileSystemiPhone* local = NewObjectWithLabel<LocalFileSystemiPhone>(kMemFile);
    m_Local = local;
    // The first table brings the live count to 1, the value that WaitForOlderSnapshots treats as
    // idle.
    m_Mounts = std::allocate_shared<const MountTable>(LabelledAllocator<MountTable>(kMemFile), local,
                                                      m_LiveMountTables);
    m_MemoryFileSystem = NewObjectWithLabel<MemoryFileSystem>(kMemFile, "mem:/");
}

FileSystem::~FileSystem()
{
    // The table goes before the handlers it points to, and the chain before the archive and local
    // handler it was given, so neither outlives what it refers to.
    m_Mounts.reset();
    DeleteObjectWithLabel(m_MemoryFileSystem, kMemFile);
    DeleteObjectWithLabel(m_RootChain, kMemFile);
    DeleteObjectWithLabel(m_PlayerArchive, kMemFile);
    DeleteObjectWithLabel(m_Local, kMemFile);
}

FileSystem::MountSnapshot FileSystem::CurrentMounts() const
{
    // Copying the shared pointer needs the lock because ChangeMounts assigns the same pointer.
    std::shared_lock<std::shared_mutex> lock(m_MountLock);
    return m_Mounts;
}

template <class Change>
void FileSystem::ChangeMounts(Change&& change)
{
    // Held from the copy to the swap, so two changes at once can't both start from the same table
    // and lose one of the edits. Lookups still holding the old table are unaffected.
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

bool FileSystem::Unmount(FileSystemHandler* handler)
{
    if (t_LookupsOnThisThread > 0)
    {
        const std::string message = FormatString(
            "Unmount of the file system handler \"%s\" refused: it was asked from inside a path lookup on the "
            "same thread, which it would wait for; the handler stays mounted",
            handler != nullptr ? handler->GetName() : "");
        ReportLogMessage(message.c_str(), 0, "", 0, kLogModeError, 0);
        return false;
    }
    // A handler that isn't mounted removes nothing; the table is still replaced, the wait still
    // happens and the answer is true.
    RemoveFromMounts(handler);
    WaitForOlderSnapshots();
    return true;
}

void FileSystem::UnmountAndDelete(FileSystemHandler* handler, void (*deleteHandler)(FileSystemHandler*))
{
    if (handler == nullptr)
        return;
    if (t_LookupsOnThisThread == 0)
    {
        // The result needs no check, as the only case that refuses has just been ruled out.
        Unmount(handler);
        deleteHandler(handler);
        return;
    }
    RemoveFromMounts(handler);
    // Keeps the file system alive until the queued deletion has run; the MountLookup destructor
    // drops this reference.
    AddReference();
    if (t_DeferredDeletions == nullptr)
        t_DeferredDeletions = new std::vector<DeferredHandlerDeletion>();
    t_DeferredDeletions->push_back(DeferredHandlerDeletion{this, handler, deleteHandler});
}

void FileSystem::RemoveFromMounts(FileSystemHandler* handler)
{
    ChangeMounts(
        [handler](MountTable& table)
        {
            auto kept = std::remove(table.mounts.begin(), table.mounts.end(), handler);
            table.mounts.erase(kept, table.mounts.end());
        });
}

// The count is of tables, not of lookups: five lookups sharing one replaced table make it 2, and
// the last of them to finish brings it back to 1. The calling thread must not be inside a lookup,
// since its own table could be the one waited for.
void FileSystem::WaitForOlderSnapshots()
{
    // Older snapshots go as soon as the lookups holding them finish; only
    // then is nobody left who could still call a handler taken out.
    while (m_LiveMountTables.load() > 1)
        std::this_thread::yield();
}

FileSystemHandler* FileSystem::FindHandler(const char* path)
{
    // The lookup ends as this returns, so the caller has to know by other means that the handler
    // stays mounted while it is used.
    return MountLookup(*this).HandlerFor(path);
}

void FileSystem::BindEntry(FileEntryData& entry, const char* path)
{
    // Named so that it lasts until InitEntry is done; an Unmount on another thread waits for that.
    const MountLookup lookup(*this);
    lookup.HandlerFor(path)->InitEntry(entry);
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
    // The first caller sees 0 and mounts, the second sees 1 and doesn't. With the mutex held over
    // both steps, no caller gets the pointer before the mount is in place.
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
    // Published only once both handlers are in the chain, so a lookup sees either the plain local
    // root or the finished chain.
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
    // Stays open through the whole listing, so another thread's Unmount waits for it to end, and
    // one called on this thread by the handler is refused.
    const MountLookup lookup(*this);
    FileSystemHandler* handler = lookup.HandlerFor(path);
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
        // Released before logging, so anything the report calls can read the current directory
        // without blocking on this lock.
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
    const MountLookup table(*this);
    for (size_t index = table->mounts.size(); index-- > 0;)
    {
        if (table->mounts[index]->IsAbsolutePath(path))
            return path;
    }
    // Falls back to the local handler rather than the root, so an installed archive is not asked.
    return m_Local->ToAbsolutePath(path);
}

bool FileSystem::IsAbsolutePath(const char* path)
{
    const MountLookup table(*this);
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
    // Asks the local handler even when a mounted handler would claim the path.
    return m_Local->GetAvailableDiskSpace(path, bytes);
}

void CreateFileSystem()
{
    // A second call leaves the existing file system in place. The test and the store are separate
    // steps, so calls must not overlap.
    if (gFileSystem.load() == nullptr)
        gFileSystem.store(NewObjectWithLabel<FileSystem>(kMemFile));
}

void FileSystem::AddReference()
{
    // Relaxed order is enough for an increment, as the caller's existing reference or the swap
    // lock already keeps the object alive.
    m_References.fetch_add(1, std::memory_order_relaxed);
}

void FileSystem::RemoveReference()
{
    // fetch_sub returns the value before the subtraction, so 1 means this was the last reference.
    // The acquire-release order makes the other holders' earlier writes visible to the thread that
    // deletes.
    if (m_References.fetch_sub(1, std::memory_order_acq_rel) == 1)
        DeleteObjectWithLabel(this, kMemFile);
}

void FileSystem::Retire()
{
    // Lookups that took the file system before it was retired may still walk
    // the root chain to the archive: it stays in place, and answers for
    // nothing once released.
    if (m_PlayerArchive != nullptr)
        m_PlayerArchive->ReleaseBeforeFileSystemEnds();
    // Must be the last step, since it may delete this object.
    RemoveReference();
}

void DestroyFileSystem()
{
    FileSystem* fileSystem;
    {
        // Waits out any acquirer that has read the pointer but not yet counted itself; later ones
        // find null.
        std::unique_lock<std::shared_mutex> lock(gFileSystemSwap);
        fileSystem = gFileSystem.exchange(nullptr);
    }
    // Runs outside the swap lock, so code reached from the archive's release can call
    // AcquireFileSystem, which takes the same lock.
    if (fileSystem != nullptr)
        fileSystem->Retire();
}

FileSystem* GetFileSystem()
{
    return gFileSystem.load();
}

FileSystemReference AcquireFileSystem()
{
    std::shared_lock<std::shared_mutex> lock(gFileSystemSwap);
    FileSystem* fileSystem = gFileSystem.load();
    if (fileSystem != nullptr)
        fileSystem->AddReference();
    return FileSystemReference(fileSystem);
}

FileSystemReference::~FileSystemReference()
{
    // This may be the last hold after DestroyFileSystem, in which case the file system is freed
    // here, on this thread.
    if (m_FileSystem != nullptr)
        m_FileSystem->RemoveReference();
}
