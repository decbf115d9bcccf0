#pragma once
// The caller's half of the bridges' text rules (PublisherBridges.h): a heap
// result is copied and freed at once, a borrowed one copied and never freed.

#include <cstdlib>
#include <optional>
#include <string>

namespace publisher
{
// Null is no text.
inline std::optional<std::string> TakeHeapText(char* text)
{
    if (text == nullptr)
        return std::nullopt;
    std::string copy(text);
    std::free(text);
    return copy;
}

// Null (which the bridges never answer) reads as "".
inline std::string CopyBorrowedText(const char* text)
{
    return text == nullptr ? std::string() : std::string(text);
}
} // namespace publisher
