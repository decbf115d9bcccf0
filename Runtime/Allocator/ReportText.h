#pragma once

#include <cstdarg>
#include <cstddef>

// Text assembled into a buffer the caller owns, for reports written while the
// heap may be exhausted: appending never allocates and cuts what does not fit.
class ReportText
{
public:
    ReportText(char* buffer, size_t capacity);

    void Append(const char* text);
    void AppendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));

    const char* c_str() const { return m_Buffer; }
    size_t size() const { return m_Length; }

private:
    char* m_Buffer;
    size_t m_Capacity;
    size_t m_Length = 0;
};
