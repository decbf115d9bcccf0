#include "Runtime/Archive/ArchiveFileSystem.h"

#include "Runtime/Archive/ArchiveReadFile.h"
#include "Runtime/Archive/ArchiveStorageReader.h"
#include "Runtime/Utilities/PathNameUtility.h"
#include "Runtime/VirtualFileSystem/FileEntryData.h"
#include "Runtime/VirtualFileSystem/LabelledObject.h"
#include "Runtime/VirtualFileSystem/MountPointPath.h"
#include "Runtime/VirtualFileSystem/SortedKeyListing.h"

#include <algorithm>
#include <unordered_set>

namespace
{
std::string KeyFor(const ArchiveStorageReader& reader, const ArchiveNode& node)
{
    std::string key(reader.GetMountPrefix().c_str(), reader.GetMountPrefix().size());
    key.append(node.path.c_str(), node.path.size());
    return key;
}
} // namespace

ArchiveFileSystem::ArchiveFileSystem(const char* mountName)
    : m_Storages(kMemDynamicArray), m_MountedPaths(LabelledAllocator<MountedPathMap::value_type>(kMemFile)),
      m_Nodes(LabelledAllocator<NodeMap::value_type>(kMemFile))
{
    std::string_view name(mountName != nullptr ? mountName : "");
    if (!name.empty() && name.back() == '/')
        name.remove_suffix(1);
    m_Name = EngineString(name);
}

ArchiveFileSystem::~ArchiveFileSystem()
{
    for (auto& mounted : m_MountedPaths)
    {
        mounted.second->CloseFile();
        mounted.second->Release(kMemFile);
    }
}

void ArchiveFileSystem::ReleaseBeforeFileSystemEnds()
{
    MountedPathMap mounted{LabelledAllocator<MountedPathMap::value_type>(kMemFile)};
    {
        Mutex::AutoLock lock(m_Lock);
        m_Released.store(true);
        m_Nodes.clear();
        m_Storages.clear();
        mounted.swap(m_MountedPaths);
    }
    // A reader still used by an open file lives on until that file closes.
    for (auto& archive : mounted)
    {
        archive.second->CloseFile();
        archive.second->Release(kMemFile);
    }
}

IFile* ArchiveFileSystem::OpenFileOf(FileEntryData& entry)
{
    return m_Released.load() ? nullptr : IFileForwarding::OpenFileOf(entry);
}

bool ArchiveFileSystem::MountArchive(const char* archivePath, const char* prefix)
{
    ArchiveStorageReader* reader = NewObjectWithLabel<ArchiveStorageReader>(kMemFile);
    if (reader == nullptr)
        return false;
    if (reader->InitializeFromPath(archivePath, 0) != 0)
    {
        reader->Release(kMemFile);
        return false;
    }
    reader->SetMountPrefix(prefix);
    bool mounted = false;
    {
        Mutex::AutoLock lock(m_Lock);
        mounted = m_MountedPaths.emplace(archivePath, reader).second;
        if (mounted)
            AddStorageLocked(reader);
    }
    // The mount keeps the use that opening the archive took, so opening and
    // closing its nodes neither reopens the file nor drops decoded chunks.
    if (!mounted)
    {
        reader->CloseFile();
        reader->Release(kMemFile);
    }
    return mounted;
}

bool ArchiveFileSystem::AddStorage(ArchiveStorageReader* reader)
{
    Mutex::AutoLock lock(m_Lock);
    AddStorageLocked(reader);
    return true;
}

void ArchiveFileSystem::AddStorageLocked(ArchiveStorageReader* reader)
{
    m_Storages.push_back(reader);
    for (const ArchiveNode& node : reader->GetNodes())
        m_Nodes.insert_or_assign(KeyFor(*reader, node), NodeRef{reader, &node});
}

bool ArchiveFileSystem::RemoveStorage(ArchiveStorageReader* reader)
{
    Mutex::AutoLock lock(m_Lock);
    auto position = std::find(m_Storages.begin(), m_Storages.end(), reader);
    if (position == m_Storages.end())
        return true;
    m_Storages.erase(position);

    // Only the keys this archive answers for go; a key it was covering is
    // answered again by the last remaining archive that has it.
    std::unordered_set<std::string> uncovered;
    for (const ArchiveNode& node : reader->GetNodes())
    {
        auto found = m_Nodes.find(KeyFor(*reader, node));
        if (found == m_Nodes.end() || found->second.reader != reader)
            continue;
        uncovered.insert(found->first);
        m_Nodes.erase(found);
    }
    if (uncovered.empty())
        return true;
    for (ArchiveStorageReader* remaining : m_Storages)
    {
        for (const ArchiveNode& node : remaining->GetNodes())
        {
            std::string key = KeyFor(*remaining, node);
            if (uncovered.count(key) != 0)
                m_Nodes.insert_or_assign(std::move(key), NodeRef{remaining, &node});
        }
    }
    return true;
}

bool ArchiveFileSystem::HasStorages()
{
    Mutex::AutoLock lock(m_Lock);
    return !m_Storages.empty();
}

bool ArchiveFileSystem::BeginsWithName(std::string_view path) const
{
    return PathBeginsWithMountPoint(path, std::string_view(m_Name.c_str(), m_Name.size()));
}

std::string_view ArchiveFileSystem::KeyOf(const char* path) const
{
    std::string_view key(path);
    if (BeginsWithName(path))
        key.remove_prefix(m_Name.size());
    if (!key.empty() && key.front() == '/')
        key.remove_prefix(1);
    return key;
}

