#pragma once

#include "platform/brisol/Registration.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace brisol
{

// System.String: immutable UTF-16 text; lengths count UTF-16 units.
class String : public Object
{
    BRISOL_CLASS(String, Object)

public:
    int32_t GetLength() const { return m_Length; }
    // m_Length units followed by a terminating zero.
    const char16_t* GetChars() const { return reinterpret_cast<const char16_t*>(this + 1); }
    std::string ToUTF8() const;
    bool Equals(const String* other) const;

private:
    friend Ref<String> NewString(const char16_t* units, size_t unitCount);
    int32_t m_Length = 0;
};

// Null when the text is longer than a script string can be.
Ref<String> NewString(const char16_t* units, size_t unitCount);
inline Ref<String> NewString(const std::u16string& text)
{
    return NewString(text.data(), text.size());
}
// Null for a null text.
Ref<String> NewStringFromUTF8(const char* utf8);
Ref<String> NewStringFromUTF8(const char* utf8, size_t byteLength);
// The empty text for null.
std::string StringToUTF8(const String* string);

// Same text, or both null.
bool StringEquals(const String* a, const String* b);

} // namespace brisol
