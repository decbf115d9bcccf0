#pragma once

#include "Runtime/Math/Gradient.h"
#include "Runtime/Serialize/SerializeTraitsMath.h"

// "GradientNEW": eight packed keys, eight colour times, eight alpha times and
// the two key counts, then padding to 4 (66 bytes of data). Every read ends
// by repairing the counts, so a stored gradient with too few keys of a kind
// still evaluates.
template <>
struct SerializeTraits<Gradient> : SerializeTraitsForValueType<Gradient>
{
    static const char* GetTypeString() { return "GradientNEW"; }
    template <class TransferFunction>
    static void Transfer(Gradient& data, TransferFunction& transfer)
    {
        static const char* const kKeys[Gradient::kMaxKeys] = {"key0", "key1", "key2", "key3",
                                                              "key4", "key5", "key6", "key7"};
        static const char* const kColorTimes[Gradient::kMaxKeys] = {"ctime0", "ctime1", "ctime2", "ctime3",
                                                                    "ctime4", "ctime5", "ctime6", "ctime7"};
        static const char* const kAlphaTimes[Gradient::kMaxKeys] = {"atime0", "atime1", "atime2", "atime3",
                                                                    "atime4", "atime5", "atime6", "atime7"};
        for (int i = 0; i < Gradient::kMaxKeys; ++i)
            transfer.Transfer(data.m_Keys[i], kKeys[i]);
        for (int i = 0; i < Gradient::kMaxKeys; ++i)
            transfer.Transfer(data.m_ColorTimes[i], kColorTimes[i]);
        for (int i = 0; i < Gradient::kMaxKeys; ++i)
            transfer.Transfer(data.m_AlphaTimes[i], kAlphaTimes[i]);
        transfer.Transfer(data.m_NumColorKeys, "m_NumColorKeys");
        transfer.Transfer(data.m_NumAlphaKeys, "m_NumAlphaKeys");
        transfer.Align();
        if constexpr (TransferFunction::IsReading())
            data.SetKeyCountsAfterRead(data.m_NumColorKeys, data.m_NumAlphaKeys);
    }
};
