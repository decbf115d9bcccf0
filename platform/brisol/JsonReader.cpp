/*
 * Turns JSON text into boxed runtime objects by recursive descent, in one pass over the UTF-16
 * units of the text. Parse sets up a StrictReader, whose ReadDocument reads a single value and
 * then insists that nothing but whitespace is left. ReadValue picks the reading method from the
 * value's first unit, and ReadObject and ReadArray call it again for what they contain. The
 * methods share one cursor, m_Position, and leave it just past what they consumed. Malformed text
 * raises an exception from wherever it is found, so no half-built result reaches the caller.
 */
#include "platform/brisol/Boxing.h"
#include "platform/brisol/JsonEscapes.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/Json.h"
#include "platform/brisol/JsonNumbers.h"

#include <charconv>
#include <string>

namespace brisol
{
namespace
{
// Just these four units count between tokens; another Unicode space, such as U+00A0, is malformed
// there.
bool IsJsonWhitespace(char16_t unit)
{
    return unit == u' ' || unit == u'\t' || unit == u'\n' || unit == u'\r';
}

bool IsDigit(char16_t unit)
{
    return unit >= u'0' && unit <= u'9';
}

// Gives the digit's value, or -1 for a unit that is not hexadecimal: 'b' is 1 + 10 = 11.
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

class StrictReader
{
public:
    StrictReader(const char16_t* chars, size_t length) : m_Chars(chars), m_Length(length) {}

    Ref<Object> ReadDocument()
    {
        Ref<Object> value = ReadValue();
        SkipWhitespace();
        // For the text "1 2" the cursor stands on the 2 here, at position 2, and the text is
        // refused.
        if (m_Position != m_Length)
            Malformed("text after the value");
        return value;
    }

private:
    // Reports the cursor as it stands, a zero-based index in UTF-16 units. A caller that has
    // already stepped past the offending unit therefore steps back before calling.
    [[noreturn]] void Malformed(const char* what) const
    {
        const std::string message = std::string("Invalid JSON at position ") + std::to_string(m_Position) + ": " + what;
        Raise<FormatException>(message.c_str());
    }

    void SkipWhitespace()
    {
        while (m_Position < m_Length && IsJsonWhitespace(m_Chars[m_Position]))
            ++m_Position;
    }

    bool AtEnd() const { return m_Position == m_Length; }

    // The cursor moves only once the whole word has matched, so an error points at the word's
    // first letter. What follows the word is left to the caller: "truex" reads as true, and
    // ReadDocument then fails on the x.
    void Expect(const char16_t* word, size_t length)
    {
        if (m_Length - m_Position < length)
            Malformed("unknown word");
        for (size_t index = 0; index < length; ++index)
        {
            if (m_Chars[m_Position + index] != word[index])
                Malformed("unknown word");
        }
        m_Position += length;
    }

    Ref<Object> ReadValue()
    {
        SkipWhitespace();
        if (AtEnd())
            Malformed("a value is missing");
        const char16_t unit = m_Chars[m_Position];
        switch (unit)
        {
        case u'{':
            return ReadObject();
        case u'[':
            return ReadArray();
        case u'"':
            return ReadString();
        case u't':
            Expect(u"true", 4);
            return Box(true);
        case u'f':
            Expect(u"false", 5);
            return Box(false);
        case u'n':
            Expect(u"null", 4);
            // A null reference is the value read here, not a sign of failure; failures raise.
            return nullptr;
        default:
            break;
        }
        // A number starts with a minus or a digit, so "+1" and ".5" end as a missing value.
        if (unit == u'-' || IsDigit(unit))
            return ReadNumber();
        Malformed("a value is missing");
    }

    // Counts open containers; the one past the limit is refused.
    class Nesting
    {
    public:
        explicit Nesting(StrictReader& reader) : m_Reader(reader)
        {
            // With 512 containers open, the 513th raises. The count is not yet raised at that
            // point, and the destructor of an unfinished object does not run, so the two stay in
            // balance.
            if (m_Reader.m_Depth == kJsonMaxDepth)
                m_Reader.Malformed("nested too deep");
            ++m_Reader.m_Depth;
        }
        ~Nesting() { --m_Reader.m_Depth; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;

    private:
        StrictReader& m_Reader;
    };

