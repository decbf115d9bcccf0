#pragma once

#include <cstdint>

// A read-only view of a whole local file in memory, so that reads of it need
// neither a system call nor a copy out of the kernel. The view covers the
// file as long as it was when mapped: bytes appended later are not in it.
//
// The file must not be truncated in place while mapped (touching a page that
// lies past the new end raises SIGBUS); replacing it by rename is safe, the
// view keeps the old contents.
class ReadOnlyFileMapping
{
public:
    ReadOnlyFileMapping() = default;
    ~ReadOnlyFileMapping() { Unmap(); }
    ReadOnlyFileMapping(const ReadOnlyFileMapping&) = delete;
    ReadOnlyFileMapping& operator=(const ReadOnlyFileMapping&) = delete;

    // Replaces any earlier view. False, leaving nothing mapped, when the path
    // is not a regular non-empty file that the system lets us map.
    bool Map(const char* path);
    void Unmap();

    bool IsMapped() const { return m_Data != nullptr; }
    const uint8_t* Data() const { return m_Data; }
    uint64_t Size() const { return m_Size; }

    // Whether [position, position + length) lies inside the view.
    bool Covers(uint64_t position, uint64_t length) const
    {
        return m_Data != nullptr && position <= m_Size && length <= m_Size - position;
    }

private:
    const uint8_t* m_Data = nullptr;
    uint64_t m_Size = 0;
};
