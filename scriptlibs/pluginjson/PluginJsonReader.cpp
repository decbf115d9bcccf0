#include "scriptlibs/pluginjson/PluginJsonReader.h"

#include "platform/brisol/JsonEscapes.h"
#include "platform/brisol/Boxing.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/JsonNumbers.h"

namespace ScriptLibs
{
namespace
{
using brisol::Ref;

bool IsWhitespace(char16_t unit)
{
    return unit == u' ' || unit == u'\t' || unit == u'\n' || unit == u'\r';
}

bool IsNumberCharacter(char16_t unit)
{
    return (unit >= u'0' && unit <= u'9') || unit == u'+' || unit == u'-' || unit == u'.' || unit == u'e' ||
           unit == u'E';
}

// The blanks a hexadecimal number may carry around its digits.
bool IsHexPadding(char16_t unit)
{
    return unit == u' ' || (unit >= u'\t' && unit <= u'\r');
}

int HexDigit(char16_t unit)
{
    if (unit >= u'0' && unit <= u'9')
        return unit - u'0';
    if (unit >= u'a' && unit <= u'f')
        return unit - u'a' + 10;
    if (unit >= u'A' && unit <= u'F')
        return unit - u'A' + 10;
    return -1;
}

bool IsHighSurrogate(uint32_t code)
{
    return code >= 0xD800 && code <= 0xDBFF;
}

bool IsLowSurrogate(uint32_t code)
{
    return code >= 0xDC00 && code <= 0xDFFF;
}

[[noreturn]] void RaiseBadNumber()
{
    brisol::Raise<brisol::FormatException>("Input string was not in a correct format.");
}

[[noreturn]] void RaiseLoneSurrogate()
{
    brisol::Raise<brisol::ArgumentOutOfRangeException>(
        "A valid UTF32 value is between 0x000000 and 0x10ffff, inclusive, and should not include surrogate "
        "codepoint values (0x00d800 ~ 0x00dfff).\nParameter name: utf32");
}
} // namespace

PluginJsonCodec::Reader::Reader(const char16_t* chars, int32_t length) : m_Chars(chars), m_Length(length) {}

PluginJsonValue PluginJsonCodec::Reader::Read(bool& succeeded)
{
    try
    {
        PluginJsonValue value = ParseValue();
        succeeded = true;
        return value;
    }
    catch (const Stopped&)
    {
        succeeded = false;
        return nullptr;
    }
}

void PluginJsonCodec::Reader::Fail()
{
    throw Stopped();
}

void PluginJsonCodec::Reader::SkipWhitespace()
{
    while (m_Position < m_Length && IsWhitespace(m_Chars[m_Position]))
        ++m_Position;
}

int32_t PluginJsonCodec::Reader::LastIndexOfNumber(int32_t start) const
{
    int32_t last = start;
    while (last < m_Length && IsNumberCharacter(m_Chars[last]))
        ++last;
    return last - 1;
}

bool PluginJsonCodec::Reader::Matches(const char16_t* keyword, int32_t length) const
{
    for (int32_t index = 0; index < length; ++index)
    {
        if (m_Chars[m_Position + index] != keyword[index])
            return false;
    }
    return true;
}

PluginJsonToken PluginJsonCodec::Reader::NextToken()
{
    SkipWhitespace();
    if (m_Position == m_Length)
        return PluginJsonToken::None;
    const char16_t unit = m_Chars[m_Position++];
    switch (unit)
    {
    case u'"':
        return PluginJsonToken::String;
    case u',':
        return PluginJsonToken::Comma;
    case u':':
        return PluginJsonToken::Colon;
    case u'[':
        return PluginJsonToken::ArrayOpen;
    case u']':
        return PluginJsonToken::ArrayClose;
    case u'{':
        return PluginJsonToken::ObjectOpen;
    case u'}':
        return PluginJsonToken::ObjectClose;
    default:
        break;
    }
    if (unit == u'-' || (unit >= u'0' && unit <= u'9'))
        return PluginJsonToken::Number;
    --m_Position;
    const int32_t remaining = m_Length - m_Position;
    if (remaining >= 5 && Matches(u"false", 5))
    {
        m_Position += 5;
        return PluginJsonToken::False;
    }
    if (remaining < 4)
        return PluginJsonToken::None;
    if (Matches(u"true", 4))
    {
        m_Position += 4;
        return PluginJsonToken::True;
    }
    if (Matches(u"null", 4))
    {
        m_Position += 4;
        return PluginJsonToken::Null;
    }
    return PluginJsonToken::None;
}

PluginJsonToken PluginJsonCodec::Reader::LookAhead()
{
    const int32_t saved = m_Position;
    const PluginJsonToken token = NextToken();
    m_Position = saved;
    return token;
}

PluginJsonValue PluginJsonCodec::Reader::ParseValue()
{
    switch (LookAhead())
    {
    case PluginJsonToken::String:
        return ParseString();
    case PluginJsonToken::Number:
        return ParseNumber();
    case PluginJsonToken::ObjectOpen:
        return ParseObject();
    case PluginJsonToken::ArrayOpen:
        return ParseArray();
    case PluginJsonToken::True:
        NextToken();
        return brisol::Box(true);
    case PluginJsonToken::False:
        NextToken();
        return brisol::Box(false);
    case PluginJsonToken::Null:
        NextToken();
        return nullptr;
    default:
        Fail();
    }
}

PluginJsonCodec::Reader::DepthScope::DepthScope(Reader& reader) : m_Reader(reader)
{
    // Stops on the bracket that goes one level too deep.
    if (m_Reader.m_Depth == kPluginJsonMaxDepth)
        m_Reader.Fail();
    ++m_Reader.m_Depth;
}

PluginJsonCodec::Reader::DepthScope::~DepthScope()
{
    --m_Reader.m_Depth;
}

PluginJsonValue PluginJsonCodec::Reader::ParseObject()
{
    DepthScope scope(*this);
    Ref<PluginJsonObject> object = brisol::New<PluginJsonObject>();
    NextToken();
    for (;;)
    {
        switch (LookAhead())
        {
        case PluginJsonToken::ObjectClose:
            NextToken();
            return object;
        case PluginJsonToken::None:
            Fail();
        case PluginJsonToken::Comma:
            NextToken();
            continue;
        default:
            break;
        }
        Ref<brisol::String> key = ParseString();
        if (NextToken() != PluginJsonToken::Colon)
            Fail();
        PluginJsonValue value = ParseValue();
        object->set_Item(std::move(key), std::move(value));
    }
}

PluginJsonValue PluginJsonCodec::Reader::ParseArray()
{
    DepthScope scope(*this);
    Ref<PluginJsonArray> array = brisol::New<PluginJsonArray>();
    NextToken();
    for (;;)
    {
        switch (LookAhead())
        {
        case PluginJsonToken::ArrayClose:
            NextToken();
            return array;
        case PluginJsonToken::None:
            Fail();
        case PluginJsonToken::Comma:
            NextToken();
            continue;
        default:
            break;
        }
        array->Add(ParseValue());
    }
}

Ref<brisol::String> PluginJsonCodec::Reader::ParseString()
{
    SkipWhitespace();
    // The opening quotation mark is taken unchecked: a key may begin with
    // any character the object did not take as a token.
    if (m_Position < m_Length)
        ++m_Position;
    // Most strings hold no escape: made straight from the text.
    int32_t plain = m_Position;
    while (plain < m_Length && m_Chars[plain] != u'"' && m_Chars[plain] != u'\\')
        ++plain;
    if (plain == m_Length)
    {
        m_Position = plain;
        Fail();
    }
    if (m_Chars[plain] == u'"')
    {
        Ref<brisol::String> text = brisol::NewString(m_Chars + m_Position, static_cast<size_t>(plain - m_Position));
        m_Position = plain + 1;
        return text;
    }
    std::u16string text(m_Chars + m_Position, m_Chars + plain);
    m_Position = plain;
    for (;;)
    {
        if (m_Position == m_Length)
            Fail();
        const char16_t unit = m_Chars[m_Position++];
        if (unit == u'"')
            return brisol::NewString(text);
        if (unit != u'\\')
        {
            text += unit;
            continue;
        }
        if (m_Position == m_Length)
            Fail();
        const char16_t escaped = m_Chars[m_Position++];
        if (const std::optional<char16_t> plain = brisol::SimpleJsonEscape(escaped))
        {
            text += *plain;
            continue;
        }
        switch (escaped)
        {
        case u'u':
            AppendEscapedUnit(text);
            break;
        default:
            // An unknown escape is dropped with its backslash: the whole
            // character, both halves of one beyond the basic plane, so no
            // lone half is left in the text.
            if (IsHighSurrogate(escaped) && m_Position < m_Length && IsLowSurrogate(m_Chars[m_Position]))
                ++m_Position;
            break;
        }
    }
}

uint32_t PluginJsonCodec::Reader::ParseHexUnit(int32_t start) const
{
    int32_t first = start;
    int32_t last = start + 4;
    while (first < last && IsHexPadding(m_Chars[first]))
        ++first;
    while (last > first && IsHexPadding(m_Chars[last - 1]))
        --last;
    if (first == last)
        brisol::Raise<brisol::FormatException>("Could not find any recognizable digits.");
    uint32_t code = 0;
    for (int32_t index = first; index < last; ++index)
    {
        const int digit = HexDigit(m_Chars[index]);
        if (digit < 0)
            brisol::Raise<brisol::FormatException>("Could not find any recognizable digits.");
        code = code * 16 + static_cast<uint32_t>(digit);
    }
    return code;
}

void PluginJsonCodec::Reader::AppendEscapedUnit(std::u16string& text)
{
    if (m_Length - m_Position < 4)
        Fail();
    const uint32_t code = ParseHexUnit(m_Position);
    m_Position += 4;
    if (!IsHighSurrogate(code) && !IsLowSurrogate(code))
    {
        text += static_cast<char16_t>(code);
        return;
    }
    // The writer escapes each half of a pair on its own: a high half followed
    // at once by an escaped low half is one character, a lone half none.
    const bool lowEscapeFollows = IsHighSurrogate(code) && m_Length - m_Position >= 6 &&
                                  m_Chars[m_Position] == u'\\' && m_Chars[m_Position + 1] == u'u';
    if (!lowEscapeFollows)
        RaiseLoneSurrogate();
    const uint32_t low = ParseHexUnit(m_Position + 2);
    if (!IsLowSurrogate(low))
        RaiseLoneSurrogate();
    m_Position += 6;
    text += static_cast<char16_t>(code);
    text += static_cast<char16_t>(low);
}

PluginJsonValue PluginJsonCodec::Reader::ParseNumber()
{
    SkipWhitespace();
    const int32_t last = LastIndexOfNumber(m_Position);
    double number = 0.0;
    if (!brisol::ParseJsonNumber({m_Chars + m_Position, static_cast<size_t>(last + 1 - m_Position)}, number))
        RaiseBadNumber();
    m_Position = last + 1;
    return brisol::Box(number);
}

} // namespace ScriptLibs
