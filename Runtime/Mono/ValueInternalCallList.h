/*
 * Lists, in one macro, which native function answers which script method, and includes the headers
 * that declare those functions. The list does nothing by itself: whoever expands it passes a macro
 * X, which receives a name and a function for each entry and decides what to make of them. Keeping
 * each pair in a single entry means that the names and the functions cannot drift apart in number
 * or order. A new call therefore needs its declaration in one of the included headers and one
 * entry here.
 */
#pragma once

// The internal calls of the value types, random numbers, hashes, layer masks,
// animation curves and rectangle offsets, for the object list
// (ObjectInternalCallList.h).

#include "Runtime/Mono/AnimationCurveInternalCalls.h"
#include "Runtime/Mono/RandomInternalCalls.h"
#include "Runtime/Mono/RectOffsetInternalCalls.h"
#include "Runtime/Mono/SmallRecordInternalCalls.h"
#include "Runtime/Mono/ValueTypeInternalCalls.h"

// The text has the form namespace, dot, class, two colons, method, without parameter types, and
// the compiler does not check it, so a misspelt name still builds. Functions in the namespaces
// shared by several classes carry the class as a prefix, which keeps Vector3's Slerp apart from
// Quaternion's; Random, AnimationCurve and RectOffset have their own namespaces and need none.
// Nothing separates the entries, so X must bring its own comma or semicolon. Every line but the
// last ends in a backslash, and a // comment inside would swallow the entries after it.
#define ORVEX_VALUE_INTERNAL_CALLS(X)                                                                        \
    X("OrvexEngine.Vector3::INTERNAL_CALL_Slerp", ValueTypeInternalCalls::Vector3_INTERNAL_CALL_Slerp)       \
    X("OrvexEngine.Quaternion::INTERNAL_CALL_Slerp", ValueTypeInternalCalls::Quaternion_INTERNAL_CALL_Slerp) \
    X("OrvexEngine.Quaternion::INTERNAL_CALL_AngleAxis",                                                     \
      ValueTypeInternalCalls::Quaternion_INTERNAL_CALL_AngleAxis)                                            \
    X("OrvexEngine.Quaternion::INTERNAL_CALL_LookRotation",                                                  \
      ValueTypeInternalCalls::Quaternion_INTERNAL_CALL_LookRotation)                                         \
    X("OrvexEngine.Quaternion::INTERNAL_CALL_Inverse",                                                       \
      ValueTypeInternalCalls::Quaternion_INTERNAL_CALL_Inverse)                                              \
    X("OrvexEngine.Quaternion::INTERNAL_CALL_Internal_ToEulerRad",                                           \
      ValueTypeInternalCalls::Quaternion_INTERNAL_CALL_Internal_ToEulerRad)                                  \
    X("OrvexEngine.Quaternion::INTERNAL_CALL_Internal_FromEulerRad",                                         \
      ValueTypeInternalCalls::Quaternion_INTERNAL_CALL_Internal_FromEulerRad)                                \
    X("OrvexEngine.Bounds::INTERNAL_CALL_Internal_SqrDistance",                                              \
      ValueTypeInternalCalls::Bounds_INTERNAL_CALL_Internal_SqrDistance)                                     \
    X("OrvexEngine.Random::get_seed", RandomInternalCalls::get_seed)                                         \
    X("OrvexEngine.Random::set_seed", RandomInternalCalls::set_seed)                                         \
    X("OrvexEngine.Random::get_value", RandomInternalCalls::get_value)                                       \
    X("OrvexEngine.Random::Range", RandomInternalCalls::Range)                                               \
    X("OrvexEngine.Random::RandomRangeInt", RandomInternalCalls::RandomRangeInt)                             \
    X("OrvexEngine.Hash128::Internal_Hash128ToString",                                                       \
      SmallRecordInternalCalls::Hash128_Internal_Hash128ToString)                                            \
    X("OrvexEngine.LayerMask::NameToLayer", SmallRecordInternalCalls::LayerMask_NameToLayer)                 \
    X("OrvexEngine.AnimationCurve::Init", AnimationCurveInternalCalls::Init)                                 \
    X("OrvexEngine.AnimationCurve::Cleanup", AnimationCurveInternalCalls::Cleanup)                           \
    X("OrvexEngine.RectOffset::Init", RectOffsetInternalCalls::Init)                                         \
    X("OrvexEngine.RectOffset::Cleanup", RectOffsetInternalCalls::Cleanup)                                   \
    X("OrvexEngine.RectOffset::get_left", RectOffsetInternalCalls::get_left)                                 \
    X("OrvexEngine.RectOffset::set_left", RectOffsetInternalCalls::set_left)                                 \
    X("OrvexEngine.RectOffset::get_right", RectOffsetInternalCalls::get_right)                               \
    X("OrvexEngine.RectOffset::set_right", RectOffsetInternalCalls::set_right)                               \
    X("OrvexEngine.RectOffset::get_top", RectOffsetInternalCalls::get_top)                                   \
    X("OrvexEngine.RectOffset::set_top", RectOffsetInternalCalls::set_top)                                   \
    X("OrvexEngine.RectOffset::get_bottom", RectOffsetInternalCalls::get_bottom)                             \
    X("OrvexEngine.RectOffset::set_bottom", RectOffsetInternalCalls::set_bottom)                             \
    X("OrvexEngine.RectOffset::get_horizontal", RectOffsetInternalCalls::get_horizontal)                     \
    X("OrvexEngine.RectOffset::get_vertical", RectOffsetInternalCalls::get_vertical)                         \
    X("OrvexEngine.RectOffset::INTERNAL_CALL_Remove", RectOffsetInternalCalls::INTERNAL_CALL_Remove)
