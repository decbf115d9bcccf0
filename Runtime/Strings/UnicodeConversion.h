#pragma once

#include "Runtime/Strings/EngineString.h"

#include <cstddef>

// Strict conversions between UTF-8 and UTF-16. A text with an illegal sequence
// (a stray continuation byte, a truncated or overlong sequence, an encoded
// surrogate, a code point above U+10FFFF, an unpaired UTF-16 surrogate) is
// refused whole rather than patched.

// Converts `byteLength` bytes of UTF-8 into `output`, which must hold one unit
// per input byte (UTF-8 never needs more). Code points above U+FFFF become
// surrogate pairs. Returns true with the number of units written in
// `unitCount`, or false with `unitCount` 0.
bool ConvertUtf8ToUtf16Buffer(const char* utf8, size_t byteLength, char16_t* output, size_t* unitCount);

// Converts `unitCount` UTF-16 units to UTF-8 into `output`. Returns false and
// leaves `output` empty when the units hold an unpaired surrogate.
bool ConvertUtf16ToUtf8(const char16_t* utf16, size_t unitCount, EngineString& output);

// Replacing conversions, for text crossing to and from the platform: they never
// fail. Each maximal ill-formed UTF-8 subpart (a truncated last character
// included) and each unpaired UTF-16 surrogate becomes U+FFFD; well-formed
// text converts exactly as the strict conversions above convert it.

// `output` must hold `byteLength` units (a replacement never takes more units
// than the bytes it replaces). Returns the number of units written.
size_t ConvertUtf8ToUtf16Replacing(const char* utf8, size_t byteLength, char16_t* output);
// `output` must hold 3 bytes per unit (a surrogate pair takes 4 bytes for its
// two units). Returns the number of bytes written.
size_t ConvertUtf16ToUtf8Replacing(const char16_t* utf16, size_t unitCount, char* output);

// True when the `length` bytes are exactly one well-formed UTF-8 sequence.
bool IsWellFormedUtf8Sequence(const char* bytes, size_t length);
