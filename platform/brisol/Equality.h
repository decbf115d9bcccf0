#pragma once

#include "platform/brisol/Boxing.h"
#include "platform/brisol/String.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace brisol
{

// Object.Equals and GetHashCode as the core library's containers use them:
// strings compare by text, boxed values by class and value (a NaN equals a
// NaN, 0 equals -0), every other object by identity. Null equals only null.
bool ObjectEquals(const Object* a, const Object* b);
uint32_t ObjectHashCode(const Object* object);

uint32_t HashBytes(const void* data, size_t size);

// Values of a value type whose fields hold references: field by field, the
// references by ObjectEquals and ObjectHashCode, the rest by their bytes.
bool ValueFieldsEqual(const Class* valueClass, const void* a, const void* b);
uint32_t ValueFieldsHashCode(const Class* valueClass, const void* value);

template <typename T>
bool ValueEquals(const T& a, const T& b)
{
    if constexpr (IsRef<T>::value)
        return ObjectEquals(a.GetObject(), b.GetObject());
    else if constexpr (std::is_floating_point_v<T>)
        return a == b || (std::isnan(a) && std::isnan(b));
    else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>)
        return a == b;
    else if constexpr (!std::is_trivially_copyable_v<T>)
        return ValueFieldsEqual(ClassOf<T>(), &a, &b);
    else
        return std::memcmp(&a, &b, sizeof(T)) == 0;
}

template <typename T>
uint32_t ValueHashCode(const T& value)
{
    if constexpr (IsRef<T>::value)
        return ObjectHashCode(value.GetObject());
    else if constexpr (std::is_floating_point_v<T>)
    {
        if (std::isnan(value))
            return 0x7fc00000u;
        if (value == 0)
            return 0;
        return HashBytes(&value, sizeof(T));
    }
    else if constexpr (!std::is_trivially_copyable_v<T>)
        return ValueFieldsHashCode(ClassOf<T>(), &value);
    else
        return HashBytes(&value, sizeof(T));
}

} // namespace brisol
