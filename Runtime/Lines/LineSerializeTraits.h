#pragma once

#include "Runtime/Lines/LineParameters.h"
#include "Runtime/Serialize/SerializeTraits.h"
#include "Runtime/Serialize/SerializeTraitsMath.h"

// Only the widths and the two colours are stored; the rest is per build.
template <>
struct SerializeTraits<LineParameters> : SerializeTraitsForValueType<LineParameters>
{
    static const char* GetTypeString() { return "LineParameters"; }
    template <class TransferFunction>
    static void Transfer(LineParameters& data, TransferFunction& transfer)
    {
        transfer.Transfer(data.startWidth, "startWidth");
        transfer.Transfer(data.endWidth, "endWidth");
        transfer.Transfer(data.m_StartColor, "m_StartColor");
        transfer.Transfer(data.m_EndColor, "m_EndColor");
    }
};
