// The path and entry operations of the local handler.

#include "Runtime/VirtualFileSystem/LocalFileSystemPosix.h"

#include "Runtime/Allocator/Memory.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/VirtualFileSystem/CopyFileContents.h"
#include "Runtime/VirtualFileSystem/FileEntryData.h"
#include "Runtime/VirtualFileSystem/FileSystem.h"
#include "Runtime/VirtualFileSystem/LocalFileErrors.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// One byte is needed for the terminator, so link targets of up to 1023 bytes fit.
constexpr size_t kSymLinkBufferSize = 1024;

// The entry must have an open stream; the handle is not tested here.
int DescriptorOf(const FileEntryData& entry)
{
    return fileno(static_cast<FILE*>(entry.fileHandle));
}

// stat follows symbolic links, so a link is judged by its target, and a dangling link counts as
// missing.
bool StatusOf(const char* path, struct stat& status)
{
    return stat(path, &status) == 0;
}
} // namespace

bool LocalFileSystemPosix::CanHandle(const char*)
{
    return true;
}

// An absolute path comes back unchanged, a leading '~' is replaced by the home folder, and other
// paths are joined to the file system's current directory. With the home folder /home/a, "~/x"
// becomes "/home/a/x". Null gives an empty string.
std::string LocalFileSystemPosix::ToAbsolutePath(const char* path)
{
    if (path == nullptr)
        return std::string();
    if (IsAbsolutePath(path))
        return path;
    if (path[0] == '~')
        return GetHomeFolder() + (path + 1);
    const FileSystemReference fileSystem = AcquireFileSystem();
    const std::string current = fileSystem ? fileSystem->GetCurrentDirectory() : std::string();
    return AppendPathName(current, path);
}

bool LocalFileSystemPosix::IsAbsolutePath(const char* path)
{
    return path != nullptr && path[0] == '/';
}

void LocalFileSystemPosix::InitEntry(FileEntryData& entry)
{
    entry.handler = this;
    entry.accessorHandler = this;
}

// InitEntry sets just two pointers to this handler, so there is nothing to give back.
void LocalFileSystemPosix::ReleaseEntry(FileEntryData&) {}

// Backslashes count as separators and trailing separators are ignored, so "a/b/" gives "a". "/a"
// returns true with an empty parent. A path without a separator returns false and leaves parent as
// it was.
bool LocalFileSystemPosix::GetParentDirectory(const char* path, std::string& parent)
{
    std::string text = path != nullptr ? path : "";
    std::replace(text.begin(), text.end(), '\\', '/');
    while (!text.empty() && text.back() == '/')
        text.pop_back();
    const size_t slash = text.rfind('/');
    if (slash == std::string::npos)
        return false;
    parent = text.substr(0, slash);
    return true;
}

// The result points into path and lives no longer than it does. A backslash counts as a separator
// only when the path has no slash. "a/b" gives "b", and "a/b/" gives an empty string.
const char* LocalFileSystemPosix::GetLastPathComponent(const char* path)
{
    if (path == nullptr)
        return nullptr;
    const char* separator = std::strrchr(path, '/');
    if (separator == nullptr)
        separator = std::strrchr(path, '\\');
    return separator != nullptr ? separator + 1 : path;
}

bool LocalFileSystemPosix::IsDirectory(FileEntryData& entry)
{
    struct stat status;
    return StatusOf(entry.path, status) && S_ISDIR(status.st_mode);
}

bool LocalFileSystemPosix::QueryEntryFlag(FileEntryData&)
{
    return false;
}

bool LocalFileSystemPosix::IsSymLink(FileEntryData& entry)
{
    // lstat looks at the link itself, where StatusOf would report its target.
    struct stat status;
    return lstat(entry.path, &status) == 0 && S_ISLNK(status.st_mode);
}

DateTime LocalFileSystemPosix::GetLastModificationTime(FileEntryData& entry)
{
    struct stat status;
    // A time before 1970 is negative and would wrap in the unsigned cast, so it yields the default
    // DateTime, like a failed stat.
    if (!StatusOf(entry.path, status) || status.st_mtime < 0)
        return DateTime();
    return DateTime::FromSeconds(static_cast<uint64_t>(status.st_mtime));
}

// Binds through the process-wide file system when there is one (another
// handler may claim the path), else to this handler.
void LocalFileSystemPosix::BindPath(FileEntryData& entry, const char* path)
{
    if (entry.SetPath(path) && entry.handler == nullptr)
        InitEntry(entry);
}

// A directory counts as locked as soon as one of its items does. A file is tested by trying to
// take an exclusive lock and giving it back at once.
bool LocalFileSystemPosix::IsLocked(FileEntryData& entry)
{
    const FileSystemReference fileSystem = AcquireFileSystem();
    const std::string absolute = fileSystem ? fileSystem->ToAbsolutePath(entry.path) : ToAbsolutePath(entry.path);
    FileEntryData target;
    BindPath(target, absolute.c_str());
    if (target.IsDirectoryCreated())
    {
        FileEnumerationList contents(kMemDynamicArray);
        // The listing is not recursive, since nested directories are left to the IsLocked call on
        // each child. A directory that cannot be listed counts as not locked.
        if (!target.handler->Enumerate(target, contents, false, nullptr, 0))
            return false;
        for (const FileEnumerationEntry& item : contents)
        {
            FileEntryData child;
            BindPath(child, item.path);
            if (child.IsLocked())
                return true;
        }
        return false;
    }
    // A file that does not exist cannot be locked, and ruling it out here keeps the failed open
    // below from being read as a lock.
    if (target.handler == nullptr || target.IsDirectory() || !target.Exists())
        return false;

    FileEntryData probe(entry);
    if (!Open(probe, FileOpenMode::Read, 0))
        return true;
    // LOCK_NB makes flock fail at once instead of waiting for the holder. The lock belongs to the
    // open file description, so one held through another stream of this same process is detected
    // too.
    const bool lockFailed = flock(DescriptorOf(probe), LOCK_EX | LOCK_NB) != 0;
    if (!lockFailed)
        flock(DescriptorOf(probe), LOCK_UN | LOCK_NB);
    Close(probe);
    return lockFailed;
}

