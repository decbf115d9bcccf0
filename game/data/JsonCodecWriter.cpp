/*
 * Writes a value tree as JSON by walking it depth first and appending to one buffer, m_Text.
 * WriteValue picks the form from the runtime class of each value, and lists and dictionaries come
 * back to it through WriteItem. The nesting limit is the reader's own, and passing it replaces the
 * whole text with null. Both public forms share SerializeUTF8, so the bytes and the string hold
 * the same characters.
 */
#include "game/data/JsonDepthScope.h"
#include "game/data/JsonText.h"
#include "game/data/NumberText.h"

#include "platform/brisol/Format.h"

#include <charconv>
#include <cmath>
#include <string>

namespace Game
{
namespace
{
constexpr char kHexDigits[] = "0123456789abcdef";

template <typename T>
std::string KeyText(const T& key)
{
    // JSON member names are strings, so a key of another type is boxed and turned into its text.
    if constexpr (std::is_same_v<T, Ref<brisol::String>>)
        return brisol::StringToUTF8(key.Get());
    else
        return brisol::ObjectToText(brisol::Box(key).Get());
}

// Thrown out of any depth when a tree nests past what the reader accepts (a
// list holding itself among them); caught by the outermost write.
struct TooDeepToWrite
{
};
} // namespace

// The whole text is plain ASCII: every unit outside 32-126 is escaped.
class JsonCodec::JsonCodecWriter
{
public:
    // The text of the whole tree, or null when it nests deeper than a reader
    // would follow: written, it would only read back as null.
    void WriteTree(brisol::Object* value)
    {
        try
        {
            WriteValue(value);
        }
        catch (const TooDeepToWrite&)
        {
            // Assigned, not appended: the part written before the limit was passed is dropped,
            // which leaves no open brackets behind.
            m_Text = "null";
        }
    }

    // Tries the kinds in turn. The list and object attempts write as they test, so a true result
    // means the value is already in the buffer. A single character becomes a string of one unit,
    // and what no branch knows goes to WriteOther.
    void WriteValue(brisol::Object* value)
    {
        if (value == nullptr)
        {
            m_Text += "null";
            return;
        }
        const brisol::Class* klass = value->GetClass();
        if (klass == brisol::ClassOf<brisol::String>())
            WriteString(static_cast<brisol::String*>(value));
        else if (const bool* flag = brisol::Unbox<bool>(value))
            m_Text += *flag ? "true" : "false";
        else if (WriteAnyList(value) || WriteAnyObject(value))
            return;
        else if (const char16_t* unit = brisol::Unbox<char16_t>(value))
            WriteUnits(unit, 1);
        else
            WriteOther(value);
    }

    std::string& Text() { return m_Text; }

private:
    using DepthScope = JsonDepthScope<TooDeepToWrite>;

    // Elements held unboxed are boxed first, so that they take the same path as a value of the
    // tree; the box lives until WriteValue returns.
    template <typename T>
    void WriteItem(const T& item)
    {
        if constexpr (brisol::IsRef<T>::value)
            WriteValue(item.Get());
        else
            WriteValue(brisol::Box(item).Get());
    }

    template <typename T>
    bool WriteListOf(brisol::Object* value)
    {
        // The exact class is required before the cast. A mismatch writes nothing, so the caller
        // can go on to the next type.
        if (value->GetClass() != brisol::ClassOf<brisol::List<T>>())
            return false;
        auto* list = static_cast<brisol::List<T>*>(value);
        // Opened only after the class matches. Every number also passes through these attempts,
        // and counting before the test would make a plain number inside the 512th level throw.
        DepthScope scope(m_Depth);
        m_Text += '[';
        for (int32_t index = 0; index < list->get_Count(); ++index)
        {
            if (index > 0)
                m_Text += ',';
            WriteItem(list->get_Item(index));
        }
        m_Text += ']';
        return true;
    }

    bool WriteAnyList(brisol::Object* value)
    {
        // Stops at the first type that matches. A list of an element type not named here falls
        // through to WriteOther and is written as a quoted text, so a new element type must be
        // added here.
        return WriteListOf<Ref<brisol::Object>>(value) || WriteListOf<Ref<brisol::String>>(value) ||
               WriteListOf<int32_t>(value) || WriteListOf<int64_t>(value) || WriteListOf<float>(value) ||
               WriteListOf<double>(value) || WriteListOf<bool>(value);
    }

    template <typename K, typename V>
    bool WriteObjectOf(brisol::Object* value)
    {
        if (value->GetClass() != brisol::ClassOf<brisol::Dictionary<K, V>>())
            return false;
        auto* object = static_cast<brisol::Dictionary<K, V>*>(value);
        DepthScope scope(m_Depth);
        m_Text += '{';
        // ForEach gives no index, so this flag keeps the comma away from the first member.
        bool first = true;
        object->ForEach(
            [&](const K& key, const V& item)
            {
                if (!first)
                    m_Text += ',';
                first = false;
                if constexpr (std::is_same_v<K, Ref<brisol::String>>)
                    WriteString(key.Get());
                else
                {
                    const std::string text = KeyText(key);
                    WriteString(brisol::NewStringFromUTF8(text.c_str()).Get());
                }
                m_Text += ':';
                WriteItem(item);
            });
        m_Text += '}';
        return true;
    }

