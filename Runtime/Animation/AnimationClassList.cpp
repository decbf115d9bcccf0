/*
 * Registers the animation classes by expanding the list macro into one RegisterEngineClassOf call
 * per name, in the order listed.
 */
#include "Runtime/Animation/AnimationClassList.h"

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/Clips/AnimationClip.h"
#include "Runtime/Animator/Animator.h"
#include "Runtime/Animator/Avatar.h"
#include "Runtime/BaseClasses/EngineClassList.h"

void RegisterAnimationClasses()
{
#define ORVEX_REGISTER_ANIMATION_CLASS(name) RegisterEngineClassOf<name>();
    ORVEX_REGISTERED_ANIMATION_CLASSES(ORVEX_REGISTER_ANIMATION_CLASS)
#undef ORVEX_REGISTER_ANIMATION_CLASS
}
