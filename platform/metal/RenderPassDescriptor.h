/*
 * Describes the targets of one render pass: which texture image each attachment uses, what happens
 * to its contents at either end of the pass, and the value it is cleared to. The color, depth and
 * stencil kinds share one base and add only their clear value. Copying a descriptor shares its
 * textures rather than duplicating them.
 */
#pragma once

// Stands in for MTLRenderPassDescriptor and its attachment descriptors
// (platform/metal).

#include "platform/metal/MetalTypes.h"

#include <array>
#include <cstdint>
#include <memory>

namespace metalkit
{
class Texture;

struct RenderPassAttachmentDescriptor
{
    std::shared_ptr<Texture> texture;
    NSUInteger level = 0;
    NSUInteger slice = 0;
    NSUInteger depthPlane = 0;
    // The defaults promise neither loaded nor kept contents; a pass that needs either must ask for
    // it.
    LoadAction loadAction = LoadAction::DontCare;
    StoreAction storeAction = StoreAction::DontCare;
    std::shared_ptr<Texture> resolveTexture;
    NSUInteger resolveLevel = 0;
    NSUInteger resolveSlice = 0;
};

struct RenderPassColorAttachmentDescriptor : RenderPassAttachmentDescriptor
{
    ClearColor clearColor;
};

struct RenderPassDepthAttachmentDescriptor : RenderPassAttachmentDescriptor
{
    double clearDepth = 1.0;
};

struct RenderPassStencilAttachmentDescriptor : RenderPassAttachmentDescriptor
{
    std::uint32_t clearStencil = 0;
};

struct RenderPassDescriptor
{
    static constexpr std::size_t kColorAttachments = 8;
    std::array<RenderPassColorAttachmentDescriptor, kColorAttachments> colorAttachments{};
    RenderPassDepthAttachmentDescriptor depthAttachment;
    RenderPassStencilAttachmentDescriptor stencilAttachment;
};
} // namespace metalkit