    bool WriteAnyObject(brisol::Object* value)
    {
        using Text = Ref<brisol::String>;
        // As with lists, a key and value pairing not named here ends up as a quoted text.
        return WriteObjectOf<Text, Ref<brisol::Object>>(value) || WriteObjectOf<Text, Text>(value) ||
               WriteObjectOf<Text, bool>(value) || WriteObjectOf<Text, int32_t>(value) ||
               WriteObjectOf<Text, int64_t>(value) || WriteObjectOf<Text, float>(value) ||
               WriteObjectOf<Text, double>(value) || WriteObjectOf<int32_t, int64_t>(value) ||
               WriteObjectOf<int32_t, int32_t>(value) || WriteObjectOf<int32_t, Ref<brisol::Object>>(value);
    }

    template <typename T>
    bool WriteIntegerOf(brisol::Object* value)
    {
        const T* number = brisol::Unbox<T>(value);
        if (number == nullptr)
            return false;
        // The longest 64-bit value, -9223372036854775808, takes 20 characters, so to_chars cannot
        // run out of room and its error code is not tested.
        char buffer[24];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, *number);
        // to_chars writes no terminator; result.ptr marks the end of the digits.
        m_Text.append(buffer, result.ptr);
        return true;
    }

    void WriteFloating(double number, int significantDigits)
    {
        // JSON has no form for NaN or the infinities, so they become null and do not read back as
        // numbers.
        if (!std::isfinite(number))
            m_Text += "null";
        else
            AppendGeneralNumber(m_Text, number, significantDigits);
    }

    void WriteOther(brisol::Object* value)
    {
        if (WriteIntegerOf<int64_t>(value) || WriteIntegerOf<int32_t>(value) ||
            WriteIntegerOf<uint32_t>(value) || WriteIntegerOf<uint64_t>(value) ||
            WriteIntegerOf<int8_t>(value) || WriteIntegerOf<uint8_t>(value) ||
            WriteIntegerOf<int16_t>(value) || WriteIntegerOf<uint16_t>(value))
            return;
        // Seven digits hide the widening from float to double: 0.1f widens to about 0.100000001490
        // and is rounded back to 0.1. Values that need more digits do not survive a round trip
        // exactly.
        if (const float* single = brisol::Unbox<float>(value))
            WriteFloating(*single, 7);
        else if (const double* number = brisol::Unbox<double>(value))
            WriteFloating(*number, 15);
        else
        {
            Ref<brisol::String> text = brisol::NewStringFromUTF8(brisol::ObjectToText(value).c_str());
            WriteString(text.Get());
        }
    }

    // The text must not be null; WriteValue has tested its values before this point, and member
    // names come from dictionary keys.
    void WriteString(const brisol::String* text)
    {
        WriteUnits(text->GetChars(), static_cast<size_t>(text->GetLength()));
    }

    // Works on single UTF-16 units, so a character outside the basic plane comes out as two
    // escapes, which the reader joins again.
    void WriteUnits(const char16_t* units, size_t count)
    {
        m_Text += '"';
        for (size_t index = 0; index < count; ++index)
        {
            // A run of printable ASCII goes in at once.
            size_t run = index;
            while (run < count && units[run] >= 32 && units[run] <= 126 && units[run] != u'"' &&
                   units[run] != u'\\')
                ++run;
            if (run > index)
            {
                const size_t first = m_Text.size();
                m_Text.resize(first + run - index);
                for (size_t at = index; at < run; ++at)
                    m_Text[first + at - index] = static_cast<char>(units[at]);
                // For the units a, b, line feed the run copies "ab" and moves index to 2, where
                // the line feed is escaped below. If the run reached the end, the break keeps
                // units[index] from being read past it.
                index = run;
                if (index == count)
                    break;
            }
            const char16_t unit = units[index];
            // Each continue belongs to the for loop, not the switch, and so moves on to the next
            // unit.
            switch (unit)
            {
            case u'"':
                m_Text += "\\\"";
                continue;
            case u'\\':
                m_Text += "\\\\";
                continue;
            case u'\b':
                m_Text += "\\b";
                continue;
            case u'\f':
                m_Text += "\\f";
                continue;
            case u'\n':
                m_Text += "\\n";
                continue;
            case u'\r':
                m_Text += "\\r";
                continue;
            case u'\t':
                m_Text += "\\t";
                continue;
            default:
                break;
            }
            if (unit >= 32 && unit <= 126)
            {
                m_Text += static_cast<char>(unit);
                continue;
            }
            const char escape[] = {'\\',
                                   'u',
                                   kHexDigits[(unit >> 12) & 15],
                                   kHexDigits[(unit >> 8) & 15],
                                   kHexDigits[(unit >> 4) & 15],
                                   kHexDigits[unit & 15]};
            m_Text.append(escape, sizeof escape);
        }
        m_Text += '"';
    }

    std::string m_Text;
    // Lists and objects open at the moment; each DepthScope restores it, also when an exception
    // unwinds.
    int m_Depth = 0;
};

std::string JsonCodec::SerializeUTF8(const Ref<brisol::Object>& value)
{
    JsonCodecWriter writer;
    writer.WriteTree(value.Get());
    // The writer is local and done with, so its buffer is moved out instead of copied.
    return std::move(writer.Text());
}

Ref<brisol::String> JsonCodec::Serialize(const Ref<brisol::Object>& value)
{
    const std::string text = SerializeUTF8(value);
    return brisol::NewStringFromUTF8(text.data(), text.size());
}

Ref<brisol::String> JsonText::Serialize(const Ref<brisol::Object>& value)
{
    return JsonCodec::Serialize(value);
}
} // namespace Game
