#pragma once

#include <cstddef>
#include <string>

namespace brisol
{

// Text crossing between native code (UTF-8) and scripts (UTF-16) never fails:
// each maximal ill-formed UTF-8 subsequence and each lone surrogate becomes
// U+FFFD.
std::u16string Utf8ToUtf16(const char* utf8, size_t byteLength);
std::string Utf16ToUtf8(const char16_t* utf16, size_t unitCount);

} // namespace brisol
