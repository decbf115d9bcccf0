#pragma once

#include "platform/brisol/Ref.h"

#include <cstdint>
#include <type_traits>

namespace brisol
{

class Class;

// System.IntPtr: a native address a script holds as a number. A distinct type
// because int64_t and intptr_t are the same C++ type here.
struct IntPtr
{
    void* value = nullptr;
};

// Tags for System.ValueType and System.Enum, the parents of value types and
// enumerations.
struct ValueTypeBase
{
};
struct EnumBase
{
};

// The class record of a C++ type that scripts see. Script classes and value
// types answer through their StaticClass(); primitives and enumerations through
// a specialisation of ClassTraits.
template <typename T>
struct ClassTraits;

#define BRISOL_DECLARE_PRIMITIVE_TRAITS(CppType)                                                             \
    template <>                                                                                              \
    struct ClassTraits<CppType>                                                                              \
    {                                                                                                        \
        static const Class* Get();                                                                           \
    };
BRISOL_DECLARE_PRIMITIVE_TRAITS(void)
BRISOL_DECLARE_PRIMITIVE_TRAITS(bool)
BRISOL_DECLARE_PRIMITIVE_TRAITS(char16_t)
BRISOL_DECLARE_PRIMITIVE_TRAITS(int8_t)
BRISOL_DECLARE_PRIMITIVE_TRAITS(uint8_t)
BRISOL_DECLARE_PRIMITIVE_TRAITS(int16_t)
BRISOL_DECLARE_PRIMITIVE_TRAITS(uint16_t)
BRISOL_DECLARE_PRIMITIVE_TRAITS(int32_t)
BRISOL_DECLARE_PRIMITIVE_TRAITS(uint32_t)
BRISOL_DECLARE_PRIMITIVE_TRAITS(int64_t)
BRISOL_DECLARE_PRIMITIVE_TRAITS(uint64_t)
BRISOL_DECLARE_PRIMITIVE_TRAITS(float)
BRISOL_DECLARE_PRIMITIVE_TRAITS(double)
BRISOL_DECLARE_PRIMITIVE_TRAITS(IntPtr)
BRISOL_DECLARE_PRIMITIVE_TRAITS(ValueTypeBase)
BRISOL_DECLARE_PRIMITIVE_TRAITS(EnumBase)
#undef BRISOL_DECLARE_PRIMITIVE_TRAITS

template <typename T>
const Class* ClassOf()
{
    using Plain = std::remove_cvref_t<T>;
    if constexpr (IsRef<Plain>::value)
        return ClassOf<typename Plain::ElementType>();
    else if constexpr (std::is_pointer_v<Plain>)
    {
        using Pointee = std::remove_cv_t<std::remove_pointer_t<Plain>>;
        if constexpr (std::is_base_of_v<Object, Pointee>)
            return Pointee::StaticClass();
        else
            return ClassTraits<IntPtr>::Get();
    }
    else if constexpr (requires { Plain::StaticClass(); })
        return Plain::StaticClass();
    else
        return ClassTraits<Plain>::Get();
}

// A type whose values are script objects (a Ref or a pointer to one).
template <typename T>
constexpr bool kIsObjectReference =
    IsRef<std::remove_cvref_t<T>>::value ||
    (std::is_pointer_v<std::remove_cvref_t<T>> &&
     std::is_base_of_v<Object, std::remove_cv_t<std::remove_pointer_t<std::remove_cvref_t<T>>>>);

} // namespace brisol
