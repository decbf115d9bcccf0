#pragma once

// The classes of the animation library, registered after the engine's own
// list and before start-up builds the derivation table.
#define ORVEX_REGISTERED_ANIMATION_CLASSES(X) X(Motion) X(AnimationClip) X(Animation) X(Avatar) X(Animator)

void RegisterAnimationClasses();
