#include "Runtime/Textures/ImageBlitter.h"

#include "Runtime/GfxDevice/TextureFormat.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Textures/ImageReference.h"
#include "Runtime/Textures/TextureFormatInfo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <utility>

namespace
{
constexpr int32_t kFormatLuminance = 1001;
constexpr int32_t kFormatABGR32 = 1000;

// ---- Half floats ------------------------------------------------------------

const float* HalfToFloatTable()
{
    static const std::vector<float> table = []
    {
        std::vector<float> values(65536);
        for (uint32_t half = 0; half < 65536; ++half)
        {
            const uint32_t sign = (half & 0x8000u) << 16;
            const uint32_t exponent = (half >> 10) & 31;
            const uint32_t mantissa = half & 0x3FF;
            float value;
            if (exponent == 0)
                value = std::ldexp(static_cast<float>(mantissa), -24);
            else if (exponent == 31)
                value = mantissa == 0 ? INFINITY : NAN;
            else
                value = std::ldexp(static_cast<float>(mantissa | 0x400), static_cast<int>(exponent) - 25);
            uint32_t bits;
            std::memcpy(&bits, &value, 4);
            bits |= sign;
            if (exponent == 31 && mantissa != 0)
                bits = sign | 0x7F800000u | (mantissa << 13);
            std::memcpy(&values[half], &bits, 4);
        }
        return values;
    }();
    return table.data();
}

// Zero, tiny, huge, infinite and NaN values, exactly, rounding to nearest even.
uint16_t FloatToHalfSlow(uint32_t bits)
{
    const uint16_t sign = static_cast<uint16_t>((bits >> 16) & 0x8000);
    const uint32_t exponent = (bits >> 23) & 255;
    const uint32_t mantissa = bits & 0x7FFFFF;
    if (exponent == 255)
        return static_cast<uint16_t>(sign | 0x7C00 | (mantissa >> 13));
    float magnitude;
    const uint32_t magnitudeBits = bits & 0x7FFFFFFFu;
    std::memcpy(&magnitude, &magnitudeBits, 4);
    if (magnitude < 0x1p-25f)
        return 0;
    if (magnitude < 0x1p-14f)
        return static_cast<uint16_t>(sign | static_cast<uint16_t>(std::nearbyint(magnitude * 0x1p24f)));
    // At or above 2^15: only 2^15 up to the largest half stays finite.
    if (exponent > 142)
        return static_cast<uint16_t>(sign | 0x7C00);
    const uint32_t rounded = (mantissa + 0xFFF + ((mantissa >> 13) & 1)) >> 13;
    const uint32_t half = ((exponent - 112) << 10) + rounded;
    return static_cast<uint16_t>(sign | std::min<uint32_t>(half, 0x7C00));
}

// ---- 8-bit pixels -----------------------------------------------------------

struct Rgba8
{
    uint8_t r, g, b, a;
};

uint8_t Widen4(uint32_t v)
{
    return static_cast<uint8_t>(v * 17);
}
uint8_t Widen5(uint32_t v)
{
    return static_cast<uint8_t>((v << 3) | (v >> 2));
}
uint8_t Widen6(uint32_t v)
{
    return static_cast<uint8_t>((v << 2) | (v >> 4));
}
uint16_t Word16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}
void PutWord16(uint8_t* p, uint32_t v)
{
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}

// Each weighted product truncated on its own, as the table holds them.
struct LuminanceTable
{
    uint8_t red[256], green[256], blue[256];
    LuminanceTable()
    {
        for (int v = 0; v < 256; ++v)
        {
            red[v] = static_cast<uint8_t>(0.299 * v);
            green[v] = static_cast<uint8_t>(0.587 * v);
            blue[v] = static_cast<uint8_t>(0.114 * v);
        }
    }
};

uint8_t Luminance(const Rgba8& c)
{
    static const LuminanceTable table;
    return static_cast<uint8_t>(table.red[c.r] + table.green[c.g] + table.blue[c.b]);
}

template <int32_t F>
Rgba8 Read8(const uint8_t* p)
{
    if constexpr (F == kTexFormatAlpha8)
        return {0, 0, 0, p[0]};
    else if constexpr (F == kFormatLuminance)
        return {p[0], p[0], p[0], 255};
    else if constexpr (F == kTexFormatARGB4444)
    {
        const uint32_t w = Word16(p);
        return {Widen4((w >> 8) & 15), Widen4((w >> 4) & 15), Widen4(w & 15), Widen4(w >> 12)};
    }
    else if constexpr (F == kTexFormatRGBA4444)
    {
        const uint32_t w = Word16(p);
        return {Widen4(w >> 12), Widen4((w >> 8) & 15), Widen4((w >> 4) & 15), Widen4(w & 15)};
    }
    else if constexpr (F == kTexFormatRGB565)
    {
        const uint32_t w = Word16(p);
        return {Widen5(w >> 11), Widen6((w >> 5) & 63), Widen5(w & 31), 255};
    }
    else if constexpr (F == kTexFormatRGB24)
        return {p[0], p[1], p[2], 255};
    else if constexpr (F == kTexFormatBGR24)
        return {p[2], p[1], p[0], 255};
    else if constexpr (F == kTexFormatRGBA32)
        return {p[0], p[1], p[2], p[3]};
    else if constexpr (F == kTexFormatARGB32)
        return {p[1], p[2], p[3], p[0]};
    else if constexpr (F == kTexFormatBGRA32)
        return {p[2], p[1], p[0], p[3]};
    else
    {
        static_assert(F == kFormatABGR32);
        return {p[3], p[2], p[1], p[0]};
    }
}

