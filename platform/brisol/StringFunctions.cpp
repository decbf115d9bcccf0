/*
 * Implements the script string operations on UTF-16 units, so positions and lengths count units
 * and not whole characters. Most functions check their arguments, take a view of the text, work on
 * that and build a new string, leaving the source as it was. Null is refused where the text is the
 * object called on or a required argument, but joins as empty text and sorts first in comparisons.
 * Case mapping and white space use fixed ranges here, so results do not depend on the locale. A
 * result too long for a script string comes back null from NewString.
 */
#include "platform/brisol/StringFunctions.h"

#include "platform/brisol/Exception.h"

#include <algorithm>
#include <string_view>

namespace brisol
{

namespace
{

// Null and empty text look the same through a view, so callers that must tell them apart test for
// null first. The view owns nothing and is valid only while the string lives.
std::u16string_view View(const String* text)
{
    if (text == nullptr)
        return {};
    return {text->GetChars(), static_cast<size_t>(text->GetLength())};
}

// Callers dereference the text straight after this, so they rely on the raise not returning.
void RequireText(const String* text, const char* parameter)
{
    if (text == nullptr)
    {
        const std::string message = std::string("Value cannot be null.\nParameter name: ") + parameter;
        Raise<ArgumentNullException>(message.c_str());
    }
}

Ref<String> Make(std::u16string_view text)
{
    return NewString(text.data(), text.size());
}

// Maps one unit to one unit on a copy, so the result has the length of the source.
template <typename Map>
Ref<String> MapUnits(const String* text, Map map)
{
    std::u16string mapped(View(text));
    for (char16_t& unit : mapped)
        unit = map(unit);
    return NewString(mapped);
}

} // namespace

bool IsNullOrEmpty(const String* text)
{
    return text == nullptr || text->GetLength() == 0;
}

Ref<String> Concat(const String* a, const String* b)
{
    return Concat(std::vector<const String*>{a, b});
}

Ref<String> Concat(const std::vector<const String*>& parts)
{
    std::u16string joined;
    for (const String* part : parts)
        joined += View(part);
    return NewString(joined);
}

Ref<String> Join(const String* separator, const std::vector<const String*>& parts)
{
    std::u16string joined;
    for (size_t index = 0; index < parts.size(); ++index)
    {
        // The separator goes before each part except the first, so one part gives no separator.
        // Null parts still take their place: "a", null, "b" with "," gives "a,,b".
        if (index > 0)
            joined += View(separator);
        joined += View(parts[index]);
    }
    return NewString(joined);
}

Ref<String> Substring(const String* text, int32_t start)
{
    RequireText(text, "this");
    // A negative start is counted as 0 here only to keep the subtraction from overflowing; the
    // call still passes the real start, and the other overload raises for it.
    return Substring(text, start, text->GetLength() - std::max(start, 0));
}

Ref<String> Substring(const String* text, int32_t start, int32_t length)
{
    RequireText(text, "this");
    // A start equal to the length is allowed and gives an empty text.
    if (start < 0 || start > text->GetLength())
        Raise<ArgumentOutOfRangeException>(
            "StartIndex cannot be less than zero.\nParameter name: startIndex");
    // Written as a subtraction because start + length could overflow. The check above has made
    // sure that the difference is not negative.
    if (length < 0 || length > text->GetLength() - start)
        Raise<ArgumentOutOfRangeException>(
            "Index and length must refer to a location within the string.\nParameter name: length");
    return Make(View(text).substr(static_cast<size_t>(start), static_cast<size_t>(length)));
}

int32_t IndexOf(const String* text, const String* value, int32_t start)
{
    RequireText(text, "this");
    RequireText(value, "value");
    if (start < 0 || start > text->GetLength())
        Raise<ArgumentOutOfRangeException>("Index was out of range.\nParameter name: startIndex");
    // An empty value is found at start itself, even when start is the end of the text.
    const size_t found = View(text).find(View(value), static_cast<size_t>(start));
    return found == std::u16string_view::npos ? -1 : static_cast<int32_t>(found);
}

int32_t IndexOf(const String* text, char16_t value, int32_t start)
{
    RequireText(text, "this");
    if (start < 0 || start > text->GetLength())
        Raise<ArgumentOutOfRangeException>("Index was out of range.\nParameter name: startIndex");
    const size_t found = View(text).find(value, static_cast<size_t>(start));
    return found == std::u16string_view::npos ? -1 : static_cast<int32_t>(found);
}

int32_t LastIndexOf(const String* text, const String* value)
{
    RequireText(text, "this");
    RequireText(value, "value");
    // The search begins at the end, so an empty value gives the length of the text.
    const size_t found = View(text).rfind(View(value));
    return found == std::u16string_view::npos ? -1 : static_cast<int32_t>(found);
}

bool Contains(const String* text, const String* value)
{
    return IndexOf(text, value, 0) >= 0;
}

bool StartsWith(const String* text, const String* value)
{
    RequireText(text, "this");
    RequireText(value, "value");
    // substr cuts the count to what is there, so a value longer than the text simply compares
    // unequal.
    return View(text).substr(0, View(value).size()) == View(value);
}

bool EndsWith(const String* text, const String* value)
{
    RequireText(text, "this");
    RequireText(value, "value");
    const std::u16string_view whole = View(text);
    const std::u16string_view tail = View(value);
    // The sizes are tested first because the unsigned subtraction would wrap for a tail longer
    // than the text.
    return whole.size() >= tail.size() && whole.substr(whole.size() - tail.size()) == tail;
}

int32_t CompareOrdinal(const String* a, const String* b)
{
    // Null sorts before any text, and two nulls are equal: null against "a" gives 0 - 1 = -1.
    if (a == nullptr || b == nullptr)
        return (a != nullptr) - (b != nullptr);
    const int comparison = View(a).compare(View(b));
    // Reduces the library's result, whose size is unspecified, to -1, 0 or 1.
    return (comparison > 0) - (comparison < 0);
}

// Orders in steps: first by lower-cased units, then by length, then by case, and last by the raw
// units. Case therefore matters only between texts that are otherwise the same: "a" comes before
// "A", but "A" comes before "b".
int32_t Compare(const String* a, const String* b)
{
    if (a == nullptr || b == nullptr)
        return (a != nullptr) - (b != nullptr);
    const std::u16string_view left = View(a);
    const std::u16string_view right = View(b);
    const size_t shared = std::min(left.size(), right.size());
    for (size_t index = 0; index < shared; ++index)
    {
        const char16_t l = ToLowerInvariant(left[index]);
        const char16_t r = ToLowerInvariant(right[index]);
        if (l != r)
            return l < r ? -1 : 1;
    }
    // The shared part is equal when this is reached, so the shorter text goes first. Past this
    // point both have the same length, and the next loop covers them whole.
    if (left.size() != right.size())
        return left.size() < right.size() ? -1 : 1;
    for (size_t index = 0; index < shared; ++index)
    {
        // A unit counts as lower case when upper-casing changes it. Digits and signs do not count,
        // and at the first difference the lower-case side sorts first.
        const bool leftLower = left[index] != ToUpperInvariant(left[index]);
        const bool rightLower = right[index] != ToUpperInvariant(right[index]);
        if (leftLower != rightLower)
            return leftLower ? -1 : 1;
    }
    return CompareOrdinal(a, b);
}

Ref<String> Replace(const String* text, const String* oldValue, const String* newValue)
{
    RequireText(text, "this");
    RequireText(oldValue, "oldValue");
    // An empty search text would be found at every position without moving forward, so the loop
    // below would not end.
    if (oldValue->GetLength() == 0)
        Raise<ArgumentException>("String cannot be of zero length.\nParameter name: oldValue");
    const std::u16string_view source = View(text);
    const std::u16string_view from = View(oldValue);
    std::u16string result;
    size_t position = 0;
    for (size_t found = source.find(from); found != std::u16string_view::npos;
         found = source.find(from, position))
    {
        result += source.substr(position, found - position);
        result += View(newValue);
        // The search goes on behind the match, so matches do not overlap and inserted text is not
        // searched again. Replacing "aa" with "b" in "aaa" gives "ba".
        position = found + from.size();
    }
    result += source.substr(position);
    return NewString(result);
}

Ref<String> Replace(const String* text, char16_t oldValue, char16_t newValue)
{
    RequireText(text, "this");
    return MapUnits(text, [=](char16_t unit) { return unit == oldValue ? newValue : unit; });
}

Ref<Array> Split(const String* text, const std::vector<char16_t>& separators)
{
    RequireText(text, "this");
    const std::u16string_view source = View(text);
    std::vector<Ref<String>> pieces;
    size_t begin = 0;
    // Runs one step past the last unit so that the final piece is also added. Empty pieces are
    // kept: "a,,b" gives "a", "", "b", "a," ends with an empty piece, and an empty text gives one
    // empty piece.
    for (size_t index = 0; index <= source.size(); ++index)
    {
        const bool atEnd = index == source.size();
        // The end is tested first, so source is never read at its own size. Without separators,
        // white space splits the text.
        const bool isSeparator =
            !atEnd && (separators.empty() ? IsWhiteSpace(source[index])
                                          : std::find(separators.begin(), separators.end(), source[index]) !=
                                                separators.end());
        if (atEnd || isSeparator)
        {
            pieces.push_back(Make(source.substr(begin, index - begin)));
            begin = index + 1;
        }
    }
    Ref<Array> result = NewArray(String::StaticClass(), pieces.size());
    for (size_t index = 0; index < pieces.size(); ++index)
        result->SetObject(index, pieces[index].Get());
    return result;
}

// Shared by the trimming functions and by Split. The range from 0x2000 stops at 0x200A, so the
// zero-width space 0x200B is not white space here.
bool IsWhiteSpace(char16_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

Ref<String> Trim(const String* text)
{
    // TrimStart makes the null check for both. Its temporary result lives until TrimEnd has
    // returned, so the raw pointer stays valid.
    return TrimEnd(TrimStart(text).Get());
}

Ref<String> TrimStart(const String* text)
{
    RequireText(text, "this");
    std::u16string_view view = View(text);
    // The empty test comes first because front needs at least one unit; a text of white space
    // alone ends up empty.
    while (!view.empty() && IsWhiteSpace(view.front()))
        view.remove_prefix(1);
    return Make(view);
}

Ref<String> TrimEnd(const String* text)
{
    RequireText(text, "this");
    std::u16string_view view = View(text);
    while (!view.empty() && IsWhiteSpace(view.back()))
        view.remove_suffix(1);
    return Make(view);
}

char16_t ToLowerInvariant(char16_t c)
{
    // Latin, Greek and Cyrillic capitals that lie 0x20 below their small letters. 0xD7 is the
    // multiplication sign and 0x3A2 is unassigned, so both stay as they are.
    if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) ||
        (c >= 0x391 && c <= 0x3AB && c != 0x3A2) || (c >= 0x410 && c <= 0x42F))
        return static_cast<char16_t>(c + 0x20);
    if (c >= 0x400 && c <= 0x40F)
        return static_cast<char16_t>(c + 0x50);
    // Latin Extended-A pairs upper and lower case as even and odd neighbours,
    // with the odd-first runs of 0139-0148 and 0179-017E.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
        return (c & 1) == 0 ? static_cast<char16_t>(c + 1) : c;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
        return (c & 1) == 1 ? static_cast<char16_t>(c + 1) : c;
    // This capital lies between the two runs, but its small letter is 0xFF in Latin-1, so no
    // neighbour rule fits.
    if (c == 0x178)
        return 0xFF;
    return c;
}

