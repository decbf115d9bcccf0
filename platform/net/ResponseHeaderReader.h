#pragma once
// Collects a response's header from the lines libcurl hands over one by one:
// a status line, field lines, then a blank line that ends the header.

#include "platform/net/Messages.h"

#include <string_view>

namespace net
{
class ResponseHeaderReader
{
public:
    // True when the line is the blank line that ends a header; the response
    // is then ready until the next status line starts another one.
    bool AddLine(std::string_view line);

    const Response& response() const { return m_Response; }

private:
    Response m_Response;
    std::string m_LastFieldName;
};

// The decimal value of a Content-Length field, -1 when it is not one.
int64_t ParseContentLength(const std::string& text);
} // namespace net
