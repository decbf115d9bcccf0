/*
 * Formats into a fixed stack buffer and copies the kept part into a string, with the variadic form
 * forwarding to the va_list one.
 */
#include "Runtime/Utilities/FormatString.h"

#include <cstdio>

std::string FormatString(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    std::string result = VFormatString(format, arguments);
    va_end(arguments);
    return result;
}

std::string VFormatString(const char* format, va_list arguments)
{
    char buffer[kMaxFormattedStringLength + 1];
    const int wanted = std::vsnprintf(buffer, sizeof(buffer), format, arguments);
    if (wanted < 0)
        return std::string();
    // vsnprintf returns the length the full text needs, not what it wrote: 20000 is cut to 10239
    // here.
    const size_t kept = static_cast<size_t>(wanted) < sizeof(buffer) ? static_cast<size_t>(wanted)
                                                                     : kMaxFormattedStringLength;
    return std::string(buffer, kept);
}
