#pragma once

// The values a network view's observed component exchanges, in the order
// they travel: a rigid body's pose and motion, a transform's local position,
// rotation and scale, each animation state's enabled flag, weight and time,
// or whatever a script writes. The same call writes on the sender and reads
// and applies on the receiver, as the packer is set.

#include "Runtime/Networking/NetworkScriptHooks.h"

class Component;
class StatePacker;

enum class ObservedStateResult
{
    kDone,
    // Of a type whose state does not travel.
    kUnsupported,
    // The observed object is gone.
    kMissing,
};

ObservedStateResult SerializeObservedState(Component* observed, StatePacker& packer,
                                           const NetworkCallInfo& info);
