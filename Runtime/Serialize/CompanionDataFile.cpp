/*
 * Loads a whole file into one heap buffer at construction and frees it at destruction; the two
 * free functions pair the object's own allocation with its release.
 */
#include "Runtime/Serialize/CompanionDataFile.h"

#include "Runtime/Allocator/Memory.h"
#include "Runtime/Files/FileUtilities.h"

#include <new>

CompanionDataFile::CompanionDataFile(const char* path)
{
    const uint64_t length = GetFileLength(path);
    // The upper bound keeps the casts to size_t below from truncating the length.
    if (length == 0 || length > SIZE_MAX)
        return;
    m_Data = static_cast<uint8_t*>(AllocateWithLabel(static_cast<size_t>(length), 16, kMemResource,
                                                     kAllocateOptionMayFail, "", __LINE__));
    if (m_Data == nullptr)
        return;
    if (!ReadFromFile(path, m_Data, 0, length))
    {
        FreeWithLabel(m_Data, kMemResource);
        m_Data = nullptr;
        return;
    }
    // Set last, so a nonzero size means the whole read succeeded.
    m_Size = static_cast<size_t>(length);
}

CompanionDataFile::~CompanionDataFile()
{
    FreeWithLabel(m_Data, kMemResource);
}

CompanionDataFile* NewCompanionDataFile(const char* path)
{
    void* memory =
        NewWithLabel(sizeof(CompanionDataFile), kMemFile, alignof(CompanionDataFile), "", __LINE__);
    return new (memory) CompanionDataFile(path);
}

void DeleteCompanionDataFile(CompanionDataFile* file)
{
    if (file == nullptr)
        return;
    // The object was built by placement new, so its destructor runs by hand before its memory is
    // freed.
    file->~CompanionDataFile();
    FreeWithLabel(file, kMemFile);
}
