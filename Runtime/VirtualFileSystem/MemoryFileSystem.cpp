/*
 * Keeps files and directories as entries in one sorted map, where null data marks a directory.
 * Each path-based operation first turns its path into a key with MakeKey, then looks the key up
 * under m_Mutex, which guards the map and the entries' states. Open hands out a MemoryFile that
 * shares the entry's data by reference count, and Close uses that count to tell when the last open
 * file has gone. Bytes are read and written through the open file, without m_Mutex.
 */
#include "Runtime/VirtualFileSystem/MemoryFileSystem.h"

#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/VirtualFileSystem/FileEntryData.h"
#include "Runtime/VirtualFileSystem/LabelledObject.h"
#include "Runtime/VirtualFileSystem/MemoryFile.h"
#include "Runtime/VirtualFileSystem/MountPointPath.h"
#include "Runtime/VirtualFileSystem/MultiBlocksMemoryFileData.h"
#include "Runtime/VirtualFileSystem/SortedKeyListing.h"

#include <cstring>

// The root is stored as an ordinary entry under the empty key. DescendantRange relies on it being
// there, and Delete and Move refuse to remove it.
MemoryFileSystem::MemoryFileSystem(const char* mountPoint)
    : m_Entries(LabelledAllocator<std::pair<const std::string, Entry>>(kMemFile)), m_MountPoint(mountPoint)
{
    if (!m_MountPoint.empty() && m_MountPoint.back() == '/')
        m_MountPoint.pop_back();
    m_Entries.emplace(std::string(), Entry());
}

// Gives up the map's references only; data that an open file still references outlives the file
// system.
MemoryFileSystem::~MemoryFileSystem()
{
    for (auto& [key, entry] : m_Entries)
    {
        if (entry.data != nullptr)
            entry.data->Release();
    }
}

