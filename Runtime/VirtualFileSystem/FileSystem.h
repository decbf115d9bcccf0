#pragma once

#include "Runtime/Threads/Mutex.h"
#include "Runtime/Utilities/dynamic_array.h"
#include "Runtime/VirtualFileSystem/FileSystemHandler.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <shared_mutex>
#include <string>
#include <string_view>

class FileEntryData;
class HandlerChain;
class LocalFileSystemHandler;
class MemoryFileSystem;

// The process-wide virtual file system: the local handler, the root handler
// (the local handler, or after the player data archive is installed a chain
// that asks the archive first), the memory file system "mem:/" and the list of
// mounted handlers.
//
// Loading threads resolve paths while the main thread mounts and unmounts, so
// the mount list and the root are published as immutable snapshots: a lookup
// takes the current snapshot and asks its handlers without holding any lock, a
// change builds a new snapshot. Unmount returns only once no lookup still uses
// a snapshot that held the handler, so the caller may delete it then.
//
// Entries bound through the file system keep it (and the handlers it owns)
// alive: DestroyFileSystem drops the process's reference, and the last entry
// bound through it frees it. Code that may run on another thread than the one
// that destroys the file system reaches it through AcquireFileSystem.
class FileSystem
{
public:
    FileSystem();
    // Only through the last RemoveReference.
    ~FileSystem();
    FileSystem(const FileSystem&) = delete;
    FileSystem& operator=(const FileSystem&) = delete;

    // Appends the handler; null is ignored. Mounted handlers are not owned.
    void Mount(FileSystemHandler* handler);
    // Removes every occurrence of the handler, keeping the others in order,
    // then waits until no lookup on any thread can still reach it. Asked on a
    // thread that is inside a lookup (from a handler's own answer to it), it
    // would wait for that lookup and so for itself: it is refused with an
    // error, the handler stays mounted, and the result is false.
    bool Unmount(FileSystemHandler* handler);
    // Unmounts the handler and then deletes it with `deleteHandler`, once no
    // lookup can reach it. Asked from inside a lookup, where Unmount is
    // refused, the handler leaves the mount list at once (no later lookup
    // finds it) and is deleted when this thread's outermost lookup ends.
    void UnmountAndDelete(FileSystemHandler* handler, void (*deleteHandler)(FileSystemHandler*));
    // The last mounted handler that claims the path, else the root.
    FileSystemHandler* FindHandler(const char* path);
    // Binds the entry through the handler FindHandler would give, inside the
    // lookup, so that a handler whose Unmount has returned is never bound.
    void BindEntry(FileEntryData& entry, const char* path);

    // Counts a user of the memory file system and mounts it on first use.
    MemoryFileSystem* AcquireMemoryFileSystem();
    MemoryFileSystem* GetMemoryFileSystem() const { return m_MemoryFileSystem; }

    // Lists the path through the handler that claims it, appending to `out`.
    // False when the path cannot be bound (too long) or the listing fails.
    bool Enumerate(const char* path, FileEnumerationList& out, bool recursive, uint32_t flags);

    std::string GetCurrentDirectory() const;
    // Returns the previous value. A directory longer than kMaxFilePathLength is
    // refused with an error message and the current directory stays as it was.
    std::string SetCurrentDirectory(std::string_view directory);

    // The path itself when a mounted handler says it is absolute, else the
    // local handler's absolute form.
    std::string ToAbsolutePath(const char* path);
    bool IsAbsolutePath(const char* path);

    LocalFileSystemHandler* GetLocalHandler() const { return m_Local; }
    std::string GetApplicationFolder();
    std::string GetLastErrorText();
    bool GetAvailableDiskSpace(const char* path, uint64_t& bytes);

    FileSystemHandler* GetRoot();
    FileSystemHandler* GetPlayerArchive() const { return m_PlayerArchive; }
    // Takes ownership of the player data archive's handler (allocated under the
    // label File) and makes the root a chain of the local handler and the
    // archive, so the archive answers first. False, with nothing changed, when
    // an archive is already installed or the handler is null.
    bool InstallPlayerArchive(FileSystemHandler* archive);

    dynamic_array<FileSystemHandler*> GetMountedHandlers() const;

    // Held by every entry bound through this file system.
    void AddReference();
    void RemoveReference();
    // Lets the player data archive release what it opened (its reader holds
    // entries of its own, which would otherwise keep the file system alive)
    // and drops the process's reference. The archive handler itself stays
    // until the file system is freed, for the entries still bound to it.
    void Retire();

private:
    // Counts itself in `liveCount` for as long as it exists.
    struct MountTable
    {
        MountTable(FileSystemHandler* rootHandler, std::atomic<int32_t>& liveTables)
            : root(rootHandler), mounts(kMemFile), liveCount(&liveTables)
        {
            liveCount->fetch_add(1);
        }
        MountTable(const MountTable& other) : root(other.root), mounts(other.mounts), liveCount(other.liveCount)
        {
            liveCount->fetch_add(1);
        }
        MountTable& operator=(const MountTable&) = delete;
        ~MountTable() { liveCount->fetch_sub(1); }

        FileSystemHandler* root;
        dynamic_array<FileSystemHandler*> mounts;
        std::atomic<int32_t>* liveCount;
    };
    using MountSnapshot = std::shared_ptr<const MountTable>;
    // A lookup's hold on the current snapshot while it asks the handlers.
    class MountLookup;

    MountSnapshot CurrentMounts() const;
    void RemoveFromMounts(FileSystemHandler* handler);
    // Returns once the current snapshot is the only one left.
    void WaitForOlderSnapshots();
    // Builds the next snapshot from a copy of the current one; `change` edits the copy.
    template <class Change>
    void ChangeMounts(Change&& change);

    mutable std::shared_mutex m_MountLock;
    // Snapshots still alive: the current one and those lookups still hold.
    std::atomic<int32_t> m_LiveMountTables{0};
    MountSnapshot m_Mounts;
    std::atomic<int64_t> m_References{1};
    LocalFileSystemHandler* m_Local;
    FileSystemHandler* m_PlayerArchive;
    HandlerChain* m_RootChain;
    MemoryFileSystem* m_MemoryFileSystem;
    Mutex m_MemoryFileSystemMutex;
    int32_t m_MemoryFileSystemUsers;

    mutable std::shared_mutex m_CurrentDirectoryLock;
    std::string m_CurrentDirectory;
};

// A counted hold on the process-wide file system. Unlike GetFileSystem's
// pointer it cannot be freed under its holder by DestroyFileSystem on another
// thread; it is empty when there is no file system or its destruction has
// begun.
class FileSystemReference
{
public:
    // Adopts a reference the caller already took.
    explicit FileSystemReference(FileSystem* fileSystem) : m_FileSystem(fileSystem) {}
    ~FileSystemReference();
    FileSystemReference(const FileSystemReference&) = delete;
    FileSystemReference& operator=(const FileSystemReference&) = delete;

    FileSystem* Get() const { return m_FileSystem; }
    FileSystem* operator->() const { return m_FileSystem; }
    explicit operator bool() const { return m_FileSystem != nullptr; }

private:
    FileSystem* m_FileSystem = nullptr;
};

// Makes the process-wide file system; called once at start-up.
void CreateFileSystem();
// From here on AcquireFileSystem gives nothing, so lookups on other threads
// fail cleanly; those already holding the file system finish against it.
void DestroyFileSystem();
// For the thread that creates and destroys the file system.
FileSystem* GetFileSystem();
// For code on any thread.
FileSystemReference AcquireFileSystem();
