/*
 * Pairs the full script-side name of each animation method with the native function behind it, in
 * one macro list, and declares the function that enters those pairs into the internal-call table.
 * The list yields no code by itself: a source file passes in a macro for X and gets one expansion
 * per entry, so name and function are written down together in a single place. The functions come
 * from the two headers included here, one for Animation and AnimationState, the other for
 * Animator. Registration works from this list alone, so a native function that is only declared in
 * those headers is not entered by it.
 */
#pragma once

// The internal calls of the animation library, which the scripting bridge
// below it cannot name: X(name, native function), as in Runtime/Mono/InternalCallList.h.

#include "Runtime/Animation/AnimationInternalCalls.h"
#include "Runtime/Animator/AnimatorInternalCalls.h"

// X has to be a macro of two arguments, a string literal and a function name, and must supply its
// own terminator, because nothing separates the entries. The first argument is used as it stands,
// with the namespace before the dot and no parameter types, so two overloads would share one name.
// Every line but the last ends in a backslash, which a new last entry has to pass on to the line
// before it. A line comment between entries would swallow the rest of the list, since lines are
// joined before comments are removed.
#define ORVEX_ANIMATION_INTERNAL_CALLS(X)                                                                    \
    X("OrvexEngine.Animation::set_playAutomatically", AnimationInternalCalls::set_playAutomatically)         \
    X("OrvexEngine.Animation::INTERNAL_CALL_Stop", AnimationInternalCalls::INTERNAL_CALL_Stop)               \
    X("OrvexEngine.Animation::Internal_RewindByName", AnimationInternalCalls::Internal_RewindByName)         \
    X("OrvexEngine.Animation::INTERNAL_CALL_Rewind", AnimationInternalCalls::INTERNAL_CALL_Rewind)           \
    X("OrvexEngine.Animation::INTERNAL_CALL_Sample", AnimationInternalCalls::INTERNAL_CALL_Sample)           \
    X("OrvexEngine.Animation::get_isPlaying", AnimationInternalCalls::get_isPlaying)                         \
    X("OrvexEngine.Animation::IsPlaying", AnimationInternalCalls::IsPlaying)                                 \
    X("OrvexEngine.Animation::Play", AnimationInternalCalls::Play)                                           \
    X("OrvexEngine.Animation::CrossFade", AnimationInternalCalls::CrossFade)                                 \
    X("OrvexEngine.Animation::CrossFadeQueued", AnimationInternalCalls::CrossFadeQueued)                     \
    X("OrvexEngine.Animation::PlayQueued", AnimationInternalCalls::PlayQueued)                               \
    X("OrvexEngine.Animation::GetClipCount", AnimationInternalCalls::GetClipCount)                           \
    X("OrvexEngine.Animation::PlayDefaultAnimation", AnimationInternalCalls::PlayDefaultAnimation)           \
    X("OrvexEngine.Animation::GetState", AnimationInternalCalls::GetState)                                   \
    X("OrvexEngine.Animation::GetStateAtIndex", AnimationInternalCalls::GetStateAtIndex)                     \
    X("OrvexEngine.Animation::GetStateCount", AnimationInternalCalls::GetStateCount)                         \
    X("OrvexEngine.AnimationState::set_enabled", AnimationStateInternalCalls::set_enabled)                   \
    X("OrvexEngine.AnimationState::get_weight", AnimationStateInternalCalls::get_weight)                     \
    X("OrvexEngine.AnimationState::set_weight", AnimationStateInternalCalls::set_weight)                     \
    X("OrvexEngine.AnimationState::set_wrapMode", AnimationStateInternalCalls::set_wrapMode)                 \
    X("OrvexEngine.AnimationState::get_time", AnimationStateInternalCalls::get_time)                         \
    X("OrvexEngine.AnimationState::set_time", AnimationStateInternalCalls::set_time)                         \
    X("OrvexEngine.AnimationState::set_normalizedTime", AnimationStateInternalCalls::set_normalizedTime)     \
    X("OrvexEngine.AnimationState::get_speed", AnimationStateInternalCalls::get_speed)                       \
    X("OrvexEngine.AnimationState::set_speed", AnimationStateInternalCalls::set_speed)                       \
    X("OrvexEngine.AnimationState::get_length", AnimationStateInternalCalls::get_length)                     \
    X("OrvexEngine.AnimationState::set_layer", AnimationStateInternalCalls::set_layer)                       \
    X("OrvexEngine.AnimationState::get_name", AnimationStateInternalCalls::get_name)                         \
    X("OrvexEngine.AnimationState::get_clip", AnimationStateInternalCalls::get_clip)                         \
    X("OrvexEngine.Animator::StringToHash", AnimatorInternalCalls::StringToHash)

// Adds them to the internal-call table; start-up calls it with the player's.
void RegisterAnimationInternalCalls();
