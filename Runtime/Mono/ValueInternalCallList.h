#pragma once

// The internal calls of the value types, random numbers, hashes, layer masks,
// animation curves and rectangle offsets, for the object list
// (ObjectInternalCallList.h).

#include "Runtime/Mono/RandomInternalCalls.h"
#include "Runtime/Mono/ValueTypeInternalCalls.h"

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
    X("OrvexEngine.Random::RandomRangeInt", RandomInternalCalls::RandomRangeInt)
