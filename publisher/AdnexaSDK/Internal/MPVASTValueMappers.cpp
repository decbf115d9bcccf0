/*
 * Converts parsed XML values into the field types of the VAST model. Each mapper takes the value's
 * text and hands it to a string parser; the list mapper applies the single URL mapper to each
 * member, so a bad URL shortens the list instead of emptying it.
 */
#include "publisher/AdnexaSDK/Internal/MPVASTValueMappers.h"

#include "publisher/AdnexaSDK/Internal/MPVASTStringUtilities.h"

#include <cctype>
#include <cstring>

namespace adnexa
{
std::optional<std::string> MPURLFromString(const std::string& text)
{
    std::string url = MPVASTTrimmed(text);
    if (url.empty())
        return std::nullopt;
    for (size_t i = 0; i < url.size(); ++i)
    {
        const unsigned char c = static_cast<unsigned char>(url[i]);
        // The range test comes first because strchr would also match a zero byte, at the end of
        // its string.
        if (c <= 0x20 || c >= 0x7f || std::strchr("\"<>\\^`{|}", c) != nullptr)
            return std::nullopt;
        // Both digits must lie inside the text: "a%41" passes, while "a%4" fails on length before
        // any digit is read.
        if (c == '%' && (i + 2 >= url.size() || !std::isxdigit(static_cast<unsigned char>(url[i + 1])) ||
                         !std::isxdigit(static_cast<unsigned char>(url[i + 2]))))
            return std::nullopt;
    }
    return url;
}

std::optional<std::string> MPTextFromValue(const MPXMLValue& value)
{
    if (const std::string* text = value.text())
        return *text;
    return std::nullopt;
}

std::optional<std::string> MPURLFromValue(const MPXMLValue& value)
{
    const std::string* text = value.text();
    return text != nullptr ? MPURLFromString(*text) : std::nullopt;
}

double MPNumberFromValue(const MPXMLValue& value)
{
    const std::string* text = value.text();
    return text != nullptr ? MPVASTStringUtilities::doubleFromString(*text) : 0.0;
}

double MPDurationFromValue(const MPXMLValue& value)
{
    const std::string* text = value.text();
    return text != nullptr ? MPVASTStringUtilities::timeIntervalFromString(*text) : 0.0;
}

std::vector<std::string> MPURLListFromValue(const MPXMLValue& value)
{
    return MPListFromValue<std::string>(value, MPURLFromValue);
}
} // namespace adnexa
