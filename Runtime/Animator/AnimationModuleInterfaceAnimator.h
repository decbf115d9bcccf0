#pragma once

// What the animation module's interface reaches of an animator for other
// modules: the records a skin reads the skeleton from and the fence of the
// evaluation that writes them. The animator component implements it.

class Avatar;
class Object;
struct JobFence;

namespace halvane::animation
{
struct AvatarConstant;
struct AvatarMemory;
struct AvatarOutput;
} // namespace halvane::animation

class AnimatorForModules
{
public:
    // True while it animates its transforms (the skeleton is not only in its records).
    virtual bool HasTransformHierarchy() const = 0;
    // The avatar object it uses, or null.
    virtual const Avatar* GetAvatarObject() const = 0;
    // Its bound records, each null while it is not bound.
    virtual const halvane::animation::AvatarConstant* GetAvatarConstant() const = 0;
    virtual const halvane::animation::AvatarOutput* GetAvatarOutput() const = 0;
    virtual const halvane::animation::AvatarMemory* GetAvatarMemory() const = 0;
    // Its evaluation job's fence, which it completes before it next
    // evaluates or releases its records.
    virtual JobFence& GetEvaluationFence() = 0;

protected:
    ~AnimatorForModules() = default;
};

// The object as an animator, or null when it is none.
AnimatorForModules* AsAnimatorForModules(Object* object);
