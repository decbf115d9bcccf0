#pragma once

#include "Runtime/Serialize/SwapEndianBytes.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

// Reads the fields of a serialized file's metadata block in the file's byte
// order, never past the block's end. Fields may sit at any position, so every
// load is a memcpy. A field that does not fit fails the read and leaves the
// cursor where it was.
class MetadataCursor
{
public:
    MetadataCursor(const uint8_t* begin, const uint8_t* end, bool swap)
        : m_Begin(begin), m_Cursor(begin), m_End(end), m_Swap(swap)
    {
    }

    template <class T>
    bool Read(T& value)
    {
        if (sizeof(T) > BytesLeft())
            return false;
        std::memcpy(&value, m_Cursor, sizeof(T));
        if (m_Swap)
            SwapEndianBytes(value);
        m_Cursor += sizeof(T);
        return true;
    }

    // Four 32-bit words (hashes and file identifiers).
    bool ReadWords(uint32_t (&words)[4])
    {
        for (uint32_t& word : words)
        {
            if (!Read(word))
                return false;
        }
        return true;
    }

    // A NUL-terminated text. Without a NUL the text ends at the block's end
    // and the cursor stays there: a missing terminator is not an error.
    void ReadString(std::string& text)
    {
        const void* nul = BytesLeft() != 0 ? std::memchr(m_Cursor, 0, BytesLeft()) : nullptr;
        const uint8_t* stop = nul != nullptr ? static_cast<const uint8_t*>(nul) : m_End;
        text.assign(reinterpret_cast<const char*>(m_Cursor), static_cast<size_t>(stop - m_Cursor));
        m_Cursor = stop == m_End ? m_End : stop + 1;
    }

    // Pads to a multiple of 4 counted from the block's start.
    bool AlignFromBlockStart()
    {
        const size_t padding = (4 - static_cast<size_t>(m_Cursor - m_Begin) % 4) % 4;
        if (padding > BytesLeft())
            return false;
        m_Cursor += padding;
        return true;
    }

    // A count of entries of at least `minimumEntrySize` bytes each: false for a
    // negative count or one the bytes left cannot hold.
    bool ReadCount(int32_t& count, size_t minimumEntrySize)
    {
        if (!Read(count))
            return false;
        return count >= 0 && static_cast<size_t>(count) <= BytesLeft() / minimumEntrySize;
    }

    size_t BytesLeft() const { return static_cast<size_t>(m_End - m_Cursor); }
    size_t Offset() const { return static_cast<size_t>(m_Cursor - m_Begin); }
    bool IsSwapped() const { return m_Swap; }

    // For readers that take a raw cursor (type trees).
    const uint8_t*& Cursor() { return m_Cursor; }
    const uint8_t* End() const { return m_End; }

private:
    const uint8_t* m_Begin;
    const uint8_t* m_Cursor;
    const uint8_t* m_End;
    bool m_Swap;
};