template <int32_t F>
void Write8(uint8_t* p, const Rgba8& c)
{
    if constexpr (F == kTexFormatAlpha8)
        p[0] = c.a;
    else if constexpr (F == kFormatLuminance)
        p[0] = Luminance(c);
    else if constexpr (F == kTexFormatARGB4444)
        PutWord16(p, (c.a >> 4) << 12 | (c.r >> 4) << 8 | (c.g >> 4) << 4 | c.b >> 4);
    else if constexpr (F == kTexFormatRGBA4444)
        PutWord16(p, (c.r >> 4) << 12 | (c.g >> 4) << 8 | (c.b >> 4) << 4 | c.a >> 4);
    else if constexpr (F == kTexFormatRGB565)
        PutWord16(p, (c.r >> 3) << 11 | (c.g >> 2) << 5 | c.b >> 3);
    else if constexpr (F == kTexFormatRGB24)
        p[0] = c.r, p[1] = c.g, p[2] = c.b;
    else if constexpr (F == kTexFormatBGR24)
        p[0] = c.b, p[1] = c.g, p[2] = c.r;
    else if constexpr (F == kTexFormatRGBA32)
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    else if constexpr (F == kTexFormatARGB32)
        p[0] = c.a, p[1] = c.r, p[2] = c.g, p[3] = c.b;
    else if constexpr (F == kTexFormatBGRA32)
        p[0] = c.b, p[1] = c.g, p[2] = c.r, p[3] = c.a;
    else
    {
        static_assert(F == kFormatABGR32);
        p[0] = c.a, p[1] = c.b, p[2] = c.g, p[3] = c.r;
    }
}

// ---- Half and float pixels --------------------------------------------------

float ReadFloat(const uint8_t* p)
{
    float v;
    std::memcpy(&v, p, 4);
    return v;
}
void WriteFloat(uint8_t* p, float v)
{
    std::memcpy(p, &v, 4);
}
float ReadHalf(const uint8_t* p)
{
    return ImageBlitter::HalfToFloat(Word16(p));
}
void WriteHalf(uint8_t* p, float v)
{
    PutWord16(p, ImageBlitter::FloatToHalf(v));
}

// Channels the format lacks read as 1.0 (colour and alpha alike).
template <int32_t F>
void ReadF(const uint8_t* p, float (&c)[4])
{
    c[0] = c[1] = c[2] = c[3] = 1.0f;
    if constexpr (F == kTexFormatRFloat)
        c[0] = ReadFloat(p);
    else if constexpr (F == kTexFormatRGFloat)
        c[0] = ReadFloat(p), c[1] = ReadFloat(p + 4);
    else if constexpr (F == kTexFormatRGBFloat)
        c[0] = ReadFloat(p), c[1] = ReadFloat(p + 4), c[2] = ReadFloat(p + 8);
    else if constexpr (F == kTexFormatRGBAFloat)
        c[0] = ReadFloat(p), c[1] = ReadFloat(p + 4), c[2] = ReadFloat(p + 8), c[3] = ReadFloat(p + 12);
    else if constexpr (F == kTexFormatARGBFloat)
        c[3] = ReadFloat(p), c[0] = ReadFloat(p + 4), c[1] = ReadFloat(p + 8), c[2] = ReadFloat(p + 12);
    else if constexpr (F == kTexFormatRHalf)
        c[0] = ReadHalf(p);
    else if constexpr (F == kTexFormatRGHalf)
        c[0] = ReadHalf(p), c[1] = ReadHalf(p + 2);
    else
    {
        static_assert(F == kTexFormatRGBAHalf);
        c[0] = ReadHalf(p), c[1] = ReadHalf(p + 2), c[2] = ReadHalf(p + 4), c[3] = ReadHalf(p + 6);
    }
}

template <int32_t F>
void WriteF(uint8_t* p, const float (&c)[4])
{
    if constexpr (F == kTexFormatRFloat)
        WriteFloat(p, c[0]);
    else if constexpr (F == kTexFormatRGFloat)
        WriteFloat(p, c[0]), WriteFloat(p + 4, c[1]);
    else if constexpr (F == kTexFormatRGBFloat)
        WriteFloat(p, c[0]), WriteFloat(p + 4, c[1]), WriteFloat(p + 8, c[2]);
    else if constexpr (F == kTexFormatRGBAFloat)
        WriteFloat(p, c[0]), WriteFloat(p + 4, c[1]), WriteFloat(p + 8, c[2]), WriteFloat(p + 12, c[3]);
    else if constexpr (F == kTexFormatARGBFloat)
        WriteFloat(p, c[3]), WriteFloat(p + 4, c[0]), WriteFloat(p + 8, c[1]), WriteFloat(p + 12, c[2]);
    else if constexpr (F == kTexFormatRHalf)
        WriteHalf(p, c[0]);
    else if constexpr (F == kTexFormatRGHalf)
        WriteHalf(p, c[0]), WriteHalf(p + 2, c[1]);
    else
    {
        static_assert(F == kTexFormatRGBAHalf);
        WriteHalf(p, c[0]), WriteHalf(p + 2, c[1]), WriteHalf(p + 4, c[2]), WriteHalf(p + 6, c[3]);
    }
}

