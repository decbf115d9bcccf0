#pragma once
// The native half of the bridges' rules (PublisherBridges.h): how the rows
// read their arguments and hand out their results.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace publisher
{
// A null text is the empty text.
inline std::string TextArgument(const char* text)
{
    return text == nullptr ? std::string() : std::string(text);
}

// True when the low byte is set.
inline bool BoolArgument(int32_t value)
{
    return (value & 0xFF) != 0;
}

inline int32_t BoolResult(bool value)
{
    return value ? 1 : 0;
}

// A block of the C allocator the caller frees; null for no text.
inline char* CopyCStringToHeap(const char* text)
{
    if (text == nullptr)
        return nullptr;
    const size_t size = std::strlen(text) + 1;
    char* copy = static_cast<char*>(std::malloc(size));
    if (copy != nullptr)
        std::memcpy(copy, text, size);
    return copy;
}

inline char* HeapCopy(const std::optional<std::string>& text)
{
    return text ? CopyCStringToHeap(text->c_str()) : nullptr;
}

// One entry point's borrowed answer: it stays until that entry point answers
// again, which is longer than the calling script method needs it.
class BorrowedAnswer
{
public:
    const char* Keep(std::string text)
    {
        m_Text = std::move(text);
        return m_Text.c_str();
    }

private:
    std::string m_Text;
};
} // namespace publisher
