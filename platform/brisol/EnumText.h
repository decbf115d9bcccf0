#pragma once

#include "platform/brisol/ClassOf.h"

#include <cstdint>
#include <string>

namespace brisol
{

// Enum.Parse: a value name, a number, or several of them separated by commas
// (their values OR-ed), surrounding blanks ignored. Raises ArgumentException
// for a class that is no enumeration, blank text or an unknown name.
int64_t ParseEnum(const Class* enumClass, const std::string& text, bool ignoreCase = false);

template <typename E>
E ParseEnum(const std::string& text, bool ignoreCase = false)
{
    return static_cast<E>(ParseEnum(ClassOf<E>(), text, ignoreCase));
}

// The name of the first value declared with this value, else the number.
std::string EnumToText(const Class* enumClass, int64_t value);

// The value of a boxed enumeration (or integer), widened to 64 bits.
int64_t ReadEnumValue(const Class* enumClass, const void* value);

} // namespace brisol
