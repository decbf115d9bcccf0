#pragma once

#include "Runtime/Math/AnimationCurve.h"
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Serialize/SerializeTraitsMath.h"

// A vector or rotation inside a key is written inline: its tree node carries
// the flag that asks readers of the tree for the one-line (flow) style.
template <class T>
struct FlowStyleValue
{
    T& value;
};

template <class T>
struct SerializeTraits<FlowStyleValue<T>> : SerializeTraitsForValueType<FlowStyleValue<T>>
{
    static const char* GetTypeString() { return SerializeTraits<T>::GetTypeString(); }
    template <class TransferFunction>
    static void Transfer(FlowStyleValue<T>& data, TransferFunction& transfer)
    {
        if constexpr (requires { transfer.GetActiveNode(); })
            transfer.GetActiveNode().m_MetaFlag |= kMetaColor;
        SerializeTraits<T>::Transfer(data.value, transfer);
    }
};

// Transfers `value` under `name`, flow-styled unless it is a plain number.
template <class T, class TransferFunction>
void TransferCurveValue(T& value, const char* name, TransferFunction& transfer)
{
    if constexpr (SerializeTraits<T>::kIsBasicType)
    {
        transfer.Transfer(value, name);
    }
    else
    {
        FlowStyleValue<T> styled{value};
        transfer.Transfer(styled, name);
    }
}

// The float, vector and rotation keys share the type name and the field names.
template <class T>
struct SerializeTraits<KeyframeTpl<T>> : SerializeTraitsForValueType<KeyframeTpl<T>>
{
    static const char* GetTypeString() { return "Keyframe"; }
    template <class TransferFunction>
    static void Transfer(KeyframeTpl<T>& data, TransferFunction& transfer)
    {
        transfer.Transfer(data.time, "time");
        TransferCurveValue(data.value, "value", transfer);
        TransferCurveValue(data.inSlope, "inSlope", transfer);
        TransferCurveValue(data.outSlope, "outSlope", transfer);
    }
};

// A curve: its keys, the two wrap modes and the rotation order. A read
// replaces the keys, so the evaluation caches are dropped after it.
template <class T>
struct SerializeTraits<AnimationCurveTpl<T>> : SerializeTraitsForValueType<AnimationCurveTpl<T>>
{
    static const char* GetTypeString() { return "AnimationCurve"; }
    template <class TransferFunction>
    static void Transfer(AnimationCurveTpl<T>& data, TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(data.m_Curve, "m_Curve", kMetaInternalNode);
        int32_t preInfinity = static_cast<int32_t>(data.m_PreInfinity);
        int32_t postInfinity = static_cast<int32_t>(data.m_PostInfinity);
        transfer.Transfer(preInfinity, "m_PreInfinity", kMetaInternalNode);
        transfer.Transfer(postInfinity, "m_PostInfinity", kMetaInternalNode);
        transfer.Transfer(data.m_RotationOrder, "m_RotationOrder", kMetaInternalNode);
        if constexpr (TransferFunction::IsReading())
        {
            data.m_PreInfinity = static_cast<CurveWrapMode>(preInfinity);
            data.m_PostInfinity = static_cast<CurveWrapMode>(postInfinity);
            data.InvalidateCaches();
        }
    }
};
