#include "Runtime/GfxDevice/GlslSourceSplit.h"

#include <cstring>

namespace
{
bool IsDirectiveEnd(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The next "#ifdef <define>" followed by a blank, at or after `from`.
size_t FindIfdef(const std::string& source, const std::string& directive, size_t from)
{
    for (size_t at = source.find(directive, from); at != std::string::npos;
         at = source.find(directive, at + 1))
    {
        const size_t after = at + directive.size();
        if (after < source.size() && IsDirectiveEnd(source[after]))
            return at;
    }
    return std::string::npos;
}

// The "#endif" closing the conditional whose body starts at `from`; npos when
// the source ends first. Both searches only move forward, so the scan is
// linear however deep the nesting.
size_t FindMatchingEndif(const std::string& source, size_t from)
{
    int depth = 1;
    size_t endif = source.find("#endif", from);
    size_t nested = source.find("#if", from);
    while (endif != std::string::npos)
    {
        if (nested != std::string::npos && nested < endif)
        {
            ++depth;
            nested = source.find("#if", nested + 3);
            continue;
        }
        if (--depth == 0)
            return endif;
        endif = source.find("#endif", endif + 6);
    }
    return std::string::npos;
}
} // namespace

void ExtractIfdefBlocks(const std::string& source, const char* define, std::string& inside,
                        std::string* outside)
{
    inside.clear();
    if (outside != nullptr)
        outside->clear();
    const std::string directive = std::string("#ifdef ") + define;
    size_t previousEnd = 0;
    bool found = false;
    for (size_t at = FindIfdef(source, directive, 0); at != std::string::npos;
         at = FindIfdef(source, directive, previousEnd))
    {
        const size_t bodyStart = at + directive.size();
        const size_t endif = FindMatchingEndif(source, bodyStart);
        // A block the source never closes is not a block: it stays outside.
        if (endif == std::string::npos)
            break;
        found = true;
        inside.append(source, bodyStart, endif - bodyStart);
        if (outside != nullptr)
            outside->append(source, previousEnd, at - previousEnd);
        previousEnd = endif + 6;
    }
    if (outside == nullptr)
        return;
    if (!found)
        *outside = source;
    else
        outside->append(source, previousEnd, std::string::npos);
}
