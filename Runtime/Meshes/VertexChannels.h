#pragma once

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <cstdint>

// Component formats of a vertex channel.
enum VertexChannelFormat : uint8_t
{
    kChannelFormatFloat = 0,
    kChannelFormatFloat16 = 1,
    kChannelFormatUNorm8 = 2, // colours
    kChannelFormatSNorm8 = 3,
};

// Every texture-coordinate channel (TexCoord0 to TexCoord3).
constexpr uint32_t kTexCoordChannelsMask = 0x78;
constexpr int kMaxVertexStreams = 4;

// A channel's (format, dimension); dimension 0 is an absent channel.
struct ChannelFormat
{
    uint8_t format;
    uint8_t dimension;
};
using ChannelFormatTable = ChannelFormat[kShaderChannelCount];
// The channel mask of each of the four vertex streams.
using StreamLayout = uint32_t[kMaxVertexStreams];

extern const ChannelFormatTable kDefaultChannelFormats;
// Every channel in stream 0.
extern const StreamLayout kSingleStreamLayout;
// Position, Normal and Tangent in stream 0, the rest in stream 1, so skinning
// replaces stream 0 alone.
extern const StreamLayout kTwoStreamLayout;

// Bytes of one component: 4, 2, 1, 1.
uint32_t GetChannelFormatSize(uint32_t format);

// Sum, over the channels of the mask in channel order, of component size times
// dimension; each channel's running offset goes to `offsets` when given.
uint32_t ComputeVertexStride(uint32_t channels, const ChannelFormatTable& formats, uint8_t* offsets = nullptr);

// Every channel of the mask in stream 0 at its running offset; answers the stride.
uint32_t BuildChannelInfosFromMask(uint32_t channels, const ChannelFormatTable& formats,
                                   ChannelInfo (&out)[kShaderChannelCount]);
// As above for the union of both masks; a channel takes table A's entry when in mask A.
uint32_t BuildChannelInfosFromTwoMasks(uint32_t maskA, const ChannelFormatTable& formatsA, uint32_t maskB,
                                       const ChannelFormatTable& formatsB,
                                       ChannelInfo (&out)[kShaderChannelCount]);
