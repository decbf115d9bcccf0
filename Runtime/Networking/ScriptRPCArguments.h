#pragma once

// The arguments of one script remote call, read from its payload by each
// parameter's kind and held until the call returns: value arguments in the
// slots, strings and arrays as counted script objects.

#include "Runtime/Mono/ScriptingAPI.h"
#include "Runtime/Networking/ScriptNetworkValues.h"
#include "platform/netkit/BitStream.h"

#include <vector>

class ScriptRPCArguments
{
public:
    // Reads one argument per parameter of the method; the record of a
    // NetworkMessageInfo parameter is `info`. False when a parameter has a
    // kind no call carries or the payload does not hold what the parameters
    // need (arrays whose count is negative or exceeds the bits left are
    // refused before anything is made).
    bool Decode(ScriptingMethodPtr method, netkit::BitStream& payload, const ScriptNetworkMessageInfo& info);

    // One pointer per parameter, as invocation takes them.
    void* const* GetArguments() const { return m_Arguments.data(); }

private:
    struct Slot
    {
        alignas(8) unsigned char value[sizeof(ScriptNetworkMessageInfo)] = {};
        ScriptingObjectRef object;
    };

    std::vector<Slot> m_Slots;
    std::vector<void*> m_Arguments;
};
