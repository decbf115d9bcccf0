#pragma once

#include <cstddef>

// The platform layer's text conversions between UTF-8 and UTF-16 (script
// strings). They never fail on bad input: a malformed UTF-8 sequence (a
// truncated last character too) or an unpaired surrogate becomes U+FFFD, and a
// character beyond the basic plane becomes a surrogate pair, so valid text
// round-trips exactly.

// `output` must hold `byteCount` units. Always true.
bool UTF8ToUTF16(const char* utf8, size_t byteCount, char16_t* output, size_t* unitCount);
// `output` must hold 4 bytes per unit. Always true.
bool UTF16ToUTF8(const char16_t* utf16, size_t unitCount, char* output, size_t* byteCount);
// True when the bytes are exactly one well-formed UTF-8 sequence of 1 to 4 bytes.
bool IsLegalUTF8Sequence(const char* bytes, size_t length);