// With mount point "mem:", "mem:/Data/A.txt" loses "mem:", then the leading "/", and becomes
// "data/a.txt". "mem:/" becomes the empty key, the root. m_MountPoint does not change after
// construction, so callers may run this without the lock.
std::string MemoryFileSystem::MakeKey(std::string_view path) const
{
    if (PathBeginsWithMountPoint(path, m_MountPoint))
        path.remove_prefix(m_MountPoint.size());
    while (!path.empty() && path.front() == '/')
        path.remove_prefix(1);
    if (!path.empty() && path.back() == '/')
        path.remove_suffix(1);
    std::string key(path);
    for (char& c : key)
    {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return key;
}

// The caller holds m_Mutex, and the pointer may be used only until the lock is dropped, since
// another thread could then erase the entry.
MemoryFileSystem::Entry* MemoryFileSystem::FindEntry(const std::string& key)
{
    auto found = m_Entries.find(key);
    return found == m_Entries.end() ? nullptr : &found->second;
}

// An existing entry is returned as it is, even when its kind differs from isDirectory, so callers
// check data themselves. A new entry starts with null data, which already makes it a directory; a
// file gets empty data, whose one reference belongs to the map.
MemoryFileSystem::Entry* MemoryFileSystem::FindOrCreateEntry(const std::string& key, bool isDirectory)
{
    auto [position, inserted] = m_Entries.try_emplace(key);
    if (inserted && !isDirectory)
        position->second.data = NewMemoryFileData<MultiBlocksMemoryFileData>(
            kMemFile, MultiBlocksMemoryFileData::kDefaultBlockSize);
    return &position->second;
}

std::pair<MemoryFileSystem::EntryMap::iterator, MemoryFileSystem::EntryMap::iterator>
MemoryFileSystem::DescendantRange(const std::string& key)
{
    // The empty key sorts before all others, so skipping the first entry leaves everything below
    // the root.
    if (key.empty())
        return {std::next(m_Entries.begin()), m_Entries.end()};
    // Every key that begins with key + "/" sorts between key + "/" and key + "0",
    // since "0" is the character after "/".
    return {m_Entries.lower_bound(key + '/'), m_Entries.lower_bound(key + '0')};
}

void MemoryFileSystem::EraseEntry(EntryMap::iterator position)
{
    if (position->second.data != nullptr)
        position->second.data->Release();
    m_Entries.erase(position);
}

// A reader is refused while a writer has the file, and a writer while another writer has it.
// Existing readers do not stop a writer: they share the same data and see its changes.
bool MemoryFileSystem::Open(FileEntryData& entry, FileOpenMode mode, uint32_t)
{
    if (static_cast<int32_t>(mode) < 0 || static_cast<int32_t>(mode) > 3)
        return false;
    // Close takes m_Mutex itself, so it runs before the lock below. Closing first also lets an
    // entry that was open for writing be reopened, as its own state no longer stands in the way.
    if (entry.fileHandle != nullptr)
        Close(entry);

    const std::string key = MakeKey(entry.path);
    MemoryFile* file = nullptr;
    {
        Mutex::AutoLock lock(m_Mutex);
        if (mode == FileOpenMode::Read)
        {
            Entry* found = FindEntry(key);
            if (found != nullptr &&
                !(found->data != nullptr && found->state == MemoryFileEntryState::OpenForWrite))
            {
                found->state = MemoryFileEntryState::OpenForRead;
                // A directory opens as an empty file of its own.
                file = NewObjectWithLabel<MemoryFile>(kMemFile, kMemFile, found->data, FileOpenMode::Read);
            }
        }
        else
        {
            // A missing file is created here. An existing directory, the root included, comes back
            // without data and so is refused by the next test.
            Entry* found = FindOrCreateEntry(key, false);
            if (found->data != nullptr && found->state != MemoryFileEntryState::OpenForWrite)
            {
                found->state = MemoryFileEntryState::OpenForWrite;
                file = NewObjectWithLabel<MemoryFile>(kMemFile, kMemFile, found->data, mode);
                // Truncation happens while m_Mutex is still held, so no other Open can come
                // between claiming the file and emptying it.
                if (mode == FileOpenMode::Write)
                    file->SetLength(0);
                else if (mode == FileOpenMode::Append && !file->Seek(0, FileSeekOrigin::End))
                    file->Close();
            }
        }
    }
    // No file was made: the path is missing in Read mode, names a directory in a writing mode, or
    // is held by a writer.
    if (file == nullptr)
        return false;
    if (!file->IsOpen())
    {
        DeleteObjectWithLabel(file, kMemFile);
        entry.lastError = FileSystemError::Failure;
        return false;
    }
    entry.fileHandle = static_cast<IFile*>(file);
    entry.handler = this;
    entry.accessorHandler = this;
    return true;
}

bool MemoryFileSystem::Close(FileEntryData& entry)
{
    // The open file must give up its reference before the count is read. From then on a count of 1
    // means that the map alone holds the data. With two readers, the first Close sees 2 and leaves
    // the state alone; the second sees 1 and marks the entry Closed.
    if (!DestroyOpenFile(entry, kMemFile))
        return false;
    Mutex::AutoLock lock(m_Mutex);
    Entry* found = FindEntry(MakeKey(entry.path));
    if (found != nullptr && (found->data == nullptr || found->data->GetRefCount() == 1))
        found->state = MemoryFileEntryState::Closed;
    return true;
}

uint64_t MemoryFileSystem::SizeWithoutOpenFile(FileEntryData& entry)
{
    Mutex::AutoLock lock(m_Mutex);
    Entry* found = FindEntry(MakeKey(entry.path));
    // The data's own lock is taken inside m_Mutex here; code that needs both must keep that order.
    return found == nullptr || found->data == nullptr ? 0 : found->data->GetDataLength();
}

bool MemoryFileSystem::CanHandle(const char* path)
{
    return IsAbsolutePath(path);
}

std::string MemoryFileSystem::ToAbsolutePath(const char* path)
{
    if (IsAbsolutePath(path))
        return path;
    return AppendPathName(m_MountPoint, path != nullptr ? path : "");
}

bool MemoryFileSystem::IsAbsolutePath(const char* path)
{
    return path != nullptr && PathBeginsWithMountPoint(path, m_MountPoint);
}

void MemoryFileSystem::InitEntry(FileEntryData& entry)
{
    entry.handler = this;
    entry.accessorHandler = this;
}

void MemoryFileSystem::ReleaseEntry(FileEntryData&) {}

const char* MemoryFileSystem::GetName() const
{
    return "Memory";
}

bool MemoryFileSystem::GetParentDirectory(const char* path, std::string& parent)
{
    // The root has no parent.
    if (MakeKey(path).empty())
        return false;
    // The parent's path is written before the lookup, so it is filled in even when the answer is
    // false. For "a/b.txt" the answer is false if "a" was never created as an entry.
    parent = DeleteLastPathNameComponent(path);
    Mutex::AutoLock lock(m_Mutex);
    return FindEntry(MakeKey(parent)) != nullptr;
}

const char* MemoryFileSystem::GetLastPathComponent(const char* path)
{
    // A backslash counts as a separator only when the path has no "/" at all, and a path ending in
    // "/" gives an empty name.
    if (const char* slash = std::strrchr(path, '/'))
        return slash + 1;
    if (const char* backslash = std::strrchr(path, '\\'))
        return backslash + 1;
    return path;
}

bool MemoryFileSystem::IsDirectory(FileEntryData& entry)
{
    Mutex::AutoLock lock(m_Mutex);
    Entry* found = FindEntry(MakeKey(entry.path));
    return found != nullptr && found->data == nullptr;
}

bool MemoryFileSystem::QueryEntryFlag(FileEntryData&)
{
    return false;
}

bool MemoryFileSystem::IsSymLink(FileEntryData&)
{
    return false;
}

DateTime MemoryFileSystem::GetLastModificationTime(FileEntryData& entry)
{
    Mutex::AutoLock lock(m_Mutex);
    Entry* found = FindEntry(MakeKey(entry.path));
    return found == nullptr ? DateTime() : found->modified;
}

bool MemoryFileSystem::IsLocked(FileEntryData& entry)
{
    Mutex::AutoLock lock(m_Mutex);
    Entry* found = FindEntry(MakeKey(entry.path));
    return found != nullptr && found->data != nullptr && found->state == MemoryFileEntryState::OpenForWrite;
}

bool MemoryFileSystem::QueryPathFlag(FileEntryData&, uint32_t)
{
    return false;
}

bool MemoryFileSystem::SetFlags(FileEntryData&, uint32_t, uint32_t)
{
    return false;
}

bool MemoryFileSystem::CreateAsFile(FileEntryData& entry)
{
    const std::string key = MakeKey(entry.path);
    Mutex::AutoLock lock(m_Mutex);
    // FindOrCreateEntry does not say whether it created anything, so existence is tested first,
    // under the same lock, to keep two threads from both reporting success.
    if (FindEntry(key) != nullptr)
        return false;
    FindOrCreateEntry(key, false);
    return true;
}

bool MemoryFileSystem::CreateAsDirectory(FileEntryData& entry)
{
    const std::string key = MakeKey(entry.path);
    Mutex::AutoLock lock(m_Mutex);
    if (FindEntry(key) != nullptr)
        return false;
    FindOrCreateEntry(key, true);
    return true;
}

// Open files do not prevent deletion, because they keep their own references to the data.
bool MemoryFileSystem::Delete(FileEntryData& entry, bool recursive)
{
    const std::string key = MakeKey(entry.path);
    if (key.empty())
        return false;
    Mutex::AutoLock lock(m_Mutex);
    auto found = m_Entries.find(key);
    if (found == m_Entries.end())
        return false;
    if (found->second.data == nullptr)
    {
        auto [first, last] = DescendantRange(key);
        if (first != last)
        {
            if (!recursive)
                return false;
            // The iterator steps on before its entry is erased, since erasing invalidates it.
            // `found` stays valid throughout: "a" itself lies outside the range that starts at
            // "a/".
            while (first != last)
                EraseEntry(first++);
        }
    }
    EraseEntry(found);
    return true;
}

bool MemoryFileSystem::DeleteRecursive(FileEntryData&)
{
    return false;
}

bool MemoryFileSystem::ResolveSymLink(FileEntryData&, FileEntryData&)
{
    return false;
}

bool MemoryFileSystem::Lock(FileEntryData&, FileLockMode)
{
    return false;
}

bool MemoryFileSystem::Copy(FileEntryData&, FileEntryData&)
{
    return false;
}

// Hands the source's reference to the destination entry without copying bytes, so the reference
// count of the moved data does not change.
bool MemoryFileSystem::Move(FileEntryData& from, FileEntryData& to)
{
    const std::string sourceKey = MakeKey(from.path);
    const std::string destinationKey = MakeKey(to.path);
    if (sourceKey.empty())
        return false;
    Mutex::AutoLock lock(m_Mutex);
    auto source = m_Entries.find(sourceKey);
    if (source == m_Entries.end() || source->second.data == nullptr)
        return false;

    Entry* destination = FindEntry(destinationKey);
    if (destination != nullptr)
    {
        // Moving a file onto itself must stop here; otherwise its data would be released and then
        // stored again.
        if (destination->data == nullptr || destination->state == MemoryFileEntryState::OpenForWrite ||
            destination == &source->second)
            return false;
        destination->data->Release();
    }
    else
    {
        // Asking for a directory yields an entry with null data, which avoids allocating a file
        // buffer that would be replaced at once. Inserting into the map leaves `source` valid.
        destination = FindOrCreateEntry(destinationKey, true);
    }
    destination->data = source->second.data;
    // The reference now belongs to the destination, so the source is erased directly; EraseEntry
    // would release data still in use if the pointer were left set.
    source->second.data = nullptr;
    m_Entries.erase(source);
    return true;
}

FileEntryExtra MemoryFileSystem::GetEntryExtra(FileEntryData&)
{
    return FileEntryExtra();
}

bool MemoryFileSystem::ProbeEntry(FileEntryData&, bool)
{
    return false;
}

bool MemoryFileSystem::Enumerate(FileEntryData& entry, FileEnumerationList& out, bool recursive, uint32_t*,
                                 uint32_t flags)
{
    const std::string listedPrefix = IsAbsolutePath(entry.path) ? m_MountPoint + "/" : std::string();
    const std::string key = MakeKey(entry.path);

    Mutex::AutoLock lock(m_Mutex);
    // A directory needs an entry of its own to be listed: if only "a/b.txt" was created, listing
    // "a" gives false. The root needs no lookup.
    if (!key.empty() && FindEntry(key) == nullptr)
        return false;
    AppendKeysBelow(m_Entries, key, recursive, listedPrefix, flags, out,
                    [](const Entry& found, FileEnumerationEntry& item)
                    {
                        item.modified = found.modified;
                        item.isDirectory = found.data == nullptr;
                    });
    return true;
}

bool MemoryFileSystem::ReservedEntryOperation(FileEntryData&)
{
    return false;
}

bool MemoryFileSystem::Exists(FileEntryData& entry)
{
    const std::string key = MakeKey(entry.path);
    Mutex::AutoLock lock(m_Mutex);
    return FindEntry(key) != nullptr;
}
