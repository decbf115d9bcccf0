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

// What every vertex of the device's default stream gives an attribute read
// at the channel's offset, as the attribute's kind converts the bytes. A
// stride of 0 would not repeat the first vertex: GL reads it as packed.
void SetDefaultStreamConstant(GLApi& api, int location, int channel, const ChannelInfo& info, int kind,
                              int components)
{
    const int streamKind = channel == kShaderChannelNormal || channel == kShaderChannelTangent ? 1 : 0;
    const uint8_t* bytes = kDefaultVertexStreamBytes[streamKind];
    float values[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (int component = 0; component < std::min(components, 4); ++component)
    {
        const float byte = bytes[(info.offset + component) % 8];
        values[component] = kind == kAttributeNormalized ? byte / 255.0f : byte;
    }
    api.SetConstantVertexAttrib(location, values);
}
} // namespace

void SetupVertexAttributes(GLApi& api, const BindingSlotSet& inputs, const VertexChannelLayout& layout,
                           const VertexStreamsGLES& streams)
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
        // No mesh data: the constants of the device's default stream.
        const bool constant = info.stream == streams.streamCount;
        const GLuint buffer = constant ? 0 : streams.buffers[info.stream];
        if (!constant && buffer == 0)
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
        if (constant)
        {
            // An integer input has no float constant to read: its array just goes off.
            if (kind == kAttributeInteger)
                api.DisableVertexAttrib(target.location);
            else
                SetDefaultStreamConstant(api, target.location, channel, info, kind, components);
            used |= 1u << target.location;
            continue;
        }
        const int stride = streams.strides[info.stream];
        api.SetVertexAttrib(target.location, buffer, kind, components, info.format, stride,
                            info.offset +
                                static_cast<uintptr_t>(stride) * static_cast<uintptr_t>(streams.firstVertex));
        used |= 1u << target.location;
    }
    const uint32_t locations = maxAttributes >= 32 ? ~0u : (1u << std::max(maxAttributes, 0)) - 1u;
    api.DisableVertexAttribs(locations & ~used & ~1u);
}
