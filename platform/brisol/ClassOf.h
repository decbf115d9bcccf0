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

// A member the collector treats as one reference: a Ref, or an event (whose
// only member is the Ref of its handlers).
template <typename T>
constexpr bool kHoldsReference = IsRef<T>::value || requires { typename T::EventDelegate; };

template <typename T>
const Class* ClassOf()
{
    using Plain = std::remove_cvref_t<T>;
    if constexpr (IsRef<Plain>::value)
        return ClassOf<typename Plain::ElementType>();
    else if constexpr (requires { typename Plain::EventDelegate; })
        return ClassOf<typename Plain::EventDelegate>();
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

namespace detail
{
template <typename T, typename = void>
struct DeclaresOwnClass : std::false_type
{
};
template <typename T>
struct DeclaresOwnClass<T, std::void_t<typename T::BrisolDeclaredClass>>
    : std::is_same<typename T::BrisolDeclaredClass, T>
{
};
} // namespace detail

// Whether the class body has its own BRISOL_CLASS. A derived class without it
// inherits its parent's StaticClass(), so it would be allocated with the
// parent's (smaller) instance size and described by the parent's record.
template <typename T>
constexpr bool kDeclaresOwnClass = detail::DeclaresOwnClass<T>::value;

#define BRISOL_OWN_CLASS_MESSAGE                                                                             \
    "a script class needs its own BRISOL_CLASS(Self, Parent) in its body: without it the parent's class "    \
    "record, and its smaller instance size, would be used"

} // namespace brisol
