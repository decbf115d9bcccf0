// A compressed rotation curve as a clip stores it: the item counts, bit sizes,
// range and start of its three packed streams from the leading control bytes
// (big-endian), then the times' and rotations' byte counts and the three
// streams' bytes. Decompression either builds a curve or refuses; memory
// follows the rotation bytes present.
#include "FuzzSupport.h"

#include "Runtime/Meshes/CompressedAnimationCurve.h"

#include <cstring>

namespace
{
float TakeFloat(fuzz::InputBytes& input)
{
    const uint32_t bits = input.TakeU32();
    float value;
    memcpy(&value, &bits, sizeof(value));
    return value;
}

void TakeData(fuzz::InputBytes& input, size_t count, PackedBitVector& vector)
{
    size_t taken = 0;
    const uint8_t* bytes = input.Take(count, taken);
    vector.m_Data.assign(bytes, bytes + taken);
}
} // namespace

int fuzz::TestOneInput(const uint8_t* data, size_t size)
{
    fuzz::SetUpProcess(false);
    fuzz::InputBytes input(data, size);
    CompressedAnimationCurve curve;
    curve.m_Times.m_NumItems = input.TakeU32();
    curve.m_Times.m_BitSize = input.TakeByte();
    curve.m_Values.m_NumItems = input.TakeU32();
    curve.m_Values.m_BitSize = input.TakeByte();
    curve.m_Slopes.m_NumItems = input.TakeU32();
    curve.m_Slopes.m_BitSize = input.TakeByte();
    curve.m_Slopes.m_Range = TakeFloat(input);
    curve.m_Slopes.m_Start = TakeFloat(input);
    curve.m_PreInfinity = static_cast<int32_t>(input.TakeU32());
    const size_t timeBytes = input.TakeU32() & 0xFFFF;
    const size_t valueBytes = input.TakeU32() & 0xFFFF;
    TakeData(input, timeBytes, curve.m_Times);
    TakeData(input, valueBytes, curve.m_Values);
    TakeData(input, input.RestSize(), curve.m_Slopes);

    AnimationCurveQuat read;
    if (curve.DecompressQuatCurve(read) && !read.m_Curve.empty())
        read.EvaluateClamp(read.m_Curve.back().time * 0.5f);
    return 0;
}
