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

// One field of a reply's header block.
struct ResponseHeaderField
{
    std::string name; // as written; kResponseStatusName for the status line
    std::string value;
};
constexpr const char* kResponseStatusName = "STATUS";

// The fields of a header block in order, each line split at its first ": "
// (a line without one is skipped, a line's CR dropped); a first line
// starting with "Status: " is the status line, whole.
std::vector<ResponseHeaderField> ResponseHeaderFields(const std::string& headerBlock);
// The last Content-Type value of a header block; empty when there is none.
std::string ContentTypeOf(const std::string& headerBlock);
// The charset parameter's name, quotes and blanks trimmed and cut at a ";";
// empty when there is none.
std::string CharsetOf(const std::string& contentType);
// The bytes decoded to UTF-8; null when no converter has the charset's name
// or the bytes do not decode.
std::optional<std::string> DecodeToUtf8(const std::vector<uint8_t>& bytes, const std::string& charset);

} // namespace OrvexEngine
