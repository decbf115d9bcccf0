/*
 * Turns UTF-16 text into a value tree by recursive descent over one shared cursor, m_Next.
 * ReadToken tells what comes next, ReadValueOfToken hands it to the matching read, and objects and
 * lists come back to that method for their items. Bad structure gives null for the part concerned
 * and reading goes on from where it stopped, while too deep a nesting leaves by exception and
 * makes the whole result null. JsonText answers null for a missing or empty text before JsonCodec,
 * which raises on a missing one, is reached.
 */
#include "game/data/JsonDepthScope.h"
#include "platform/brisol/JsonEscapes.h"
#include "game/data/JsonText.h"
#include "game/data/NumberText.h"

#include "platform/brisol/Exception.h"

#include <string>

namespace Game
{
namespace
{
bool IsWhitespace(char16_t unit)
{
    return unit == u' ' || unit == u'\t' || unit == u'\n' || unit == u'\r' || unit == u'\f' || unit == u'\v';
}

bool IsWordBreak(char16_t unit)
{
    // Marks and quotes end a bare word as well as blanks do: "true,1" yields the word "true" and
    // leaves the comma for the next token.
    return IsWhitespace(unit) || unit == u'{' || unit == u'}' || unit == u'[' || unit == u']' ||
           unit == u',' || unit == u':' || unit == u'"';
}

int HexValue(char16_t unit)
{
    if (unit >= u'0' && unit <= u'9')
        return unit - u'0';
    if (unit >= u'a' && unit <= u'f')
        return unit - u'a' + 10;
    if (unit >= u'A' && unit <= u'F')
        return unit - u'A' + 10;
    // Outside 0-15, so ReadHexUnit can tell a bad digit from a zero.
    return -1;
}

// Thrown out of any depth when the nesting limit is passed; caught by the
// outermost read, which then answers null.
struct TooDeep
{
};
} // namespace

// Holds bare pointers into the caller's characters, so the text must stay alive while the reader
// is in use.
class JsonCodec::JsonCodecReader
{
public:
    JsonCodecReader(const char16_t* text, size_t length) : m_Next(text), m_End(text + length) {}

    Ref<brisol::Object> ReadValue()
    {
        try
        {
            return ReadValueOfToken(ReadToken());
        }
        catch (const TooDeep&)
        {
            return nullptr;
        }
    }

private:
    bool AtEnd() const { return m_Next == m_End; }

    void SkipWhitespace()
    {
        while (!AtEnd() && IsWhitespace(*m_Next))
            ++m_Next;
    }

    std::u16string_view ReadWord()
    {
        const char16_t* start = m_Next;
        while (!AtEnd() && !IsWordBreak(*m_Next))
            ++m_Next;
        return {start, static_cast<size_t>(m_Next - start)};
    }

    // Closing marks, commas and words are consumed; an opening mark, a colon, a quote or the start
    // of a number is left in place, and whoever handles that token must step over it.
    JsonToken ReadToken()
    {
        SkipWhitespace();
        if (AtEnd())
            return JsonToken::None;
        switch (*m_Next)
        {
        case u'{':
            return JsonToken::ObjectStart;
        case u'[':
            return JsonToken::ListStart;
        case u':':
            return JsonToken::Colon;
        case u'"':
            return JsonToken::String;
        case u'}':
            ++m_Next;
            return JsonToken::ObjectEnd;
        case u']':
            ++m_Next;
            return JsonToken::ListEnd;
        case u',':
            ++m_Next;
            return JsonToken::Comma;
        default:
            break;
        }
        // Tested before ReadWord, which would consume the digits that ReadNumber has yet to read.
        if (*m_Next == u'-' || (*m_Next >= u'0' && *m_Next <= u'9'))
            return JsonToken::Number;
        const std::u16string_view word = ReadWord();
        if (word == u"true")
            return JsonToken::True;
        if (word == u"false")
            return JsonToken::False;
        if (word == u"null")
            return JsonToken::Null;
        // An unknown word is already consumed and counts the same as the end of the text, which
        // ends the object or list around it as null.
        return JsonToken::None;
    }

    // The token must come straight from ReadToken, since the reads below rely on where it left the
    // cursor.
    Ref<brisol::Object> ReadValueOfToken(JsonToken token)
    {
        switch (token)
        {
        case JsonToken::ObjectStart:
            return ReadObject();
        case JsonToken::ListStart:
            return ReadList();
        case JsonToken::String:
            return ReadString();
        case JsonToken::Number:
            return ReadNumber();
        case JsonToken::True:
            return brisol::Box(true);
        case JsonToken::False:
            return brisol::Box(false);
        // Covers the word null, and also marks that cannot start a value: in {"a":,"b":1} the
        // member a becomes null.
        default:
            return nullptr;
        }
    }

    // Past the nesting limit the whole text is null.
    using DepthScope = JsonDepthScope<TooDeep>;