uint8_t FloatToByte(float v)
{
    if (!(v > 0.0f))
        return 0;
    if (v >= 1.0f)
        return 255;
    return static_cast<uint8_t>(v * 255.0f + 0.5f);
}

constexpr int kBytes(int32_t format)
{
    switch (format)
    {
    case kTexFormatAlpha8:
    case kFormatLuminance:
        return 1;
    case kTexFormatARGB4444:
    case kTexFormatRGBA4444:
    case kTexFormatRGB565:
    case kTexFormatRHalf:
        return 2;
    case kTexFormatRGB24:
    case kTexFormatBGR24:
        return 3;
    case kTexFormatRGBA32:
    case kTexFormatARGB32:
    case kTexFormatBGRA32:
    case kFormatABGR32:
    case kTexFormatRGHalf:
    case kTexFormatRFloat:
        return 4;
    case kTexFormatRGBAHalf:
    case kTexFormatRGFloat:
        return 8;
    case kTexFormatRGBFloat:
        return 12;
    case kTexFormatRGBAFloat:
    case kTexFormatARGBFloat:
        return 16;
    default:
        return 0;
    }
}

bool IsHalfOrFloat(int32_t format)
{
    switch (format)
    {
    case kTexFormatRHalf:
    case kTexFormatRGHalf:
    case kTexFormatRGBAHalf:
    case kTexFormatRFloat:
    case kTexFormatRGFloat:
    case kTexFormatRGBFloat:
    case kTexFormatRGBAFloat:
    case kTexFormatARGBFloat:
        return true;
    default:
        return false;
    }
}

// ---- Row converters and their tables -------------------------------------------

using RowFunction = ImageBlitter::PixelConverter::RowFunction;

template <int32_t From, int32_t To>
void Convert8(uint8_t* destination, const uint8_t* source, int count)
{
    for (int i = 0; i < count; ++i, source += kBytes(From), destination += kBytes(To))
        Write8<To>(destination, Read8<From>(source));
}

template <int32_t From, int32_t To>
void ConvertFloat(uint8_t* destination, const uint8_t* source, int count)
{
    float c[4];
    for (int i = 0; i < count; ++i, source += kBytes(From), destination += kBytes(To))
    {
        ReadF<From>(source, c);
        WriteF<To>(destination, c);
    }
}

template <int32_t To>
void ConvertFromARGB32(uint8_t* destination, const uint8_t* source, int count)
{
    constexpr float kScale = 1.0f / 255.0f;
    for (int i = 0; i < count; ++i, source += 4, destination += kBytes(To))
    {
        const float c[4] = {source[1] * kScale, source[2] * kScale, source[3] * kScale, source[0] * kScale};
        WriteF<To>(destination, c);
    }
}

template <int32_t From>
void ConvertToARGB32(uint8_t* destination, const uint8_t* source, int count)
{
    float c[4];
    for (int i = 0; i < count; ++i, source += kBytes(From), destination += 4)
    {
        ReadF<From>(source, c);
        destination[0] = FloatToByte(c[3]);
        destination[1] = FloatToByte(c[0]);
        destination[2] = FloatToByte(c[1]);
        destination[3] = FloatToByte(c[2]);
    }
}

struct DirectEntry
{
    int32_t from;
    int32_t to;
    RowFunction function;
};

