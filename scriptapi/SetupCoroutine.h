#pragma once

// How the scripting bridge advances a coroutine and calls a behaviour's
// method by name with one optional argument; called by name, never by game code.

#include "platform/brisol/ClassOf.h"
#include "platform/brisol/Enumerator.h"
#include "platform/brisol/Registration.h"
#include "platform/brisol/String.h"

namespace OrvexEngine
{

using brisol::Ref;

class SetupCoroutine : public brisol::Object
{
    BRISOL_CLASS(SetupCoroutine, brisol::Object)

public:
    // Stores MoveNext's answer as one byte at the address; a zero address
    // raises ArgumentException and the enumerator is not advanced.
    static void InvokeMoveNext(Ref<brisol::IEnumerator> enumerator, brisol::IntPtr returnValueAddress);
    // The instance method of that name, public or not, taking no argument
    // (variable null) or the one argument; what it raises passes on.
    static Ref<brisol::Object> InvokeMember(Ref<brisol::Object> behaviour, Ref<brisol::String> name,
                                            Ref<brisol::Object> variable);
};

} // namespace OrvexEngine
