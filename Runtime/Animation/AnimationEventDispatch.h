#pragma once

class AnimationState;
class Component;
struct AnimationEvent;

// Calls the method the event names on every script of the component's game
// object that has one, disabled scripts included, with the argument its one
// parameter asks for. False (nothing called) when the game object is not
// active in the hierarchy.
bool DispatchAnimationEvent(AnimationEvent& event, Component& component, AnimationState* firingState,
                            const void* animatorStateInfo, const void* animatorClipInfo);