#define ORVEX_BLIT8(from, to) {from, to, &Convert8<from, to>},
constexpr DirectEntry kDirect8[] = {
    // clang-format off
    ORVEX_BLIT8(kFormatLuminance, kTexFormatRGB565) ORVEX_BLIT8(kFormatLuminance, kTexFormatRGB24)
    ORVEX_BLIT8(kFormatLuminance, kTexFormatARGB4444) ORVEX_BLIT8(kFormatLuminance, kTexFormatARGB32)
    ORVEX_BLIT8(kTexFormatAlpha8, kTexFormatARGB32)
    ORVEX_BLIT8(kTexFormatRGB565, kFormatLuminance) ORVEX_BLIT8(kTexFormatRGB565, kTexFormatRGB24)
    ORVEX_BLIT8(kTexFormatRGB565, kTexFormatARGB4444) ORVEX_BLIT8(kTexFormatRGB565, kTexFormatARGB32)
    ORVEX_BLIT8(kTexFormatRGB565, kTexFormatBGR24)
    ORVEX_BLIT8(kTexFormatRGB24, kFormatLuminance) ORVEX_BLIT8(kTexFormatRGB24, kTexFormatRGB565)
    ORVEX_BLIT8(kTexFormatRGB24, kTexFormatARGB4444) ORVEX_BLIT8(kTexFormatRGB24, kTexFormatARGB32)
    ORVEX_BLIT8(kTexFormatARGB4444, kFormatLuminance) ORVEX_BLIT8(kTexFormatARGB4444, kTexFormatRGB565)
    ORVEX_BLIT8(kTexFormatARGB4444, kTexFormatRGB24) ORVEX_BLIT8(kTexFormatARGB4444, kTexFormatARGB32)
    ORVEX_BLIT8(kTexFormatARGB4444, kFormatABGR32)
    ORVEX_BLIT8(kTexFormatARGB32, kFormatLuminance) ORVEX_BLIT8(kTexFormatARGB32, kTexFormatAlpha8)
    ORVEX_BLIT8(kTexFormatARGB32, kTexFormatRGB565) ORVEX_BLIT8(kTexFormatARGB32, kTexFormatRGB24)
    ORVEX_BLIT8(kTexFormatARGB32, kTexFormatARGB4444) ORVEX_BLIT8(kTexFormatARGB32, kTexFormatBGR24)
    ORVEX_BLIT8(kTexFormatARGB32, kFormatABGR32) ORVEX_BLIT8(kTexFormatARGB32, kTexFormatRGBA4444)
    ORVEX_BLIT8(kTexFormatARGB32, kTexFormatBGRA32) ORVEX_BLIT8(kTexFormatARGB32, kTexFormatRGBA32)
    ORVEX_BLIT8(kTexFormatBGR24, kTexFormatARGB32) ORVEX_BLIT8(kFormatABGR32, kTexFormatARGB32)
    ORVEX_BLIT8(kTexFormatRGBA4444, kTexFormatARGB32) ORVEX_BLIT8(kTexFormatRGBA4444, kFormatABGR32)
    ORVEX_BLIT8(kTexFormatBGRA32, kTexFormatARGB32) ORVEX_BLIT8(kTexFormatBGRA32, kFormatABGR32)
    ORVEX_BLIT8(kTexFormatRGBA32, kTexFormatARGB32) ORVEX_BLIT8(kTexFormatRGBA32, kFormatABGR32)
    // clang-format on
};
#undef ORVEX_BLIT8

constexpr int32_t kFloatFormats[] = {kTexFormatRFloat,    kTexFormatRGFloat, kTexFormatRGBFloat,
                                     kTexFormatRGBAFloat, kTexFormatARGBFloat, kTexFormatRHalf,
                                     kTexFormatRGHalf,    kTexFormatRGBAHalf};

template <size_t... I>
constexpr auto MakeFloatTable(std::index_sequence<I...>)
{
    // Every ordered pair, the diagonal included; the diagonal is never looked up.
    return std::array<DirectEntry, sizeof...(I)>{
        DirectEntry{kFloatFormats[I / 8], kFloatFormats[I % 8], &ConvertFloat<kFloatFormats[I / 8], kFloatFormats[I % 8]>}...};
}

template <size_t... I>
constexpr auto MakeARGB32Table(std::index_sequence<I...>)
{
    return std::array<DirectEntry, 2 * sizeof...(I)>{
        DirectEntry{kTexFormatARGB32, kFloatFormats[I], &ConvertFromARGB32<kFloatFormats[I]>}...,
        DirectEntry{kFloatFormats[I], kTexFormatARGB32, &ConvertToARGB32<kFloatFormats[I]>}...};
}

RowFunction FindDirect(int32_t from, int32_t to)
{
    static constexpr auto kFloat = MakeFloatTable(std::make_index_sequence<64>());
    static constexpr auto kARGB32 = MakeARGB32Table(std::make_index_sequence<8>());
    if (from == to)
        return nullptr;
    for (const auto* table : {static_cast<const DirectEntry*>(kDirect8), kFloat.data(), kARGB32.data()})
    {
        const size_t count = table == kDirect8 ? std::size(kDirect8) : table == kFloat.data() ? kFloat.size()
                                                                                               : kARGB32.size();
        for (size_t i = 0; i < count; ++i)
            if (table[i].from == from && table[i].to == to)
                return table[i].function;
    }
    return nullptr;
}
} // namespace

