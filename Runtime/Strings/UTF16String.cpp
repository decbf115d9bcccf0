/*
 * Manages UTF-16 text that is either owned or borrowed, with m_Owns alone deciding whether Release
 * frees the units. Conversion and copying allocate a block, borrowing just stores the pointer, and
 * moves transfer all three fields so that a block has one owner.
 */
#include "Runtime/Strings/UTF16String.h"

#include "Runtime/Allocator/Memory.h"
#include "Runtime/Strings/UnicodeConversion.h"

#include <cstring>
#include <utility>

char16_t* UTF16String::AllocateUnits(size_t count)
{
    return static_cast<char16_t*>(
        AllocateWithLabel(count * sizeof(char16_t), 16, kMemUTF16String, kAllocateOptionNone, "", __LINE__));
}

// Resets every field, so calling it twice is harmless.
void UTF16String::Release() noexcept
{
    if (m_Owns)
        FreeWithLabelNoThrow(const_cast<char16_t*>(m_Text), kMemUTF16String);
    m_Text = nullptr;
    m_Length = 0;
    m_Owns = false;
}

UTF16String::UTF16String(const char* utf8)
{
    const size_t byteLength = utf8 ? std::strlen(utf8) : 0;
    if (byteLength == 0)
        return;
    // UTF-8 never takes fewer bytes than UTF-16 takes units.
    char16_t* units = AllocateUnits(byteLength);
    size_t unitCount = 0;
    // The result can be ignored: illegal text sets unitCount to 0, leaving an empty string that
    // still owns its block.
    ConvertUtf8ToUtf16Buffer(utf8, byteLength, units, &unitCount);
    m_Text = units;
    m_Length = static_cast<uint32_t>(unitCount);
    m_Owns = true;
}

// The member initialisers have already run, so the Release inside the assignment finds nothing to
// free.
UTF16String::UTF16String(const UTF16String& other)
{
    *this = other;
}

UTF16String::UTF16String(UTF16String&& other) noexcept
    : m_Text(std::exchange(other.m_Text, nullptr)), m_Length(std::exchange(other.m_Length, 0)),
      m_Owns(std::exchange(other.m_Owns, false))
{
}

UTF16String::~UTF16String()
{
    Release();
}

UTF16String& UTF16String::operator=(const UTF16String& other)
{
    // Copy before releasing: the source may be this very string.
    char16_t* copy = nullptr;
    const uint32_t length = other.m_Length;
    if (length != 0)
    {
        copy = AllocateUnits(length);
        std::memcpy(copy, other.m_Text, length * sizeof(char16_t));
    }
    Release();
    m_Text = copy;
    m_Length = length;
    // A copied borrowed text becomes owned; an empty one stays null and unowned.
    m_Owns = copy != nullptr;
    return *this;
}

UTF16String& UTF16String::operator=(UTF16String&& other) noexcept
{
    if (this != &other)
    {
        Release();
        m_Text = std::exchange(other.m_Text, nullptr);
        m_Length = std::exchange(other.m_Length, 0);
        m_Owns = std::exchange(other.m_Owns, false);
    }
    return *this;
}

// Release leaves m_Owns false, so the borrowed units are never freed here.
void UTF16String::BorrowCharacters(const char16_t* units, size_t length) noexcept
{
    Release();
    if (units == nullptr || length == 0)
        return;
    m_Text = units;
    m_Length = static_cast<uint32_t>(length);
}
