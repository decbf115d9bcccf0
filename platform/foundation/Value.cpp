/*
 * Decides by a number's type code which of its two fields counts, and builds conversion,
 * comparison and dictionary lookup for values on that.
 */
#include "platform/foundation/Value.h"

#include <cmath>
#include <limits>

namespace foundation
{
bool IsValidNumberType(uint8_t code)
{
    // Relies on the codes running from 1 to 16 without a gap.
    return code >= static_cast<uint8_t>(NumberType::SInt8) &&
           code <= static_cast<uint8_t>(NumberType::CGFloat);
}

bool IsFloatingNumberType(NumberType type)
{
    switch (type)
    {
    case NumberType::Float32:
    case NumberType::Float64:
    case NumberType::Float:
    case NumberType::Double:
    case NumberType::CGFloat:
        return true;
    default:
        return false;
    }
}

int64_t Number::AsInteger() const
{
    if (!IsFloatingNumberType(type))
        return integer;
    // 2^63 is exactly representable; every double below it converts.
    constexpr double kTwoTo63 = 9223372036854775808.0;
    if (std::isnan(real))
        return 0;
    if (real >= kTwoTo63)
        return std::numeric_limits<int64_t>::max();
    // Exactly -2^63 passes on to the cast, since it is the smallest 64-bit integer.
    if (real < -kTwoTo63)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(real);
}

bool Number::operator==(const Number& other) const
{
    if (type != other.type)
        return false;
    // Types must match first: an Int 1 and an SInt64 1 differ. A NaN is unequal even to itself.
    return IsFloatingNumberType(type) ? real == other.real : integer == other.integer;
}

const Value* Value::Find(const std::string& key) const
{
    const Dictionary* dictionary = As<Dictionary>();
    if (dictionary == nullptr)
        return nullptr;
    auto found = dictionary->find(key);
    return found == dictionary->end() ? nullptr : &found->second;
}
} // namespace foundation
