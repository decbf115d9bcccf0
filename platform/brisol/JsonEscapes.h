#pragma once
// The character a JSON escape of one letter stands for, shared by every JSON
// reader of the system; each reader decides itself what an unknown escape or
// a "\u" escape does.

#include <optional>

namespace brisol
{
inline std::optional<char16_t> SimpleJsonEscape(char16_t escaped)
{
    switch (escaped)
    {
    case u'"':
    case u'\\':
    case u'/':
        return escaped;
    case u'b':
        return u'\b';
    case u'f':
        return u'\f';
    case u'n':
        return u'\n';
    case u'r':
        return u'\r';
    case u't':
        return u'\t';
    default:
        return std::nullopt;
    }
}
} // namespace brisol