namespace
{
// ---- Scaling ----------------------------------------------------------------

// 16.16 positions along one axis.
struct ScaleSteps
{
    int64_t start;
    int64_t step;
};

ScaleSteps NearestSteps(int sourceSize, int destinationSize)
{
    const int64_t step = (int64_t(sourceSize) << 16) / destinationSize;
    return {step / 2, step};
}

ScaleSteps BilinearSteps(int sourceSize, int destinationSize)
{
    if (destinationSize > sourceSize)
    {
        const int64_t step = ((int64_t(sourceSize) << 16) - 65536) / std::max(destinationSize - 1, 1);
        return {0, step};
    }
    const int64_t step = (int64_t(sourceSize) << 16) / destinationSize;
    return {step / 2 - 32768, step};
}

int SourceIndex(int64_t position, int sourceSize)
{
    return static_cast<int>(std::clamp<int64_t>(position >> 16, 0, sourceSize - 1));
}

// A channel of a packed pixel word: its shift and width.
struct Channel
{
    uint8_t shift;
    uint8_t bits;
};

struct PackedLayout
{
    int bytes;
    int channelCount;
    Channel channels[4];
};

// The bilinear scalers: 1-byte, 565, 3-byte, 4444 and 4-byte pixels.
bool FindPackedLayout(int32_t format, PackedLayout& layout)
{
    switch (kBytes(format))
    {
    case 1:
        layout = {1, 1, {{0, 8}}};
        return true;
    case 3:
        layout = {3, 3, {{0, 8}, {8, 8}, {16, 8}}};
        return true;
    case 4:
        layout = {4, 4, {{0, 8}, {8, 8}, {16, 8}, {24, 8}}};
        return true;
    case 2:
        if (format == kTexFormatRGB565)
            layout = {2, 3, {{0, 5}, {5, 6}, {11, 5}}};
        else if (format == kTexFormatARGB4444 || format == kTexFormatRGBA4444)
            layout = {2, 4, {{0, 4}, {4, 4}, {8, 4}, {12, 4}}};
        else
            return false;
        return true;
    default:
        return false;
    }
}

uint32_t ReadWord(const uint8_t* p, int bytes)
{
    uint32_t word = 0;
    for (int i = 0; i < bytes; ++i)
        word |= uint32_t(p[i]) << (8 * i);
    return word;
}

void WriteWord(uint8_t* p, int bytes, uint32_t word)
{
    for (int i = 0; i < bytes; ++i)
        p[i] = static_cast<uint8_t>(word >> (8 * i));
}

uint32_t BlendWords(const PackedLayout& layout, uint32_t first, uint32_t second, uint32_t fraction)
{
    uint32_t blended = 0;
    for (int c = 0; c < layout.channelCount; ++c)
    {
        const Channel channel = layout.channels[c];
        const uint32_t mask = (1u << channel.bits) - 1;
        const uint32_t a = (first >> channel.shift) & mask;
        const uint32_t b = (second >> channel.shift) & mask;
        blended |= ((a * (256 - fraction) + b * fraction) >> 8) << channel.shift;
    }
    return blended;
}

void ScaleRowNearest(uint8_t* out, const uint8_t* row, int bytes, int width, int sourceWidth, ScaleSteps steps)
{
    int64_t position = steps.start;
    for (int x = 0; x < width; ++x, position += steps.step, out += bytes)
        std::memcpy(out, row + SourceIndex(position, sourceWidth) * bytes, static_cast<size_t>(bytes));
}

void ScaleRowBilinear(uint8_t* out, const uint8_t* upper, const uint8_t* lower, uint32_t rowFraction,
                      const PackedLayout& layout, int width, int sourceWidth, ScaleSteps steps)
{
    const int bytes = layout.bytes;
    int64_t position = steps.start;
    for (int x = 0; x < width; ++x, position += steps.step, out += bytes)
    {
        const int left = SourceIndex(position, sourceWidth);
        const int right = std::min(left + 1, sourceWidth - 1);
        const uint32_t fraction = static_cast<uint32_t>(position >> 8) & 255;
        const uint32_t top = BlendWords(layout, ReadWord(upper + left * bytes, bytes),
                                        ReadWord(upper + right * bytes, bytes), fraction);
        const uint32_t bottom = BlendWords(layout, ReadWord(lower + left * bytes, bytes),
                                           ReadWord(lower + right * bytes, bytes), fraction);
        WriteWord(out, bytes, BlendWords(layout, top, bottom, rowFraction));
    }
}

int32_t ChooseWorkingFormat(int32_t source, int32_t destination, int filter)
{
    if (source == destination)
        return source;
    if (filter == 1)
        return kBytes(destination) < kBytes(source) ? source : destination;
    for (int32_t format : std::initializer_list<int32_t>{kTexFormatARGB32, kFormatABGR32, kTexFormatBGRA32, kTexFormatRGBA32, kTexFormatRGB24,
                           kTexFormatBGR24, kTexFormatRGB565, kTexFormatARGB4444, kTexFormatRGBA4444,
                           kTexFormatAlpha8, kFormatLuminance})
        if (format == source || format == destination)
            return format;
    return kTexFormatARGB32;
}

void ScaleBytes(const ImageReference& source, const ImageReference& destination, int filter)
{
    int32_t working = ChooseWorkingFormat(source.GetFormat(), destination.GetFormat(), filter);
    PackedLayout layout{};
    if (filter == 2 && !FindPackedLayout(working, layout))
    {
        working = kTexFormatARGB32;
        FindPackedLayout(working, layout);
    }
    const int bytes = kBytes(working);
    const int sourceWidth = source.GetWidth();
    const int sourceHeight = source.GetHeight();
    const int width = destination.GetWidth();
    const int height = destination.GetHeight();
    const bool convertSource = working != source.GetFormat();
    const bool convertDestination = working != destination.GetFormat();
    ImageBlitter::PixelConverter toWorking(source.GetFormat(), working);
    ImageBlitter::PixelConverter toDestination(working, destination.GetFormat());
    if ((convertSource && !toWorking.IsValid()) || (convertDestination && !toDestination.IsValid()))
        return;

    // The two most recent converted source rows, so each is converted once.
    std::vector<uint8_t> converted[2];
    int convertedRow[2] = {-1, -1};
    const auto workingRow = [&](int y) -> const uint8_t*
    {
        if (!convertSource)
            return source.GetRowPtr(y);
        for (int slot = 0; slot < 2; ++slot)
            if (convertedRow[slot] == y)
                return converted[slot].data();
        const int slot = convertedRow[0] < convertedRow[1] ? 0 : 1;
        converted[slot].resize(static_cast<size_t>(sourceWidth) * bytes);
        toWorking.Convert(converted[slot].data(), source.GetRowPtr(y), sourceWidth);
        convertedRow[slot] = y;
        return converted[slot].data();
    };
    std::vector<uint8_t> scaled(convertDestination ? static_cast<size_t>(width) * bytes : 0);
    const ScaleSteps columns = filter == 1 ? NearestSteps(sourceWidth, width) : BilinearSteps(sourceWidth, width);
    const ScaleSteps rows = filter == 1 ? NearestSteps(sourceHeight, height) : BilinearSteps(sourceHeight, height);
    int64_t position = rows.start;
    for (int y = 0; y < height; ++y, position += rows.step)
    {
        uint8_t* out = convertDestination ? scaled.data() : destination.GetRowPtr(y);
        const int upper = SourceIndex(position, sourceHeight);
        if (filter == 1)
            ScaleRowNearest(out, workingRow(upper), bytes, width, sourceWidth, columns);
        else
        {
            const int lower = std::min(upper + 1, sourceHeight - 1);
            const uint8_t* upperRow = workingRow(upper);
            const uint8_t* lowerRow = workingRow(lower);
            ScaleRowBilinear(out, upperRow, lowerRow, static_cast<uint32_t>(position >> 8) & 255, layout, width,
                             sourceWidth, columns);
        }
        if (convertDestination)
            toDestination.Convert(destination.GetRowPtr(y), scaled.data(), width);
    }
}

// Four floats per pixel (formats 20 and 6): every channel blends alike, so
// the order of the channels does not matter.
void ScaleFloat4(const ImageReference& source, const ImageReference& destination)
{
    const int sourceWidth = source.GetWidth();
    const int sourceHeight = source.GetHeight();
    const ScaleSteps columns = BilinearSteps(sourceWidth, destination.GetWidth());
    const ScaleSteps rows = BilinearSteps(sourceHeight, destination.GetHeight());
    int64_t rowPosition = rows.start;
    for (int y = 0; y < destination.GetHeight(); ++y, rowPosition += rows.step)
    {
        const int upper = SourceIndex(rowPosition, sourceHeight);
        const int lower = std::min(upper + 1, sourceHeight - 1);
        const float rowWeight = static_cast<float>(rowPosition & 0xFFFF) / 65536.0f;
        const float* upperRow = reinterpret_cast<const float*>(source.GetRowPtr(upper));
        const float* lowerRow = reinterpret_cast<const float*>(source.GetRowPtr(lower));
        uint8_t* out = destination.GetRowPtr(y);
        int64_t position = columns.start;
        for (int x = 0; x < destination.GetWidth(); ++x, position += columns.step, out += 16)
        {
            const int left = SourceIndex(position, sourceWidth);
            const int right = std::min(left + 1, sourceWidth - 1);
            const float weight = static_cast<float>(position & 0xFFFF) / 65536.0f;
            float pixel[4];
            for (int c = 0; c < 4; ++c)
            {
                float a, b, d, e;
                std::memcpy(&a, &upperRow[left * 4 + c], 4);
                std::memcpy(&b, &upperRow[right * 4 + c], 4);
                std::memcpy(&d, &lowerRow[left * 4 + c], 4);
                std::memcpy(&e, &lowerRow[right * 4 + c], 4);
                const float top = a * (1.0f - weight) + b * weight;
                const float bottom = d * (1.0f - weight) + e * weight;
                pixel[c] = top * (1.0f - rowWeight) + bottom * rowWeight;
            }
            std::memcpy(out, pixel, 16);
        }
    }
}

// Only a four-float image scales onto one of its own format.
bool ScaleFloatImage(const ImageReference& source, const ImageReference& destination)
{
    if (source.GetFormat() != destination.GetFormat())
    {
        ReportLogMessage("Bilinear floating-point blitter is not supported for different pixel formats", 0, "", 0,
                         kLogModeError);
        return false;
    }
    if (kBytes(source.GetFormat()) != 16)
    {
        ReportLogMessage("Bilinear floating-point blitter is only supported for RGBA float formats", 0, "", 0,
                         kLogModeError);
        return false;
    }
    ScaleFloat4(source, destination);
    return true;
}

// Converts the overlapping area.
void ConvertOverlap(const ImageReference& source, const ImageReference& destination)
{
    ImageBlitter::PixelConverter converter(source.GetFormat(), destination.GetFormat());
    if (!converter.IsValid())
        return;
    const int width = std::min(source.GetWidth(), destination.GetWidth());
    const int height = std::min(source.GetHeight(), destination.GetHeight());
    for (int y = 0; y < height; ++y)
        converter.Convert(destination.GetRowPtr(y), source.GetRowPtr(y), width);
}

struct OwnedImage
{
    std::vector<uint8_t> bytes;
    ImageReference view;

