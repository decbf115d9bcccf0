/*
 * Gives reference-counted memory data the behaviour of an open file, with a position and an open
 * mode. A MemoryFile holds one reference to its data from construction until Close, after which
 * its calls fail or return 0. Read and Write go through ReadAt and WriteAt at the current
 * position, which those two move behind the bytes they handled. MakeMemoryFileEntry wraps a
 * caller's buffer in such a file and attaches it to a file entry.
 */
#include "Runtime/VirtualFileSystem/MemoryFile.h"

#include "Runtime/VirtualFileSystem/IFileAdapter.h"
#include "Runtime/VirtualFileSystem/LabelledObject.h"
#include "Runtime/VirtualFileSystem/MultiBlocksMemoryFileData.h"
#include "Runtime/VirtualFileSystem/SingleBlockMemoryFileData.h"

MemoryFile::MemoryFile(MemLabelId label, MemoryFileData* data, FileOpenMode mode) : m_Data(data), m_Mode(mode)
{
    // Data passed in is shared, so it needs a reference of its own; data made here already comes
    // with one.
    if (m_Data != nullptr)
        m_Data->AddRef();
    else
        m_Data =
            NewMemoryFileData<MultiBlocksMemoryFileData>(label, MultiBlocksMemoryFileData::kDefaultBlockSize);
}

MemoryFile::~MemoryFile()
{
    Close();
}

// A second call returns false and releases nothing, so the destructor can run after an explicit
// Close.
bool MemoryFile::Close()
{
    if (m_Data == nullptr)
        return false;
    m_Data->Release();
    m_Data = nullptr;
    return true;
}

bool MemoryFile::ReadAt(uint64_t position, uint64_t size, void* buffer, uint64_t* bytesRead)
{
    if (m_Data == nullptr || m_Mode == FileOpenMode::Write || m_Mode == FileOpenMode::Append)
        return false;
    uint64_t copied = 0;
    // Reading at or past the end succeeds with 0 bytes and leaves m_Position where it was.
    if (position < m_Data->GetDataLength())
    {
        copied = m_Data->ReadBytes(position, size, buffer);
        m_Position = position + copied;
    }
    if (bytesRead != nullptr)
        *bytesRead = copied;
    return true;
}

bool MemoryFile::Read(uint64_t size, void* buffer, uint64_t* bytesRead)
{
    return ReadAt(m_Position, size, buffer, bytesRead);
}

bool MemoryFile::WriteAt(uint64_t position, uint64_t size, const void* data, uint64_t* bytesWritten)
{
    if (m_Data == nullptr || m_Mode == FileOpenMode::Read)
        return false;
    const uint64_t stored = m_Data->WriteBytes(position, size, data);
    // Advances by what was stored, not by what was asked for; bytesWritten tells the caller about
    // a shortfall, the return value does not.
    m_Position = position + stored;
    if (bytesWritten != nullptr)
        *bytesWritten = stored;
    return true;
}

bool MemoryFile::Write(uint64_t size, const void* data, uint64_t* bytesWritten)
{
    return WriteAt(m_Position, size, data, bytesWritten);
}

bool MemoryFile::Seek(int64_t offset, FileSeekOrigin origin)
{
    if (m_Data == nullptr)
        return false;
    uint64_t target;
    if (!SeekTarget(offset, origin, m_Position, m_Data->GetDataLength(), target))
        return false;
    m_Position = target;
    return true;
}

uint64_t MemoryFile::Position() const
{
    return m_Data == nullptr ? 0 : m_Position;
}

bool MemoryFile::SetLength(uint64_t length)
{
    if (m_Data == nullptr || m_Mode == FileOpenMode::Read)
        return false;
    m_Data->SetDataLength(length);
    return true;
}

uint64_t MemoryFile::Size() const
{
    return m_Data == nullptr ? 0 : m_Data->GetDataLength();
}

bool MakeMemoryFileEntry(FileEntryData& entry, MemLabelId label, FileOpenMode mode, void* bytes,
                         uint64_t size, bool takeOwnership)
{
    SingleBlockMemoryFileData* data =
        NewMemoryFileData<SingleBlockMemoryFileData>(label, bytes, size, takeOwnership);
    if (data == nullptr)
        return false;
    // The first label is for the allocation, the second is the constructor's own argument.
    MemoryFile* file = NewObjectWithLabel<MemoryFile>(label, label, data, mode);
    // From here on the file holds the only reference.
    data->Release();
    // The creation reference is already released at this point, so a failed allocation leaves
    // nothing more to undo.
    if (file == nullptr)
        return false;
    CreateFileEntryForIFile(entry, label, file, true);
    return true;
}
