#include "scriptapi/TextEditorSearch.h"

#include "platform/brisol/StringFunctions.h"

namespace OrvexEngine::TextEditorSearch
{

namespace
{

int32_t Length(const std::u16string& text)
{
    return static_cast<int32_t>(text.size());
}

bool IsTabOrLineFeed(char16_t c)
{
    return c == u'\t' || c == u'\n';
}

// Punctuation blocks beyond ASCII and Latin-1; every other character there
// that is not white space is taken for a letter.
bool IsPunctuationBlock(char16_t c)
{
    return (c >= 0x2000 && c <= 0x206F) || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFF0F);
}

} // namespace

bool IsLetterLike(char16_t c)
{
    if (c == u'\'')
        return true;
    if (c < 0x80)
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    if (c < 0x100)
        return c == 0xAA || c == 0xB5 || c == 0xBA || (c >= 0xC0 && c != 0xD7 && c != 0xF7);
    return !brisol::IsWhiteSpace(c) && !IsPunctuationBlock(c);
}

CharacterClass ClassOf(char16_t c)
{
    if (IsLetterLike(c))
        return kLetterLike;
    if (brisol::IsWhiteSpace(c))
        return kWhiteSpace;
    return kSymbol;
}

int32_t FindNextSeparator(const std::u16string& text, int32_t index)
{
    const int32_t length = Length(text);
    while (index < length && !IsLetterLike(text[index]))
        ++index;
    while (index < length && IsLetterLike(text[index]))
        ++index;
    return index;
}

int32_t FindPrevSeparator(const std::u16string& text, int32_t index)
{
    --index;
    while (index > 0 && !IsLetterLike(text[index]))
        --index;
    while (index >= 0 && IsLetterLike(text[index]))
        --index;
    return index + 1 > 0 ? index + 1 : 0;
}

int32_t FindStartOfNextWord(const std::u16string& text, int32_t index)
{
    const int32_t length = Length(text);
    if (index >= length)
        return index;
    const char16_t first = text[index];
    if (IsTabOrLineFeed(first))
        return index + 1;
    const CharacterClass run = ClassOf(first);
    while (index < length && ClassOf(text[index]) == run && !IsTabOrLineFeed(text[index]))
        ++index;
    if (index < length && text[index] == u' ')
    {
        while (index < length && brisol::IsWhiteSpace(text[index]) && !IsTabOrLineFeed(text[index]))
            ++index;
    }
    return index;
}

int32_t FindEndOfPreviousWord(const std::u16string& text, int32_t index)
{
    if (index <= 0)
        return 0;
    while (index > 1 && text[index - 1] == u' ')
        --index;
    const char16_t before = text[index - 1];
    if (brisol::IsWhiteSpace(before))
        return index - 1;
    const CharacterClass run = ClassOf(before);
    --index;
    while (index > 0 && ClassOf(text[index - 1]) == run)
        --index;
    return index;
}

int32_t FindEndOfClassification(const std::u16string& text, int32_t index, int32_t direction)
{
    const int32_t length = Length(text);
    if (index < 0 || index >= length)
        return index;
    const CharacterClass run = ClassOf(text[index]);
    for (;;)
    {
        index += direction;
        if (index < 0)
            return 0;
        if (index >= length)
            return length;
        if (ClassOf(text[index]) != run)
            return direction == 1 ? index : index + 1;
    }
}

int32_t FindLineStart(const std::u16string& text, int32_t index)
{
    for (int32_t at = index - 1; at >= 0; --at)
    {
        if (text[at] == u'\n')
            return at + 1;
    }
    return 0;
}

int32_t FindLineEnd(const std::u16string& text, int32_t index)
{
    const int32_t length = Length(text);
    for (int32_t at = index < 0 ? 0 : index; at < length; ++at)
    {
        if (text[at] == u'\n')
            return at;
    }
    return length;
}

std::u16string LineBreaksToBlanks(const std::u16string& text)
{
    std::u16string result;
    result.reserve(text.size());
    for (size_t at = 0; at < text.size(); ++at)
    {
        const char16_t c = text[at];
        if (c == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n')
        {
            result.push_back(u' ');
            ++at;
        }
        else
            result.push_back(c == u'\r' || c == u'\n' ? u' ' : c);
    }
    return result;
}

} // namespace OrvexEngine::TextEditorSearch
