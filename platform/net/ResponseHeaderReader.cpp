/*
 * Builds a Response from header lines in the order they arrive. AddLine starts afresh at a status
 * line, gathers fields, and works out the body length at the blank line. m_LastFieldName links a
 * folded line to the field it continues.
 */
#include "platform/net/ResponseHeaderReader.h"

#include <cstdint>
#include <limits>

namespace net
{
namespace
{
std::string_view Trim(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

int ParseStatusCode(std::string_view statusLine)
{
    // In "HTTP/1.1 200 OK" the space is at 8, so at least 12 characters are needed and 9 to 11
    // give 200. A missing or non-digit code gives 0.
    const size_t space = statusLine.find(' ');
    if (space == std::string_view::npos || statusLine.size() < space + 4)
        return 0;
    int status = 0;
    for (char digit : statusLine.substr(space + 1, 3))
    {
        if (digit < '0' || digit > '9')
            return 0;
        status = status * 10 + (digit - '0');
    }
    return status;
}
} // namespace

int64_t ParseContentLength(const std::string& text)
{
    const std::string_view digits = Trim(text);
    if (digits.empty())
        return -1;
    int64_t value = 0;
    for (char digit : digits)
    {
        if (digit < '0' || digit > '9')
            return -1;
        // Tested before multiplying, so the value cannot overflow: 9223372036854775807 passes,
        // while a last digit of 8 gives -1.
        if (value > (std::numeric_limits<int64_t>::max() - (digit - '0')) / 10)
            return -1;
        value = value * 10 + (digit - '0');
    }
    return value;
}

bool ResponseHeaderReader::AddLine(std::string_view line)
{
    if (line.starts_with("HTTP/"))
    {
        // Drops the fields of an earlier header, such as an interim response, so they don't mix
        // with this one.
        m_Response = Response{};
        m_Response.statusCode = ParseStatusCode(Trim(line));
        m_LastFieldName.clear();
        return false;
    }
    if (Trim(line).empty())
    {
        // Repeated fields were joined by Append, so two lengths of 5 read "5, 5" and count as
        // unknown, -1.
        const std::string* length = m_Response.headers.Find("Content-Length");
        m_Response.expectedContentLength = length != nullptr ? ParseContentLength(*length) : -1;
        return true;
    }
    // The blank-line test above guarantees that front() has a character to read.
    if (line.front() == ' ' || line.front() == '\t')
    {
        // A folded continuation of the field before it.
        if (std::string* value = m_Response.headers.FindValue(m_LastFieldName))
            value->append(" ").append(Trim(line));
        return false;
    }
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0)
        return false;
    m_LastFieldName = std::string(Trim(line.substr(0, colon)));
    m_Response.headers.Append(m_LastFieldName, std::string(Trim(line.substr(colon + 1))));
    return false;
}
} // namespace net
