/*
 * Writes a runtime object as JSON text by walking it recursively and appending to one UTF-16
 * buffer. WriteValue looks at the object's class and hands it to the method for strings, arrays,
 * lists, dictionaries or boxed primitives, and the container methods call WriteValue for their
 * contents. A false result means the value cannot be written; it passes straight up through the
 * callers, and JsonWriter::Write then answers null. The buffer and the depth count are shared by
 * the whole walk and are not restored after a failure, so a StrictWriter that has failed must be
 * dropped.
 */
#include "platform/brisol/Array.h"
#include "platform/brisol/ArrayList.h"
#include "platform/brisol/Boxing.h"
#include "platform/brisol/Json.h"

#include <charconv>
#include <cmath>
#include <string>
#include <type_traits>

namespace brisol
{
namespace
{
using TextDictionary = Dictionary<Ref<String>, Ref<String>>;
using TextList = List<Ref<String>>;

constexpr char16_t kHexDigits[] = u"0123456789abcdef";

bool IsHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool IsLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

class StrictWriter
{
public:
    // Classes are compared for identity, not ancestry. An object of a class derived from one of
    // these lists or dictionaries matches none of them, ends in WritePrimitive and is refused
    // there as no value type.
    bool WriteValue(Object* value)
    {
        if (value == nullptr)
        {
            m_Text += u"null";
            return true;
        }
        const Class* klass = value->GetClass();
        if (klass == ClassOf<String>())
        {
            return WriteString(static_cast<String*>(value)->GetChars(), static_cast<String*>(value)->GetLength());
        }
        // Arrays are recognised by kind because each element type has an array class of its own.
        if (klass->IsArray())
            return WriteFixedArray(static_cast<Array*>(value));
        if (klass == ClassOf<JsonDictionary>())
            return WriteDictionary<JsonDictionary>(value);
        if (klass == ClassOf<TextDictionary>())
            return WriteDictionary<TextDictionary>(value);
        if (klass == ClassOf<JsonList>())
            return WriteList<JsonList>(value);
        if (klass == ClassOf<TextList>())
            return WriteList<TextList>(value);
        if (klass == ClassOf<ArrayList>())
            return WriteList<ArrayList>(value);
        return WritePrimitive(value);
    }

    std::u16string& Text() { return m_Text; }

private:
    // Each successful call is paired with a decrement at the end of the container method. The
    // early false returns skip that decrement, which does no harm because the whole walk ends with
    // them.
    bool Enter()
    {
        if (m_Depth == kJsonMaxDepth)
            return false;
        ++m_Depth;
        return true;
    }

    template <typename T>
    void WriteInteger(T value)
    {
        // The longest texts, -9223372036854775808 and 18446744073709551615, take 20 characters, so
        // the conversion cannot run out of room. Signed and unsigned bytes are written as numbers
        // too, not as characters.
        char buffer[24];
        const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
        m_Text.append(buffer, result.ptr);
    }

    // The shortest text that reads back as the same value.
    template <typename T>
    bool WriteFloating(T value)
    {
        // JSON has no text for NaN or the infinities.
        if (!std::isfinite(value))
            return false;
        char buffer[32];
        // The conversion uses the value's own type: a Single of 0.1 gives 0.1, where widening it
        // to Double first would give 0.10000000149011612. A whole value gets no fraction, so 1.0
        // is written as 1 and JsonReader reads it back as an Int64.
        const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof buffer, value);
        m_Text.append(buffer, result.ptr);
        return true;
    }

    bool WritePrimitive(Object* value)
    {
        const Class* klass = value->GetClass();
        // This test has to come before the unboxing, since only a boxed value type has a raw value
        // to point at. Enums are refused here, before the switch could treat one as a plain
        // integer.
        if (!klass->IsValueType() || klass->IsEnum())
            return false;
        const void* raw = UnboxValue(value);
        switch (klass->GetTypeKind())
        {
        case TypeKind::kBoolean:
            m_Text += *static_cast<const bool*>(raw) ? u"true" : u"false";
            return true;
        case TypeKind::kChar:
            // A character becomes a string of length one, so a Char holding half of a surrogate
            // pair is refused.
            return WriteString(static_cast<const char16_t*>(raw), 1);
        case TypeKind::kI1:
            WriteInteger(*static_cast<const int8_t*>(raw));
            return true;
        case TypeKind::kU1:
            WriteInteger(*static_cast<const uint8_t*>(raw));
            return true;
        case TypeKind::kI2:
            WriteInteger(*static_cast<const int16_t*>(raw));
            return true;
        case TypeKind::kU2:
            WriteInteger(*static_cast<const uint16_t*>(raw));
            return true;
        case TypeKind::kI4:
            WriteInteger(*static_cast<const int32_t*>(raw));
            return true;
        case TypeKind::kU4:
            WriteInteger(*static_cast<const uint32_t*>(raw));
            return true;
        case TypeKind::kI8:
            WriteInteger(*static_cast<const int64_t*>(raw));
            return true;
        case TypeKind::kU8:
            WriteInteger(*static_cast<const uint64_t*>(raw));
            return true;
        case TypeKind::kR4:
            return WriteFloating(*static_cast<const float*>(raw));
        case TypeKind::kR8:
            return WriteFloating(*static_cast<const double*>(raw));
        default:
            return false;
        }
    }

