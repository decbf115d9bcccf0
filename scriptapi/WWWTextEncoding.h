#pragma once

// How a download's reply is read: the fields of its header block and the
// charset its Content-Type names.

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
// The charset parameter's name, quotes and blanks trimmed and cut at a ";";
// empty when there is none.
std::string CharsetOf(const std::string& contentType);

} // namespace OrvexEngine
