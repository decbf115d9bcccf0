/*
 * Turns a tree of values into JSON text by recursive descent. WriteValue picks a form by the
 * value's class, and the object, array and list methods call back into it for what they hold. Text
 * goes into the shared builder as the walk proceeds, so a false answer leaves a partial text
 * behind, and each level hands that answer straight up. The depth is one count for the whole walk:
 * Enter raises it and a DepthExit made right after lowers it.
 */
#include "scriptlibs/pluginjson/PluginJsonWriter.h"

#include "platform/brisol/Array.h"
#include "platform/brisol/ArrayList.h"
#include "platform/brisol/Boxing.h"
#include "platform/brisol/JsonNumbers.h"

#include <cmath>

namespace ScriptLibs
{
namespace
{
using brisol::Ref;
using StringDictionary = brisol::Dictionary<Ref<brisol::String>, Ref<brisol::String>>;

constexpr char16_t kHexDigits[] = u"0123456789abcdef";

// Units that may stand in a JSON string as they are. Everything else is escaped, U+007F and all
// units above it included, so a written string holds only ASCII.
bool IsPlainAscii(char16_t unit)
{
    return unit >= 0x20 && unit <= 0x7E && unit != u'"' && unit != u'\\';
}

// A boxed integer, pointer-sized integer or floating-point value as a double.
bool ReadNumber(brisol::Object* value, double& number)
{
    const brisol::Class* klass = value->GetClass();
    // An enum is turned away although it is a value type. WriteValue then tries it as a list,
    // finds no match, and the whole write fails.
    if (!klass->IsValueType() || klass->IsEnum())
        return false;
    const void* raw = brisol::UnboxValue(value);
    switch (klass->GetTypeKind())
    {
    case brisol::TypeKind::kI1:
        number = *static_cast<const int8_t*>(raw);
        return true;
    case brisol::TypeKind::kU1:
        number = *static_cast<const uint8_t*>(raw);
        return true;
    case brisol::TypeKind::kI2:
        number = *static_cast<const int16_t*>(raw);
        return true;
    case brisol::TypeKind::kU2:
        number = *static_cast<const uint16_t*>(raw);
        return true;
    case brisol::TypeKind::kI4:
        number = *static_cast<const int32_t*>(raw);
        return true;
    case brisol::TypeKind::kU4:
        number = *static_cast<const uint32_t*>(raw);
        return true;
    case brisol::TypeKind::kI8:
    case brisol::TypeKind::kI:
        // A double holds every integer only up to 2^53, so a larger one may be rounded:
        // 9007199254740993 becomes 9007199254740992.
        number = static_cast<double>(*static_cast<const int64_t*>(raw));
        return true;
    case brisol::TypeKind::kU8:
    case brisol::TypeKind::kU:
        number = static_cast<double>(*static_cast<const uint64_t*>(raw));
        return true;
    case brisol::TypeKind::kR4:
        number = *static_cast<const float*>(raw);
        return true;
    case brisol::TypeKind::kR8:
        number = *static_cast<const double*>(raw);
        return true;
    default:
        return false;
    }
}

// Leaves the depth as it was on every way out of a container.
class DepthExit
{
public:
    // Make one only after Enter has answered true. A refused Enter adds nothing, so lowering the
    // count after it would leave the depth one too small.
    explicit DepthExit(int32_t& depth) : m_Depth(depth) {}
    ~DepthExit() { --m_Depth; }
    DepthExit(const DepthExit&) = delete;
    DepthExit& operator=(const DepthExit&) = delete;

private:
    int32_t& m_Depth;
};
} // namespace

// Tests before it counts, so exactly kPluginJsonMaxDepth counted containers can be open at once
// and the next one is refused.
bool PluginJsonCodec::Writer::Enter()
{
    if (m_Depth == kPluginJsonMaxDepth)
        return false;
    ++m_Depth;
    return true;
}

// Tries the specific kinds first and leaves lists for last. A boxed char is caught before the
// numbers and written as a string of one unit, so u'A' gives "A" and not 65.
bool PluginJsonCodec::Writer::WriteValue(brisol::Object* value)
{
    if (value == nullptr)
    {
        m_Builder += u"null";
        return true;
    }
    const brisol::Class* klass = value->GetClass();
    if (klass->IsArray())
        return WriteFixedArray(static_cast<brisol::Array*>(value));
    if (klass == brisol::ClassOf<brisol::String>())
    {
        WriteString(static_cast<brisol::String*>(value));
        return true;
    }
    if (const char16_t* unit = brisol::Unbox<char16_t>(value))
    {
        WriteString(unit, 1);
        return true;
    }
    if (klass == brisol::ClassOf<PluginJsonObject>())
        return WriteObject(static_cast<PluginJsonObject*>(value));
    if (klass == brisol::ClassOf<StringDictionary>())
        return WriteStringDictionary(value);
    if (const bool* flag = brisol::Unbox<bool>(value))
    {
        m_Builder += *flag ? u"true" : u"false";
        return true;
    }
    double number = 0.0;
    if (ReadNumber(value, number))
        return WriteNumber(number);
    // Whatever is left is either one of the known lists or a value with no JSON form, for which
    // this answers false.
    return WriteArray(value);
}

bool PluginJsonCodec::Writer::WriteNumber(double number)
{
    // "NaN" and "Infinity" are no JSON: the whole text is refused instead.
    if (!std::isfinite(number))
        return false;
    char buffer[brisol::kJsonNumberBufferSize];
    const size_t length = brisol::FormatGeneralNumber(number, 15, buffer);
    // The range append widens each char to one UTF-16 unit and relies on the returned length, not
    // on a terminator.
    m_Builder.append(buffer, buffer + length);
    return true;
}

bool PluginJsonCodec::Writer::WriteFixedArray(brisol::Array* array)
{
    if (!Enter())
        return false;
    DepthExit exit(m_Depth);
    Ref<brisol::Array> held(array);
    const brisol::Class* elementClass = held->GetElementClass();
    m_Builder += u'[';
    for (size_t index = 0; index < held->GetLength(); ++index)
    {
        if (index > 0)
            m_Builder += u", ";
        // A value element is boxed the way a script reading the array sees it.
        const Ref<brisol::Object> element = elementClass->IsValueType()
                                                ? brisol::BoxValue(elementClass, held->GetElementAddress(index))
                                                : held->GetObject(index);
        if (!WriteValue(element.Get()))
            return false;
    }
    m_Builder += u']';
    return true;
}

// Gives two answers: the return value says whether the list is of this class, and `written`
// whether its writing succeeded. Too great a depth or a failed element therefore returns true with
// `written` false, which ends the caller's search without trying other classes.
template <typename ListClass>
bool PluginJsonCodec::Writer::WriteListOf(brisol::Object* list, bool& written)
{
    // Only the exact class passes, so the static_cast below is valid; a class derived from
    // ListClass is not taken for it.
    if (list->GetClass() != brisol::ClassOf<ListClass>())
        return false;
    written = false;
    if (!Enter())
        return true;
    DepthExit exit(m_Depth);
    // The walk holds the list: an element's writing cannot free it.
    Ref<ListClass> held(static_cast<ListClass*>(list));
    m_Builder += u'[';
    // The count is read anew on each turn, so the walk follows a list whose length changes while
    // an element is written.
    for (int32_t index = 0; index < held->get_Count(); ++index)
    {
        if (index > 0)
            m_Builder += u", ";
        const auto element = held->get_Item(index);
        bool elementWritten;
        // Elements that are references go on as they are. Plain bools and numbers are boxed first,
        // because WriteValue takes only objects.
        if constexpr (brisol::IsRef<std::decay_t<decltype(element)>>::value)
            elementWritten = WriteValue(element.Get());
        else
            elementWritten = WriteValue(brisol::Box(element).Get());
        if (!elementWritten)
            return true;
    }
    m_Builder += u']';
    written = true;
    return true;
}

bool PluginJsonCodec::Writer::WriteArray(brisol::Object* list)
{
    using brisol::List;
    bool written = false;
    // The chain stops at the first class that matches. For a List<int32_t> of 1 and 2, the calls
    // before its own answer false, then its own appends "[1, 2]" and the rest are skipped. A list
    // of a class not named here matches nothing and is refused, so a new element type needs its
    // own call.
    const bool isList = WriteListOf<PluginJsonArray>(list, written) || WriteListOf<brisol::ArrayList>(list, written) ||
                        WriteListOf<List<Ref<brisol::Object>>>(list, written) ||
                        WriteListOf<List<Ref<brisol::String>>>(list, written) ||
                        WriteListOf<List<bool>>(list, written) || WriteListOf<List<int32_t>>(list, written) ||
                        WriteListOf<List<int64_t>>(list, written) || WriteListOf<List<float>>(list, written) ||
                        WriteListOf<List<double>>(list, written);
    return isList && written;
}

bool PluginJsonCodec::Writer::WriteObject(PluginJsonObject* object)
{
    if (!Enter())
        return false;
    DepthExit exit(m_Depth);
    Ref<PluginJsonObject> held(object);
    m_Builder += u'{';
    bool first = true;
    // The iterator stops the walk with InvalidOperationException should a
    // value's writing change the object.
    for (auto [key, value] : *held)
    {
        // The separator goes before each member but the first, so none trails: two members give
        // {"a":1, "b":true}.
        if (!first)
            m_Builder += u", ";
        first = false;
        WriteString(key.Get());
        m_Builder += u':';
        if (!WriteValue(value.Get()))
            return false;
    }
    m_Builder += u'}';
    return true;
}

// Cannot answer false: each value is a string or null, and both can be written.
bool PluginJsonCodec::Writer::WriteStringDictionary(brisol::Object* dictionary)
{
    Ref<StringDictionary> held(static_cast<StringDictionary*>(dictionary));
    m_Builder += u'{';
    bool first = true;
    for (auto [key, value] : *held)
    {
        if (!first)
            m_Builder += u", ";
        first = false;
        WriteString(key.Get());
        m_Builder += u':';
        // WriteString reads through its pointer, so a null value has to be caught before the call.
        if (value.IsNull())
            m_Builder += u"null";
        else
            WriteString(value.Get());
    }
    m_Builder += u'}';
    return true;
}

void PluginJsonCodec::Writer::WriteString(const brisol::String* text)
{
    WriteString(text->GetChars(), text->GetLength());
}

// Alternates between copying a plain run and escaping the one unit that ended it. For the units
// a"b, the first turn copies a, sets index to 2 and appends the escaped quote; the second copies
// b, reaches the end and leaves the loop. A count of zero gives just the two quotes.
void PluginJsonCodec::Writer::WriteString(const char16_t* units, int32_t count)
{
    m_Builder += u'"';
    int32_t index = 0;
    while (index < count)
    {
        // Runs of plain characters go in at once.
        int32_t run = index;
        while (run < count && IsPlainAscii(units[run]))
            ++run;
        m_Builder.append(units + index, units + run);
        if (run == count)
            break;
        const char16_t unit = units[run];
        index = run + 1;
        switch (unit)
        {
        case u'"':
            m_Builder += u"\\\"";
            // This continues the while loop, not the switch: the short escape is complete, and the
            // six-unit form below must not follow it.
            continue;
        case u'\\':
            m_Builder += u"\\\\";
            continue;
        case u'\b':
            m_Builder += u"\\b";
            continue;
        case u'\f':
            m_Builder += u"\\f";
            continue;
        case u'\n':
            m_Builder += u"\\n";
            continue;
        case u'\r':
            m_Builder += u"\\r";
            continue;
        case u'\t':
            m_Builder += u"\\t";
            continue;
        default:
            break;
        }
        const char16_t escape[] = {u'\\',
                                   u'u',
                                   kHexDigits[(unit >> 12) & 15],
                                   kHexDigits[(unit >> 8) & 15],
                                   kHexDigits[(unit >> 4) & 15],
                                   kHexDigits[unit & 15]};
        m_Builder.append(escape, 6);
    }
    m_Builder += u'"';
}

} // namespace ScriptLibs
