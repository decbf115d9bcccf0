#pragma once

#include "Runtime/Threads/Mutex.h"
#include "Runtime/VirtualFileSystem/MemoryFileData.h"

#include <cstdint>

// One contiguous buffer, often bytes the caller already holds, read as a file.
// Over the caller's bytes the buffer never grows: writes are cut at its end.
// Owned bytes grow as writes need.
class SingleBlockMemoryFileData final : public MemoryFileData
{
public:
    // With bytes and a size: a file of that length over the caller's memory,
    // not copied. When takeOwnership is set the memory becomes the data's and is
    // freed under `label`, so it must have been allocated under it. Without
    // bytes: an empty file with room for `size` bytes.
    SingleBlockMemoryFileData(MemLabelId label, void* bytes, uint64_t size, bool takeOwnership);

    bool LockContents(void** contents) override;
    void UnlockContents(void* contents) override;
    uint64_t ReadBytes(uint64_t position, uint64_t size, void* destination) override;
    uint64_t WriteBytes(uint64_t position, uint64_t size, const void* source) override;
    // A length past the capacity moves the bytes into an owned buffer.
    void SetDataLength(uint64_t length) override;
    uint64_t GetDataLength() override;

    uint64_t GetCapacity();
    bool OwnsBytes();

private:
    ~SingleBlockMemoryFileData() override;

    // Moves the bytes into an owned buffer of `capacity` bytes; false when the
    // allocation fails.
    bool Reallocate(uint64_t capacity);
    // Bytes between the length and a new, larger length read as zeros.
    void GrowLength(uint64_t length);

    uint8_t* m_Bytes = nullptr;
    uint64_t m_Length = 0;
    uint64_t m_Capacity = 0;
    bool m_Owned = true;
    Mutex m_Lock;
};
