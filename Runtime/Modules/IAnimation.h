#pragma once

#include "Runtime/Modules/ModuleInterfaces.h"

#include <cstdint>

class IAnimationBinding;
class Object;
struct JobFence;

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

    // Skins that draw an animator's skeleton without bone transforms of their
    // own: per bone name hash, its node in the animator's avatar skeleton.
    // False (the skin goes without the animator) when the animator keeps its
    // transforms, has no avatar, or a hash names no node; count 0 is true.
    virtual bool MapBonesToSkeleton(Object& animator, const uint32_t* boneNameHashes, int32_t count,
                                    uint16_t* skeletonIndices) = 0;
    // The fence of the animator's evaluation, or null for an object that is
    // no animator. Writable: a skinning job scheduled after it takes its
    // place, so whoever waits for the evaluation waits for the skin too.
    virtual JobFence* GetEvaluationFence(Object& animator) = 0;
};
