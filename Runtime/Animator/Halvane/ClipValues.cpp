/*
 * Reads a clip's flat run of curve floats into typed values, and its per-curve loop and pose data
 * through the same path. A curve reader gives bounds-checked access to whichever source holds the
 * floats, while a binding says which curves form value i and how they combine. The public
 * functions pair readers with bindings kind by kind and hand them to a generic loop. In
 * ClipReferenceValues the mask passed in decides which values are looked at.
 */
#include "Runtime/Animator/Halvane/ClipValues.h"

#include "Runtime/Animator/Halvane/EulerRotation.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace halvane::animation
{
namespace
{
// A value past the end of its index table counts as unbound, so a table may be shorter than the
// value array it serves.
int32_t CurveIndexAt(const OffsetArray<int16_t>& indices, uint32_t value)
{
    return value < indices.size() ? indices.data()[value] : -1;
}

// One float per curve, reading 0 past the last curve; `Get` reads curve k.
template <class Get>
class CurveReader
{
public:
    CurveReader(Get get, uint64_t count) : m_Get(get), m_Count(count) {}

    // Out-of-range reads end here as 0, so a vector bound near the end is padded: with 5 curves, a
    // vector starting at 3 reads curves 3 and 4 and then 0.
    float operator[](int64_t index) const
    {
        return index >= 0 && static_cast<uint64_t>(index) < m_Count ? m_Get(static_cast<uint64_t>(index))
                                                                    : 0.0f;
    }
    float4 Vector(int32_t first, float w) const
    {
        const CurveReader& c = *this;
        return float4{c[first], c[first + 1], c[first + 2], w};
    }
    float4 Quaternion(int32_t first) const
    {
        const CurveReader& c = *this;
        return float4{c[first], c[first + 1], c[first + 2], c[first + 3]};
    }
    float4 Euler(int32_t first, int order) const
    {
        const CurveReader& c = *this;
        return EulerDegreesToQuaternion(c[first], c[first + 1], c[first + 2], order);
    }

private:
    Get m_Get;
    uint64_t m_Count;
};

template <class Get>
CurveReader<Get> ReadCurves(Get get, uint64_t count)
{
    return {get, count};
}

// One of the two values a clip keeps per curve for its loop points.
struct DeltaField
{
    const ValueDelta* deltas;
    float ValueDelta::*field;
    float operator()(uint64_t k) const { return deltas[k].*field; }
};

// A null source gets a count of 0, so the lambda is not called on it and every curve reads 0.
auto ReadFloats(const float* floats, uint64_t count)
{
    return ReadCurves([floats](uint64_t k) { return floats[k]; }, floats != nullptr ? count : 0);
}

// A rotation counts as animated when either kind of curve drives it; its own
// four curves win over angle curves, which are converted through their order.
struct RotationBinding
{
    const ClipBindings& bindings;

    int32_t First(uint32_t i) const
    {
        const int32_t q = CurveIndexAt(bindings.m_QuaternionCurveIndices, i);
        return q >= 0 ? q : CurveIndexAt(bindings.m_EulerCurveIndices, i);
    }
    // `first` does not tell which kind of curve it came from, so the quaternion table is asked
    // again. The test must match the one in First, or angles would be read as quaternion
    // components.
    template <class Reader>
    float4 Read(const Reader& c, uint32_t i, int32_t first) const
    {
        if (CurveIndexAt(bindings.m_QuaternionCurveIndices, i) >= 0)
            return c.Quaternion(first);
        return c.Euler(first, CurveIndexAt(bindings.m_EulerRotationOrders, i));
    }
};

// The other kinds: one run of curves, read as the kind's value.
template <class Value>
struct RunBinding
{
    const OffsetArray<int16_t>& curveIndices;
    Value value;

    int32_t First(uint32_t i) const { return CurveIndexAt(curveIndices, i); }
    template <class Reader>
    auto Read(const Reader& c, uint32_t, int32_t first) const
    {
        return value(c, first);
    }
};
template <class Value>
RunBinding<Value> Run(const OffsetArray<int16_t>& curveIndices, Value value)
{
    return {curveIndices, value};
}

constexpr auto kPosition = [](const auto& c, int32_t first) { return c.Vector(first, 0.0f); };
constexpr auto kScale = [](const auto& c, int32_t first) { return c.Vector(first, 1.0f); };
constexpr auto kFloat = [](const auto& c, int32_t first) { return c[first]; };

// The row a sampled reference value names: the fraction is dropped, and
// anything below 0 (or not a number) names row 0.
uint32_t RowOf(float sampled)
{
    // Written as a negated test so that NaN, for which the comparison is false, lands in this
    // branch too.
    if (!(sampled > 0.0f))
        return 0;
    // Converting a float of 2^32 or more to uint32_t is undefined, so such values are pinned to
    // the largest row; below that, 2.9 becomes row 2.
    if (sampled >= 4294967296.0f)
        return std::numeric_limits<uint32_t>::max();
    return static_cast<uint32_t>(sampled);
}

int32_t ReadRow(const OffsetArray<uint8_t>& table, uint32_t row, uint32_t rowStride)
{
    // The product is taken in 64 bits, so a huge row cannot wrap round to a valid offset. With a
    // stride of 12, row 2 starts at byte 24 and needs a table of at least 28 bytes.
    const uint64_t offset = uint64_t{row} * rowStride;
    if (table.data() == nullptr || offset + sizeof(int32_t) > table.size())
        return 0;
    int32_t id;
    // The table is plain bytes with no promised alignment, so the id is copied out instead of read
    // through a cast pointer.
    std::memcpy(&id, table.data() + offset, sizeof(id));
    return id;
}

// Every value of one kind from its curves, else from its default; marked
// written, or with `unanimatedMark` when it has no curves.
template <class Reader, class T, class Binding>
void CurvesToKind(const Reader& c, const Binding& binding, const OffsetArray<T>& defaults,
                  OffsetArray<T>& output, OffsetArray<uint8_t>& mask, bool unanimatedMark)
{
    // The output's length drives the loop, and a value with neither curves nor a default keeps
    // what the output already held. Values past the end of a shorter mask are still written, just
    // not marked.
    for (uint32_t i = 0; i < output.size(); ++i)
    {
        const int32_t first = binding.First(i);
        if (first >= 0)
            output.data()[i] = binding.Read(c, i, first);
        else if (i < defaults.size())
            output.data()[i] = defaults.data()[i];
        if (i < mask.size())
            mask.data()[i] = first >= 0 || unanimatedMark;
    }
}

// A clip's per-curve values at its loop start, its loop stop and in its
// reference pose; a clip without a reference pose takes the loop start.
template <class Deltas, class Pose>
struct ReferencePoints
{
    CurveReader<Deltas> start;
    CurveReader<Deltas> stop;
    CurveReader<Pose> pose;
    bool hasPose;
};
// clang 14 deduces no template arguments of an aggregate by itself.
template <class Deltas, class Pose>
ReferencePoints(CurveReader<Deltas>, CurveReader<Deltas>, CurveReader<Pose>, bool) -> ReferencePoints<Deltas, Pose>;

template <class Points, class T, class Binding>
void ReferenceKind(const Points& points, const Binding& binding, const OffsetArray<uint8_t>& mask,
                   OffsetArray<T>& loopStart, OffsetArray<T>& loopStop, OffsetArray<T>& reference)
{
    // The shortest of the four arrays bounds the loop, so mismatched sizes cut the work short
    // instead of running past an end.
    const uint32_t count = std::min({mask.size(), loopStart.size(), loopStop.size(), reference.size()});
    for (uint32_t i = 0; i < count; ++i)
    {
        const int32_t first = binding.First(i);
        // A default may be marked as written without having curves, so the mask alone is not
        // enough: a vector read from -1 would mix a 0 with curves 0 and 1.
        if (!mask.data()[i] || first < 0)
            continue;
        loopStart.data()[i] = binding.Read(points.start, i, first);
        loopStop.data()[i] = binding.Read(points.stop, i, first);
        reference.data()[i] = points.hasPose ? binding.Read(points.pose, i, first) : loopStart.data()[i];
    }
}
} // namespace

void ClipCurvesToValues(const ValueArray& defaults, std::span<const float> curves,
                        const ClipBindings& bindings, uint32_t rowStride, ValueArray& output,
                        ValueArrayMask& mask, bool unanimatedMark)
{
    const auto c = ReadFloats(curves.data(), curves.size());
    CurvesToKind(c, Run(bindings.m_PositionCurveIndices, kPosition), defaults.m_PositionValues,
                 output.m_PositionValues, mask.m_PositionValues, unanimatedMark);
    CurvesToKind(c, RotationBinding{bindings}, defaults.m_QuaternionValues, output.m_QuaternionValues,
                 mask.m_QuaternionValues, unanimatedMark);
    CurvesToKind(c, Run(bindings.m_ScaleCurveIndices, kScale), defaults.m_ScaleValues, output.m_ScaleValues,
                 mask.m_ScaleValues, unanimatedMark);
    CurvesToKind(c, Run(bindings.m_FloatCurveIndices, kFloat), defaults.m_FloatValues, output.m_FloatValues,
                 mask.m_FloatValues, unanimatedMark);
    // An int curve carries a row number as a float, so the value goes from curve to row to stored
    // id; a curve past the sampled ones reads 0 and thus names row 0.
    const auto objectReference = [&](const auto& r, int32_t first)
    { return ReadRow(bindings.m_ObjectReferenceTable, RowOf(r[first]), rowStride); };
    CurvesToKind(c, Run(bindings.m_IntCurveIndices, objectReference), defaults.m_IntValues,
                 output.m_IntValues, mask.m_IntValues, unanimatedMark);
}

void ClipReferenceValues(const ClipMuscleConstant& constant, const ClipBindings& bindings,
                         const ValueArrayMask& mask, ValueArray& loopStart, ValueArray& loopStop,
                         ValueArray& reference)
{
    const ValueDelta* deltas = constant.m_ValueArrayDelta.data();
    const uint64_t curveCount = deltas != nullptr ? constant.m_ValueArrayDelta.size() : 0;
    const float* pose = constant.m_ValueArrayReferencePose.data();
    // Start and stop read the same delta array through different members. Whether a pose exists is
    // decided by its pointer, not its length, so a present but short pose reads 0 for its missing
    // curves instead of falling back to the loop start.
    const ReferencePoints points{ReadCurves(DeltaField{deltas, &ValueDelta::m_Start}, curveCount),
                                 ReadCurves(DeltaField{deltas, &ValueDelta::m_Stop}, curveCount),
                                 ReadFloats(pose, constant.m_ValueArrayReferencePose.size()),
                                 pose != nullptr};

    ReferenceKind(points, Run(bindings.m_PositionCurveIndices, kPosition), mask.m_PositionValues,
                  loopStart.m_PositionValues, loopStop.m_PositionValues, reference.m_PositionValues);
    ReferenceKind(points, RotationBinding{bindings}, mask.m_QuaternionValues, loopStart.m_QuaternionValues,
                  loopStop.m_QuaternionValues, reference.m_QuaternionValues);
    ReferenceKind(points, Run(bindings.m_ScaleCurveIndices, kScale), mask.m_ScaleValues,
                  loopStart.m_ScaleValues, loopStop.m_ScaleValues, reference.m_ScaleValues);
    ReferenceKind(points, Run(bindings.m_FloatCurveIndices, kFloat), mask.m_FloatValues,
                  loopStart.m_FloatValues, loopStop.m_FloatValues, reference.m_FloatValues);
}
} // namespace halvane::animation