    OwnedImage(int width, int height, int32_t format)
        : bytes(static_cast<size_t>(width) * height * kBytes(format)),
          view(width, height, width * kBytes(format), format, bytes.data())
    {
    }
};

void FloatBlit(const ImageReference& source, const ImageReference& destination, bool scaling)
{
    const bool sourceFloat = IsHalfOrFloat(source.GetFormat());
    const bool destinationFloat = IsHalfOrFloat(destination.GetFormat());
    if (!scaling)
    {
        ConvertOverlap(source, destination);
        return;
    }
    if (sourceFloat && destinationFloat)
    {
        ScaleFloatImage(source, destination);
        return;
    }
    if (sourceFloat)
    {
        OwnedImage scaled(destination.GetWidth(), destination.GetHeight(), source.GetFormat());
        if (ScaleFloatImage(source, scaled.view))
            ConvertOverlap(scaled.view, destination);
        return;
    }
    OwnedImage converted(source.GetWidth(), source.GetHeight(), destination.GetFormat());
    ConvertOverlap(source, converted.view);
    ScaleFloatImage(converted.view, destination);
}

// ---- Clearing ---------------------------------------------------------------

struct ClearChannel
{
    int component; // 0 red, 1 green, 2 blue, 3 alpha
    Channel channel;
};

int ClearChannels(int32_t format, ClearChannel (&channels)[4])
{
    // Byte i of the pixel holds components[i].
    const auto bytes = [&](std::initializer_list<int> components)
    {
        int count = 0;
        for (int component : components)
        {
            channels[count] = {component, {static_cast<uint8_t>(8 * count), 8}};
            ++count;
        }
        return count;
    };
    switch (format)
    {
    case kTexFormatAlpha8:
        return bytes({3});
    case kTexFormatRGB24:
        return bytes({0, 1, 2});
    case kTexFormatBGR24:
        return bytes({2, 1, 0});
    case kTexFormatRGBA32:
        return bytes({0, 1, 2, 3});
    case kTexFormatARGB32:
        return bytes({3, 0, 1, 2});
    case kTexFormatBGRA32:
        return bytes({2, 1, 0, 3});
    case kFormatABGR32:
        return bytes({3, 2, 1, 0});
    case kTexFormatRGB565:
        channels[0] = {0, {11, 5}};
        channels[1] = {1, {5, 6}};
        channels[2] = {2, {0, 5}};
        return 3;
    case kTexFormatARGB4444:
        channels[0] = {3, {12, 4}};
        channels[1] = {0, {8, 4}};
        channels[2] = {1, {4, 4}};
        channels[3] = {2, {0, 4}};
        return 4;
    case kTexFormatRGBA4444:
        channels[0] = {0, {12, 4}};
        channels[1] = {1, {8, 4}};
        channels[2] = {2, {4, 4}};
        channels[3] = {3, {0, 4}};
        return 4;
    default:
        return 0;
    }
}
} // namespace

