#pragma once

#include "Runtime/Modules/ModuleInterfaces.h"

#include <cstdint>

class Component;

// One legacy animation state as network views exchange it.
struct AnimationStateNetworkRecord
{
    bool enabled;
    float weight;
    float time; // the state's time in single precision
};

// What the legacy animation module answers network views about an
// Animation component (GetIAnimationStateNetworkProvider(), null while the
// module is absent).
class IAnimationStateNetworkProvider
{
public:
    virtual ~IAnimationStateNetworkProvider() = default;

    virtual int32_t GetNetworkStateCount(Component& animation) = 0;
    // The first `count` states in list order.
    virtual void WriteNetworkStates(Component& animation, AnimationStateNetworkRecord* records,
                                    int32_t count) = 0;
    // Applied to the first `count` states; a count beyond the states is cut
    // to their number.
    virtual void ApplyNetworkStates(Component& animation, const AnimationStateNetworkRecord* records,
                                    int32_t count) = 0;
};
