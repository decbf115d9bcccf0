#include "Runtime/Animation/AnimationModule.h"

#include "Runtime/Animation/Binding/GenericBindingRegistry.h"
#include "Runtime/Modules/ModuleCallbacks.h"

#include <memory>

namespace
{
std::unique_ptr<HalvaneAnimation>& Published()
{
    static std::unique_ptr<HalvaneAnimation> module;
    return module;
}

void AnimationModuleStartup()
{
    Published() = std::make_unique<HalvaneAnimation>();
    SetIAnimation(Published().get());
}

void AnimationModuleShutdown()
{
    SetIAnimation(nullptr);
    Published().reset();
}
} // namespace

void HalvaneAnimation::RegisterAnimationBinding(int32_t classID, int32_t customType,
                                                IAnimationBinding* binding)
{
    GetGenericBindingRegistry().Register(classID, customType, binding);
}

void RegisterModule_Animation()
{
    ModuleCallbacks& callbacks = GetModuleCallbacks();
    callbacks.creation.Register(&AnimationModuleStartup);
    callbacks.destruction.Register(&AnimationModuleShutdown);
}
