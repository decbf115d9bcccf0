#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Bytes as lower-case hexadecimal text, high nibble first ("00ff").
std::string BytesToHexString(const void* bytes, size_t count);
// The same 2 x count digits written into out, without a terminator.
void BytesToHexText(const void* bytes, size_t count, char* out);

// Decodes up to `count` bytes from pairs of hexadecimal digits ("A"-"F" and
// "a"-"f" alike) and returns how many were decoded. Reading stops where the
// text ends: the bytes it does not cover, a lone final digit included, are set
// to 0. A character that is not a hexadecimal digit counts as 0.
size_t HexStringToBytes(std::string_view text, size_t count, void* out);
