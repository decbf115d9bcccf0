#pragma once

#include "Runtime/Files/AsyncReadManager.h"
#include "Runtime/Serialize/CacheReaderBase.h"

#include <string>

// Serves a file to CachedReader in fixed-size blocks through two cache slots.
// Block reads run on the asynchronous read manager's thread; while one block is
// parsed the next one is read ahead into the other slot. The file's length is
// read once, at construction.
class FileCacherRead : public CacheReaderBase
{
public:
    // The serialized-file reader passes 7168 bytes as the block size.
    FileCacherRead(const char* path, size_t cacheSize);
    ~FileCacherRead() override;
    FileCacherRead(const FileCacherRead&) = delete;
    FileCacherRead& operator=(const FileCacherRead&) = delete;

    // Bytes past the end of the file are zeros (and reported), never read.
    void DirectRead(void* destination, size_t position, size_t size) override;
    void LockCacheBlock(int32_t index, uint8_t** begin, uint8_t** end) override;
    void UnlockCacheBlock(int32_t index) override;
    size_t GetCacheSize() const override { return m_CacheSize; }
    EngineString GetPathName() const override;
    size_t GetFileLength() const override { return m_FileSize; }

private:
    struct Slot
    {
        uint8_t* buffer = nullptr;
        int32_t block = -1;
        bool locked = false;
        AsyncReadRequest command;
    };
    static constexpr int kSlotCount = 2;

    Slot& FindOrLoadSlot(int32_t block);
    // Queues the read of `block` into the slot; false (nothing queued) when the
    // block lies at or past the end of the file.
    bool IssueBlockRead(Slot& slot, int32_t block);
    // Waits for the slot's read, if one was queued.
    void Wait(Slot& slot);

    size_t m_CacheSize;
    size_t m_FileSize;
    std::string m_Path;
    AsyncReadManager* m_Manager;
    Slot m_Slots[kSlotCount];
    AsyncReadRequest m_DirectCommand;
};