    Ref<brisol::Object> ReadObject()
    {
        // Counts this object until any return or throw; the 513th open level throws TooDeep.
        DepthScope scope(m_Depth);
        Ref<JsonObject> object = NewJsonObject();
        ++m_Next;
        for (;;)
        {
            const JsonToken token = ReadToken();
            // Commas are skipped wherever they stand, so {,"a":1,} reads like {"a":1}.
            if (token == JsonToken::Comma)
                continue;
            if (token == JsonToken::None)
                return nullptr;
            if (token == JsonToken::ObjectEnd)
                return object;
            Ref<brisol::String> name = ReadString();
            if (ReadToken() != JsonToken::Colon)
                return nullptr;
            ++m_Next;
            // A repeated name keeps its last value, and a malformed value is stored as null
            // without ending this object.
            object->set_Item(name, ReadValueOfToken(ReadToken()));
        }
    }

    Ref<brisol::Object> ReadList()
    {
        DepthScope scope(m_Depth);
        Ref<JsonList> list = NewJsonList();
        ++m_Next;
        for (;;)
        {
            const JsonToken token = ReadToken();
            if (token == JsonToken::Comma)
                continue;
            if (token == JsonToken::ListEnd)
                return list;
            // A colon is left in place by the token reader: taking it as an
            // item would read the same colon for ever.
            if (token == JsonToken::None || token == JsonToken::Colon)
                return nullptr;
            // Passes on the token already read; reading another one here would lose a consumed
            // word such as true.
            list->Add(ReadValueOfToken(token));
        }
    }

    Ref<brisol::Object> ReadNumber()
    {
        // Takes everything up to the next break, so trailing junk stays with the number and is not
        // read as a further item.
        const std::u16string_view word = ReadWord();
        std::string narrow;
        narrow.reserve(word.size());
        bool isDouble = false;
        for (const char16_t unit : word)
        {
            // A unit outside ASCII can never be part of a number.
            narrow += unit < 0x80 ? static_cast<char>(unit) : '?';
            // The spelling decides the boxed type, not the value: 1000 becomes an Int64, while 1e3
            // and 1000.0 become Doubles.
            isDouble = isDouble || unit == u'.' || unit == u'e' || unit == u'E';
        }
        if (isDouble)
            return brisol::Box(ParseDoubleWord(narrow).value_or(0.0));
        // A word the parser refuses gives 0, not null, so the item stays a number.
        return brisol::Box(ParseIntegerWord(narrow).value_or(int64_t(0)));
    }

    Ref<brisol::String> ReadString()
    {
        // A member name may start where the text ends ("{]"): nothing to take.
        if (!AtEnd())
            ++m_Next;
        // Most strings hold no escape: made straight from the text.
        const char16_t* start = m_Next;
        const char16_t* plain = start;
        while (plain != m_End && *plain != u'"' && *plain != u'\\')
            ++plain;
        if (plain == m_End || *plain == u'"')
        {
            // Steps over the closing quote only if there is one; a string without it runs to the
            // end of the text, and m_Next must not pass m_End.
            m_Next = plain == m_End ? plain : plain + 1;
            return brisol::NewString(start, static_cast<size_t>(plain - start));
        }
        // Keeps the plain part already scanned and goes on at the first backslash.
        std::u16string text(start, plain);
        m_Next = plain;
        while (!AtEnd())
        {
            const char16_t unit = *m_Next++;
            if (unit == u'"')
                break;
            if (unit != u'\\')
            {
                text += unit;
                continue;
            }
            if (AtEnd())
                break;
            const char16_t escaped = *m_Next++;
            if (const std::optional<char16_t> plain = brisol::SimpleJsonEscape(escaped))
            {
                text += *plain;
                continue;
            }
            switch (escaped)
            {
            case u'u':
                // Each escape adds one UTF-16 unit, so a surrogate pair written as two escapes
                // joins up by itself.
                text += ReadHexUnit();
                break;
            // An unknown escape is dropped together with its backslash.
            default:
                break;
            }
        }
        return brisol::NewString(text);
    }

    char16_t ReadHexUnit()
    {
        // Checked once up front, so the four reads below stay inside the text.
        if (m_End - m_Next < 4)
            brisol::Raise<brisol::FormatException>("Could not find any recognizable digits.");
        int value = 0;
        for (int index = 0; index < 4; ++index)
        {
            const int digit = HexValue(*m_Next++);
            if (digit < 0)
                brisol::Raise<brisol::FormatException>("Could not find any recognizable digits.");
            // For the digits 0041 the value goes 0, 0, 4, 65, the letter A.
            value = value * 16 + digit;
        }
        return static_cast<char16_t>(value);
    }

    const char16_t* m_Next;
    const char16_t* m_End;
    int m_Depth = 0;
};

Ref<brisol::Object> JsonCodec::Deserialize(const brisol::String* text)
{
    if (text == nullptr)
        brisol::Raise<brisol::ArgumentNullException>("Value cannot be null.\nParameter name: s");
    JsonCodecReader reader(text->GetChars(), static_cast<size_t>(text->GetLength()));
    return reader.ReadValue();
}

Ref<brisol::Object> JsonText::Deserialize(const brisol::String* text)
{
    if (text == nullptr || text->GetLength() == 0)
        return nullptr;
    return JsonCodec::Deserialize(text);
}
} // namespace Game
