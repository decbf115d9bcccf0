/*
 * Reads typed values out of the plugin's parsed JSON, raising an exception when a value does not
 * fit the requested type. Numbers may arrive as boxed doubles or as texts; NumberText brings both
 * to text, and Integer or Real then parses it, so one set of rules covers both. Float and Date
 * build on Real and add their own range checks. Text is the lenient one: it answers null instead
 * of raising.
 */
#include "game/pluginbridges/gamecentre/GameCenterFields.h"

#include "platform/brisol/Boxing.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/JsonNumbers.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace Game::GameCenterFields
{
namespace
{
// Ticks are 100 nanoseconds counted from the start of year 1; this is the count at the start of
// 1970.
constexpr int64_t kTicksAt1970 = 621355968000000000;
constexpr int kNumberDigits = 15;

bool IsWhiteSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string Trimmed(const std::string& text)
{
    size_t first = 0;
    size_t last = text.size();
    // A text of nothing but white space moves first up to last and comes out empty, which the
    // parsers reject as a bad format.
    while (first < last && IsWhiteSpace(text[first]))
        ++first;
    while (last > first && IsWhiteSpace(text[last - 1]))
        --last;
    return text.substr(first, last - first);
}

// The text a number field is read from.
std::string NumberText(const PluginJsonValue& value)
{
    if (const double* number = value.IsNull() ? nullptr : brisol::Unbox<double>(value.Get()))
    {
        // Infinity and NaN have no digits to parse, so they are refused before formatting.
        if (!std::isfinite(*number))
            brisol::Raise<brisol::FormatException>("A game-centre number is not finite");
        char buffer[brisol::kJsonNumberBufferSize];
        return std::string(buffer, brisol::FormatGeneralNumber(*number, kNumberDigits, buffer));
    }
    if (brisol::Ref<brisol::String> text = Text(value))
        return brisol::StringToUTF8(text.Get());
    // A null value ends here too, as Text answers null for it.
    brisol::Raise<brisol::InvalidCastException>("A game-centre number is neither a number nor a text");
}

// Parses a whole decimal integer with an optional sign: " +42 " gives 42, while "+-5", "12x",
// "1.5" and an empty text raise Format.
template <typename T>
T Integer(const PluginJsonValue& value)
{
    const std::string text = Trimmed(NumberText(value));
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+')
        ++begin;
    // from_chars takes a minus but no plus; after a plus a second sign is
    // no number.
    if (begin != text.data() && begin != end && *begin == '-')
        brisol::Raise<brisol::FormatException>("Input string was not in a correct format.");
    T result{};
    const auto [stop, error] = std::from_chars(begin, end, result);
    // Checked before the format test so that too many digits are reported as overflow:
    // "2147483648" read as int32_t ends here.
    if (error == std::errc::result_out_of_range)
        brisol::Raise<brisol::OverflowException>("Value was either too large or too small.");
    if (error != std::errc() || stop != end || begin == end)
        brisol::Raise<brisol::FormatException>("Input string was not in a correct format.");
    return result;
}

double Real(const PluginJsonValue& value)
{
    const std::string text = Trimmed(NumberText(value));
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (begin != end && *begin == '+')
        ++begin;
    // Only digits, a point, an exponent and a sign: from_chars alone would
    // also take "inf" and "nan".
    for (const char* c = begin; c != end; ++c)
        if (!((*c >= '0' && *c <= '9') || *c == '.' || *c == 'e' || *c == 'E' || *c == '-' || *c == '+'))
            brisol::Raise<brisol::FormatException>("Input string was not in a correct format.");
    double result = 0.0;
    const auto [stop, error] = std::from_chars(begin, end, result);
    if (error == std::errc::result_out_of_range && std::isinf(result))
        brisol::Raise<brisol::OverflowException>("Value was either too large or too small.");
    if ((error != std::errc() && error != std::errc::result_out_of_range) || stop != end || begin == end)
        brisol::Raise<brisol::FormatException>("Input string was not in a correct format.");
    return result;
}
} // namespace

bool Has(const brisol::Ref<PluginJsonObject>& object, const char* key)
{
    return object->ContainsKey(brisol::NewStringFromUTF8(key));
}

PluginJsonValue Get(const brisol::Ref<PluginJsonObject>& object, const char* key)
{
    return object->get_Item(brisol::NewStringFromUTF8(key));
}

brisol::Ref<brisol::String> Text(const PluginJsonValue& value)
{
    // The exact class is checked because the static_cast below does no check of its own. A number
    // is not converted to text; it gives null.
    if (value.IsNull() || value->GetClass() != brisol::ClassOf<brisol::String>())
        return nullptr;
    return brisol::Ref<brisol::String>(static_cast<brisol::String*>(value.Get()));
}

bool Flag(const PluginJsonValue& value)
{
    // Only a boxed bool is accepted; the text "true" or the number 1 raises InvalidCast.
    if (const bool* flag = value.IsNull() ? nullptr : brisol::Unbox<bool>(value.Get()))
        return *flag;
    brisol::Raise<brisol::InvalidCastException>("A game-centre flag is not a boolean");
}

int64_t Int64(const PluginJsonValue& value)
{
    return Integer<int64_t>(value);
}

int32_t Int32(const PluginJsonValue& value)
{
    return Integer<int32_t>(value);
}

float Float(const PluginJsonValue& value)
{
    const double number = Real(value);
    // Must come before the cast: converting a double beyond float's range, such as 1e39, is
    // undefined in C++.
    if (std::fabs(number) > std::numeric_limits<float>::max())
        brisol::Raise<brisol::OverflowException>("Value was either too large or too small for a Single.");
    return static_cast<float>(number);
}

brisol::DateTime Date(const PluginJsonValue& value)
{
    // The value is seconds since 1970, and one second is 1e7 ticks: 1.5 becomes 15000000. Rounding
    // removes the fraction of a tick left by the multiplication.
    const double ticks = std::nearbyint(Real(value) * 1e7);
    // Used only for the range check. Doubles of this size are 128 ticks apart, so the returned
    // date is added up in int64_t instead.
    const double total = ticks + static_cast<double>(kTicksAt1970);
    // Negated so that a NaN would fail as well. Passing it also ensures that the tick count fits
    // the int64_t cast below. Negative seconds are allowed and give dates before 1970, down to
    // tick 0.
    if (!(total >= 0.0 && total <= static_cast<double>(brisol::DateTime::kMaxTicks)))
        brisol::Raise<brisol::ArgumentOutOfRangeException>("The date is out of range");
    return brisol::DateTime::FromTicks(kTicksAt1970 + static_cast<int64_t>(ticks), brisol::DateTime::kUtc);
}
} // namespace Game::GameCenterFields
