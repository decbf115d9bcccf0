#pragma once

#include "Runtime/Math/AnimationCurve.h"
#include "Runtime/Meshes/CompressedMesh.h"

#include <cstdint>
#include <string>

// Rotations 32 bits each: the stored form has no bit size.
struct PackedQuatVector : PackedBitVector
{
    static const char* GetTypeString() { return "PackedBitVector"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_NumItems);
        TRANSFER(m_Data);
        transfer.Align();
    }
};

// A rotation curve of a legacy animation clip in bit-packed form: key times
// in hundredths of a second as differences, the rotations 32 bits each and
// the slopes with 6 bits (out-slopes only where some differ from the in-slopes).
struct CompressedAnimationCurve
{
    std::string m_Path;
    PackedIntVector m_Times;
    PackedQuatVector m_Values;
    PackedFloatVector m_Slopes;
    int32_t m_PreInfinity = 0;
    int32_t m_PostInfinity = 0;

    // Times before 0 move the curve to start at 0.
    void CompressQuatCurve(const std::string& path, const AnimationCurveQuat& curve);
    // False, the curve untouched, when the streams do not hold together
    // (counts, lengths, bit sizes).
    bool DecompressQuatCurve(AnimationCurveQuat& curve) const;

    static const char* GetTypeString() { return "CompressedAnimationCurve"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(m_Path);
        TRANSFER(m_Times);
        TRANSFER(m_Values);
        TRANSFER(m_Slopes);
        TRANSFER(m_PreInfinity);
        TRANSFER(m_PostInfinity);
    }
};