bool LocalFileSystemPosix::QueryPathFlag(FileEntryData&, uint32_t)
{
    return false;
}

// Accepts all flags without effect; LocalFileSystemiPhone overrides this for the backup bits.
bool LocalFileSystemPosix::SetFlags(FileEntryData&, uint32_t, uint32_t)
{
    return true;
}

bool LocalFileSystemPosix::CreateAsFile(FileEntryData& entry)
{
    // Mode "w" also empties a file that already exists. The stream is closed again, so the entry
    // stays unopened.
    FILE* stream = fopen(entry.path, "w");
    if (stream == nullptr)
    {
        entry.lastError = FileSystemErrorFromErrno(errno);
        return false;
    }
    fclose(stream);
    return true;
}

// mkdir creates a single level: it fails when the parent is missing or when the path already
// exists.
bool LocalFileSystemPosix::CreateAsDirectory(FileEntryData& entry)
{
    return mkdir(entry.path, 0755) == 0;
}

// rmdir removes empty directories only, so a recursive delete clears the contents first, and a
// non-recursive one fails on a filled directory. A link to a directory is itself unlinked, which
// leaves the target's contents alone.
bool LocalFileSystemPosix::Delete(FileEntryData& entry, bool recursive)
{
    if (IsDirectory(entry))
    {
        const bool isLink = IsSymLink(entry);
        if (!isLink)
        {
            if (recursive)
            {
                FileEnumerationList contents(kMemDynamicArray);
                // The list is complete before the first child is removed, so the deletions cannot
                // disturb the directory scan. A child that survives shows up as a failure of the
                // rmdir below.
                Enumerate(entry, contents, false, nullptr, 0);
                for (const FileEnumerationEntry& item : contents)
                {
                    FileEntryData child(item.path);
                    child.Delete(true);
                }
            }
            return rmdir(entry.path) == 0;
        }
    }
    return unlink(entry.path) == 0;
}

bool LocalFileSystemPosix::DeleteRecursive(FileEntryData& entry)
{
    Delete(entry, true);
    return true;
}

bool LocalFileSystemPosix::ResolveSymLink(FileEntryData& entry, FileEntryData& target)
{
    // An entry that is not a link resolves to its own path.
    if (!IsSymLink(entry))
    {
        target.SetPath(entry.path);
        return true;
    }
    char text[kSymLinkBufferSize];
    const ssize_t length = readlink(entry.path, text, sizeof(text));
    // readlink adds no terminator and does not report truncation, so a result that fills the whole
    // buffer may be cut off and is refused: 1023 bytes pass, 1024 do not.
    if (length < 0 || static_cast<size_t>(length) >= sizeof(text))
        return false;
    text[length] = '\0';
    target.SetPath(text);
    return true;
}

// The lock is tied to the entry's stream: locking opens the entry when needed, and unlocking
// closes it, even if the caller had opened it beforehand. No call waits for another holder.
bool LocalFileSystemPosix::Lock(FileEntryData& entry, FileLockMode mode)
{
    if (mode == FileLockMode::Unlock)
    {
        if (entry.fileHandle != nullptr && flock(DescriptorOf(entry), LOCK_UN | LOCK_NB) == 0)
            return Close(entry);
        return false;
    }
    if (entry.fileHandle == nullptr && !Open(entry, FileOpenMode::ReadWrite, 0))
        return false;
    // The mode goes to flock as a plain number, so the locking values of FileLockMode must equal
    // the LOCK_ constants.
    if (flock(DescriptorOf(entry), static_cast<int>(mode) | LOCK_NB) == 0)
        return true;
    Close(entry);
    return false;
}

bool LocalFileSystemPosix::Copy(FileEntryData& from, FileEntryData& to)
{
    return CopyFileContents(from, to);
}

// rename replaces an existing destination file but cannot cross file systems; that case ends as
// CrossDevice, which tells the caller that a copy would be needed. The outcome is recorded in
// from, not in to.
bool LocalFileSystemPosix::Move(FileEntryData& from, FileEntryData& to)
{
    const std::string source = ToAbsolutePath(from.path);
    const std::string destination = ToAbsolutePath(to.path);
    errno = 0;
    const int error = rename(source.c_str(), destination.c_str()) == 0 ? 0 : errno;
    from.lastError = FileSystemErrorFromErrno(error);
    return from.lastError == FileSystemError::None;
}

FileEntryExtra LocalFileSystemPosix::GetEntryExtra(FileEntryData&)
{
    return FileEntryExtra();
}

// With skip set the answer is false without a look at the file system.
bool LocalFileSystemPosix::ProbeEntry(FileEntryData& entry, bool skip)
{
    return !skip && Exists(entry);
}

bool LocalFileSystemPosix::ReservedEntryOperation(FileEntryData& entry)
{
    entry.lastError = FileSystemError::NotSupported;
    return false;
}

bool LocalFileSystemPosix::Exists(FileEntryData& entry)
{
    struct stat status;
    return StatusOf(entry.path, status);
}
