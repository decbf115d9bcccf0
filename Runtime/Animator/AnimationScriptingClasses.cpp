/*
 * Hands out one table of script class pointers by const reference. The first request fills the
 * table and registers the fill and release functions with the scripting module, which can then
 * empty and refill it without a caller's help.
 */
#include "Runtime/Animator/AnimationScriptingClasses.h"

#include "Runtime/Mono/MonoManager.h"

#include <memory>

namespace
{
constexpr const char* kEngineNamespace = "OrvexEngine";
constexpr const char* kDirectorNamespace = "OrvexEngine.Experimental.Director";

std::unique_ptr<AnimationScriptingClasses>& Record()
{
    // A local static is built on first use, so a caller running during static initialization finds
    // it ready.
    static std::unique_ptr<AnimationScriptingClasses> record;
    return record;
}

ScriptingClassPtr Required(const char* namespaceName, const char* className)
{
    return GetScriptingClassRequired(kEngineAssemblyName, namespaceName, className);
}

ScriptingClassPtr Optional(const char* namespaceName, const char* className)
{
    return GetScriptingClassOptional(kEngineAssemblyName, namespaceName, className);
}

void SetupAnimationScriptingClasses()
{
    auto record = std::make_unique<AnimationScriptingClasses>();
    record->animationEvent = Required(kEngineNamespace, "AnimationEvent");
    record->animationState = Optional(kEngineNamespace, "AnimationState");
    record->animator = Optional(kEngineNamespace, "Animator");
    record->animatorClipInfo = Optional(kEngineNamespace, "AnimatorClipInfo");
    record->animatorStateInfo = Required(kEngineNamespace, "AnimatorStateInfo");
    record->animatorTransitionInfo = Required(kEngineNamespace, "AnimatorTransitionInfo");
    record->animatorControllerPlayable = Optional(kDirectorNamespace, "AnimatorControllerPlayable");
    record->humanBone = Required(kEngineNamespace, "HumanBone");
    record->skeletonBone = Required(kEngineNamespace, "SkeletonBone");
    // The new table takes its place once every lookup is done, and the former one is freed with
    // it: a reference handed out earlier ends here, so callers must ask again after a reload.
    Record() = std::move(record);
}

void ReleaseAnimationScriptingClasses()
{
    Record().reset();
}
} // namespace

const AnimationScriptingClasses& GetAnimationScriptingClasses()
{
    if (!Record())
    {
        SetupAnimationScriptingClasses();
        RegisterScriptingModuleCallbacks(&SetupAnimationScriptingClasses, &ReleaseAnimationScriptingClasses);
    }
    return *Record();
}
