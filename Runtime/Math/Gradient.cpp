#include "Runtime/Math/Gradient.h"

#include <algorithm>
#include <utility>

namespace
{
constexpr uint16_t kLastTime = 65535;

struct Segment
{
    int left;
    int fraction; // 0 to 256 along the segment from key left to key left + 1
};

// Finds the segment of the keys with the given times that contains t and the
// position in it, in 1/256 steps.
Segment FindSegment(const uint16_t* times, int count, uint16_t t)
{
    const int first = times[0];
    const int last = times[count - 1];
    const int clamped = std::max(first, std::min(int(t), last));

    int left = count - 2;
    for (int k = 0; k <= count - 2; ++k)
    {
        if (clamped <= times[k + 1])
        {
            left = k;
            break;
        }
    }

    const int start = times[left];
    const int width = times[left + 1] - start;
    const int divisor = width == 0 ? 1 : width;
    const int64_t scaled = int64_t(clamped - start) * 65536 / divisor / 256;
    // Keys out of order would put t outside its segment; keep the blend between
    // the two keys rather than extrapolating past either.
    return {left, int(std::clamp<int64_t>(scaled, 0, 256))};
}

uint8_t Blend(uint8_t from, uint8_t to, int fraction)
{
    // The arithmetic shift floors negative steps as well as positive ones.
    return uint8_t(from + ((int(to) - int(from)) * fraction >> 8));
}
} // namespace

Gradient::Gradient()
{
    SetDefaults();
}

void Gradient::SetDefaults()
{
    for (int i = 0; i < kMaxKeys; ++i)
    {
        m_Keys[i] = ColorRGBA32(0u);
        m_ColorTimes[i] = 0;
        m_AlphaTimes[i] = 0;
    }
    m_Keys[0] = m_Keys[1] = ColorRGBA32(kOpaqueWhiteRGBA32);
    m_ColorTimes[1] = kLastTime;
    m_AlphaTimes[1] = kLastTime;
    m_NumColorKeys = 2;
    m_NumAlphaKeys = 2;
}

void Gradient::SetKeyCountsAfterRead(uint8_t storedColorKeyCount, uint8_t storedAlphaKeyCount)
{
    m_NumColorKeys = std::min<uint8_t>(storedColorKeyCount, kMaxKeys);
    m_NumAlphaKeys = std::min<uint8_t>(storedAlphaKeyCount, kMaxKeys);

    if (m_NumColorKeys < kMinKeys)
    {
        m_NumColorKeys = kMinKeys;
        m_Keys[1].r = m_Keys[0].r;
        m_Keys[1].g = m_Keys[0].g;
        m_Keys[1].b = m_Keys[0].b;
        m_ColorTimes[0] = 0;
        m_ColorTimes[1] = kLastTime;
    }
    if (m_NumAlphaKeys < kMinKeys)
    {
        m_NumAlphaKeys = kMinKeys;
        m_Keys[1].a = m_Keys[0].a;
        m_AlphaTimes[0] = 0;
        m_AlphaTimes[1] = kLastTime;
    }
}

ColorRGBA32 Gradient::Evaluate(uint16_t time) const
{
    // Counts come from serialized data: never trust them to fit the arrays.
    const int colorCount = std::min<int>(m_NumColorKeys, kMaxKeys);
    const int alphaCount = std::min<int>(m_NumAlphaKeys, kMaxKeys);

    ColorRGBA32 result(kOpaqueWhiteRGBA32);
    if (colorCount >= kMinKeys)
    {
        const Segment segment = FindSegment(m_ColorTimes, colorCount, time);
        const ColorRGBA32& from = m_Keys[segment.left];
        const ColorRGBA32& to = m_Keys[segment.left + 1];
        result = ColorRGBA32(Blend(from.r, to.r, segment.fraction), Blend(from.g, to.g, segment.fraction),
                             Blend(from.b, to.b, segment.fraction), Blend(from.a, to.a, segment.fraction));
    }
    if (alphaCount >= kMinKeys)
    {
        const Segment segment = FindSegment(m_AlphaTimes, alphaCount, time);
        result.a = Blend(m_Keys[segment.left].a, m_Keys[segment.left + 1].a, segment.fraction);
    }
    return result;
}

void BuildOptimizedGradient(const Gradient& gradient, OptimizedGradient& out)
{
    const int colorCount = std::min<int>(gradient.m_NumColorKeys, Gradient::kMaxKeys);
    const int alphaCount = std::min<int>(gradient.m_NumAlphaKeys, Gradient::kMaxKeys);

    uint32_t times[OptimizedGradient::kMaxEntries];
    int count = 0;
    for (int i = 0; i < colorCount; ++i)
        times[count++] = gradient.m_ColorTimes[i];
    for (int i = 0; i < alphaCount; ++i)
        times[count++] = gradient.m_AlphaTimes[i];

    for (int i = 0; i < count; ++i)
    {
        for (int j = i + 1; j < count;)
        {
            if (times[j] == times[i])
                times[j] = times[--count];
            else
                ++j;
        }
    }

    for (int i = 1; i < count;)
    {
        if (i > 0 && times[i - 1] > times[i])
        {
            std::swap(times[i - 1], times[i]);
            --i;
        }
        else
        {
            ++i;
        }
    }

    for (int j = 0; j < count; ++j)
    {
        // Each key is sampled where a caller asking for its time as a 0..1
        // float would land.
        const float normalized = std::max(float(times[j]) / 65535.0f, 0.0f);
        const uint16_t sampleTime = normalized > 1.0f ? kLastTime : uint16_t(normalized * 65535.0f + 0.5f);
        out.colors[j] = gradient.Evaluate(sampleTime).GetUInt32();
        out.times[j] = times[j];
    }

    out.count = uint32_t(count);
    for (int k = 1; k < count; ++k)
    {
        const uint32_t width = std::max<uint32_t>(times[k] - times[k - 1], 1);
        out.reciprocals[k] = (1u << 24) / width + 1;
    }
}
