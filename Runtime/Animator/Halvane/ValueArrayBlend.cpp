/*
 * Mixes animated values in two ways, slot by slot and kind by kind. To mix weighted inputs,
 * ValueArrayAccumulate runs once per input, adding values and weights and marking the slots
 * reached; ValueArrayBlendFinish then runs once to fill missing weight from the defaults and
 * normalise rotations. To stack layers, ValueArrayLayerBlend runs once per layer in order, each
 * building on the output the earlier ones left. Masks say which slots take part, with any nonzero
 * entry counting as set. Bools and triggers take no part in either.
 */
#include "Runtime/Animator/Halvane/ValueArrayBlend.h"

#include "Runtime/Animator/Halvane/OffsetArrayBlocks.h"
#include "Runtime/Animator/Halvane/QuaternionMath.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace halvane::animation
{
namespace
{
using namespace math;

template <class T>
void DestroyPerKind(ValueArrayPerKind<T>* record, memory::Allocator& allocator)
{
    if (record == nullptr)
        return;
    ForEachKind([&](OffsetArray<T>& entries) { memory::FreeOffsetArray(entries, allocator); }, *record);
    allocator.Deallocate(record);
}

// Uses the same slot counts as CreateValueArray, so an entry here has the same index as its value
// there when both come from the same constant. There are no entries for bools and triggers.
// Entries start at zero: a new mask has nothing set and new weights are 0.
template <class T>
ValueArrayPerKind<T>* CreatePerKind(const ValueArrayConstant& constant, memory::Allocator& allocator)
{
    void* memory = allocator.Allocate(sizeof(ValueArrayPerKind<T>), alignof(ValueArrayPerKind<T>));
    if (memory == nullptr)
        return nullptr;
    auto* record = new (memory) ValueArrayPerKind<T>();
    const auto fill = [&](OffsetArray<T>& array, uint32_t type)
    { return memory::FillOffsetArray(array, allocator, CountValueSlots(constant, type), T{}); };
    // Stops at the first array that cannot be filled; DestroyPerKind then frees what was made
    // along with the record.
    const bool filled = fill(record->m_IntValues, kIntValue) && fill(record->m_FloatValues, kFloatValue) &&
                        fill(record->m_PositionValues, kPositionValue) &&
                        fill(record->m_QuaternionValues, kQuaternionValue) &&
                        fill(record->m_ScaleValues, kScaleValue);
    if (filled)
        return record;
    DestroyPerKind(record, allocator);
    return nullptr;
}

// A weight that is no number weighs nothing rather than poisoning every
// slot it reaches.
float WeightOrNone(float weight)
{
    // NaN is the one value that differs from itself, so negative and infinite weights pass through
    // unchanged.
    return weight == weight ? weight : 0.0f;
}

// A quaternion and its negative are the same rotation, so a value is first turned to the sum's
// side. With a sum of (0, 0, 0, 0.5), adding (0, 0, 0, -1) at weight 0.5 gives (0, 0, 0, 1);
// without the turn the two would cancel to zero.
template <bool kRotations>
float4 AddWeighted(const float4& sum, const float4& value, float weight)
{
    return Add(sum, Scale(kRotations ? QuatOnHemisphereOf(sum, value) : value, weight));
}

// Four at a time through one pointer, which the compiler turns into one
// vector addition.
void AddToEach(float* totals, uint32_t n, float weight)
{
    float* const end = totals + n;
    float* t = totals;
    for (; end - t >= 4; t += 4)
    {
        t[0] += weight;
        t[1] += weight;
        t[2] += weight;
        t[3] += weight;
    }
    // Takes the up to three totals left over: for n = 10 the loop above covers eight and this one
    // two.
    for (; t != end; ++t)
        *t += weight;
}

// A mixer runs this once per input and slot each frame. The usual input has
// written every slot and every slot has been reached already; then the loop
// is the plain weighted sum, with no test per slot.
template <bool kRotations>
void AccumulateVectorsFrom(float4* sums, float* totals, uint8_t* reached, const float4* values,
                           const uint8_t* masked, uint32_t n, float weight)
{
    // The first input to reach a slot starts it afresh.
    if (std::memchr(reached, 0, n) != nullptr)
        for (uint32_t i = 0; i < n; ++i)
            if (masked[i] && !reached[i])
            {
                // Whatever the slot held before is dropped here, so clearing the touched mask is
                // enough to begin a new blend; sums and totals need no clearing of their own.
                sums[i] = float4{};
                totals[i] = 0.0f;
                reached[i] = 1;
            }

    // No zero byte among the first n mask entries means the input wrote every slot, so the mask
    // need not be looked at again.
    if (std::memchr(masked, 0, n) == nullptr)
    {
        // Sums and totals in loops of their own: a store to one would
        // otherwise have to be ordered before every load of the other.
        for (uint32_t i = 0; i < n; ++i)
            sums[i] = AddWeighted<kRotations>(sums[i], values[i], weight);
        AddToEach(totals, n, weight);
        return;
    }
    // Some slots are masked out: their sum and total both stay as they are, so the input's weight
    // does not count towards slots it did not write.
    for (uint32_t i = 0; i < n; ++i)
        if (masked[i])
        {
            sums[i] = AddWeighted<kRotations>(sums[i], values[i], weight);
            totals[i] += weight;
        }
}

template <bool kRotations>
void AccumulateVectors(OffsetArray<float4>& accumulator, OffsetArray<float>& weights,
                       OffsetArray<uint8_t>& touched, const OffsetArray<float4>& input,
                       const OffsetArray<uint8_t>& inputMask, float weight)
{
    // Arrays of unequal length are cut to the shortest. The early return also keeps the calls
    // below from running on empty arrays.
    const uint32_t n = CommonSize(accumulator, weights, touched, input, inputMask);
    if (n == 0)
        return;
    float4* const sums = accumulator.data();
    if (input.data() == sums)
    {
        // The input is the accumulator itself: a slot started afresh would
        // lose the value it is about to add, so it is read from a copy.
        const std::vector<float4> copy(sums, sums + n);
        AccumulateVectorsFrom<kRotations>(sums, weights.data(), touched.data(), copy.data(), inputMask.data(),
                                          n, weight);
        return;
    }
    AccumulateVectorsFrom<kRotations>(sums, weights.data(), touched.data(), input.data(), inputMask.data(), n,
                                      weight);
}

// Completes each reached slot whose weights add up to less than 1 with the default's share. A
// position sum of 2 from a single value 8 at weight 0.25, with a default of 4, becomes 2 + 0.75 *
// 4 = 5. Totals are read but not updated, so a second call would add that share again.
template <bool kRotations>
void FinishVectors(OffsetArray<float4>& accumulator, const OffsetArray<uint8_t>& touched,
                   const OffsetArray<float>& weights, const OffsetArray<float4>* defaults)
{
    const uint32_t n = CommonSize(accumulator, touched, weights);
    float4* const sums = accumulator.data();
    const uint8_t* const reached = touched.data();
    const float* const totals = weights.data();
    // Slots beyond the end of the defaults, or all slots when there are none, get no fill but
    // still have their rotations normalised.
    const uint32_t filled = defaults != nullptr ? std::min(n, defaults->size()) : 0;
    const float4* const fallbacks = filled != 0 ? defaults->data() : nullptr;
    for (uint32_t i = 0; i < n; ++i)
    {
        // No input reached this slot in the present blend, so its sum may be left from an earlier
        // one and is not touched.
        if (!reached[i])
            continue;
        float4 sum = sums[i];
        if (i < filled && totals[i] < 1.0f)
        {
            // The default is turned to the sum's side for the same reason as in AddWeighted.
            const float4 fallback = kRotations ? QuatOnHemisphereOf(sum, fallbacks[i]) : fallbacks[i];
            sum = Add(sum, Scale(fallback, 1.0f - totals[i]));
        }
        // A weighted sum of unit quaternions is in general not of unit length. Positions and
        // scales stay plain sums, and a total above 1 is not divided out.
        sums[i] = kRotations ? QuatNormalize(sum) : sum;
    }
}

// Puts one layer over the output for positions, scales or rotations. Slots outside the layer's
// mask keep both their output and their held flag.
void LayerVectors(const OffsetArray<float4>& defaults, const OffsetArray<float4>& layer,
                  const OffsetArray<uint8_t>& layerMask, float weight, LayerBlendMode mode,
                  OffsetArray<float4>& output, OffsetArray<uint8_t>& held, bool rotations)
{
    for (uint32_t i = 0, n = CommonSize(defaults, layer, layerMask, output, held); i < n; ++i)
    {
        if (!layerMask.data()[i])
            continue;
        // A held slot has not been written by a layer yet, so the layer builds on the default and
        // the output's present content is ignored. Base is a copy, because output is overwritten
        // below.
        const float4 base = held.data()[i] ? defaults.data()[i] : output.data()[i];
        const float4 v = layer.data()[i];
        float4& out = output.data()[i];
        if (mode == LayerBlendMode::kAdditive)
            out = rotations ? QuatMul(base, WeightRotation(v, weight)) : Add(base, Scale(v, weight));
        else if (weight >= 1.0f)
            out = v;
        else if (rotations)
            out = QuatNormalize(Lerp(base, QuatOnHemisphereOf(base, v), weight));
        else
            out = Lerp(base, v, weight);
        // From now on the output holds a real value here, so the next layer builds on it and not
        // on the default.
        held.data()[i] = 0;
    }
}
} // namespace

ValueArrayMask* CreateValueArrayMask(const ValueArrayConstant& constant, memory::Allocator& allocator)
{
    return CreatePerKind<uint8_t>(constant, allocator);
}

void DestroyValueArrayMask(ValueArrayMask* mask, memory::Allocator& allocator)
{
    DestroyPerKind(mask, allocator);
}

ValueArrayWeight* CreateValueArrayWeight(const ValueArrayConstant& constant, memory::Allocator& allocator)
{
    return CreatePerKind<float>(constant, allocator);
}

void DestroyValueArrayWeight(ValueArrayWeight* weights, memory::Allocator& allocator)
{
    DestroyPerKind(weights, allocator);
}

// The value is stored as given; 0 clears the mask and anything else sets it.
void SetValueArrayMask(ValueArrayMask& mask, uint8_t value)
{
    SetEveryEntry(mask, value);
}

// An entry stays set only where both masks have it, and comes out as 0 or 1 whatever nonzero
// values went in.
void AndValueArrayMask(ValueArrayMask& destination, const ValueArrayMask& source)
{
    auto apply = [](OffsetArray<uint8_t>& to, const OffsetArray<uint8_t>& from)
    {
        for (uint32_t i = 0, n = CommonSize(to, from); i < n; ++i)
            to.data()[i] = to.data()[i] && from.data()[i];
        // Entries the source lacks were not written by it.
        for (uint32_t i = from.size(); i < to.size(); ++i)
            to.data()[i] = 0;
    };
    ForEachKind(apply, destination, source);
}

// Any nonzero entry becomes 0, so inverting twice gives back a mask of 0 and 1 but turns a 2 into
// a 1.
void InvertValueArrayMask(ValueArrayMask& mask)
{
    ForEachKind(
        [](OffsetArray<uint8_t>& entries)
        {
            for (uint32_t i = 0; i < entries.size(); ++i)
                entries.data()[i] = entries.data()[i] ? 0 : 1;
        },
        mask);
}

// Adds one input to a running blend. Vectors and floats are summed by weight, while ints, which
// cannot be mixed, take the value of the heaviest input. The touched mask carries over from call
// to call and has to be clear before the first input of a blend.
void ValueArrayAccumulate(ValueArray& accumulator, ValueArrayWeight& weights, ValueArrayMask& touched,
                          const ValueArray& input, const ValueArrayMask& inputMask, float weight)
{
    weight = WeightOrNone(weight);
    AccumulateVectors<false>(accumulator.m_PositionValues, weights.m_PositionValues, touched.m_PositionValues,
                             input.m_PositionValues, inputMask.m_PositionValues, weight);
    AccumulateVectors<true>(accumulator.m_QuaternionValues, weights.m_QuaternionValues,
                            touched.m_QuaternionValues, input.m_QuaternionValues,
                            inputMask.m_QuaternionValues, weight);
    AccumulateVectors<false>(accumulator.m_ScaleValues, weights.m_ScaleValues, touched.m_ScaleValues,
                             input.m_ScaleValues, inputMask.m_ScaleValues, weight);

    for (uint32_t i = 0, n = CommonSize(accumulator.m_FloatValues, weights.m_FloatValues,
                                        touched.m_FloatValues, input.m_FloatValues, inputMask.m_FloatValues);
         i < n; ++i)
    {
        if (!inputMask.m_FloatValues.data()[i])
            continue;
        // Read before the slot is cleared below, so the value survives even when the input is the
        // accumulator itself.
        const float in = input.m_FloatValues.data()[i];
        if (!touched.m_FloatValues.data()[i])
        {
            weights.m_FloatValues.data()[i] = 0.0f;
            accumulator.m_FloatValues.data()[i] = 0.0f;
            touched.m_FloatValues.data()[i] = 1;
        }
        weights.m_FloatValues.data()[i] += weight;
        accumulator.m_FloatValues.data()[i] += weight * in;
    }

    for (uint32_t i = 0, n = CommonSize(accumulator.m_IntValues, weights.m_IntValues, touched.m_IntValues,
                                        input.m_IntValues, inputMask.m_IntValues);
         i < n; ++i)
    {
        if (!inputMask.m_IntValues.data()[i])
            continue;
        const int32_t in = input.m_IntValues.data()[i];
        if (!touched.m_IntValues.data()[i])
        {
            // Below zero, so that a first input of weight 0 still wins the slot and its value is
            // kept.
            weights.m_IntValues.data()[i] = -1.0f;
            accumulator.m_IntValues.data()[i] = 0;
            touched.m_IntValues.data()[i] = 1;
        }
        // Strictly greater, so the earlier input wins a tie: weights 0.4, 0.6 and 0.6 leave the
        // second input's value.
        if (weights.m_IntValues.data()[i] < weight)
        {
            weights.m_IntValues.data()[i] = weight;
            accumulator.m_IntValues.data()[i] = in;
        }
    }
}

// Ends a blend after its last ValueArrayAccumulate. Ints need no step here, as they already hold
// the value of the heaviest input.
void ValueArrayBlendFinish(ValueArray& accumulator, const ValueArrayMask& touched,
                           const ValueArrayWeight& weights, const ValueArray* defaults)
{
    FinishVectors<false>(accumulator.m_PositionValues, touched.m_PositionValues, weights.m_PositionValues,
                         defaults != nullptr ? &defaults->m_PositionValues : nullptr);
    FinishVectors<true>(accumulator.m_QuaternionValues, touched.m_QuaternionValues,
                        weights.m_QuaternionValues,
                        defaults != nullptr ? &defaults->m_QuaternionValues : nullptr);
    FinishVectors<false>(accumulator.m_ScaleValues, touched.m_ScaleValues, weights.m_ScaleValues,
                         defaults != nullptr ? &defaults->m_ScaleValues : nullptr);
    // Floats have nothing to normalise, so without defaults their weighted sums are already final.
    if (defaults == nullptr)
        return;
    for (uint32_t i = 0, n = CommonSize(accumulator.m_FloatValues, touched.m_FloatValues,
                                        weights.m_FloatValues, defaults->m_FloatValues);
         i < n; ++i)
        if (touched.m_FloatValues.data()[i] && weights.m_FloatValues.data()[i] < 1.0f)
            accumulator.m_FloatValues.data()[i] +=
                (1.0f - weights.m_FloatValues.data()[i]) * defaults->m_FloatValues.data()[i];
}

// Layers have to be passed in their stacking order, with the same output and held mask each time.
// A slot still marked held has no layer value yet; the first layer that writes it starts from the
// default.
void ValueArrayLayerBlend(const ValueArray& defaults, const ValueArray& layer,
                          const ValueArrayMask& layerMask, float weight, LayerBlendMode mode,
                          ValueArray& output, ValueArrayMask& held)
{
    weight = WeightOrNone(weight);
    LayerVectors(defaults.m_PositionValues, layer.m_PositionValues, layerMask.m_PositionValues, weight, mode,
                 output.m_PositionValues, held.m_PositionValues, false);
    LayerVectors(defaults.m_QuaternionValues, layer.m_QuaternionValues, layerMask.m_QuaternionValues, weight,
                 mode, output.m_QuaternionValues, held.m_QuaternionValues, true);
    LayerVectors(defaults.m_ScaleValues, layer.m_ScaleValues, layerMask.m_ScaleValues, weight, mode,
                 output.m_ScaleValues, held.m_ScaleValues, false);

    for (uint32_t i = 0, n = CommonSize(defaults.m_FloatValues, layer.m_FloatValues, layerMask.m_FloatValues,
                                        output.m_FloatValues, held.m_FloatValues);
         i < n; ++i)
    {
        if (!layerMask.m_FloatValues.data()[i])
            continue;
        const float base =
            held.m_FloatValues.data()[i] ? defaults.m_FloatValues.data()[i] : output.m_FloatValues.data()[i];
        const float v = layer.m_FloatValues.data()[i];
        float& out = output.m_FloatValues.data()[i];
        // For a base of 2, a layer value of 10 and weight 0.25, additive gives 2 + 2.5 = 4.5 and
        // override gives 2.5 + 1.5 = 4.
        if (mode == LayerBlendMode::kAdditive)
            out = base + weight * v;
        else
            out = weight >= 1.0f ? v : weight * v + (1.0f - weight) * base;
        held.m_FloatValues.data()[i] = 0;
    }

    for (uint32_t i = 0, n = CommonSize(defaults.m_IntValues, layer.m_IntValues, layerMask.m_IntValues,
                                        output.m_IntValues, held.m_IntValues);
         i < n; ++i)
    {
        // A slot the layer does not write is left held, so that a later layer can still start from
        // its default.
        if (!layerMask.m_IntValues.data()[i])
            continue;
        const int32_t base =
            held.m_IntValues.data()[i] ? defaults.m_IntValues.data()[i] : output.m_IntValues.data()[i];
        // Ints switch instead of mixing, and do so alike in both modes: above 0.5 the layer's
        // value is taken, at exactly 0.5 the base stays. For a held slot that base is the default,
        // which is then written to the output.
        output.m_IntValues.data()[i] = weight > 0.5f ? layer.m_IntValues.data()[i] : base;
        // Cleared even when the base was kept, since the output now holds a value the next layer
        // can build on.
        held.m_IntValues.data()[i] = 0;
    }
}
} // namespace halvane::animation
