/*
 * Evaluates colour gradients at 16-bit quantised times, either from prebuilt tables or straight
 * from the keys. QuantizeGradientTime turns a normalised float into the time both evaluators
 * expect. Each evaluator clamps that time to the span of its keys, finds the surrounding pair and
 * blends it with an integer weight.
 */
#include "Runtime/Particles/MinMaxGradient.h"

#include "Runtime/Particles/ParticleColorMath.h"

#include <algorithm>

namespace
{
// The key pair around `time` among `count` ascending times, clamped to their
// span: its left index and the 8-bit weight of the right key.
void FindSegment(const uint16_t* times, int count, uint32_t& time, int& left, uint32_t& weight)
{
    // Clamping first keeps the unsigned subtraction below from wrapping.
    time = std::clamp<uint32_t>(time, times[0], times[count - 1]);
    left = count - 2;
    for (int k = 0; k + 1 < count; ++k)
        if (time <= times[k + 1])
        {
            left = k;
            break;
        }
    // Two keys at the same time would give a span of 0; the floor of 1 avoids dividing by it.
    const uint32_t span = std::max<uint32_t>(uint32_t(times[left + 1]) - times[left], 1u);
    // Halfway between keys at 0 and 65535, time 32768 gives 32768 >> 8 = 128; on the right key the
    // weight is 256.
    weight = ((time - times[left]) * 65536u / span) >> 8;
}
} // namespace

uint16_t QuantizeGradientTime(float t)
{
    if (!(t > 0.0f))
        return 0;
    if (t > 1.0f)
        return 65535;
    return uint16_t(t * 65535.0f + 0.5f);
}

uint32_t EvaluateGradientTable(const OptimizedGradient& table, uint32_t time)
{
    if (table.count < 2)
        return kOpaqueWhiteRGBA32;
    time = std::clamp(time, table.times[0], table.times[table.count - 1]);
    for (uint32_t i = 1; i < table.count; ++i)
    {
        if (table.times[i] >= time)
        {
            // The table keeps the reciprocal of the interval (i - 1, i) at entry i.
            const uint32_t weight = (table.reciprocals[i] * (time - table.times[i - 1])) >> 16;
            return Lerp8(table.colors[i - 1], table.colors[i], weight);
        }
    }
    return kOpaqueWhiteRGBA32;
}

uint32_t EvaluateGradientKeys(const Gradient& gradient, uint32_t time)
{
    uint32_t color = kOpaqueWhiteRGBA32;
    if (gradient.m_NumColorKeys >= 2)
    {
        uint32_t t = time;
        int left;
        uint32_t weight;
        FindSegment(gradient.m_ColorTimes, gradient.m_NumColorKeys, t, left, weight);
        color = Lerp8(gradient.m_Keys[left].GetUInt32(), gradient.m_Keys[left + 1].GetUInt32(), weight);
    }
    if (gradient.m_NumAlphaKeys >= 2)
    {
        // FindSegment clamps its time in place, so alpha starts again from the caller's value.
        uint32_t t = time;
        int left;
        uint32_t weight;
        FindSegment(gradient.m_AlphaTimes, gradient.m_NumAlphaKeys, t, left, weight);
        const int a0 = gradient.m_Keys[left].a;
        const int a1 = gradient.m_Keys[left + 1].a;
        const uint32_t alpha = uint32_t(a0 + (((a1 - a0) * int(weight)) >> 8)) & 0xFFu;
        // Only the top byte is replaced; with fewer than two alpha keys the colour blend's own
        // alpha stays.
        color = (color & 0x00FFFFFFu) | (alpha << 24);
    }
    return color;
}

void MinMaxGradient::BuildTables(OptimizedGradient& maxTable, OptimizedGradient& minTable) const
{
    BuildOptimizedGradient(maxGradient, maxTable);
    if (minMaxState == kGradientModeTwoGradients)
        BuildOptimizedGradient(minGradient, minTable);
}

uint32_t MinMaxGradient::EvaluateTwoGradients(float t, uint8_t r8) const
{
    const uint32_t time = QuantizeGradientTime(t);
    return Lerp8(EvaluateGradientKeys(minGradient, time), EvaluateGradientKeys(maxGradient, time), r8);
}