    Ref<Object> ReadObject()
    {
        // The guard gives its level back on every way out, an exception included. Siblings
        // therefore do not add up; only containers inside one another do.
        Nesting nesting(*this);
        ++m_Position;
        Ref<JsonDictionary> object = New<JsonDictionary>();
        SkipWhitespace();
        // The empty object is settled before the loop because the loop demands a member after each
        // comma: {"a":1,} fails at the closing brace.
        if (!AtEnd() && m_Chars[m_Position] == u'}')
        {
            ++m_Position;
            return object;
        }
        for (;;)
        {
            SkipWhitespace();
            if (AtEnd() || m_Chars[m_Position] != u'"')
                Malformed("a member name is missing");
            Ref<String> key = ReadString();
            SkipWhitespace();
            if (AtEnd() || m_Chars[m_Position] != u':')
                Malformed("a colon is missing");
            ++m_Position;
            Ref<Object> value = ReadValue();
            // Setting the item, rather than adding it, is what lets a repeated name replace the
            // earlier value: {"a":1,"a":2} ends with 2.
            object->set_Item(std::move(key), std::move(value));
            SkipWhitespace();
            if (AtEnd())
                Malformed("the object is not closed");
            const char16_t next = m_Chars[m_Position++];
            if (next == u'}')
                return object;
            if (next != u',')
            {
                // The unit was consumed when it was read; stepping back makes the error name its
                // position.
                --m_Position;
                Malformed("a comma is missing");
            }
        }
    }

    Ref<Object> ReadArray()
    {
        Nesting nesting(*this);
        ++m_Position;
        Ref<JsonList> array = New<JsonList>();
        SkipWhitespace();
        if (!AtEnd() && m_Chars[m_Position] == u']')
        {
            ++m_Position;
            return array;
        }
        for (;;)
        {
            // After a comma this must find a value, so [1,] fails here with the cursor on the
            // bracket.
            array->Add(ReadValue());
            SkipWhitespace();
            if (AtEnd())
                Malformed("the array is not closed");
            const char16_t next = m_Chars[m_Position++];
            if (next == u']')
                return array;
            if (next != u',')
            {
                --m_Position;
                Malformed("a comma is missing");
            }
        }
    }

    uint32_t ReadHexUnit()
    {
        // Checking for all four units at once lets the loop below read without testing for the
        // end.
        if (m_Length - m_Position < 4)
            Malformed("a \\u escape is cut short");
        uint32_t code = 0;
        for (int index = 0; index < 4; ++index)
        {
            const int digit = HexDigit(m_Chars[m_Position]);
            if (digit < 0)
                Malformed("a \\u escape needs four hexadecimal digits");
            // Each digit shifts the earlier ones up by four bits: 00e9 runs through 0, 0, 14 and
            // 14 * 16 + 9 = 233.
            code = code * 16 + static_cast<uint32_t>(digit);
            ++m_Position;
        }
        return code;
    }

    void AppendEscapedUnit(std::u16string& text)
    {
        const uint32_t code = ReadHexUnit();
        // Outside the surrogate range one escape is one complete UTF-16 unit.
        if (code < 0xD800 || code > 0xDFFF)
        {
            text += static_cast<char16_t>(code);
            return;
        }
        if (code > 0xDBFF || m_Length - m_Position < 2 || m_Chars[m_Position] != u'\\' ||
            m_Chars[m_Position + 1] != u'u')
            Malformed("a lone surrogate escape");
        m_Position += 2;
        const uint32_t low = ReadHexUnit();
        if (low < 0xDC00 || low > 0xDFFF)
            Malformed("a lone surrogate escape");
        text += static_cast<char16_t>(code);
        text += static_cast<char16_t>(low);
    }

