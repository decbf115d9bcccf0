#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// UTF-16 text for text rendering, under the `UTF16String` label. It either owns
// a copy of its units or borrows the characters of a script string, which must
// then outlive it. The units are not 0-terminated.
class UTF16String
{
public:
    UTF16String() noexcept = default;
    // Converts NUL-terminated UTF-8. A text with an illegal sequence gives length 0.
    explicit UTF16String(const char* utf8);
    // Copies own their units, whether the source owned or borrowed them.
    UTF16String(const UTF16String& other);
    UTF16String(UTF16String&& other) noexcept;
    ~UTF16String();

    UTF16String& operator=(const UTF16String& other);
    UTF16String& operator=(UTF16String&& other) noexcept;

    // Points at `length` units the caller keeps alive (a script string's
    // characters); null or zero length gives the empty text.
    void BorrowCharacters(const char16_t* units, size_t length) noexcept;

    const char16_t* text() const noexcept { return m_Text; }
    size_t length() const noexcept { return m_Length; }
    bool empty() const noexcept { return m_Length == 0; }
    bool owns() const noexcept { return m_Owns; }
    operator std::u16string_view() const noexcept { return std::u16string_view(m_Text, m_Length); }

private:
    void Release() noexcept;
    static char16_t* AllocateUnits(size_t count);

    const char16_t* m_Text = nullptr;
    uint32_t m_Length = 0;
    bool m_Owns = false;
};
