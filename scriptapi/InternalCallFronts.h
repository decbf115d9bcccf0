#pragma once

// Script-side fronts around wrappers whose native functions take value
// records by address: the record lives in a local on the stack, so a front
// allocates nothing.

#include "platform/brisol/ClassOf.h"
#include "platform/brisol/Ref.h"
#include "scriptapi/InternalCall.h"

#include <type_traits>

namespace OrvexEngine
{

// An INTERNAL_get_ property: the native function writes the record through
// the address; a field it leaves alone reads as zero.
template <typename Record, typename Self>
Record InternalGet(InternalCall<void(Self, Record*)>& icall, std::type_identity_t<Self> self)
{
    Record result{};
    icall(self, &result);
    return result;
}

// An INTERNAL_set_ property: the native function reads a copy of the value.
template <typename Record, typename Self>
void InternalSet(InternalCall<void(Self, Record*)>& icall, std::type_identity_t<Self> self, Record value)
{
    icall(self, &value);
}

// An INTERNAL_CALL_ method with a record result: the arguments (the object
// first, records as addresses of copies), then the address of a zero-filled
// result that the native function fills.
template <typename Record, typename Signature, typename... Arguments>
Record InternalCallWithRecordResult(InternalCall<Signature>& icall, Arguments... arguments)
{
    Record result{};
    icall(arguments..., &result);
    return result;
}

} // namespace OrvexEngine
