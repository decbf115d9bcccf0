/*
 * Converts between JSON text and Value trees. ReadJson runs a recursive-descent JsonReader that
 * moves one position forward through the text, and the first failure unwinds the whole parse as an
 * empty optional. WriteJson walks a Value recursively with JsonWriter, appending to one string
 * that is handed over only if the entire tree could be written. Both directions apply the same
 * depth limit to arrays and objects, which bounds the recursion.
 */
#include "platform/foundation/Json.h"
#include "platform/foundation/WellFormedUtf8.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace foundation
{
namespace
{
// Reads one document per instance. The position never passes the end of the text, which the substr
// calls and the size subtractions rely on. Errors are recorded where they are found; callers up
// the chain just return nullopt.
class JsonReader
{
public:
    explicit JsonReader(std::string_view text) : m_Text(text) {}

    std::optional<Value> ReadDocument()
    {
        std::optional<Value> value = ReadValue(0);
        if (!value)
            return std::nullopt;
        // One value must fill the text apart from white space, so "1 2" fails at offset 2.
        SkipSpace();
        if (m_Position != m_Text.size())
            return Fail("unexpected text after the value");
        return value;
    }

    const std::string& GetError() const { return m_Error; }

private:
    // Keeps the first message only, which is the one nearest the cause. Returning nullopt_t lets
    // methods with different optional types all write "return Fail(...)".
    std::nullopt_t Fail(const char* what)
    {
        if (m_Error.empty())
            m_Error = std::string(what) + " at offset " + std::to_string(m_Position);
        return std::nullopt;
    }

    void SkipSpace()
    {
        while (m_Position < m_Text.size())
        {
            const char c = m_Text[m_Position];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
                break;
            ++m_Position;
        }
    }

    // Moves forward only on a full match; otherwise the position stays put, so callers can try one
    // alternative after another. Near the end substr yields a shorter piece, which simply does not
    // match.
    bool Consume(std::string_view word)
    {
        if (m_Text.substr(m_Position, word.size()) != word)
            return false;
        m_Position += word.size();
        return true;
    }

    // The first character selects the kind of value. `depth` counts the containers already open
    // around this one, so exactly kJsonDepthLimit nested containers are accepted and scalars may
    // still sit in the innermost.
    std::optional<Value> ReadValue(size_t depth)
    {
        SkipSpace();
        if (m_Position == m_Text.size())
            return Fail("missing value");
        const char c = m_Text[m_Position];
        if (c == '{' || c == '[')
        {
            if (depth >= kJsonDepthLimit)
                return Fail("nesting too deep");
            return c == '{' ? ReadObject(depth + 1) : ReadArray(depth + 1);
        }
        if (c == '"')
        {
            std::optional<std::string> text = ReadString();
            if (!text)
                return std::nullopt;
            return Value(std::move(*text));
        }
        if (Consume("true"))
            return Value(Number::Bool(true));
        if (Consume("false"))
            return Value(Number::Bool(false));
        if (Consume("null"))
            return Value();
        // Whatever matched nothing above lands here, so a stray letter is reported by ReadNumber
        // as an unexpected character.
        return ReadNumber();
    }

    // Entered with the position on '['. The empty array is handled before the loop, so after a
    // comma a value is required and "[1,]" fails.
    std::optional<Value> ReadArray(size_t depth)
    {
        ++m_Position;
        Array array;
        SkipSpace();
        if (Consume("]"))
            return Value(std::move(array));
        while (true)
        {
            std::optional<Value> element = ReadValue(depth);
            if (!element)
                return std::nullopt;
            array.push_back(std::move(*element));
            SkipSpace();
            if (Consume("]"))
                return Value(std::move(array));
            if (!Consume(","))
                return Fail("expected ',' or ']'");
        }
    }

    // Entered with the position on '{'. As in arrays, a trailing comma is refused: after it the
    // loop insists on an opening quote.
    std::optional<Value> ReadObject(size_t depth)
    {
        ++m_Position;
        Dictionary dictionary;
        SkipSpace();
        if (Consume("}"))
            return Value(std::move(dictionary));
        while (true)
        {
            SkipSpace();
            if (m_Position == m_Text.size() || m_Text[m_Position] != '"')
                return Fail("expected a member name");
            std::optional<std::string> key = ReadString();
            if (!key)
                return std::nullopt;
            SkipSpace();
            if (!Consume(":"))
                return Fail("expected ':'");
            std::optional<Value> member = ReadValue(depth);
            if (!member)
                return std::nullopt;
            // A repeated name keeps its last value.
            dictionary.insert_or_assign(std::move(*key), std::move(*member));
            SkipSpace();
            if (Consume("}"))
                return Value(std::move(dictionary));
            if (!Consume(","))
                return Fail("expected ',' or '}'");
        }
    }

    // Reads exactly four hex digits. from_chars accepts neither a sign nor an "0x" prefix here,
    // and the end check rejects a shorter run such as "12G4".
    std::optional<unsigned> ReadHexQuad()
    {
        if (m_Text.size() - m_Position < 4)
            return std::nullopt;
        unsigned code = 0;
        const char* begin = m_Text.data() + m_Position;
        const auto [end, status] = std::from_chars(begin, begin + 4, code, 16);
        if (status != std::errc() || end != begin + 4)
            return std::nullopt;
        m_Position += 4;
        return code;
    }

    // Puts the high bits in the lead byte and six bits in each following byte: 0x20AC becomes E2
    // 82 AC. Surrogates are not checked here; ReadEscape has already refused or combined them.
    static void AppendUtf8(std::string& out, unsigned code)
    {
        if (code < 0x80)
        {
            out += static_cast<char>(code);
        }
        else if (code < 0x800)
        {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
        else if (code < 0x10000)
        {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
        else
        {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    // Entered just after the backslash. Failure returns false without a message, which ReadString
    // supplies.
    bool ReadEscape(std::string& out)
    {
        if (m_Position == m_Text.size())
            return false;
        const char c = m_Text[m_Position++];
        switch (c)
        {
        case '"': out += '"'; return true;
        case '\\': out += '\\'; return true;
        case '/': out += '/'; return true;
        case 'b': out += '\b'; return true;
        case 'f': out += '\f'; return true;
        case 'n': out += '\n'; return true;
        case 'r': out += '\r'; return true;
        case 't': out += '\t'; return true;
        case 'u': break;
        default: return false;
        }
        std::optional<unsigned> code = ReadHexQuad();
        // A low surrogate is valid only as the second half of a pair, so one standing first is
        // refused.
        if (!code || (*code >= 0xDC00 && *code < 0xE000))
            return false;
        if (*code >= 0xD800 && *code < 0xDC00)
        {
            if (!Consume("\\u"))
                return false;
            std::optional<unsigned> low = ReadHexQuad();
            if (!low || *low < 0xDC00 || *low >= 0xE000)
                return false;
            *code = 0x10000 + ((*code - 0xD800) << 10) + (*low - 0xDC00);
        }
        AppendUtf8(out, *code);
        return true;
    }

    // Entered with the position on the opening quote; on success it is left just past the closing
    // one. Used for member names as well as string values.
    std::optional<std::string> ReadString()
    {
        ++m_Position;
        std::string out;
        while (true)
        {
            if (m_Position == m_Text.size())
                return Fail("unterminated string");
            const unsigned char c = static_cast<unsigned char>(m_Text[m_Position]);
            if (c == '"')
            {
                ++m_Position;
                return out;
            }
            // JSON allows these characters only in escaped form, so a raw line break or tab inside
            // a string is an error.
            if (c < 0x20)
                return Fail("control character in a string");
            if (c == '\\')
            {
                ++m_Position;
                if (!ReadEscape(out))
                    return Fail("bad escape");
                continue;
            }
            if (c < 0x80)
            {
                out += static_cast<char>(c);
                ++m_Position;
                continue;
            }
            // Bytes from 0x80 up are copied a whole sequence at a time, so the resulting string
            // holds well-formed UTF-8 only.
            const size_t length = Utf8SequenceLength(m_Text, m_Position);
            if (length == 0)
                return Fail("invalid UTF-8");
            out.append(m_Text.substr(m_Position, length));
            m_Position += length;
        }
    }

    size_t SkipDigits()
    {
        const size_t start = m_Position;
        while (m_Position < m_Text.size() && m_Text[m_Position] >= '0' && m_Text[m_Position] <= '9')
            ++m_Position;
        return m_Position - start;
    }

    // Checks the JSON grammar by hand first, then converts the accepted span with from_chars,
    // which needs no terminator and ignores the locale. The span check matters because from_chars
    // alone would take forms JSON forbids, such as "01".
    std::optional<Value> ReadNumber()
    {
        const size_t start = m_Position;
        Consume("-");
        const size_t integerStart = m_Position;
        const size_t integerDigits = SkipDigits();
        if (integerDigits == 0)
            return Fail("unexpected character");
        // A single zero may stand before a fraction, so "0.5" passes while "01" and "-01" fail.
        if (integerDigits > 1 && m_Text[integerStart] == '0')
            return Fail("leading zero");
        // Stays true only without a fraction or exponent; "1.0" and "1e2" therefore become reals
        // even though their values are whole.
        bool integral = true;
        if (Consume("."))
        {
            integral = false;
            if (SkipDigits() == 0)
                return Fail("digits expected after '.'");
        }
        if (m_Position < m_Text.size() && (m_Text[m_Position] == 'e' || m_Text[m_Position] == 'E'))
        {
            integral = false;
            ++m_Position;
            if (!Consume("+"))
                Consume("-");
            if (SkipDigits() == 0)
                return Fail("digits expected in the exponent");
        }
        const char* begin = m_Text.data() + start;
        const char* end = m_Text.data() + m_Position;
        // "-0" is the negative zero, which no integer holds.
        if (integral && std::string_view(begin, end - begin) != "-0")
        {
            // An integer too large for 64 bits is not an error: 9223372036854775808 fails this
            // conversion and is read below as a double.
            int64_t integer = 0;
            const auto [last, status] = std::from_chars(begin, end, integer);
            if (status == std::errc() && last == end)
                return Value(Number::Integer(integer));
        }
        double real = 0.0;
        const auto [last, status] = std::from_chars(begin, end, real);
        // A magnitude beyond double, such as 1e400, is refused rather than turned into infinity.
        if (status != std::errc() || last != end || !std::isfinite(real))
            return Fail("number out of range");
        return Value(Number::Real(real));
    }

    std::string_view m_Text;
    size_t m_Position = 0;
    std::string m_Error;
};

// Writes compact text with no white space. A false return leaves partial output in m_Out, so the
// result may be taken only after Write succeeds.
class JsonWriter
{
public:
    bool Write(const Value& value, size_t depth)
    {
        const Value::Storage& storage = value.GetStorage();
        if (value.IsNull())
        {
            m_Out += "null";
            return true;
        }
        if (const Number* number = std::get_if<Number>(&storage))
            return WriteNumber(*number);
        if (const std::string* text = std::get_if<std::string>(&storage))
        {
            WriteString(*text);
            return true;
        }
        if (const Array* array = std::get_if<Array>(&storage))
        {
            // Same test as the reader's, starting from depth 0, so nesting that can be written can
            // also be read back.
            if (depth >= kJsonDepthLimit)
                return false;
            m_Out += '[';
            for (size_t i = 0; i < array->size(); ++i)
            {
                if (i > 0)
                    m_Out += ',';
                if (!Write((*array)[i], depth + 1))
                    return false;
            }
            m_Out += ']';
            return true;
        }
        if (const Dictionary* dictionary = std::get_if<Dictionary>(&storage))
        {
            if (depth >= kJsonDepthLimit)
                return false;
            m_Out += '{';
            bool first = true;
            // Members come out in the dictionary's own iteration order.
            for (const auto& [key, member] : *dictionary)
            {
                if (!first)
                    m_Out += ',';
                first = false;
                WriteString(key);
                m_Out += ':';
                if (!Write(member, depth + 1))
                    return false;
            }
            m_Out += '}';
            return true;
        }
        // A kind of value with no JSON form fails the whole document instead of being skipped.
        return false;
    }

    std::string Take() { return std::move(m_Out); }

private:
    bool WriteNumber(const Number& number)
    {
        // Only a Char of 0 or 1 is taken for a boolean; a Char of 65 is written as the number 65.
        if (number.type == NumberType::Char && (number.integer == 0 || number.integer == 1))
        {
            m_Out += number.integer != 0 ? "true" : "false";
            return true;
        }
        // Enough for either branch: the shortest text of a double needs at most 24 characters and
        // a 64-bit integer at most 20. to_chars adds no terminator, hence the append by end
        // pointer.
        char buffer[32];
        if (!IsFloatingNumberType(number.type))
        {
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, number.integer);
            m_Out.append(buffer, result.ptr);
            return true;
        }
        // JSON has no text for NaN or infinity, so such a number fails the whole write.
        if (!std::isfinite(number.real))
            return false;
        // Shortest text that reads back to the same double, always "C" style.
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, number.real);
        m_Out.append(buffer, result.ptr);
        return true;
    }

    // Each byte that starts no well-formed UTF-8 sequence is written as
    // U+FFFD, so the text always reads back.
    void WriteString(const std::string& text)
    {
        m_Out += '"';
        for (size_t position = 0; position < text.size();)
        {
            const char c = text[position];
            if (static_cast<unsigned char>(c) >= 0x80)
            {
                const size_t length = Utf8SequenceLength(text, position);
                if (length == 0)
                    m_Out += "\xEF\xBF\xBD";
                else
                    m_Out.append(text, position, length);
                // After a bad byte only that byte is skipped, so a valid character right behind it
                // survives: FF 41 becomes U+FFFD followed by "A".
                position += length == 0 ? 1 : length;
                continue;
            }
            ++position;
            switch (c)
            {
            case '"': m_Out += "\\\""; break;
            case '\\': m_Out += "\\\\"; break;
            case '/': m_Out += "\\/"; break;
            case '\b': m_Out += "\\b"; break;
            case '\f': m_Out += "\\f"; break;
            case '\n': m_Out += "\\n"; break;
            case '\r': m_Out += "\\r"; break;
            case '\t': m_Out += "\\t"; break;
            default:
                if (static_cast<unsigned char>(c) < 0x20)
                {
                    char escape[8];
                    std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
                    m_Out += escape;
                }
                else
                {
                    m_Out += c;
                }
            }
        }
        m_Out += '"';
    }

    std::string m_Out;
};
} // namespace

std::optional<Value> ReadJson(std::string_view text, std::string* error)
{
    JsonReader reader(text);
    std::optional<Value> value = reader.ReadDocument();
    // `error` is left untouched on success.
    if (!value && error != nullptr)
        *error = reader.GetError();
    return value;
}

std::optional<std::string> WriteJson(const Value& value)
{
    JsonWriter writer;
    if (!writer.Write(value, 0))
        return std::nullopt;
    return writer.Take();
}
} // namespace foundation
