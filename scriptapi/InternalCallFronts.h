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

// GetComponent<T>'s fast path: a two-word local, the result slot and a spare
// word; the native side receives the spare word's address and writes the
// component's script object (or null) into the word just before it.
template <typename T, typename Self, typename TypeObject>
brisol::Ref<T> GetComponentThroughResultSlot(InternalCall<void(Self, TypeObject, brisol::IntPtr)>& icall,
                                             std::type_identity_t<Self> self,
                                             std::type_identity_t<TypeObject> type)
{
    brisol::Object* words[2] = {nullptr, nullptr};
    icall(self, type, brisol::IntPtr{&words[1]});
    return brisol::Ref<T>(static_cast<T*>(words[0]));
}

} // namespace OrvexEngine
