#pragma once

#include "Runtime/Animation/Clips/MuscleClip.h"

#include <cstdint>
#include <span>
#include <vector>

class AnimationClip;
struct BehaviourLookup;
struct ClipSetBindings;
struct LayerMaskEntry;

namespace halvane::animation
{
struct BindingConstant;
struct ControllerConstant;
} // namespace halvane::animation

// A clip of the controller played by another in its place; a replacement
// that does not resolve leaves the clip as it is.
struct ClipOverride
{
    const ClipMuscleConstant* m_Original = nullptr;
    const ClipMuscleConstant* m_Replacement = nullptr;
};

// What a controller playable reads of the controller asset it runs. The
// asset's class lies outside the engine; its owner implements this.
class RuntimeAnimatorController
{
public:
    virtual ~RuntimeAnimatorController() = default;

    // Null while the asset has nothing compiled.
    virtual const halvane::animation::ControllerConstant* GetControllerConstant() const = 0;
    // Its clip entries are the state machines' clip table; its parameter
    // map names the animated value driving each parameter.
    virtual const halvane::animation::BindingConstant* GetBindingConstant() const = 0;
    virtual std::span<const ClipOverride> GetClipOverrides() const = 0;
    virtual std::vector<AnimationClip*> GetAnimationClips() const = 0;
    virtual const BehaviourLookup* GetBehaviourLookup() const = 0;
    virtual int32_t GetInstanceID() const = 0;
    // The clips' value layout and curve maps the animator binds against;
    // its clip data is GetBindingConstant(). Null while nothing is compiled.
    virtual const ClipSetBindings* GetClipSetBindings() const = 0;
    // Instance ids of the asset's state machine behaviours, in the order the
    // behaviour lookup indexes them.
    virtual std::span<const int32_t> GetBehaviourReferences() const = 0;
    // The table of skeleton masks the layers pick from by mask index.
    virtual std::span<const std::span<const LayerMaskEntry>> GetSkeletonMasks() const = 0;
    // Users by instance id, told with "OnDidModifyAnimatorController" when
    // the asset changes.
    virtual void AddUser(int32_t userInstanceID) = 0;
    virtual void RemoveUser(int32_t userInstanceID) = 0;
};