// Reverses the lower-case mapping range by range; a change to one needs the same change in the
// other. Units outside the ranges return unchanged, among them 0xDF, whose usual capital form
// takes two letters.
char16_t ToUpperInvariant(char16_t c)
{
    // 0xF7 is the division sign. 0x3C2, the final sigma, is left out because 0x20 less is the
    // unassigned 0x3A2.
    if ((c >= u'a' && c <= u'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7) ||
        (c >= 0x3B1 && c <= 0x3CB && c != 0x3C2) || (c >= 0x430 && c <= 0x44F))
        return static_cast<char16_t>(c - 0x20);
    if (c >= 0x450 && c <= 0x45F)
        return static_cast<char16_t>(c - 0x50);
    // Here the odd unit is the small letter, so 0x101 becomes 0x100; in the next runs the even one
    // is, so 0x13A becomes 0x139.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177))
        return (c & 1) == 1 ? static_cast<char16_t>(c - 1) : c;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E))
        return (c & 1) == 0 ? static_cast<char16_t>(c - 1) : c;
    if (c == 0xFF)
        return 0x178;
    return c;
}

Ref<String> ToLowerInvariant(const String* text)
{
    RequireText(text, "this");
    // The lambda picks the overload for a single unit, as the bare function name would be
    // ambiguous.
    return MapUnits(text, [](char16_t unit) { return ToLowerInvariant(unit); });
}

Ref<String> ToUpperInvariant(const String* text)
{
    RequireText(text, "this");
    return MapUnits(text, [](char16_t unit) { return ToUpperInvariant(unit); });
}

} // namespace brisol
