/*
 * Ties a path to the handler that serves it and keeps the references that make this binding valid.
 * SetPath binds through the file system, copying binds again through the same handler, and both
 * first pass through Unbind when the entry was in use. ReleaseBinding is the single place where an
 * open file, the handler's reference and the hold on the file system are given up, in that order.
 * The remaining operations forward to the bound handler and answer false or 0 without one.
 */
#include "Runtime/VirtualFileSystem/FileEntryData.h"

#include "Runtime/VirtualFileSystem/FileAccessor.h"
#include "Runtime/VirtualFileSystem/FileSystem.h"

#include <cstring>

FileEntryData::FileEntryData()
    : handler(nullptr), accessorHandler(nullptr), fileHandle(nullptr), lastError(FileSystemError::None)
{
    path[0] = '\0';
}

FileEntryData::FileEntryData(const char* newPath) : FileEntryData()
{
    SetPath(newPath);
}

FileEntryData::FileEntryData(const FileEntryData& other) : FileEntryData()
{
    CopyFrom(other);
}

FileEntryData& FileEntryData::operator=(const FileEntryData& other)
{
    if (this != &other)
    {
        Unbind();
        CopyFrom(other);
    }
    return *this;
}

FileEntryData::~FileEntryData()
{
    Unbind();
}

void FileEntryData::ReleaseBinding()
{
    if (fileHandle != nullptr && accessorHandler != nullptr)
        accessorHandler->Close(*this);
    // Undoes the binding the way it was made: ReleaseEntry answers InitEntry, and
    // RemoveEntryReference answers the AddEntryReference of an entry that has only an accessor.
    if (handler != nullptr)
        handler->ReleaseEntry(*this);
    else if (accessorHandler != nullptr)
        accessorHandler->RemoveEntryReference();
    handler = nullptr;
    accessorHandler = nullptr;
    fileHandle = nullptr;
    lastError = FileSystemError::None;
    // Last: dropping the reference may free the handlers used above.
    HoldFileSystem(nullptr);
}

void FileEntryData::HoldFileSystem(FileSystem* fileSystem)
{
    // The new reference is taken before the old one is dropped, so passing the file system already
    // held can't bring its count to zero in between.
    if (fileSystem != nullptr)
        fileSystem->AddReference();
    FileSystem* previous = m_FileSystem;
    m_FileSystem = fileSystem;
    if (previous != nullptr)
        previous->RemoveReference();
}

void FileEntryData::Unbind()
{
    ReleaseBinding();
    path[0] = '\0';
}

void FileEntryData::BindToAccessor(FileAccessorHandler* accessor)
{
    ReleaseBinding();
    accessorHandler = accessor;
    if (accessorHandler != nullptr)
        accessorHandler->AddEntryReference();
}

// Expects an entry that holds no binding, as after the default constructor or Unbind. Overwriting
// the handlers of a bound entry would lose the references it still owes them.
void FileEntryData::CopyFrom(const FileEntryData& other)
{
    // The source is always a bound or empty entry, so its path already fits.
    std::memcpy(path, other.path, kFilePathBufferSize);
    path[kMaxFilePathLength] = '\0';
    handler = other.handler;
    accessorHandler = other.accessorHandler;
    // Two entries with the same handle would both close it when released.
    fileHandle = nullptr;
    lastError = FileSystemError::None;
    HoldFileSystem(other.m_FileSystem);
    if (handler != nullptr)
        handler->InitEntry(*this);
    else if (accessorHandler != nullptr)
        accessorHandler->AddEntryReference();
}

bool FileEntryData::SetPath(const char* newPath)
{
    if (newPath == nullptr)
        newPath = "";
    const size_t length = std::strlen(newPath);
    if (length > kMaxFilePathLength)
    {
        Unbind();
        // Must follow Unbind, which resets lastError to None.
        lastError = FileSystemError::PathTooLong;
        return false;
    }
    // The argument may be this entry's own path (SetPath(GetPath()), or a
    // handler resolving an entry onto itself), which unbinding clears.
    char requested[kFilePathBufferSize];
    std::memcpy(requested, newPath, length + 1);
    Unbind();
    // Copies the terminator too. The entry stores "Data\a.txt" as "Data/a.txt", while `requested`
    // keeps the caller's separators and is the text the handlers are asked about.
    for (size_t i = 0; i <= length; ++i)
        path[i] = requested[i] == '\\' ? '/' : requested[i];

    // With no file system (or one being destroyed) the entry stays unbound.
    const FileSystemReference fileSystem = AcquireFileSystem();
    if (fileSystem)
    {
        // The local reference ends with this function, so the entry takes one of its own before a
        // handler is bound to it.
        HoldFileSystem(fileSystem.Get());
        fileSystem->BindEntry(*this, requested);
    }
    return true;
}

const char* FileEntryData::GetFileName() const
{
    // "Data/a.txt" gives "a.txt", and a path that ends in "/" gives an empty name.
    const char* slash = std::strrchr(path, '/');
    if (slash == nullptr)
        slash = std::strrchr(path, '\\');
    return slash != nullptr ? slash + 1 : path;
}

bool FileEntryData::Exists()
{
    return handler != nullptr && handler->Exists(*this);
}

bool FileEntryData::IsDirectory()
{
    return handler != nullptr && handler->IsDirectory(*this);
}

bool FileEntryData::IsLocked()
{
    return handler != nullptr && handler->IsLocked(*this);
}

bool FileEntryData::CreateAsDirectory()
{
    return handler != nullptr && handler->CreateAsDirectory(*this);
}

bool FileEntryData::IsDirectoryCreated()
{
    return IsDirectory() && Exists();
}

bool FileEntryData::Delete(bool recursive)
{
    return handler != nullptr && handler->Delete(*this, recursive);
}

bool FileEntryData::SetFlags(uint32_t mask, uint32_t values)
{
    return handler != nullptr && handler->SetFlags(*this, mask, values);
}

uint64_t FileEntryData::Size()
{
    // Goes through the accessor handler, so it also works for an entry bound by BindToAccessor,
    // where Exists and the other handler queries answer false.
    return accessorHandler != nullptr ? accessorHandler->Size(*this) : 0;
}

bool FileEntryData::Lock(FileLockMode mode, FileAccessor* accessor)
{
    if (handler == nullptr || !handler->Lock(*this, mode))
        return false;
    if (accessor != nullptr)
    {
        FileEntryData& target = accessor->GetEntry();
        // A file the accessor still had open would otherwise be lost with its handle.
        if (target.fileHandle != nullptr && target.accessorHandler != nullptr)
            target.accessorHandler->Close(target);
        target = *this;
        // The assignment above copies the path and binding but leaves the handle null, so the
        // locked file is moved across separately.
        target.fileHandle = fileHandle;
        // Ownership has passed to the accessor's entry; keeping the handle here would close the
        // locked file when this entry is released.
        fileHandle = nullptr;
    }
    return true;
}

bool DeleteFileOrDirectory(const char* path, bool recursive)
{
    // A path that is too long leaves the entry without a handler, so the deletion answers false.
    FileEntryData entry(path);
    return entry.Delete(recursive);
}
