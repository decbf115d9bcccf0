#include "Runtime/GfxDevice/GLES/VertexInputGLES.h"

#include "Runtime/GfxDevice/GLES/GLApi.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Logging/Console.h"

#include <algorithm>
#include <bit>

namespace
{
constexpr int kAttributeFloat = 0;
constexpr int kAttributeNormalized = 1;
constexpr int kAttributeInteger = 2;
constexpr int kChannelFormatColor = 2;
constexpr int kChannelFormatInteger = 4;

struct InputLocation
{
    int location; // -1: no attribute
    int kind;
};

// Input slots 0 position, 1 colour, 2 normal, 3 unused, 4 to 11 texture
// coordinates, 12 to 27 generic normalised inputs.
InputLocation LocationOfInput(int input)
{
    if (input <= 2)
        return {input, input == 1 ? kAttributeNormalized : kAttributeFloat};
    if (input == 3)
        return {-1, kAttributeFloat};
    if (input <= 11)
        return {input - 1, kAttributeFloat};
    return {input - 12, kAttributeNormalized};
}
} // namespace

void SetupVertexAttributes(GLApi& api, const BindingSlotSet& inputs, const VertexChannelLayout& layout,
                           const VertexStreamsGLES& streams, const DefaultVertexStreamGLES& defaultStream)
{
    const int maxAttributes = api.GetCaps().gles.maxVertexAttributes;
    uint32_t used = 0;
    // Every draw comes through here; a program reads a few of the inputs.
    for (uint32_t left = inputs.slotMask & ((1u << BindingSlotSet::kSlotCount) - 1u); left != 0;
         left &= left - 1)
    {
        const int input = std::countr_zero(left);
        const int channel = inputs.channelOfSlot[input];
        if (channel < 0 || channel >= kShaderChannelCount)
            continue;
        const ChannelInfo& info = layout.channels[channel];
        if (info.dimension == 0 || info.stream > streams.streamCount)
            continue;
        GLuint buffer = 0;
        int stride = 0;
        if (info.stream == streams.streamCount)
        {
            // No mesh data: constants from the device's default stream.
            const int kind = channel == kShaderChannelNormal || channel == kShaderChannelTangent ? 1 : 0;
            buffer = defaultStream(kind, streams.firstVertex + 1);
        }
        else
        {
            buffer = streams.buffers[info.stream];
            stride = streams.strides[info.stream];
        }
        if (buffer == 0)
            continue;
        const InputLocation target = LocationOfInput(input);
        if (target.location < 0)
        {
            PrintConsole("Warning: unspecified texcoord bound\n");
            continue;
        }
        if (target.location >= maxAttributes)
        {
            PrintConsole("Warning: Exceeds maximum vertex attributes.\n");
            continue;
        }
        const int components = info.format == kChannelFormatColor ? 4 : info.dimension;
        const int kind = info.format == kChannelFormatInteger ? kAttributeInteger : target.kind;
        api.SetVertexAttrib(target.location, buffer, kind, components, info.format, stride,
                            info.offset +
                                static_cast<uintptr_t>(stride) * static_cast<uintptr_t>(streams.firstVertex));
        used |= 1u << target.location;
    }
    const uint32_t locations = maxAttributes >= 32 ? ~0u : (1u << std::max(maxAttributes, 0)) - 1u;
    api.DisableVertexAttribs(locations & ~used & ~1u);
}
