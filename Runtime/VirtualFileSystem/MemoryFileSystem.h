#pragma once

#include "Runtime/Threads/Mutex.h"
#include "Runtime/Utilities/LabelledAllocator.h"
#include "Runtime/VirtualFileSystem/FileSystemHandler.h"
#include "Runtime/VirtualFileSystem/IFileForwarding.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>

class MemoryFileData;

enum class MemoryFileEntryState : int32_t
{
    OpenForRead = 1,
    OpenForWrite = 2,
    Closed = 8,
};

// A file system whose files and directories live in memory, mounted at a prefix
// such as "mem:/". Paths become keys: the mount point and leading "/" dropped,
// one trailing "/" dropped, A-Z lowered; the empty key is the root directory.
// Parent directories are neither required nor created.
//
// Files hold reference-counted data and every open file holds its own
// reference, so a file deleted or replaced while open stays readable through
// the open handle. Any thread may use the file system; file bytes are copied
// outside its lock.
class MemoryFileSystem : public IFileForwarding<FileSystemHandler>
{
public:
    // The mount point is kept less one trailing "/" ("mem:/" is kept as "mem:").
    explicit MemoryFileSystem(const char* mountPoint);
    ~MemoryFileSystem() override;

    bool Open(FileEntryData& entry, FileOpenMode mode, uint32_t flags) override;
    // False when the entry has no open file.
    bool Close(FileEntryData& entry) override;

    // Only paths under the mount point (PathBeginsWithMountPoint).
    bool CanHandle(const char* path) override;
    std::string ToAbsolutePath(const char* path) override;
    bool IsAbsolutePath(const char* path) override;
    void InitEntry(FileEntryData& entry) override;
    void ReleaseEntry(FileEntryData& entry) override;
    const char* GetName() const override;
    bool GetParentDirectory(const char* path, std::string& parent) override;
    const char* GetLastPathComponent(const char* path) override;
    bool IsDirectory(FileEntryData& entry) override;
    bool QueryEntryFlag(FileEntryData& entry) override;
    bool IsSymLink(FileEntryData& entry) override;
    // Memory files carry no time: always zero.
    DateTime GetLastModificationTime(FileEntryData& entry) override;
    // True while a writer holds the file.
    bool IsLocked(FileEntryData& entry) override;
    bool QueryPathFlag(FileEntryData& entry, uint32_t argument) override;
    bool SetFlags(FileEntryData& entry, uint32_t mask, uint32_t values) override;
    // Both are false when the path already exists, whatever its kind.
    bool CreateAsFile(FileEntryData& entry) override;
    bool CreateAsDirectory(FileEntryData& entry) override;
    // A directory with descendants is removed only when recursive is set. The
    // root cannot be deleted.
    bool Delete(FileEntryData& entry, bool recursive) override;
    bool DeleteRecursive(FileEntryData& entry) override;
    bool ResolveSymLink(FileEntryData& entry, FileEntryData& target) override;
    bool Lock(FileEntryData& entry, FileLockMode mode) override;
    bool Copy(FileEntryData& from, FileEntryData& to) override;
    // Files only. The destination, when it exists, must be another file that no
    // writer holds; it takes over the source's bytes and keeps its own state.
    bool Move(FileEntryData& from, FileEntryData& to) override;
    FileEntryExtra GetEntryExtra(FileEntryData& entry) override;
    bool ProbeEntry(FileEntryData& entry, bool skip) override;
    // Lists descendants in byte order of their keys: mount point + "/" + key
    // when the directory was named with the mount point, the bare key otherwise.
    bool Enumerate(FileEntryData& entry, FileEnumerationList& out, bool recursive, uint32_t* counter,
                   uint32_t flags) override;
    bool ReservedEntryOperation(FileEntryData& entry) override;
    bool Exists(FileEntryData& entry) override;

    const std::string& GetMountPoint() const { return m_MountPoint; }
    // The key a path names.
    std::string MakeKey(std::string_view path) const;

protected:
    // The stored file's length; 0 for a directory or a missing path.
    uint64_t SizeWithoutOpenFile(FileEntryData& entry) override;

private:
    struct Entry
    {
        // Null for a directory; otherwise holds one reference.
        MemoryFileData* data = nullptr;
        DateTime modified;
        MemoryFileEntryState state = MemoryFileEntryState::Closed;
    };
    using EntryMap =
        std::map<std::string, Entry, std::less<>, LabelledAllocator<std::pair<const std::string, Entry>>>;

    Entry* FindEntry(const std::string& key);
    Entry* FindOrCreateEntry(const std::string& key, bool isDirectory);
    // The descendants of the directory `key`, as one range of the map.
    std::pair<EntryMap::iterator, EntryMap::iterator> DescendantRange(const std::string& key);
    void EraseEntry(EntryMap::iterator position);

    EntryMap m_Entries;
    Mutex m_Mutex;
    std::string m_MountPoint;
};
