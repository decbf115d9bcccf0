/*
 * Translates between enum values and their text, using the names and values recorded in the enum's
 * Class. Values travel as int64_t whatever the underlying type; ReadEnumValue does that widening
 * from raw memory. ParseEnum takes a comma-separated list of names and numbers, while EnumToText
 * looks for a single exact match.
 */
#include "platform/brisol/EnumText.h"

#include "platform/brisol/Class.h"
#include "platform/brisol/Exception.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace brisol
{

namespace
{

std::string Trim(const std::string& text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && std::isspace(static_cast<unsigned char>(text[begin])))
        ++begin;
    while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    return text.substr(begin, end - begin);
}

bool LooksNumeric(const std::string& text)
{
    return !text.empty() &&
           (std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '-' || text[0] == '+');
}

} // namespace

int64_t ReadEnumValue(const Class* enumClass, const void* value)
{
    // A class that is not an enum is read by its own type kind.
    const Class* underlying = enumClass->IsEnum() ? enumClass->GetEnumUnderlyingType() : enumClass;
    switch (underlying->GetTypeKind())
    {
    case TypeKind::kI1:
        return *static_cast<const int8_t*>(value);
    case TypeKind::kU1:
        return *static_cast<const uint8_t*>(value);
    case TypeKind::kI2:
        return *static_cast<const int16_t*>(value);
    case TypeKind::kU2:
        return *static_cast<const uint16_t*>(value);
    case TypeKind::kI4:
        return *static_cast<const int32_t*>(value);
    case TypeKind::kU4:
        return *static_cast<const uint32_t*>(value);
    default:
        // The remaining kinds are read as eight bytes, so `value` must point to that many. An
        // unsigned 64-bit value above the int64_t maximum comes out negative with the same bits.
        return *static_cast<const int64_t*>(value);
    }
}

int64_t ParseEnum(const Class* enumClass, const std::string& text, bool ignoreCase)
{
    if (enumClass == nullptr || !enumClass->IsEnum())
        Raise<ArgumentException>("Type provided must be an Enum.\nParameter name: enumType");
    if (Trim(text).empty())
        Raise<ArgumentException>("Must specify valid information for parsing in the string.");
    int64_t result = 0;
    size_t start = 0;
    // The bound includes text.size() so that an empty part after a last comma is examined too: for
    // "A," the second pass starts at 2, finds an empty part and raises.
    while (start <= text.size())
    {
        size_t comma = text.find(',', start);
        if (comma == std::string::npos)
            comma = text.size();
        const std::string part = Trim(text.substr(start, comma - start));
        bool found = false;
        if (LooksNumeric(part))
        {
            char* end = nullptr;
            // strtoll sets errno on overflow but does not reset it on success, so an older error
            // would reject a good number.
            errno = 0;
            const long long number = std::strtoll(part.c_str(), &end, 10);
            // The whole part must be consumed: "12x" stops at "x" and a lone "-" converts nothing,
            // so both are refused.
            found = end != nullptr && *end == '\0' && errno == 0;
            result |= number;
        }
        else
        {
            for (const EnumValue& value : enumClass->GetEnumValues())
            {
                const bool same = ignoreCase ? strcasecmp(value.name, part.c_str()) == 0
                                             : std::strcmp(value.name, part.c_str()) == 0;
                if (same)
                {
                    // Parts are joined by bits: names worth 1 and 4 give 5.
                    result |= value.value;
                    found = true;
                    break;
                }
            }
        }
        if (!found)
        {
            const std::string message = "Requested value '" + Trim(text) + "' was not found.";
            Raise<ArgumentException>(message.c_str());
        }
        start = comma + 1;
    }
    return result;
}

std::string EnumToText(const Class* enumClass, int64_t value)
{
    for (const EnumValue& named : enumClass->GetEnumValues())
    {
        // The first name with the value wins when several share it. Combinations are not split:
        // with names for 1 and 4 only, 5 becomes "5", which ParseEnum reads back as a number.
        if (named.value == value)
            return named.name;
    }
    return std::to_string(value);
}

} // namespace brisol
