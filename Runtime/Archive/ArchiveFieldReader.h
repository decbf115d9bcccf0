#pragma once

#include "Runtime/Strings/EngineString.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstddef>
#include <cstdint>

class FileAccessor;

// Reads the big-endian fields of an archive part through a window of the file,
// so that a directory of many small records costs a few reads, not one per
// field. Finish moves the accessor to just after the consumed bytes.
class ArchiveFieldReader
{
public:
    explicit ArchiveFieldReader(FileAccessor& file);
    ArchiveFieldReader(const ArchiveFieldReader&) = delete;
    ArchiveFieldReader& operator=(const ArchiveFieldReader&) = delete;

    bool ReadBytes(void* destination, size_t count);
    bool Skip(uint64_t count);
    bool ReadU16(uint16_t& value);
    bool ReadU32(uint32_t& value);
    bool ReadU64(uint64_t& value);
    // A NUL-terminated text: kArchiveReadIncomplete when the file ends before
    // the NUL, kArchiveReadUnsupported past kMaxArchiveTextLength characters.
    int ReadText(EngineString& text);

    // Bytes the file holds after the consumed ones, by its reported size.
    uint64_t GetRemaining() const;
    // File position of the next unconsumed byte.
    uint64_t GetPosition() const { return m_Start + m_Consumed; }
    // Seeks the accessor to GetPosition(); false when the seek fails.
    bool Finish();

private:
    // Discards the consumed part of the window and reads more behind it; false
    // when the file delivered nothing.
    bool Refill();

    static constexpr size_t kWindowSize = 4096;

    FileAccessor& m_File;
    uint64_t m_Start;
    uint64_t m_FileSize;
    uint64_t m_Consumed = 0;
    size_t m_WindowBegin = 0;
    size_t m_WindowEnd = 0;
    uint8_t m_Window[kWindowSize];
};

// Builds a part of an archive in memory, big-endian, for one write.
class ArchiveFieldWriter
{
public:
    void PutBytes(const void* source, size_t count);
    void PutU16(uint16_t value);
    void PutU32(uint32_t value);
    void PutU64(uint64_t value);
    // The text and its NUL.
    void PutText(const char* text, size_t length);

    // True only when every byte was stored.
    bool WriteTo(FileAccessor& file) const;

private:
    dynamic_array<uint8_t> m_Bytes{kMemTempAlloc};
};