    bool WriteFixedArray(Array* array)
    {
        if (!Enter())
            return false;
        // Keeps the array alive while its elements are written, as the list and dictionary walks
        // do with theirs.
        Ref<Array> held(array);
        const Class* elementClass = held->GetElementClass();
        m_Text += u'[';
        for (size_t index = 0; index < held->GetLength(); ++index)
        {
            if (index > 0)
                m_Text += u',';
            // Value-type elements lie in the array itself without an object header, so each is
            // boxed for WriteValue to find its class. Reference elements are objects already, or
            // null, which is written as null.
            const Ref<Object> element = elementClass->IsValueType()
                                            ? BoxValue(elementClass, held->GetElementAddress(index))
                                            : held->GetObject(index);
            if (!WriteValue(element.Get()))
                return false;
        }
        m_Text += u']';
        --m_Depth;
        return true;
    }

    template <typename ListClass>
    bool WriteList(Object* list)
    {
        if (!Enter())
            return false;
        // The walk holds the list: writing an element cannot free it.
        Ref<ListClass> held(static_cast<ListClass*>(list));
        m_Text += u'[';
        // The count is read again at each step, and the temporary reference from get_Item holds
        // the element until WriteValue returns.
        for (int32_t index = 0; index < held->get_Count(); ++index)
        {
            if (index > 0)
                m_Text += u',';
            if (!WriteValue(held->get_Item(index).Get()))
                return false;
        }
        m_Text += u']';
        --m_Depth;
        return true;
    }

    template <typename DictionaryClass>
    bool WriteDictionary(Object* dictionary)
    {
        if (!Enter())
            return false;
        Ref<DictionaryClass> held(static_cast<DictionaryClass*>(dictionary));
        m_Text += u'{';
        bool first = true;
        for (auto [key, value] : *held)
        {
            if (!first)
                m_Text += u',';
            first = false;
            // Names follow the same rules as text values, so a lone surrogate half in a key makes
            // the whole write fail.
            if (!WriteString(key->GetChars(), key->GetLength()))
                return false;
            m_Text += u':';
            if (!WriteValue(value.Get()))
                return false;
        }
        m_Text += u'}';
        --m_Depth;
        return true;
    }

    void WriteEscape(char16_t unit)
    {
        const char16_t escape[] = {u'\\',
                                   u'u',
                                   kHexDigits[(unit >> 12) & 15],
                                   kHexDigits[(unit >> 8) & 15],
                                   kHexDigits[(unit >> 4) & 15],
                                   kHexDigits[unit & 15]};
        m_Text.append(escape, 6);
    }

    // Text beyond ASCII goes as it is. A lone surrogate half is refused: it
    // has no UTF-8 form for a native reader, and the reader refuses it too.
    bool WriteString(const char16_t* units, int32_t count)
    {
        m_Text += u'"';
        for (int32_t index = 0; index < count; ++index)
        {
            const char16_t unit = units[index];
            // In these cases continue moves on to the next unit of the text; a unit without a
            // short escape breaks out to the tests below.
            switch (unit)
            {
            case u'"':
                m_Text += u"\\\"";
                continue;
            case u'\\':
                m_Text += u"\\\\";
                continue;
            case u'\b':
                m_Text += u"\\b";
                continue;
            case u'\f':
                m_Text += u"\\f";
                continue;
            case u'\n':
                m_Text += u"\\n";
                continue;
            case u'\r':
                m_Text += u"\\r";
                continue;
            case u'\t':
                m_Text += u"\\t";
                continue;
            default:
                break;
            }
            // The short escapes are already dealt with, so this catches the remaining control
            // characters, which JSON does not allow raw inside a string.
            if (unit < 0x20)
                WriteEscape(unit);
            else if (IsHighSurrogate(unit) && index + 1 < count && IsLowSurrogate(units[index + 1]))
            {
                // Both halves are written together and the index moves past the low one; otherwise
                // the next step would meet it alone and refuse it.
                m_Text += unit;
                m_Text += units[++index];
            }
            else if (IsHighSurrogate(unit) || IsLowSurrogate(unit))
                return false;
            else
                m_Text += unit;
        }
        m_Text += u'"';
        return true;
    }

    std::u16string m_Text;
    int32_t m_Depth = 0;
};
} // namespace

Ref<String> JsonWriter::Write(const Ref<Object>& value)
{
    StrictWriter writer;
    // On failure the unfinished text goes away with the local writer. A JSON null is different: it
    // succeeds and gives the four-letter text null, so a null result from here means failure.
    if (!writer.WriteValue(value.Get()))
        return nullptr;
    return NewString(writer.Text());
}

} // namespace brisol
