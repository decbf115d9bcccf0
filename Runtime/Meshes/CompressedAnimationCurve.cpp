/*
 * Converts a rotation curve to bit-packed streams and back. Compression gathers times, rotations
 * and slopes into flat arrays before packing them; decompression checks that the stream counts
 * agree, unpacks into local arrays and only then replaces the curve's keys. Both directions rely
 * on the same slope order: the in-slopes of the whole curve first, then, if present, the
 * out-slopes.
 */
#include "Runtime/Meshes/CompressedAnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
constexpr int kSlopeBits = 6;
constexpr int kQuatFloats = 4;

// Hundredths of a second from the earliest time, in single precision as the
// stored steps were always made; saturated where a float would not fit the
// stored 32 bits (or is not a number).
uint32_t Hundredths(float time, float earliest)
{
    const float steps = (time - earliest) * 100.0f;
    const double value = std::trunc(static_cast<double>(steps));
    // Negated so that NaN also becomes 0, since casting it to an integer is undefined.
    if (!(value > 0.0))
        return 0;
    return value >= 4294967295.0 ? std::numeric_limits<uint32_t>::max() : static_cast<uint32_t>(value);
}

void AppendComponents(std::vector<float>& out, const Quaternionf& q)
{
    out.insert(out.end(), {q.x, q.y, q.z, q.w});
}

Quaternionf QuatAt(const std::vector<float>& values, size_t index)
{
    const float* v = values.data() + index * kQuatFloats;
    return Quaternionf(v[0], v[1], v[2], v[3]);
}

// Exact comparison: the smallest difference, or a NaN component, makes the curve store its
// out-slopes separately.
bool SameSlope(const Quaternionf& a, const Quaternionf& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}
} // namespace

void CompressedAnimationCurve::CompressQuatCurve(const std::string& path, const AnimationCurveQuat& curve)
{
    const size_t count = curve.m_Curve.size();
    // Starts at 0 rather than at the first key, so a curve that begins later keeps its delay and
    // only negative times shift it.
    float earliest = 0.0f;
    for (const KeyframeQuat& key : curve.m_Curve)
        earliest = std::min(earliest, key.time);

    std::vector<uint32_t> times;
    std::vector<Quaternionf> values;
    std::vector<float> slopes;
    uint32_t previous = 0;
    bool outSlopesDiffer = false;
    for (const KeyframeQuat& key : curve.m_Curve)
    {
        const uint32_t time = Hundredths(key.time, earliest);
        // Stores the step from the previous key: times -0.5, 0 and 0.25 become 0, 50 and 75
        // hundredths, stored as 0, 50 and 25.
        times.push_back(time - previous);
        previous = time;
        values.push_back(key.value);
        AppendComponents(slopes, key.inSlope);
        outSlopesDiffer = outSlopesDiffer || !SameSlope(key.inSlope, key.outSlope);
    }
    // One differing key adds out-slopes for the whole curve, so a reader can tell the two forms
    // apart by count: two keys give 8 floats without them and 16 with them.
    if (outSlopesDiffer)
        for (const KeyframeQuat& key : curve.m_Curve)
            AppendComponents(slopes, key.outSlope);

    m_Path = path;
    m_Times.PackInts(times.data(), static_cast<uint32_t>(count));
    m_Values.PackQuats(values.data(), static_cast<uint32_t>(count));
    m_Slopes.PackFloats(slopes.data(), 1, sizeof(float), static_cast<uint32_t>(slopes.size()), kSlopeBits, false);
    m_PreInfinity = static_cast<int32_t>(curve.m_PreInfinity);
    m_PostInfinity = static_cast<int32_t>(curve.m_PostInfinity);
}

bool CompressedAnimationCurve::DecompressQuatCurve(AnimationCurveQuat& curve) const
{
    // The rotations take four bytes each, so the key count follows the bytes present.
    const uint64_t count = m_Times.m_NumItems;
    if (m_Values.m_NumItems != count || uint64_t{m_Values.m_Data.size()} < count * 4)
        return false;
    const uint64_t slopeCount = m_Slopes.m_NumItems;
    // Four floats per key means shared slopes, eight means separate ones; any other count would
    // misplace the slopes below.
    if (slopeCount != count * kQuatFloats && slopeCount != count * 2 * kQuatFloats)
        return false;

    std::vector<uint32_t> times(count);
    std::vector<Quaternionf> values(count);
    std::vector<float> slopes(slopeCount);
    if (!m_Times.UnpackInts(times.data()) || !m_Values.UnpackQuats(values.data()) ||
        (slopeCount != 0 && !m_Slopes.UnpackFloats(slopes.data(), 1, sizeof(float), 0, -1)))
        return false;

    const bool separateOutSlopes = slopeCount == count * 2 * kQuatFloats;
    curve.m_Curve.clear();
    // Sums whole hundredths in double and scales once per key, so rounding does not build up along
    // the curve.
    double time = 0.0;
    for (size_t i = 0; i < count; ++i)
    {
        time += times[i];
        const Quaternionf inSlope = QuatAt(slopes, i);
        // The out-slopes follow the count in-slopes, hence the index count + i.
        const Quaternionf outSlope = separateOutSlopes ? QuatAt(slopes, count + i) : inSlope;
        curve.m_Curve.push_back(KeyframeQuat(static_cast<float>(time * 0.01), values[i], inSlope, outSlope));
    }
    curve.m_PreInfinity = static_cast<CurveWrapMode>(m_PreInfinity);
    curve.m_PostInfinity = static_cast<CurveWrapMode>(m_PostInfinity);
    // The keys were replaced directly, so anything cached from the old ones no longer applies.
    curve.InvalidateCaches();
    return true;
}
