/*
 * Formats report text into a caller's buffer, cutting it to fit.
 */
#include "Runtime/Allocator/ReportText.h"

#include <cstdio>
#include <cstring>

ReportText::ReportText(char* buffer, size_t capacity) : m_Buffer(buffer), m_Capacity(capacity)
{
    if (m_Capacity > 0)
        m_Buffer[0] = '\0';
}

void ReportText::Append(const char* text)
{
    AppendFormat("%s", text);
}

void ReportText::AppendFormat(const char* format, ...)
{
    if (m_Length + 1 >= m_Capacity)
        return;
    va_list arguments;
    va_start(arguments, format);
    const int written = vsnprintf(m_Buffer + m_Length, m_Capacity - m_Length, format, arguments);
    va_end(arguments);
    if (written <= 0)
        return;
    // `vsnprintf` returns the uncut length: with capacity 8 and length 5, six more characters give
    // `written` 6 but `room` 2, so the length becomes 7.
    const size_t room = m_Capacity - m_Length - 1;
    m_Length += static_cast<size_t>(written) < room ? static_cast<size_t>(written) : room;
}
