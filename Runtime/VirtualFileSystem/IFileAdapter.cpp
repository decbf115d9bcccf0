#include "Runtime/VirtualFileSystem/IFileAdapter.h"

#include "Runtime/VirtualFileSystem/FileEntryData.h"
#include "Runtime/VirtualFileSystem/IFile.h"
#include "Runtime/VirtualFileSystem/LabelledObject.h"

IFileAdapter::IFileAdapter(MemLabelId label, IFile* file, bool takeOwnership)
    : m_Label(label), m_File(file), m_OwnsFile(takeOwnership)
{
}

bool IFileAdapter::Open(FileEntryData& entry, FileOpenMode, uint32_t)
{
    entry.fileHandle = m_File;
    return true;
}

bool IFileAdapter::ReadAt(FileEntryData&, uint64_t position, uint64_t size, void* buffer, uint64_t* bytesRead)
{
    return m_File != nullptr && m_File->ReadAt(position, size, buffer, bytesRead);
}

bool IFileAdapter::Read(FileEntryData&, uint64_t size, void* buffer, uint64_t* bytesRead)
{
    return m_File != nullptr && m_File->Read(size, buffer, bytesRead);
}

bool IFileAdapter::WriteAt(FileEntryData&, uint64_t position, uint64_t size, const void* data,
                           uint64_t* bytesWritten)
{
    return m_File != nullptr && m_File->WriteAt(position, size, data, bytesWritten);
}

bool IFileAdapter::Write(FileEntryData&, uint64_t size, const void* data, uint64_t* bytesWritten)
{
    return m_File != nullptr && m_File->Write(size, data, bytesWritten);
}

bool IFileAdapter::Close(FileEntryData& entry)
{
    bool closed = true;
    if (m_OwnsFile && m_File != nullptr)
    {
        closed = m_File->Close();
        DeleteObjectWithLabel(m_File, m_Label);
    }
    entry.accessorHandler = nullptr;
    entry.fileHandle = nullptr;
    DeleteObjectWithLabel(this, m_Label);
    return closed;
}

bool IFileAdapter::Seek(FileEntryData&, int64_t offset, FileSeekOrigin origin)
{
    return m_File != nullptr && m_File->Seek(offset, origin);
}

uint64_t IFileAdapter::Position(FileEntryData&)
{
    return m_File != nullptr ? m_File->Position() : 0;
}

bool IFileAdapter::SetLength(FileEntryData&, uint64_t length)
{
    return m_File != nullptr && m_File->SetLength(length);
}

uint64_t IFileAdapter::Size(FileEntryData&)
{
    return m_File != nullptr ? m_File->Size() : 0;
}

void CreateFileEntryForIFile(FileEntryData& entry, MemLabelId label, IFile* file, bool takeOwnership)
{
    IFileAdapter* adapter = NewObjectWithLabel<IFileAdapter>(label, label, file, takeOwnership);
    if (entry.handler != nullptr)
        entry.handler->ReleaseEntry(entry);
    entry.handler = nullptr;
    entry.accessorHandler = adapter;
    entry.fileHandle = nullptr;
    entry.lastError = FileSystemError::None;
}
