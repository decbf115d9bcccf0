#pragma once

#include "Runtime/Serialize/TransferFlags.h"
#include "Runtime/Strings/EngineString.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// How one C++ type is transferred: its type name in type trees, whether it is a
// fixed-size number, whether it can hold references (the remap kind skips what
// cannot), and the routine itself.
//
// A class type provides `static const char* GetTypeString()` and a member
// `template <class TransferFunction> void Transfer(TransferFunction&)`.
template <class T>
struct SerializeTraits
{
    static const char* GetTypeString() { return T::GetTypeString(); }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = true;

    template <class TransferFunction>
    static void Transfer(T& data, TransferFunction& transfer)
    {
        data.Transfer(transfer);
    }
};

// Fixed-size numbers, stored in the machine's byte order.
template <class T>
struct SerializeTraitsForBasicType
{
    static constexpr bool kIsBasicType = true;
    static constexpr bool kMightContainPPtr = false;

    template <class TransferFunction>
    static void Transfer(T& data, TransferFunction& transfer)
    {
        transfer.TransferBasicData(data);
    }
};

#define ORVEX_BASIC_SERIALIZE_TRAITS(Type, TypeName)                                                         \
    template <>                                                                                              \
    struct SerializeTraits<Type> : SerializeTraitsForBasicType<Type>                                         \
    {                                                                                                        \
        static const char* GetTypeString() { return TypeName; }                                              \
    };

ORVEX_BASIC_SERIALIZE_TRAITS(bool, "bool")
ORVEX_BASIC_SERIALIZE_TRAITS(char, "char")
ORVEX_BASIC_SERIALIZE_TRAITS(int8_t, "SInt8")
ORVEX_BASIC_SERIALIZE_TRAITS(uint8_t, "UInt8")
ORVEX_BASIC_SERIALIZE_TRAITS(int16_t, "SInt16")
ORVEX_BASIC_SERIALIZE_TRAITS(uint16_t, "UInt16")
ORVEX_BASIC_SERIALIZE_TRAITS(int32_t, "int")
ORVEX_BASIC_SERIALIZE_TRAITS(uint32_t, "unsigned int")
ORVEX_BASIC_SERIALIZE_TRAITS(int64_t, "SInt64")
ORVEX_BASIC_SERIALIZE_TRAITS(uint64_t, "UInt64")
ORVEX_BASIC_SERIALIZE_TRAITS(float, "float")
ORVEX_BASIC_SERIALIZE_TRAITS(double, "double")

#undef ORVEX_BASIC_SERIALIZE_TRAITS

// Strings are arrays of "char" whose "Array" node is an internal node, always
// followed by alignment.
template <class StringType>
struct SerializeTraitsForString
{
    static const char* GetTypeString() { return "string"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = false;

    template <class TransferFunction>
    static void Transfer(StringType& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(data, kMetaInternalNode);
        transfer.Align();
    }
};

template <MemLabelId kLabel>
struct SerializeTraits<BasicEngineString<kLabel>> : SerializeTraitsForString<BasicEngineString<kLabel>>
{
};

template <>
struct SerializeTraits<std::string> : SerializeTraitsForString<std::string>
{
};

// Resizes a sequence container read from a stream; grown elements are
// value-initialised and the capacity is what the count needs.
template <class Container>
void ResizeContainer(Container& data, size_t count)
{
    if constexpr (requires { data.resize_with_value(count); })
        data.resize_with_value(count);
    else
        data.resize(count);
}

// Sequence containers: int32 count, then the elements.
template <class Container>
struct SerializeTraitsForSequence
{
    using value_type = typename Container::value_type;

    static const char* GetTypeString() { return "vector"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = SerializeTraits<value_type>::kMightContainPPtr;

    template <class TransferFunction>
    static void Transfer(Container& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(data, kNoTransferMetaFlags);
    }
};

template <class T>
struct SerializeTraits<dynamic_array<T>> : SerializeTraitsForSequence<dynamic_array<T>>
{
};

template <class T, class Allocator>
struct SerializeTraits<std::vector<T, Allocator>> : SerializeTraitsForSequence<std::vector<T, Allocator>>
{
};

// The element type an associative container is read into before insertion
// (a map's key is const inside the container).
template <class T>
struct NonConstContainerValue
{
    using type = T;
};

template <class Key, class Value>
struct NonConstContainerValue<std::pair<const Key, Value>>
{
    using type = std::pair<Key, Value>;
};

template <class Container>
struct SerializeTraitsForAssociative
{
    using element_type = typename NonConstContainerValue<typename Container::value_type>::type;

    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr = SerializeTraits<element_type>::kMightContainPPtr;

    template <class TransferFunction>
    static void Transfer(Container& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleMap(data, kNoTransferMetaFlags);
    }
};

template <class Key, class Value, class Compare, class Allocator>
struct SerializeTraits<std::map<Key, Value, Compare, Allocator>>
    : SerializeTraitsForAssociative<std::map<Key, Value, Compare, Allocator>>
{
    static const char* GetTypeString() { return "map"; }
};

// Stored like a map; equal keys keep their stored order.
template <class Key, class Value, class Compare, class Allocator>
struct SerializeTraits<std::multimap<Key, Value, Compare, Allocator>>
    : SerializeTraitsForAssociative<std::multimap<Key, Value, Compare, Allocator>>
{
    static const char* GetTypeString() { return "map"; }
};

template <class Key, class Compare, class Allocator>
struct SerializeTraits<std::set<Key, Compare, Allocator>>
    : SerializeTraitsForAssociative<std::set<Key, Compare, Allocator>>
{
    static const char* GetTypeString() { return "set"; }
};

template <class First, class Second>
struct SerializeTraits<std::pair<First, Second>>
{
    static const char* GetTypeString() { return "pair"; }
    static constexpr bool kIsBasicType = false;
    static constexpr bool kMightContainPPtr =
        SerializeTraits<First>::kMightContainPPtr || SerializeTraits<Second>::kMightContainPPtr;

    template <class TransferFunction>
    static void Transfer(std::pair<First, Second>& data, TransferFunction& transfer)
    {
        transfer.Transfer(data.first, "first");
        transfer.Transfer(data.second, "second");
    }
};
