#pragma once

#include "Runtime/Strings/EngineString.h"
#include "Runtime/Threads/Mutex.h"
#include "Runtime/Utilities/LabelledAllocator.h"
#include "Runtime/Utilities/dynamic_array.h"
#include "Runtime/VirtualFileSystem/FileSystemHandler.h"
#include "Runtime/VirtualFileSystem/IFileForwarding.h"

#include <atomic>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

class ArchiveStorageReader;
struct ArchiveNode;

// Makes the nodes of mounted archives appear as read-only files and
// directories under one mount name. A node's key is its archive's mount prefix
// followed by the node's path; when two archives hold the same key, the one
// mounted last is visible, and removing it uncovers the earlier one again.
// Reads of open nodes run concurrently through the archives' readers.
class ArchiveFileSystem : public IFileForwarding<FileSystemHandler>
{
public:
    // One trailing "/" of the name is dropped.
    explicit ArchiveFileSystem(const char* mountName);
    ~ArchiveFileSystem() override;

    // Opens and reads the archive file and registers its nodes under `prefix`
    // (none when null). The file stays open until the handler is destroyed.
    // False when the archive cannot be read or the path is already mounted.
    bool MountArchive(const char* archivePath, const char* prefix);
    // Archives the caller opened and keeps owning.
    bool AddStorage(ArchiveStorageReader* reader);
    bool RemoveStorage(ArchiveStorageReader* reader);
    bool HasStorages();

    const char* GetMountName() const { return m_Name.c_str(); }

    // Nodes open for reading only.
    bool Open(FileEntryData& entry, FileOpenMode mode, uint32_t flags) override;
    // False when the entry has no open file.
    bool Close(FileEntryData& entry) override;

    // Paths under the mount name: the name followed by the end or a "/".
    bool CanHandle(const char* path) override;
    std::string ToAbsolutePath(const char* path) override;
    bool IsAbsolutePath(const char* path) override;
    void InitEntry(FileEntryData& entry) override;
    void ReleaseEntry(FileEntryData& entry) override;
    const char* GetName() const override { return "Archive"; }
    bool GetParentDirectory(const char* path, std::string& parent) override;
    const char* GetLastPathComponent(const char* path) override { return path; }
    bool IsDirectory(FileEntryData& entry) override;
    bool QueryEntryFlag(FileEntryData& entry) override;
    bool IsSymLink(FileEntryData& entry) override;
    DateTime GetLastModificationTime(FileEntryData& entry) override;
    bool IsLocked(FileEntryData& entry) override;
    bool QueryPathFlag(FileEntryData& entry, uint32_t argument) override;
    bool SetFlags(FileEntryData& entry, uint32_t mask, uint32_t values) override;
    bool CreateAsFile(FileEntryData& entry) override;
    bool CreateAsDirectory(FileEntryData& entry) override;
    bool Delete(FileEntryData& entry, bool recursive) override;
    bool DeleteRecursive(FileEntryData& entry) override;
    bool ResolveSymLink(FileEntryData& entry, FileEntryData& target) override;
    bool Lock(FileEntryData& entry, FileLockMode mode) override;
    bool Copy(FileEntryData& from, FileEntryData& to) override;
    bool Move(FileEntryData& from, FileEntryData& to) override;
    FileEntryExtra GetEntryExtra(FileEntryData& entry) override;
    bool ProbeEntry(FileEntryData& entry, bool skip) override;
    bool Enumerate(FileEntryData& entry, FileEnumerationList& out, bool recursive, uint32_t* counter,
                   uint32_t flags) override;
    bool ReservedEntryOperation(FileEntryData& entry) override;
    bool Exists(FileEntryData& entry) override;

    // Closes the archives it mounted and forgets every node; files still open
    // fail their reads from now on and release their archive when closed.
    void ReleaseBeforeFileSystemEnds() override;

protected:
    // None once released.
    IFile* OpenFileOf(FileEntryData& entry) override;
    // The node's size.
    uint64_t SizeWithoutOpenFile(FileEntryData& entry) override;

private:
    struct NodeRef
    {
        ArchiveStorageReader* reader;
        const ArchiveNode* node;
    };
    using NodeMap =
        std::map<std::string, NodeRef, std::less<>, LabelledAllocator<std::pair<const std::string, NodeRef>>>;
    using MountedPathMap =
        std::unordered_map<std::string, ArchiveStorageReader*, std::hash<std::string>, std::equal_to<>,
                           LabelledAllocator<std::pair<const std::string, ArchiveStorageReader*>>>;

    bool BeginsWithName(std::string_view path) const;
    // The node key a path names: the mount name and one "/" after it dropped.
    std::string_view KeyOf(const char* path) const;
    // Under the lock; null when there is no such node.
    const NodeRef* FindNode(const char* path) const;
    void AddStorageLocked(ArchiveStorageReader* reader);

    EngineString m_Name;
    dynamic_array<ArchiveStorageReader*> m_Storages;
    MountedPathMap m_MountedPaths;
    NodeMap m_Nodes;
    mutable Mutex m_Lock;
    std::atomic<bool> m_Released{false};
};
