/*
 * Defines descriptors as plain values whose defaults describe neutral state, and the immutable
 * objects built from them. A client fills in a descriptor, and the state object moves it into a
 * const member and takes its label from there. Changing state therefore means building a new
 * object from an edited descriptor.
 */
#pragma once

// Stands in for Metal's state objects and their descriptors (platform/metal):
// MTLDepthStencilState, MTLSamplerState, MTLRenderPipelineState. Each keeps a
// copy of the descriptor it was made from, which recordings and tests read.

#include "platform/metal/MetalTypes.h"
#include "platform/metal/Object.h"
#include "platform/metal/PixelFormat.h"

#include <array>
#include <memory>
#include <string>

namespace metalkit
{
class Function;

struct StencilDescriptor
{
    // Always passes, and the Keep operations leave the stored value alone, so an untouched
    // descriptor has no stencil effect.
    CompareFunction stencilCompareFunction = CompareFunction::Always;
    StencilOperation stencilFailureOperation = StencilOperation::Keep;
    StencilOperation depthFailureOperation = StencilOperation::Keep;
    StencilOperation depthStencilPassOperation = StencilOperation::Keep;
    std::uint32_t readMask = 0xFFFFFFFFu;
    std::uint32_t writeMask = 0xFFFFFFFFu;
};

struct DepthStencilDescriptor
{
    // With Always and no depth writes, the default neither rejects a fragment nor changes the
    // depth buffer.
    CompareFunction depthCompareFunction = CompareFunction::Always;
    bool depthWriteEnabled = false;
    StencilDescriptor frontFaceStencil;
    StencilDescriptor backFaceStencil;
    std::string label;
};

struct SamplerDescriptor
{
    SamplerMinMagFilter minFilter = SamplerMinMagFilter::Nearest;
    SamplerMinMagFilter magFilter = SamplerMinMagFilter::Nearest;
    SamplerMipFilter mipFilter = SamplerMipFilter::NotMipmapped;
    NSUInteger maxAnisotropy = 1;
    SamplerAddressMode sAddressMode = SamplerAddressMode::ClampToEdge;
    SamplerAddressMode tAddressMode = SamplerAddressMode::ClampToEdge;
    SamplerAddressMode rAddressMode = SamplerAddressMode::ClampToEdge;
    float lodMinClamp = 0.0f;
    // The largest finite float, which in effect leaves the level of detail without an upper limit.
    float lodMaxClamp = 3.402823466e38f;
    std::string label;
};

struct VertexAttributeDescriptor
{
    // Invalid marks an attribute slot as unused.
    VertexFormat format = VertexFormat::Invalid;
    NSUInteger offset = 0;
    // Selects the entry of VertexDescriptor::layouts that gives this attribute's stride and
    // stepping, so it must stay below kLayouts.
    NSUInteger bufferIndex = 0;
};

struct VertexBufferLayoutDescriptor
{
    NSUInteger stride = 0;
    VertexStepFunction stepFunction = VertexStepFunction::PerVertex;
    NSUInteger stepRate = 1;
};

struct VertexDescriptor
{
    static constexpr std::size_t kAttributes = 31;
    static constexpr std::size_t kLayouts = 31;
    std::array<VertexAttributeDescriptor, kAttributes> attributes{};
    std::array<VertexBufferLayoutDescriptor, kLayouts> layouts{};
};

struct RenderPipelineColorAttachmentDescriptor
{
    PixelFormat pixelFormat = PixelFormat::Invalid;
    bool blendingEnabled = false;
    // One, Zero and Add reproduce the source even with blending on: source 0.25 over destination
    // 0.75 gives 0.25 * 1 + 0.75 * 0 = 0.25.
    BlendFactor sourceRGBBlendFactor = BlendFactor::One;
    BlendFactor destinationRGBBlendFactor = BlendFactor::Zero;
    BlendOperation rgbBlendOperation = BlendOperation::Add;
    BlendFactor sourceAlphaBlendFactor = BlendFactor::One;
    BlendFactor destinationAlphaBlendFactor = BlendFactor::Zero;
    BlendOperation alphaBlendOperation = BlendOperation::Add;
    NSUInteger writeMask = ColorWriteMaskAll;
};

struct RenderPipelineDescriptor
{
    static constexpr std::size_t kColorAttachments = 8;
    std::array<RenderPipelineColorAttachmentDescriptor, kColorAttachments> colorAttachments{};
    PixelFormat depthAttachmentPixelFormat = PixelFormat::Invalid;
    PixelFormat stencilAttachmentPixelFormat = PixelFormat::Invalid;
    NSUInteger sampleCount = 1;
    std::shared_ptr<Function> vertexFunction;
    std::shared_ptr<Function> fragmentFunction;
    // Copied as a pointer: a pipeline descriptor and its copies share one VertexDescriptor, so an
    // edit to it shows through all of them.
    std::shared_ptr<VertexDescriptor> vertexDescriptor;
    std::string label;
};

class DepthStencilState : public Object
{
public:
    // The label is read from the member because d has already been moved from when the body runs.
    explicit DepthStencilState(DepthStencilDescriptor d) : descriptor(std::move(d)) { setLabel(descriptor.label); }
    // Const, so the state cannot change after creation and may be read without a copy.
    const DepthStencilDescriptor descriptor;
};

class SamplerState : public Object
{
public:
    explicit SamplerState(SamplerDescriptor d) : descriptor(std::move(d)) { setLabel(descriptor.label); }
    const SamplerDescriptor descriptor;
};

class RenderPipelineState : public Object
{
public:
    explicit RenderPipelineState(RenderPipelineDescriptor d) : descriptor(std::move(d)) { setLabel(descriptor.label); }
    const RenderPipelineDescriptor descriptor;
};
} // namespace metalkit