namespace ImageBlitter
{
uint16_t FloatToHalf(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    const uint32_t exponent = (bits >> 23) & 255;
    if (exponent < 113 || exponent > 141)
        return FloatToHalfSlow(bits);
    const uint32_t base = ((exponent - 112) << 10) | ((bits >> 16) & 0x8000);
    return static_cast<uint16_t>(base + (((bits & 0x7FFFFF) + 4096) >> 13));
}

float HalfToFloat(uint16_t half)
{
    return HalfToFloatTable()[half];
}

PixelConverter::PixelConverter(int32_t sourceFormat, int32_t destinationFormat)
{
    m_First = FindDirect(sourceFormat, destinationFormat);
    if (m_First != nullptr)
        return;
    const int32_t intermediate =
        IsHalfOrFloat(sourceFormat) && IsHalfOrFloat(destinationFormat) ? kTexFormatRGBAFloat : kTexFormatARGB32;
    RowFunction first = FindDirect(sourceFormat, intermediate);
    RowFunction second = FindDirect(intermediate, destinationFormat);
    if (first == nullptr || second == nullptr)
        return;
    m_First = first;
    m_Second = second;
    m_IntermediateBytes = kBytes(intermediate);
}

void PixelConverter::Convert(uint8_t* destination, const uint8_t* source, int count)
{
    if (m_First == nullptr || count <= 0)
        return;
    if (m_Second == nullptr)
    {
        m_First(destination, source, count);
        return;
    }
    const size_t needed = static_cast<size_t>(count + 1) * m_IntermediateBytes;
    if (m_Scratch.size() < needed)
        m_Scratch.resize(needed);
    m_First(m_Scratch.data(), source, count);
    m_Second(destination, m_Scratch.data(), count);
}

void ConvertRows(PixelConverter& converter, void* destination, const void* source, int count)
{
    converter.Convert(static_cast<uint8_t*>(destination), static_cast<const uint8_t*>(source), count);
}

void BlitImagePixels(const ImageReference& aliasedSource, const ImageReference& destination, int filter)
{
    if (aliasedSource.GetImageData() == nullptr || destination.GetImageData() == nullptr)
        return;
    std::vector<uint8_t> copy;
    const ImageReference source = Unaliased(aliasedSource, destination, copy);
    const bool scaling = (filter == 1 || filter == 2) && (source.GetWidth() != destination.GetWidth() ||
                                                          source.GetHeight() != destination.GetHeight());
    const int32_t from = source.GetFormat();
    const int32_t to = destination.GetFormat();
    if (from == to && !scaling)
    {
        const size_t rowBytes =
            static_cast<size_t>(std::min(source.GetWidth(), destination.GetWidth())) * GetBytesPerPixel(from);
        const int height = std::min(source.GetHeight(), destination.GetHeight());
        for (int y = 0; y < height; ++y)
            std::memmove(destination.GetRowPtr(y), source.GetRowPtr(y), rowBytes);
        return;
    }
    if (kBytes(from) == 0 || kBytes(to) == 0)
        return;
    if (IsHalfOrFloat(from) || IsHalfOrFloat(to))
        FloatBlit(source, destination, scaling);
    else if (!scaling)
        ConvertOverlap(source, destination);
    else
        ScaleBytes(source, destination, filter);
}

void BlitImageRect(const ImageReference& source, const ImageReference& destination, int x, int y)
{
    const int left = std::max(x, 0);
    const int bottom = std::max(y, 0);
    const int right = static_cast<int>(std::min<int64_t>(int64_t(x) + source.GetWidth(), destination.GetWidth()));
    const int top = static_cast<int>(std::min<int64_t>(int64_t(y) + source.GetHeight(), destination.GetHeight()));
    if (right <= left || top <= bottom)
        return;
    const ImageReference from = ImageReference::ClipImage(source, left - x, bottom - y, right - left, top - bottom);
    const ImageReference to = ImageReference::ClipImage(destination, left, bottom, right - left, top - bottom);
    BlitImagePixels(from, to, 0);
}

void ClearImagePixels(const ImageReference& image, ColorRGBA32 color, int channels)
{
    if (image.GetImageData() == nullptr)
        return;
    if (IsHalfOrFloat(image.GetFormat()))
    {
        ReportLogMessage("Clearing float images not supported in player", 0, "", 0, kLogModeError);
        return;
    }
    ClearChannel layout[4];
    const int count = ClearChannels(image.GetFormat(), layout);
    const uint8_t components[4] = {color.r, color.g, color.b, color.a};
    uint32_t mask = 0;
    uint32_t value = 0;
    for (int i = 0; i < count; ++i)
    {
        const bool alpha = layout[i].component == 3;
        if ((channels & (alpha ? 2 : 1)) == 0)
            continue;
        const Channel channel = layout[i].channel;
        mask |= ((1u << channel.bits) - 1) << channel.shift;
        value |= uint32_t(components[layout[i].component] >> (8 - channel.bits)) << channel.shift;
    }
    if (mask == 0)
        return;
    const int bytes = kBytes(image.GetFormat());
    for (int y = 0; y < image.GetHeight(); ++y)
    {
        uint8_t* pixel = image.GetRowPtr(y);
        for (int x = 0; x < image.GetWidth(); ++x, pixel += bytes)
            WriteWord(pixel, bytes, (value & mask) | (ReadWord(pixel, bytes) & ~mask));
    }
}

void FlipImageRows(const ImageReference& image)
{
    if (image.GetImageData() == nullptr || image.GetWidth() <= 0 || image.GetHeight() <= 0)
        return;
    const size_t rowBytes = static_cast<size_t>(image.GetWidth()) * GetBytesPerPixel(image.GetFormat());
    for (int lower = 0, upper = image.GetHeight() - 1; lower < upper; ++lower, --upper)
        std::swap_ranges(image.GetRowPtr(lower), image.GetRowPtr(lower) + rowBytes, image.GetRowPtr(upper));
}

ImageReference Unaliased(const ImageReference& source, const ImageReference& destination,
                         std::vector<uint8_t>& copy)
{
    const auto span = [](const ImageReference& image)
    {
        const uintptr_t first = reinterpret_cast<uintptr_t>(image.GetRowPtr(0));
        const uintptr_t last = reinterpret_cast<uintptr_t>(image.GetRowPtr(image.GetHeight() - 1));
        return std::pair{std::min(first, last),
                         std::max(first, last) + static_cast<uintptr_t>(CalculateRowBytes(image.GetWidth(),
                                                                                         image.GetFormat()))};
    };
    const auto [sourceLow, sourceHigh] = span(source);
    const auto [destinationLow, destinationHigh] = span(destination);
    if (sourceHigh <= destinationLow || destinationHigh <= sourceLow)
        return source;
    const int rowBytes = CalculateRowBytes(source.GetWidth(), source.GetFormat());
    copy.resize(static_cast<size_t>(rowBytes) * static_cast<size_t>(source.GetHeight()));
    for (int y = 0; y < source.GetHeight(); ++y)
        std::memcpy(copy.data() + static_cast<size_t>(y) * rowBytes, source.GetRowPtr(y),
                    static_cast<size_t>(rowBytes));
    return ImageReference(source.GetWidth(), source.GetHeight(), rowBytes, source.GetFormat(), copy.data());
}
} // namespace ImageBlitter
