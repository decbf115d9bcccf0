#pragma once

#include "Runtime/Math/AnimationCurve.h"
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Serialize/SerializeTraitsMath.h"

template <>
struct SerializeTraits<Keyframe> : SerializeTraitsForValueType<Keyframe>
{
    static const char* GetTypeString() { return "Keyframe"; }
    template <class TransferFunction>
    static void Transfer(Keyframe& data, TransferFunction& transfer)
    {
        transfer.Transfer(data.time, "time");
        transfer.Transfer(data.value, "value");
        transfer.Transfer(data.inSlope, "inSlope");
        transfer.Transfer(data.outSlope, "outSlope");
    }
};

// The float curve (its second layout): its keys, the two wrap modes and the
// rotation order. A read replaces the keys, so the evaluation caches are
// dropped after it.
template <>
struct SerializeTraits<AnimationCurve> : SerializeTraitsForValueType<AnimationCurve>
{
    static const char* GetTypeString() { return "AnimationCurve"; }
    template <class TransferFunction>
    static void Transfer(AnimationCurve& data, TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(data.m_Curve, "m_Curve");
        int32_t preInfinity = static_cast<int32_t>(data.m_PreInfinity);
        int32_t postInfinity = static_cast<int32_t>(data.m_PostInfinity);
        transfer.Transfer(preInfinity, "m_PreInfinity");
        transfer.Transfer(postInfinity, "m_PostInfinity");
        transfer.Transfer(data.m_RotationOrder, "m_RotationOrder");
        if constexpr (TransferFunction::IsReading())
        {
            data.m_PreInfinity = static_cast<CurveWrapMode>(preInfinity);
            data.m_PostInfinity = static_cast<CurveWrapMode>(postInfinity);
            data.InvalidateCaches();
        }
    }
};
