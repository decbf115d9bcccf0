/*
 * Builds in its constructor what a pipeline key is made from: two compiled programs, a channel
 * layout, attribute slots, one vertex stream and a colour target. Inputs() hands out pointers to
 * these members, not copies. A test therefore changes a member such as the layout or the depth
 * target first and makes its key afterwards.
 */
#pragma once

// A device of the Metal kit with a vertex and a fragment program, and a
// cube-like mesh layout: position, normal and one texture coordinate in one
// 32-byte stream, no colours.

#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/GfxDevice/Metal/MetalPipelineKey.h"
#include "Runtime/GfxDevice/Metal/RenderSurfaceMetal.h"
#include "platform/metal/Device.h"
#include "platform/metal/Error.h"
#include "platform/metal/Library.h"
#include "platform/metal/Texture.h"

#include <memory>

class MetalDrawFixture
{
public:
    static constexpr int kStride = 32;

    MetalDrawFixture()
    {
        metalkit::Error error;
        auto library =
            metalkit::CompileLibrary("vertex float4 vert(uint id [[vertex_id]]) { return float4(0); }\n"
                                     "fragment half4 frag(float4 p [[position]]) { return half4(1); }\n",
                                     &error);
        vertexProgram = {library->newFunctionWithName("vert"), "Test/Vertex"};
        fragmentProgram = {library->newFunctionWithName("frag"), "Test/Lit"};
        // Each entry gives stream, byte offset, format and component count. Three floats at 0,
        // three at 12 and two at 24 end at byte 32, which is kStride.
        layout.channels[kShaderChannelVertex] = {0, 0, 0, 3};
        layout.channels[kShaderChannelNormal] = {0, 12, 0, 3};
        layout.channels[kShaderChannelTexCoord0] = {0, 24, 0, 2};
        // The shader reads position, normal, colour and a texture coordinate.
        slots.Bind(kShaderChannelVertex, kMetalFirstAttributeSlot + 0);
        slots.Bind(kShaderChannelNormal, kMetalFirstAttributeSlot + 1);
        // The layout has no colour channel, so this slot has no mesh data behind it. That gap is
        // what makes a key report a missing input.
        slots.Bind(kShaderChannelColor, kMetalFirstAttributeSlot + 2);
        slots.Bind(kShaderChannelTexCoord0, kMetalFirstAttributeSlot + 3);
        color = MakeSurface(metalkit::PixelFormat::BGRA8Unorm, true);
        // Points into the fixture itself, so a copied fixture would still refer to the first one's
        // colour surface.
        targets.color[0] = &color;
        targets.colorCount = 1;
    }

    std::shared_ptr<metalkit::Texture> MakeTexture(metalkit::PixelFormat format, int width = 64,
                                                   int height = 32)
    {
        metalkit::TextureDescriptor d;
        d.pixelFormat = format;
        d.width = width;
        d.height = height;
        return device->newTextureWithDescriptor(d);
    }

    RenderSurfaceMetal MakeSurface(metalkit::PixelFormat format, bool isColor)
    {
        RenderSurfaceMetal surface{};
        // Width and height repeat the defaults of MakeTexture, which is called below without a
        // size; change them together.
        surface.width = 64;
        surface.height = 32;
        surface.samples = 1;
        surface.colorSurface = isColor ? 1 : 0;
        surface.texture = MakeTexture(format);
        return surface;
    }

    MetalPipelineKeyInputs Inputs(const GfxBlendState* blend = nullptr, bool depthWrite = false)
    {
        MetalPipelineKeyInputs in;
        in.vertexProgram = &vertexProgram;
        in.fragmentProgram = &fragmentProgram;
        in.declaration = &layout;
        in.blend = blend;
        in.slots = &slots;
        in.streams = &stream;
        in.streamCount = 1;
        in.targets = &targets;
        in.depthWrite = depthWrite;
        return in;
    }

    // Stays above the other members and outside the constructor body, because MakeTexture already
    // uses it during construction.
    std::shared_ptr<metalkit::Device> device = std::make_shared<metalkit::Device>("draw device");
    MetalProgramFunction vertexProgram;
    MetalProgramFunction fragmentProgram;
    VertexChannelLayout layout{};
    BindingSlotSet slots;
    VertexStreamSource stream{nullptr, kStride};
    RenderSurfaceMetal color;
    RenderTargetSetup targets{};
};
