/*
 * Lets entries work on one IFile and manages two lifetimes: the file ends at the first close, the
 * adapter when its last entry reference goes.
 */
#include "Runtime/VirtualFileSystem/IFileAdapter.h"

#include "Runtime/VirtualFileSystem/FileEntryData.h"
#include "Runtime/VirtualFileSystem/IFile.h"
#include "Runtime/VirtualFileSystem/LabelledObject.h"

IFileAdapter::IFileAdapter(MemLabelId label, IFile* file, bool takeOwnership)
    : m_Label(label), m_File(file), m_OwnsFile(takeOwnership)
{
}

IFileAdapter::~IFileAdapter()
{
    ReleaseFile();
}

bool IFileAdapter::ReleaseFile()
{
    IFile* file = m_File;
    // Cleared before closing, so a second call, such as the destructor's after Close, finds
    // nothing and answers true.
    m_File = nullptr;
    if (!m_OwnsFile || file == nullptr)
        return true;
    const bool closed = file->Close();
    DeleteObjectWithLabel(file, m_Label);
    return closed;
}

void IFileAdapter::AddEntryReference()
{
    m_EntryCount.fetch_add(1, std::memory_order_relaxed);
}

void IFileAdapter::RemoveEntryReference()
{
    // fetch_sub returns the count before the decrement, so 1 means this was the last reference.
    if (m_EntryCount.fetch_sub(1, std::memory_order_acq_rel) != 1)
        return;
    // Copied out because the member ends with the destructor, while freeing the memory still needs
    // the label.
    const MemLabelId label = m_Label;
    this->~IFileAdapter();
    FreeWithLabel(this, label);
}

bool IFileAdapter::Open(FileEntryData& entry, FileOpenMode, uint32_t)
{
    entry.fileHandle = m_File;
    return m_File != nullptr;
}

bool IFileAdapter::Close(FileEntryData& entry)
{
    const bool closed = ReleaseFile();
    entry.accessorHandler = nullptr;
    entry.fileHandle = nullptr;
    // The entry no longer names the adapter; this may destroy it.
    RemoveEntryReference();
    return closed;
}

void CreateFileEntryForIFile(FileEntryData& entry, MemLabelId label, IFile* file, bool takeOwnership)
{
    entry.BindToAccessor(NewObjectWithLabel<IFileAdapter>(label, label, file, takeOwnership));
}
