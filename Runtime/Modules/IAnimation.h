#pragma once

#include "Runtime/Modules/ModuleInterfaces.h"

#include <cstdint>

class IAnimationBinding;

// The animation module as other modules see it (GetIAnimation(), null while
// the module is absent). Lighting, renderers and scripts reach the binding
// registry through it without linking the animation library.
class IAnimation
{
public:
    virtual ~IAnimation() = default;

    // Keeps `binding` as custom binding number `customType` (below 26) of
    // class `classID` (below 327); others are refused with an error.
    virtual void RegisterAnimationBinding(int32_t classID, int32_t customType,
                                          IAnimationBinding* binding) = 0;
    // Forgets `binding` if it is still the one kept as `customType`: a module
    // freeing its binding calls this first, so no lookup reaches freed memory.
    virtual void UnregisterAnimationBinding(int32_t customType, IAnimationBinding* binding) = 0;
};
