/*
 * Hands the platform layer's text conversions to the engine's replacing converters, which
 * substitute bad input instead of rejecting it, so success is constant and the output's length
 * comes back through the last parameter.
 */
#include "Runtime/PlatformEntry/UTFConversion.h"

#include "Runtime/Strings/UnicodeConversion.h"

bool UTF8ToUTF16(const char* utf8, size_t byteCount, char16_t* output, size_t* unitCount)
{
    *unitCount = ConvertUtf8ToUtf16Replacing(utf8, byteCount, output);
    return true;
}

bool UTF16ToUTF8(const char16_t* utf16, size_t unitCount, char* output, size_t* byteCount)
{
    *byteCount = ConvertUtf16ToUtf8Replacing(utf16, unitCount, output);
    return true;
}

bool IsLegalUTF8Sequence(const char* bytes, size_t length)
{
    return IsWellFormedUtf8Sequence(bytes, length);
}
