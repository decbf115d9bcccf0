/*
 * Connects the animation library to the engine, which reaches it through an IAnimation pointer, a
 * pose job function and the player loop's hooks. RegisterModule_Animation only records two
 * callbacks. The start-up callback creates the HalvaneAnimation object and publishes these entry
 * points, and the shutdown callback withdraws them. The object's methods merely forward to the
 * binding registry and the animator functions.
 */
#include "Runtime/Animation/AnimationModule.h"

#include "Runtime/Animation/AnimationManager.h"
#include "Runtime/Animation/Binding/GenericBindingRegistry.h"
#include "Runtime/Animator/AnimationModuleInterface.h"
#include "Runtime/Animator/AnimatorPoseJobCallback.h"
#include "Runtime/Animator/AvatarRecordCreation.h"
#include "Runtime/Animator/StateMachineBehaviourMethodChecks.h"
#include "Runtime/Animator/Halvane/ControllerConstant.h"
#include "Runtime/Meshes/Skinning/AnimatorPoseJob.h"
#include "Runtime/Modules/ModuleCallbacks.h"
#include "Runtime/Player/PlayerLoopHooks.h"

#include <memory>

namespace
{
// The static sits inside a function so that it is built on first use, whatever order the program's
// other statics are initialised in.
std::unique_ptr<HalvaneAnimation>& Published()
{
    static std::unique_ptr<HalvaneAnimation> module;
    return module;
}

void AnimationModuleStartup()
{
    // The object is made before its address is published. SetIAnimation gets a bare pointer, and
    // ownership stays with Published().
    Published() = std::make_unique<HalvaneAnimation>();
    SetIAnimation(Published().get());
    SetAnimatorPoseJobFunction(&SkinningPoseCallback);
    halvane::animation::RegisterAvatarConstantRenames();
    halvane::animation::RegisterControllerConstantRenames();
    halvane::animation::RegisterStateConstantRenames();
    RegisterStateMachineBehaviourMessages();
    // The loop calls slot 10 in each fixed step and once a frame; slot 9 is
    // never called.
    PlayerLoopHookTable& hooks = GetPlayerLoopHookTable();
    hooks.LegacyAnimationUpdate = &AnimationManager::Update;
    hooks.LegacyAnimationUnused = &AnimationManager::Update;
}

void AnimationModuleShutdown()
{
    // The hooks go first and the object last, so the published pointer is already null when the
    // object it named is freed.
    PlayerLoopHookTable& hooks = GetPlayerLoopHookTable();
    hooks.LegacyAnimationUpdate = nullptr;
    hooks.LegacyAnimationUnused = nullptr;
    UnregisterStateMachineBehaviourMessages();
    SetAnimatorPoseJobFunction(nullptr);
    SetIAnimation(nullptr);
    Published().reset();
}
} // namespace

void HalvaneAnimation::RegisterAnimationBinding(int32_t classID, int32_t customType,
                                                IAnimationBinding* binding)
{
    GetGenericBindingRegistry().Register(classID, customType, binding);
}

void HalvaneAnimation::UnregisterAnimationBinding(int32_t customType, IAnimationBinding* binding)
{
    GetGenericBindingRegistry().Unregister(customType, binding);
}

bool HalvaneAnimation::MapBonesToSkeleton(Object& animator, const uint32_t* boneNameHashes, int32_t count,
                                          uint16_t* skeletonIndices)
{
    return MapBonesToAnimatorSkeleton(animator, boneNameHashes, count, skeletonIndices);
}

JobFence* HalvaneAnimation::GetEvaluationFence(Object& animator)
{
    return FindAnimatorEvaluationFence(animator);
}

void RegisterModule_Animation()
{
    ModuleCallbacks& callbacks = GetModuleCallbacks();
    callbacks.creation.Register(&AnimationModuleStartup);
    callbacks.destruction.Register(&AnimationModuleShutdown);
}
