/*
 * Expands composite format strings such as \"{0,5:X}\" and turns single objects into text. Both
 * FormatComposite entry points hand UTF-16 text to Compose, which copies literals and parses each
 * item into index, alignment and item format. ObjectToText then renders the argument as UTF-8,
 * going to ValueToText for boxed values, and AppendPadded adds the result at the wanted width. A
 * malformed string raises FormatException, and the output built so far is discarded.
 */
#include "platform/brisol/Format.h"

#include "platform/brisol/DateTime.h"
#include "platform/brisol/EnumText.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/Invoke.h"
#include "platform/brisol/NumberFormat.h"
#include "platform/brisol/TextConversion.h"

#include <cstring>

namespace brisol
{

namespace
{

[[noreturn]] void RaiseMalformed()
{
    Raise<FormatException>("Input string was not in a correct format.");
}

// The cast is unchecked: compare the box's class with T before calling.
template <typename T>
const T& ValueOf(Object* box)
{
    return *static_cast<const T*>(UnboxValue(box));
}

// Matches the exact class, and the last argument of the integer formatters is the type's width in
// bits. Booleans, characters, enums, DateTime and TimeSpan ignore the format. A value type that
// matches nothing here gives its full class name.
std::string ValueToText(Object* box, const Class* klass, const std::string& format)
{
    if (klass == ClassOf<int32_t>())
        return FormatInteger(ValueOf<int32_t>(box), format, 32);
    if (klass == ClassOf<float>())
        return FormatFloat(ValueOf<float>(box), format);
    if (klass == ClassOf<double>())
        return FormatDouble(ValueOf<double>(box), format);
    if (klass == ClassOf<int64_t>())
        return FormatInteger(ValueOf<int64_t>(box), format, 64);
    if (klass == ClassOf<uint32_t>())
        return FormatUnsigned(ValueOf<uint32_t>(box), format, 32);
    if (klass == ClassOf<uint64_t>())
        return FormatUnsigned(ValueOf<uint64_t>(box), format, 64);
    if (klass == ClassOf<int16_t>())
        return FormatInteger(ValueOf<int16_t>(box), format, 16);
    if (klass == ClassOf<uint16_t>())
        return FormatUnsigned(ValueOf<uint16_t>(box), format, 16);
    if (klass == ClassOf<int8_t>())
        return FormatInteger(ValueOf<int8_t>(box), format, 8);
    if (klass == ClassOf<uint8_t>())
        return FormatUnsigned(ValueOf<uint8_t>(box), format, 8);
    if (klass == ClassOf<bool>())
        return ValueOf<bool>(box) ? "True" : "False";
    if (klass == ClassOf<char16_t>())
        return Utf16ToUtf8(&ValueOf<char16_t>(box), 1);
    if (klass == ClassOf<IntPtr>())
        return FormatInteger(reinterpret_cast<intptr_t>(ValueOf<IntPtr>(box).value), format, 64);
    if (klass->IsEnum())
        return EnumToText(klass, ReadEnumValue(klass, UnboxValue(box)));
    if (klass == DateTime::StaticClass())
        return ValueOf<DateTime>(box).ToString();
    if (klass == TimeSpan::StaticClass())
        return ValueOf<TimeSpan>(box).ToString();
    return klass->GetFullName();
}

void AppendPadded(std::u16string& output, const std::u16string& text, int alignment)
{
    // Widened before negating, since the lowest int has no positive counterpart. The width counts
    // UTF-16 units: \"ab\" with alignment -5 gets 3 spaces after it, with 5 they go in front.
    // Longer text is never cut.
    const size_t width = static_cast<size_t>(alignment < 0 ? -static_cast<int64_t>(alignment) : alignment);
    const size_t padding = width > text.size() ? width - text.size() : 0;
    if (alignment > 0)
        output.append(padding, u' ');
    output += text;
    if (alignment < 0)
        output.append(padding, u' ');
}

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Reads digits at `position` into `value`; false when there are none.
bool ReadNumber(const std::u16string& format, size_t& position, int& value)
{
    if (position >= format.size() || !IsDigit(format[position]))
        return false;
    int64_t number = 0;
    while (position < format.size() && IsDigit(format[position]))
    {
        number = number * 10 + (format[position++] - u'0');
        // Tested after each digit, so the number can't overflow however long the run is: 999999 is
        // accepted, 1000000 raises. It bounds both indexes and alignments.
        if (number >= 1000000)
            RaiseMalformed();
    }
    value = static_cast<int>(number);
    return true;
}

void SkipSpaces(const std::u16string& format, size_t& position)
{
    while (position < format.size() && format[position] == u' ')
        ++position;
}

// Doubled braces stand for one literal brace, so \"{{0}}\" gives \"{0}\" and uses no argument. In
// \"{0,-5}|\" the index is 0 and the alignment -5; with the argument \"ab\" the result is \"ab\",
// three spaces and the bar.
std::u16string Compose(const std::u16string& format, const Ref<Object>* arguments, int argumentCount)
{
    std::u16string output;
    size_t position = 0;
    while (position < format.size())
    {
        const char16_t c = format[position++];
        if (c == u'}')
        {
            if (position < format.size() && format[position] == u'}')
            {
                output += u'}';
                ++position;
                continue;
            }
            RaiseMalformed();
        }
        if (c != u'{')
        {
            output += c;
            continue;
        }
        if (position < format.size() && format[position] == u'{')
        {
            output += u'{';
            ++position;
            continue;
        }
        int index = 0;
        // No spaces are skipped before the index, so \"{ 0}\" is malformed, as is a negative
        // index. Spaces are accepted after the index and around the alignment.
        if (!ReadNumber(format, position, index))
            RaiseMalformed();
        SkipSpaces(format, position);
        int alignment = 0;
        if (position < format.size() && format[position] == u',')
        {
            ++position;
            SkipSpaces(format, position);
            const bool negative = position < format.size() && format[position] == u'-';
            if (negative)
                ++position;
            if (!ReadNumber(format, position, alignment))
                RaiseMalformed();
            alignment = negative ? -alignment : alignment;
            SkipSpaces(format, position);
        }
        std::u16string itemFormat;
        if (position < format.size() && format[position] == u':')
        {
            ++position;
            // The item format runs to the first closing brace and keeps its spaces; an opening
            // brace inside it is an error.
            while (position < format.size() && format[position] != u'}')
            {
                if (format[position] == u'{')
                    RaiseMalformed();
                itemFormat += format[position++];
            }
        }
        if (position >= format.size() || format[position] != u'}')
            RaiseMalformed();
        ++position;
        // Checked only once the item has parsed, so bad syntax is reported ahead of a bad index.
        // With two arguments, 0 and 1 pass and 2 raises; with none, no item is allowed.
        if (index >= argumentCount)
            Raise<FormatException>("Index (zero based) must be greater than or equal to zero and less than "
                                   "the size of the argument list.");
        const std::string text =
            ObjectToText(arguments[index].Get(), Utf16ToUtf8(itemFormat.data(), itemFormat.size()));
        AppendPadded(output, Utf8ToUtf16(text.data(), text.size()), alignment);
    }
    return output;
}

} // namespace

// Null gives empty text, so \"{0,3}\" with a null argument still yields three spaces. The format
// reaches value types only; strings are returned as they are, and other objects go through their
// own ToString.
std::string ObjectToText(Object* object, const std::string& format)
{
    if (object == nullptr)
        return std::string();
    const Class* klass = object->GetClass();
    if (klass == String::StaticClass())
        return static_cast<String*>(object)->ToUTF8();
    if (klass->IsValueType())
        return ValueToText(object, klass, format);
    const Method* toString = FindMethod(klass, "ToString", 0, kMethodSearchInstanceOnly);
    // The return type is checked because the result is cast to String without a further test.
    if (toString != nullptr && toString->returnType == String::StaticClass())
    {
        Ref<Object> text = toString->invoker(*toString, object, nullptr);
        return StringToUTF8(static_cast<String*>(text.Get()));
    }
    return klass->GetFullName();
}

Ref<String> FormatComposite(const String* format, const Ref<Object>* arguments, int argumentCount)
{
    if (format == nullptr)
        Raise<ArgumentNullException>("Value cannot be null.\nParameter name: format");
    // Built from the explicit length, so zero characters inside the format survive; the UTF-8
    // variant below stops at the first zero byte.
    const std::u16string text(format->GetChars(), static_cast<size_t>(format->GetLength()));
    return NewString(Compose(text, arguments, argumentCount));
}

std::string FormatCompositeUTF8(const char* format, const Ref<Object>* arguments, int argumentCount)
{
    if (format == nullptr)
        Raise<ArgumentNullException>("Value cannot be null.\nParameter name: format");
    const std::u16string text = Compose(Utf8ToUtf16(format, std::strlen(format)), arguments, argumentCount);
    return Utf16ToUtf8(text.data(), text.size());
}

} // namespace brisol