    // Expects the cursor on the opening quote; both callers check for it first.
    Ref<String> ReadString()
    {
        ++m_Position;
        const size_t start = m_Position;
        // Looks ahead for a string without escapes, which can be made straight from the source
        // text with no buffer. The cursor stays put until the outcome is known.
        size_t plain = start;
        while (plain < m_Length && m_Chars[plain] != u'"' && m_Chars[plain] != u'\\' && m_Chars[plain] >= 0x20)
            ++plain;
        if (plain < m_Length && m_Chars[plain] == u'"')
        {
            m_Position = plain + 1;
            return NewString(m_Chars + start, plain - start);
        }
        // Something stopped the scan before a closing quote. The plain part is kept, and the loop
        // goes on from the unit that stopped it, which may be an escape, a control character or
        // the end of the text.
        std::u16string text(m_Chars + start, m_Chars + plain);
        m_Position = plain;
        for (;;)
        {
            if (AtEnd())
                Malformed("the string is not closed");
            const char16_t unit = m_Chars[m_Position++];
            if (unit == u'"')
                return NewString(text);
            if (unit < 0x20)
            {
                --m_Position;
                Malformed("a control character in a string");
            }
            if (unit != u'\\')
            {
                text += unit;
                continue;
            }
            if (AtEnd())
                Malformed("the string is not closed");
            const char16_t escaped = m_Chars[m_Position++];
            if (const std::optional<char16_t> plain = brisol::SimpleJsonEscape(escaped))
            {
                text += *plain;
                continue;
            }
            // The letter u is not among the simple escapes, so it arrives here along with the
            // unknown ones.
            switch (escaped)
            {
            case u'u':
                AppendEscapedUnit(text);
                break;
            default:
                --m_Position;
                Malformed("an unknown escape");
            }
        }
    }

    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
    Ref<Object> ReadNumber()
    {
        const size_t start = m_Position;
        bool whole = true;
        if (m_Chars[m_Position] == u'-')
            ++m_Position;
        if (AtEnd() || !IsDigit(m_Chars[m_Position]))
            Malformed("a number needs digits");
        // A leading zero stands alone. In "01" the number ends after the 0, and the caller then
        // refuses the 1 as unexpected text.
        if (m_Chars[m_Position] == u'0')
            ++m_Position;
        else
            SkipDigits();
        if (!AtEnd() && m_Chars[m_Position] == u'.')
        {
            // A fraction or an exponent makes the number a Double even when its value is whole, as
            // in "1.0" or "1e2".
            whole = false;
            ++m_Position;
            if (AtEnd() || !IsDigit(m_Chars[m_Position]))
                Malformed("a fraction needs digits");
            SkipDigits();
        }
        if (!AtEnd() && (m_Chars[m_Position] == u'e' || m_Chars[m_Position] == u'E'))
        {
            whole = false;
            ++m_Position;
            if (!AtEnd() && (m_Chars[m_Position] == u'+' || m_Chars[m_Position] == u'-'))
                ++m_Position;
            if (AtEnd() || !IsDigit(m_Chars[m_Position]))
                Malformed("an exponent needs digits");
            SkipDigits();
        }
        const std::u16string_view run(m_Chars + start, m_Position - start);
        if (whole)
        {
            int64_t integer = 0;
            // 9223372036854775807 fits and stays exact; 9223372036854775808 does not and goes on
            // to be read as a Double.
            if (ReadInt64(run, integer))
                return Box(integer);
        }
        double number = 0.0;
        // The run has the grammar's shape, which the number reader takes.
        ParseJsonNumber(run, number);
        return Box(number);
    }

    void SkipDigits()
    {
        while (!AtEnd() && IsDigit(m_Chars[m_Position]))
            ++m_Position;
    }

    // False when the whole number lies outside Int64: it is read as a Double.
    static bool ReadInt64(std::u16string_view run, int64_t& value)
    {
        // Int64 needs at most 20 characters, a minus and 19 digits. The grammar has already ruled
        // out leading zeros, so a run too long for this buffer is certainly out of range.
        char narrow[24];
        if (run.size() > sizeof narrow)
            return false;
        for (size_t index = 0; index < run.size(); ++index)
            narrow[index] = static_cast<char>(run[index]);
        const std::from_chars_result result = std::from_chars(narrow, narrow + run.size(), value);
        return result.ec == std::errc() && result.ptr == narrow + run.size();
    }

    // Borrowed from the String given to Parse, with no reference taken: the text has to stay alive
    // for as long as the reader is in use.
    const char16_t* m_Chars;
    size_t m_Length;
    size_t m_Position = 0;
    int32_t m_Depth = 0;
};
} // namespace

Ref<Object> JsonReader::Parse(const String* text)
{
    if (text == nullptr)
        Raise<ArgumentNullException>("Value cannot be null.\nParameter name: json");
    StrictReader reader(text->GetChars(), static_cast<size_t>(text->GetLength()));
    return reader.ReadDocument();
}

} // namespace brisol
