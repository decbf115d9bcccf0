/*
 * Writes a tree of values as JSON text by appending to one string. AppendValue picks the writer by
 * type, and the array and dictionary writers call it again for their members, so nesting depth is
 * recursion depth. Dates and raw data have no JSON form and become quoted descriptions; a value of
 * no handled type becomes null. The two public methods accept only their own container at the top.
 */
#include "publisher/analytics/VKAJSON.h"

#include "platform/foundation/DeviceProfile.h"

#include <charconv>
#include <cstdio>
#include <ctime>

namespace analytics
{
namespace
{
// Declared ahead because the container writers and AppendValue call each other.
void AppendValue(std::string& out, const foundation::Value& value);

void AppendQuoted(std::string& out, const std::string& text)
{
    out += '"';
    for (const char character : text)
    {
        const auto byte = static_cast<unsigned char>(character);
        switch (character)
        {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (byte < 0x20)
            {
                char escape[8];
                std::snprintf(escape, sizeof(escape), "\\u%04X", byte);
                out += escape;
            }
            else
                out += character;
        }
    }
    out += '"';
}

void AppendNumber(std::string& out, const foundation::Number& number)
{
    char text[32];
    if (!foundation::IsFloatingNumberType(number.type))
    {
        out += std::to_string(number.integer);
        return;
    }
    // Gives the shortest decimal text that reads back as the same number, whatever the locale,
    // such as 0.1. It writes no terminator, so result.ptr marks the end.
    const auto result = std::to_chars(text, text + sizeof(text), number.real);
    out.append(text, result.ptr);
}

// The medium date and full time of the device's locale and zone; the
// profile's zone is an offset, so the time zone is written as one.
void AppendDate(std::string& out, const foundation::Date& date)
{
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const int offsetMinutes = foundation::GetDeviceProfile().timeZoneOffsetMinutes;
    // Shifting the seconds and splitting them as UTC gives local clock fields. Second 0 with
    // offset 0 reads "Jan 1, 1970, 12:00:00 AM GMT".
    const time_t local = static_cast<time_t>(date.secondsSince1970) + offsetMinutes * 60;
    tm parts{};
    gmtime_r(&local, &parts);
    // Hours 0 and 12 both show as 12; 13 shows as 1.
    const int hour12 = parts.tm_hour % 12 == 0 ? 12 : parts.tm_hour % 12;
    char text[96];
    std::snprintf(text, sizeof(text), "%s %d, %d, %d:%02d:%02d %s GMT%s", kMonths[parts.tm_mon], parts.tm_mday,
                  parts.tm_year + 1900, hour12, parts.tm_min, parts.tm_sec, parts.tm_hour < 12 ? "AM" : "PM",
                  offsetMinutes == 0 ? "" : foundation::FormatTimeZoneOffset(offsetMinutes).c_str());
    AppendQuoted(out, text);
}

void AppendData(std::string& out, const foundation::Data& data)
{
    static constexpr char kHex[] = "0123456789abcdef";
    std::string description = "<";
    for (size_t i = 0; i < data.size(); ++i)
    {
        // A space goes between groups of four bytes: the bytes 1 to 5 give "<01020304 05>", and
        // empty data gives "<>".
        if (i > 0 && i % 4 == 0)
            description += ' ';
        description += kHex[data[i] >> 4];
        description += kHex[data[i] & 15];
    }
    description += '>';
    AppendQuoted(out, description);
}

void AppendArray(std::string& out, const foundation::Array& array)
{
    out += "[ ";
    for (size_t i = 0; i < array.size(); ++i)
    {
        AppendValue(out, array[i]);
        // The last item is followed by a space and the closing text brings its own, so 1 and 2
        // give "[ 1, 2  ]" and an empty array "[  ]".
        out += i + 1 < array.size() ? ", " : " ";
    }
    out += " ]";
}

void AppendDictionary(std::string& out, const foundation::Dictionary& dictionary)
{
    out += "{ ";
    // Entries come without an index, so a count tells the last one, which takes no comma.
    size_t written = 0;
    for (const auto& [key, value] : dictionary)
    {
        AppendQuoted(out, key);
        out += " : ";
        AppendValue(out, value);
        out += ++written < dictionary.size() ? ", " : " ";
    }
    out += " }";
}

void AppendValue(std::string& out, const foundation::Value& value)
{
    if (const std::string* text = value.As<std::string>())
        AppendQuoted(out, *text);
    else if (const foundation::Number* number = value.As<foundation::Number>())
        AppendNumber(out, *number);
    else if (const foundation::Array* array = value.As<foundation::Array>())
        AppendArray(out, *array);
    else if (const foundation::Dictionary* dictionary = value.As<foundation::Dictionary>())
        AppendDictionary(out, *dictionary);
    else if (const foundation::Date* date = value.As<foundation::Date>())
        AppendDate(out, *date);
    else if (const foundation::Data* data = value.As<foundation::Data>())
        AppendData(out, *data);
    else
        out += "null";
}
} // namespace

std::string VKAJSON::JSONStringFromArray(const foundation::Value& array)
{
    std::string out;
    // An empty array still gives brackets; only a value of another type leaves the text empty.
    if (const foundation::Array* items = array.As<foundation::Array>())
        AppendArray(out, *items);
    return out;
}

std::string VKAJSON::JSONStringFromDictionary(const foundation::Value& dictionary)
{
    std::string out;
    if (const foundation::Dictionary* entries = dictionary.As<foundation::Dictionary>())
        AppendDictionary(out, *entries);
    return out;
}
} // namespace analytics
