/*
 * Turns the positions JSON into a client positioning, checking everything before it builds the
 * result. clientPositioningForData parses the text, requires a dictionary at the top, then runs
 * the fixed and the repeating parser, which share one lenient integer reader. The first failure
 * fills the caller's error and returns the empty positioning made at the start, so a half-read
 * answer is never handed out. Success leaves the error untouched, so a caller can pass in a blank
 * one and test whether its domain is still empty.
 */
#include "publisher/AdnexaSDK/Internal/MPNativePositionResponseDeserializer.h"

#include "platform/foundation/Json.h"
#include "publisher/AdnexaSDK/Internal/MPFormat.h"
#include "publisher/AdnexaSDK/Internal/MPResponseHelpers.h"

#include <limits>
#include <optional>
#include <vector>

namespace adnexa
{
namespace
{
constexpr int64_t kMinimumRepeatingInterval = 2;
constexpr int64_t kMaximumRepeatingInterval = 65536;
// The platform's code for a document that does not read as JSON.
constexpr long kJsonReadingErrorCode = 3840;

// A null `error` means the caller does not want the reason; the parsers still answer false.
void safeAssignError(ErrorValue* error, long code, const std::string& description,
                     std::shared_ptr<const ErrorValue> underlyingError = nullptr)
{
    if (error)
        *error = ErrorValue{kMPPositionDeserializationErrorDomain, code, description, std::move(underlyingError), "",
                            ""};
}

// Texts come back bare, without JSON quotes, and a value that cannot be written gives an empty
// text. The result only goes into error messages.
std::string textForm(const foundation::Value& value)
{
    if (const std::string* text = value.As<std::string>())
        return *text;
    return foundation::WriteJson(value).value_or("");
}

// Checks the characters, not their order: "1-2", "--5" and the empty text all pass, and
// leadingInteger then reads them as 1, 0 and 0.
bool isDigitsAndMinusSigns(const std::string& text)
{
    return text.find_first_not_of("0123456789-") == std::string::npos;
}

// The leading signed decimal, saturating as the platform's reading does.
int64_t leadingInteger(const std::string& text)
{
    size_t at = 0;
    const bool negative = at < text.size() && text[at] == '-';
    if (negative)
        ++at;
    int64_t value = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
    {
        const int digit = text[at] - '0';
        // Tested before multiplying, because signed overflow is undefined. With value
        // 922337203685477580, the digit 7 still fits and gives the int64_t maximum exactly, while
        // the digit 8 saturates; for a negative text that result is the minimum, which is again
        // exact.
        if (value > (std::numeric_limits<int64_t>::max() - digit) / 10)
            return negative ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
        value = value * 10 + digit;
    }
    return negative ? -value : value;
}

// Appends as it goes, so after a false answer `paths` may hold the entries before the bad one, and
// the caller must drop them. An empty array passes here and is left to the caller's final check.
bool parseFixedPositions(const foundation::Value& fixed, std::vector<MPIndexPath>& paths, ErrorValue* error)
{
    const foundation::Array* array = fixed.As<foundation::Array>();
    if (!array)
    {
        safeAssignError(error, 2,
                        MPFormat("Expected object for key \"%@\" to be an array. Actual: %@", "fixed", textForm(fixed)));
        return false;
    }
    for (const foundation::Value& element : *array)
    {
        const foundation::Dictionary* object = element.As<foundation::Dictionary>();
        if (!object)
        {
            safeAssignError(error, 2, MPFormat("Position object is not a dictionary: %@.", textForm(element)));
            return false;
        }
        // The default of -1 lies outside the valid range, so an unreadable value fails like a
        // negative one. The count test separates that from a missing key, which means section 0:
        // {"position": 3} gives section 0, position 3, while {"section": "x", "position": 3}
        // fails.
        const int64_t section =
            MPNativePositionResponseDeserializer::integerFromDictionaryForKeyDefaultValue(*object, "section", -1);
        if (object->count("section") && section < 0)
        {
            safeAssignError(error, 2,
                            MPFormat("Position object has an invalid \"%@\" value or is not a positive number: %ld.",
                                     "section", section));
            return false;
        }
        const int64_t position =
            MPNativePositionResponseDeserializer::integerFromDictionaryForKeyDefaultValue(*object, "position", -1);
        // The position is required, so here the -1 of a missing key is an error too.
        if (position < 0)
        {
            safeAssignError(error, 2,
                            MPFormat("Position object has an invalid \"%@\" value or is not a positive number: %ld.",
                                     "position", position));
            return false;
        }
        paths.push_back(MPIndexPath{object->count("section") ? static_cast<uint64_t>(section) : 0u,
                                    static_cast<uint64_t>(position)});
    }
    return true;
}

bool parseRepeatingInterval(const foundation::Value& repeating, int64_t& interval, ErrorValue* error)
{
    const foundation::Dictionary* object = repeating.As<foundation::Dictionary>();
    if (!object)
    {
        safeAssignError(error, 2, MPFormat("Repeating interval object is not a dictionary: %@.", textForm(repeating)));
        return false;
    }
    // A missing or unreadable interval reads as 0, which is below the minimum and so fails the
    // range check.
    interval = MPNativePositionResponseDeserializer::integerFromDictionaryForKeyDefaultValue(*object, "interval", 0);
    // Negative intervals fail too, down to the most negative a number reads as.
    if (interval < kMinimumRepeatingInterval || interval > kMaximumRepeatingInterval)
    {
        safeAssignError(error, 2,
                        MPFormat("\"%@\" value in repeating interval object needs to be between %ld and %ld: %ld.",
                                 "interval", kMinimumRepeatingInterval, kMaximumRepeatingInterval, interval));
        return false;
    }
    return true;
}
} // namespace

int64_t MPNativePositionResponseDeserializer::integerFromDictionaryForKeyDefaultValue(
    const foundation::Dictionary& dictionary, const std::string& key, int64_t defaultValue)
{
    const auto found = dictionary.find(key);
    if (found == dictionary.end())
        return defaultValue;
    if (const foundation::Number* number = found->second.As<foundation::Number>())
        return number->AsInteger();
    // Other texts, such as "3.5" or " 4", and values of other types fall through to the default.
    if (const std::string* text = found->second.As<std::string>(); text && isDigitsAndMinusSigns(*text))
        return leadingInteger(*text);
    return defaultValue;
}

std::shared_ptr<MPClientAdPositioning>
MPNativePositionResponseDeserializer::clientPositioningForData(const std::string& data, ErrorValue* error) const
{
    std::shared_ptr<MPClientAdPositioning> empty = MPClientAdPositioning::positioning();
    if (data.empty())
    {
        safeAssignError(error, 0, "Positioning cannot be created from nil or empty data.");
        return empty;
    }
    const std::optional<foundation::Value> json = mp_JSONObjectWithData(data, true);
    if (!json)
    {
        // The underlying error matters beyond the message: MPNativePositionSource retries when its
        // code is not 0, and the other failures here carry none.
        safeAssignError(error, 1, "Failed to deserialize JSON.",
                        std::make_shared<const ErrorValue>(ErrorValue{
                            "NSCocoaErrorDomain", kJsonReadingErrorCode,
                            "The data couldn't be read because it isn't in the correct format.", nullptr, "", ""}));
        return empty;
    }
    // No rule reads anything out of a value that is no object.
    const foundation::Dictionary* object = json->As<foundation::Dictionary>();
    if (!object)
    {
        safeAssignError(error, 2, MPFormat("Positioning object is not a dictionary: %@.", textForm(*json)));
        return empty;
    }

    std::vector<MPIndexPath> fixed;
    // Runs before the repeating parser, so when both parts are broken the error speaks of the
    // fixed positions.
    if (const auto found = object->find("fixed"); found != object->end() && !parseFixedPositions(found->second, fixed, error))
        return empty;
    int64_t interval = 0;
    if (const auto found = object->find("repeating");
        found != object->end() && !parseRepeatingInterval(found->second, interval, error))
        return empty;
    // The interval is still 0 only when "repeating" is absent, as its parser accepts nothing below
    // 2. So {} and {"fixed": []} fail here, while an empty "fixed" beside an interval of 5 passes.
    if (fixed.empty() && interval <= 0)
    {
        safeAssignError(error, 2, "Positioning object must have either fixed positions or a repeating interval.");
        return empty;
    }

    std::shared_ptr<MPClientAdPositioning> positioning = MPClientAdPositioning::positioning();
    for (const MPIndexPath& path : fixed)
        positioning->addFixedIndexPath(path);
    // Also called with 0 when there are only fixed positions. The cast is lossless, as the
    // interval is 0 or 2 to 65536 by now.
    positioning->enableRepeatingPositionsWithInterval(static_cast<uint64_t>(interval));
    return positioning;
}
} // namespace adnexa
