/*
 * Turns channel masks and format tables into byte layouts for interleaved vertices. The builders
 * walk the channels in index order and use the stride summed so far as each channel's offset, so
 * no padding goes between channels. The one-mask builder is the two-mask one with an empty second
 * mask.
 */
#include "Runtime/Meshes/VertexChannels.h"

#include <cstring>

const ChannelFormatTable kDefaultChannelFormats = {
    {kChannelFormatFloat, 3},  // Position
    {kChannelFormatFloat, 3},  // Normal
    {kChannelFormatUNorm8, 4}, // Color
    {kChannelFormatFloat, 2},  // TexCoord0
    {kChannelFormatFloat, 2},  // TexCoord1
    {kChannelFormatFloat, 2},  // TexCoord2
    {kChannelFormatFloat, 2},  // TexCoord3
    {kChannelFormatFloat, 4},  // Tangent
};

const StreamLayout kSingleStreamLayout = {0xFF, 0, 0, 0};
// The masks share no bit. With the default formats stream 0 takes 12 + 12 + 16 = 40 bytes a vertex
// and stream 1 takes 4 + 4 * 8 = 36.
const StreamLayout kTwoStreamLayout = {0x83, 0x7C, 0, 0};

uint32_t GetChannelFormatSize(uint32_t format)
{
    static const uint32_t sizes[] = {4, 2, 1, 1};
    // An unknown format counts as 0 bytes, so its channel adds nothing to a stride.
    return format < 4 ? sizes[format] : 0;
}

uint32_t ComputeVertexStride(uint32_t channels, const ChannelFormatTable& formats, uint8_t* offsets)
{
    uint32_t stride = 0;
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        if ((channels & (1u << channel)) == 0)
            continue;
        // Entries of channels outside the mask are left as they were. Mask 0x0D with the default
        // formats writes offsets 0, 12 and 16 and answers 24.
        if (offsets != nullptr)
            offsets[channel] = static_cast<uint8_t>(stride);
        stride += GetChannelFormatSize(formats[channel].format) * formats[channel].dimension;
    }
    return stride;
}

uint32_t BuildChannelInfosFromTwoMasks(uint32_t maskA, const ChannelFormatTable& formatsA, uint32_t maskB,
                                       const ChannelFormatTable& formatsB, ChannelInfo (&out)[kShaderChannelCount])
{
    // Channels in neither mask keep dimension 0, which marks them absent.
    memset(out, 0, sizeof(out));
    uint32_t stride = 0;
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        const uint32_t bit = 1u << channel;
        if (((maskA | maskB) & bit) == 0)
            continue;
        const ChannelFormat& entry = (maskA & bit) != 0 ? formatsA[channel] : formatsB[channel];
        out[channel] = ChannelInfo{0, static_cast<uint8_t>(stride), entry.format, entry.dimension};
        stride += GetChannelFormatSize(entry.format) * entry.dimension;
    }
    return stride;
}

uint32_t BuildChannelInfosFromMask(uint32_t channels, const ChannelFormatTable& formats,
                                   ChannelInfo (&out)[kShaderChannelCount])
{
    return BuildChannelInfosFromTwoMasks(channels, formats, 0, formats, out);
}
