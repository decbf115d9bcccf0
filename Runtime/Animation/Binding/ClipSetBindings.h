#pragma once

#include "Runtime/Animator/AnimationBindingRecords.h"
#include "Runtime/Modules/IAnimationBinding.h"

#include <cstdint>
#include <span>

class AnimationClip;

// The attribute of a transform channel's binding.
enum TransformBindingAttribute : uint32_t
{
    kBindTransformPosition = 1,
    kBindTransformRotation = 2,
    kBindTransformScale = 3,
    kBindTransformEuler = 4,
};

struct TransformBindingKey
{
    uint32_t path = 0;
    uint32_t attribute = 0;
};

// One value layout shared by every clip an animator plays, and per clip which
// of its curves feed which value. Transform channels come first, then every
// other value, and last the transform channels every clip holds at one and
// the same value: those are evaluated never, their values sit here once.
struct ClipSetBindings
{
    uint32_t floatCount = 0;
    GenericBinding* floatBindings = nullptr;
    uint32_t pptrCount = 0;
    GenericBinding* pptrBindings = nullptr;
    // Transform bindings before this index vary in some clip.
    uint32_t firstConstantTransform = 0;
    uint32_t transformCount = 0;
    TransformBindingKey* transformBindings = nullptr;
    // Per constant transform binding, in order, its curves' values.
    uint32_t constantValueCount = 0;
    float* constantValues = nullptr;
    // Per clip of the list, in order, its curve maps; the value layout, the
    // parameter map, the gravity weight's float slot and whether a clip moves
    // the body through the motion channels.
    halvane::animation::BindingConstant* clipData = nullptr;
};

// The curves of one binding: a transform channel has three, four for a
// rotation; anything else has one.
uint32_t GetBindingCurveCount(uint32_t attribute);
uint32_t GetBindingCurveCount(const GenericBinding& binding);

// Null entries and clips without a compiled form contribute nothing; so does
// a clip with more curves than the curve maps can index, with an error. The
// parameter layout, when given, sizes the parameter map and names the
// parameters a float binding of the animator drives. Null when the allocator
// runs dry, with nothing left taken.
ClipSetBindings* CreateClipSetBindings(std::span<AnimationClip* const> clips, uint32_t layerCount,
                                       const ValueArrayConstant* parameterLayout,
                                       halvane::memory::Allocator& allocator);
// Null does nothing.
void DestroyClipSetBindings(ClipSetBindings* bindings, halvane::memory::Allocator& allocator);
