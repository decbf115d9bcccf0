/*
 * Serves reads from an asset held in memory. Read goes through ReadAt, which leaves the shared
 * position where its copy stopped, so a positioned read also moves the place where the next
 * sequential read starts. A null asset is the closed state: reads and seeks then fail, and size
 * and position are 0.
 */
#include "Runtime/PlatformEntry/AssetCatalogOpenFile.h"

#include <algorithm>
#include <cstring>

bool AssetCatalogOpenFile::Close()
{
    const bool wasOpen = m_Asset != nullptr;
    m_Asset.reset();
    m_Position = 0;
    return wasOpen;
}

bool AssetCatalogOpenFile::ReadAt(uint64_t position, uint64_t size, void* buffer, uint64_t* bytesRead)
{
    if (m_Asset == nullptr)
        return false;
    const uint64_t length = m_Asset->Length();
    // Testing the position first keeps the subtraction from wrapping below zero. With a length of
    // 10, 8 bytes asked at 6 give 4, and a read at 12 gives 0 yet succeeds.
    const uint64_t count = position >= length ? 0 : std::min(size, length - position);
    if (count > 0)
        std::memcpy(buffer, m_Asset->Data() + position, count);
    m_Position = position + count;
    if (bytesRead != nullptr)
        *bytesRead = count;
    return true;
}

bool AssetCatalogOpenFile::Read(uint64_t size, void* buffer, uint64_t* bytesRead)
{
    return ReadAt(m_Position, size, buffer, bytesRead);
}

bool AssetCatalogOpenFile::WriteAt(uint64_t, uint64_t, const void*, uint64_t*)
{
    return false;
}

bool AssetCatalogOpenFile::Write(uint64_t, const void*, uint64_t*)
{
    return false;
}

bool AssetCatalogOpenFile::Seek(int64_t offset, FileSeekOrigin origin)
{
    if (m_Asset == nullptr)
        return false;
    uint64_t target;
    if (!SeekTarget(offset, origin, m_Position, m_Asset->Length(), target))
        return false;
    m_Position = target;
    return true;
}

uint64_t AssetCatalogOpenFile::Position() const
{
    return m_Asset == nullptr ? 0 : m_Position;
}

bool AssetCatalogOpenFile::SetLength(uint64_t)
{
    return false;
}

uint64_t AssetCatalogOpenFile::Size() const
{
    return m_Asset == nullptr ? 0 : m_Asset->Length();
}
