#include "Runtime/Text/TextMeshGeneratorTags.h"

#include "Runtime/Math/HtmlColor.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace TextRenderingPrivate
{
namespace
{
// Table order matters: the first six names own the kind bits 0 to 5; the
// rest are quad attributes.
constexpr const char* kTagNames[] = {"b",    "i", "color", "size",  "material",
                                     "quad", "x", "y",     "width", "height"};
constexpr int kTagNameCount = 10;
constexpr int kQuadTagName = 5;
constexpr int kKindNameCount = 6;

char16_t FoldCase(char16_t unit)
{
    return unit >= u'A' && unit <= u'Z' ? char16_t(unit + (u'a' - u'A')) : unit;
}

// The length of the name matched at `at`, 0 when it does not match.
int32_t MatchName(const char16_t* text, int32_t length, int32_t at, const char* name)
{
    int32_t i = 0;
    for (; name[i] != '\0'; ++i)
    {
        if (at + i >= length || FoldCase(text[at + i]) != char16_t(static_cast<unsigned char>(name[i])))
            return 0;
    }
    return i;
}

// Reads a value up to ">" (or a space inside a quad); tag values are ASCII,
// so each unit keeps its low byte.
std::string ReadValue(const char16_t* text, int32_t length, int32_t& at, bool stopAtSpace)
{
    std::string value;
    while (at < length && text[at] != u'>' && !(stopAtSpace && text[at] == u' '))
        value.push_back(static_cast<char>(text[at++]));
    if (value.size() > 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return value;
}

uint32_t ParseColor(const std::string& value)
{
    ColorRGBA32 color;
    ParseHtmlColor(value.c_str(), color);
    return color.GetUInt32();
}

int32_t ParseInteger(const std::string& value)
{
    // strtol gives 0 without digits and saturates; the clamp keeps it 32-bit.
    const long parsed = std::strtol(value.c_str(), nullptr, 10);
    if (parsed > INT32_MAX)
        return INT32_MAX;
    if (parsed < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(parsed);
}

float ParseFloat(const std::string& value)
{
    float parsed = 0.0f;
    std::sscanf(value.c_str(), "%f", &parsed);
    return parsed;
}

// Applies one named value to the record; `name` is a table index.
void ApplyValue(RichTextTag& tag, int name, const std::string& value)
{
    switch (name)
    {
    case 2:
        tag.color = ParseColor(value);
        break;
    case 3:
        tag.size = ParseInteger(value);
        break;
    case 4:
        tag.material = ParseInteger(value);
        break;
    case 6:
        tag.quadX = ParseFloat(value);
        break;
    case 7:
        tag.quadY = ParseFloat(value);
        break;
    case 8:
        tag.quadWidth = ParseFloat(value);
        break;
    case 9:
        tag.quadHeight = ParseFloat(value);
        break;
    default:
        break;
    }
}

// The attributes of a quad up to its ">".
void ReadQuadAttributes(const char16_t* text, int32_t length, int32_t& at, RichTextTag& tag)
{
    while (at < length && text[at] != u'>')
    {
        bool matched = false;
        for (int name = 0; name < kTagNameCount && !matched; ++name)
        {
            const int32_t nameLength = MatchName(text, length, at, kTagNames[name]);
            if (nameLength == 0 || at + nameLength >= length || text[at + nameLength] != u'=')
                continue;
            at += nameLength + 1;
            ApplyValue(tag, name, ReadValue(text, length, at, true));
            if (name >= 2 && name <= 4)
                tag.kind |= uint16_t(1u << name);
            matched = true;
        }
        if (!matched)
            ++at;
    }
}

// Tries to read a tag whose "<" is at `open`; true with `tag` filled.
bool ReadTag(const char16_t* text, int32_t length, int32_t open, RichTextTag& tag)
{
    int32_t at = open + 1;
    const bool closing = text[at] == u'/';
    if (closing)
        ++at;
    for (int name = 0; name < kTagNameCount; ++name)
    {
        const int32_t nameLength = MatchName(text, length, at, kTagNames[name]);
        if (nameLength == 0)
            continue;
        int32_t cursor = at + nameLength;
        if (cursor >= length)
            continue;
        const char16_t next = text[cursor];
        const bool hasValue = !closing && next == u'=';
        const bool quadAttributes = !closing && name == kQuadTagName && next == u' ';
        if (!hasValue && next != u'>' && !quadAttributes)
            continue;

        tag = RichTextTag{};
        tag.start = open;
        tag.kind = name < kKindNameCount ? uint16_t(1u << name) : uint16_t(0);
        if (closing || name >= kKindNameCount)
            tag.kind |= kTagClosing;
        if (name == kQuadTagName && !closing)
            ReadQuadAttributes(text, length, cursor, tag);
        else if (hasValue)
        {
            ++cursor;
            ApplyValue(tag, name, ReadValue(text, length, cursor, false));
        }
        // A value running to the end of the text closes the tag there.
        tag.length = (cursor < length ? cursor + 1 : length) - open;
        return true;
    }
    return false;
}

bool IsProperlyNested(const std::vector<RichTextTag>& tags)
{
    std::vector<uint16_t> open;
    for (const RichTextTag& tag : tags)
    {
        if ((tag.kind & kTagClosing) == 0)
        {
            open.push_back(tag.kind);
            continue;
        }
        if (open.empty() || uint16_t(open.back() | kTagClosing) != tag.kind)
            return false;
        open.pop_back();
    }
    return open.empty();
}
} // namespace

std::vector<RichTextTag> ScanRichTextTags(const char16_t* text, int32_t length)
{
    std::vector<RichTextTag> tags;
    int32_t at = 0;
    while (at < length - 1)
    {
        RichTextTag tag;
        if (text[at] != u'<' || !ReadTag(text, length, at, tag))
        {
            ++at;
            continue;
        }
        tags.push_back(tag);
        if ((tag.kind & kTagQuad) != 0 && (tag.kind & kTagClosing) == 0)
        {
            RichTextTag end;
            end.start = tag.start;
            end.kind = uint16_t(tag.kind | kTagClosing);
            tags.push_back(end);
        }
        at += tag.length;
    }
    if (!IsProperlyNested(tags))
        tags.clear();
    return tags;
}
} // namespace TextRenderingPrivate
