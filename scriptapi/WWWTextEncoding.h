#pragma once

// How a download's text is read: the charset named by the reply's
// Content-Type, decoded through the C library's converters (any name they
// know), UTF-8 when the reply names none.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace OrvexEngine
{

// The last Content-Type value of a header block (the first line is the
// status line when it starts with "Status: "); empty when there is none.
std::string ContentTypeOf(const std::string& headerBlock);
// The charset parameter's name, quotes and blanks trimmed and cut at a ";";
// empty when there is none.
std::string CharsetOf(const std::string& contentType);
// The bytes decoded to UTF-8; null when no converter has the charset's name
// or the bytes do not decode.
std::optional<std::string> DecodeToUtf8(const std::vector<uint8_t>& bytes, const std::string& charset);

} // namespace OrvexEngine
