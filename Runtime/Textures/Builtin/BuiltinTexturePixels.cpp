#include "Runtime/Textures/Builtin/BuiltinTexturePixels.h"

#include "Runtime/Textures/LightAttenuation.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
constexpr float kTwoPi = 6.2831855f;

uint8_t QuantizeUnit(float value)
{
    if (value > 1.0f)
        return 255;
    return static_cast<uint8_t>(std::max(value, 0.0f) * 255.0f + 0.5f);
}

void StoreLookup(uint8_t* pixels, int index, float value, bool sixteenBits)
{
    if (sixteenBits)
    {
        const uint16_t word = static_cast<uint16_t>(std::floor(value * 65535.0f + 0.5f));
        memcpy(pixels + index * 2, &word, sizeof(word));
    }
    else
        pixels[index] = static_cast<uint8_t>(std::floor(value * 255.0f + 0.5f));
}

float EncodeSRGB(float value)
{
    if (value <= 0.0f)
        return 0.0f;
    if (value <= 0.0031308f)
        return value * 12.92f;
    if (value < 1.0f)
        return 1.055f * std::pow(value, 1.0f / 2.4f) - 0.055f;
    return 1.0f;
}
} // namespace

BuiltinRandom::BuiltinRandom()
{
    m_X = 0;
    m_Y = m_X * 1812433253u + 1u;
    m_Z = m_Y * 1812433253u + 1u;
    m_W = m_Z * 1812433253u + 1u;
}

uint32_t BuiltinRandom::Next()
{
    const uint32_t t = m_X ^ (m_X << 11);
    m_X = m_Y;
    m_Y = m_Z;
    m_Z = m_W;
    m_W = m_W ^ (m_W >> 19) ^ t ^ (t >> 8);
    return m_W;
}

float BuiltinRandom::NextFloat()
{
    return static_cast<float>(Next() & 0x7FFFFFu) * (1.0f / 8388607.0f);
}

void FillRandomRotation(uint8_t* pixels, int width, int height, BuiltinRandom& random)
{
    for (int i = 0; i < width * height; ++i, pixels += 4)
    {
        const float angle = random.NextFloat() * kTwoPi;
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        pixels[0] = pixels[3] = QuantizeUnit(0.5f + 0.5f * c);
        pixels[1] = QuantizeUnit(0.5f - 0.5f * s);
        pixels[2] = QuantizeUnit(0.5f + 0.5f * s);
    }
}

void FillHalo(uint8_t* pixels, int width, int height)
{
    const int halfWidth = width / 2;
    const int halfHeight = height / 2;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const float dx = (static_cast<float>(x - halfWidth) + 0.5f) / static_cast<float>(halfWidth);
            const float dy = (static_cast<float>(y - halfHeight) + 0.5f) / static_cast<float>(halfHeight);
            const float r2 = dx * dx + dy * dy;
            const float value = r2 > 1.0f ? 0.5f : (1.0f - r2) * 255.0f + 0.5f;
            *pixels++ = static_cast<uint8_t>(std::floor(value));
        }
}

void FillAttenuation(uint8_t* pixels, int width, bool sixteenBits)
{
    for (int x = 0; x < width; ++x)
        StoreLookup(pixels, x, LightAttenuationFalloff(static_cast<float>(x) / static_cast<float>(width)),
                    sixteenBits);
}

void FillNHxRoughness(uint8_t* pixels, int width, int height, bool sixteenBits)
{
    for (int y = 0; y < height; ++y)
    {
        const float t = static_cast<float>(y) / (static_cast<float>(height) - 0.5f);
        const float roughness = (1.0f - t) * 0.968f + 0.03f;
        const float base = 10.0f / std::log2(roughness);
        const float exponent = base * base * 0.25f;
        for (int x = 0; x < width; ++x)
        {
            const float nh = std::pow(static_cast<float>(x) / static_cast<float>(width - 1), 0.25f);
            const float p = std::pow(nh, exponent);
            float value = std::clamp(p * (exponent + 2.0f) / kTwoPi / 445.72195f, 0.0f, 1.0f);
            value = EncodeSRGB(value);
            if (x >= width - 1 && t <= 0.05f)
                value *= t / 0.05f;
            StoreLookup(pixels, y * width + x, value, sixteenBits);
        }
    }
}

void FillDitherMasks(uint8_t* pixels)
{
    static constexpr uint8_t kPattern[16] = {0, 9, 3, 9, 9, 4, 9, 7, 2, 9, 1, 9, 9, 6, 9, 5};
    for (int i = 0; i < 8; ++i)
        for (int j = 0; j < 16; ++j)
        {
            const bool set = kPattern[j] < i;
            pixels[16 * i + j] = set ? 255 : 0;
            pixels[16 * (15 - i) + j] = set ? 0 : 255;
        }
}