const ArchiveFileSystem::NodeRef* ArchiveFileSystem::FindNode(const char* path) const
{
    auto found = m_Nodes.find(KeyOf(path));
    return found == m_Nodes.end() ? nullptr : &found->second;
}

bool ArchiveFileSystem::Open(FileEntryData& entry, FileOpenMode mode, uint32_t)
{
    if (mode != FileOpenMode::Read)
        return false;
    ArchiveReadFile* file = nullptr;
    {
        Mutex::AutoLock lock(m_Lock);
        const NodeRef* node = FindNode(entry.path);
        if (node == nullptr)
            return false;
        file = NewObjectWithLabel<ArchiveReadFile>(kMemFile, node->reader, node->node);
    }
    if (file == nullptr || !file->IsOpen())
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

bool ArchiveFileSystem::Close(FileEntryData& entry)
{
    return DestroyOpenFile(entry, kMemFile);
}

uint64_t ArchiveFileSystem::SizeWithoutOpenFile(FileEntryData& entry)
{
    Mutex::AutoLock lock(m_Lock);
    const NodeRef* node = FindNode(entry.path);
    return node != nullptr ? node->node->size : 0;
}

bool ArchiveFileSystem::CanHandle(const char* path)
{
    return path != nullptr && BeginsWithName(path);
}

std::string ArchiveFileSystem::ToAbsolutePath(const char* path)
{
    return AppendPathName(m_Name.c_str(), path);
}

bool ArchiveFileSystem::IsAbsolutePath(const char* path)
{
    return path != nullptr && BeginsWithName(path);
}

void ArchiveFileSystem::InitEntry(FileEntryData& entry)
{
    entry.handler = this;
    entry.accessorHandler = this;
}

void ArchiveFileSystem::ReleaseEntry(FileEntryData&) {}

bool ArchiveFileSystem::GetParentDirectory(const char* path, std::string& parent)
{
    parent = DeleteLastPathNameComponent(path);
    Mutex::AutoLock lock(m_Lock);
    return FindNode(parent.c_str()) != nullptr;
}

bool ArchiveFileSystem::IsDirectory(FileEntryData& entry)
{
    Mutex::AutoLock lock(m_Lock);
    const NodeRef* node = FindNode(entry.path);
    return node != nullptr && (node->node->flags & kNodeDirectory) != 0;
}

bool ArchiveFileSystem::Exists(FileEntryData& entry)
{
    Mutex::AutoLock lock(m_Lock);
    return FindNode(entry.path) != nullptr;
}

bool ArchiveFileSystem::Enumerate(FileEntryData& entry, FileEnumerationList& out, bool recursive, uint32_t*,
                                  uint32_t flags)
{
    const bool named = m_Name.size() > 0 && BeginsWithName(entry.path);
    const std::string listedPrefix = named ? std::string(m_Name.c_str()) + "/" : std::string();
    std::string directory(KeyOf(entry.path));
    if (!directory.empty() && directory.back() == '/')
        directory.pop_back();

    Mutex::AutoLock lock(m_Lock);
    if (directory.empty() ? m_Nodes.empty() : m_Nodes.find(directory) == m_Nodes.end())
        return false;
    AppendKeysBelow(m_Nodes, directory, recursive, listedPrefix, flags, out,
                    [](const NodeRef& found, FileEnumerationEntry& item)
                    { item.isDirectory = (found.node->flags & kNodeDirectory) != 0; });
    return true;
}

bool ArchiveFileSystem::Move(FileEntryData& from, FileEntryData&)
{
    from.lastError = FileSystemError::NotSupported;
    return false;
}

DateTime ArchiveFileSystem::GetLastModificationTime(FileEntryData&)
{
    return DateTime();
}

FileEntryExtra ArchiveFileSystem::GetEntryExtra(FileEntryData&)
{
    return FileEntryExtra();
}

// The archive is read-only and has no links, locks or per-entry flags.
bool ArchiveFileSystem::QueryEntryFlag(FileEntryData&)
{
    return false;
}

bool ArchiveFileSystem::IsSymLink(FileEntryData&)
{
    return false;
}

bool ArchiveFileSystem::IsLocked(FileEntryData&)
{
    return false;
}

bool ArchiveFileSystem::QueryPathFlag(FileEntryData&, uint32_t)
{
    return false;
}

bool ArchiveFileSystem::SetFlags(FileEntryData&, uint32_t, uint32_t)
{
    return false;
}

bool ArchiveFileSystem::CreateAsFile(FileEntryData&)
{
    return false;
}

bool ArchiveFileSystem::CreateAsDirectory(FileEntryData&)
{
    return false;
}

bool ArchiveFileSystem::Delete(FileEntryData&, bool)
{
    return false;
}

bool ArchiveFileSystem::DeleteRecursive(FileEntryData&)
{
    return false;
}

bool ArchiveFileSystem::ResolveSymLink(FileEntryData&, FileEntryData&)
{
    return false;
}

bool ArchiveFileSystem::Lock(FileEntryData&, FileLockMode)
{
    return false;
}

bool ArchiveFileSystem::Copy(FileEntryData&, FileEntryData&)
{
    return false;
}

bool ArchiveFileSystem::ProbeEntry(FileEntryData&, bool)
{
    return false;
}

bool ArchiveFileSystem::ReservedEntryOperation(FileEntryData&)
{
    return false;
}
