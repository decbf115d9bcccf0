/*
 * Turns a render target setup and a set of clear values into the Metal pass descriptor that starts
 * rendering to it. Each color surface keeps its index, and depth and stencil are attached
 * separately from the two textures of one depth surface. Load actions come from the clear flags
 * first and the setup second; store actions depend on the setup and on the surface's sample count.
 */
#include "Runtime/GfxDevice/Metal/MetalPassDescriptor.h"

#include "Runtime/GfxDevice/Metal/RenderSurfaceMetal.h"

#include <algorithm>

namespace
{
// Setup action values: a load of 2 means the old contents are not needed, a
// store of 1 that the new ones are not needed after the pass.
constexpr uint8_t kLoadNotNeeded = 2;
constexpr uint8_t kStoreNotNeeded = 1;

// A clear wins over the setup's load action; a load value other than kLoadNotNeeded keeps the old
// contents.
metalkit::LoadAction LoadFor(bool clear, uint8_t setupLoad)
{
    if (clear)
        return metalkit::LoadAction::Clear;
    return setupLoad == kLoadNotNeeded ? metalkit::LoadAction::DontCare : metalkit::LoadAction::Load;
}

// Multisampled depth is never resolved, so storing it is wasted bandwidth.
metalkit::StoreAction DepthStoreFor(const RenderSurfaceMetal& depth, uint8_t setupStore)
{
    if (setupStore == kStoreNotNeeded || depth.samples >= 2)
        return metalkit::StoreAction::DontCare;
    return metalkit::StoreAction::Store;
}
} // namespace

int MetalTargetSlice(const RenderTargetSetup& setup)
{
    // A face of -1 becomes slice 0 and a face of 7 becomes slice 5.
    return std::clamp(setup.cubeFace, 0, 5);
}

metalkit::RenderPassDescriptor MakeMetalPassDescriptor(const RenderTargetSetup& setup, const MetalPassClear& clear)
{
    metalkit::RenderPassDescriptor pass;
    const auto slice = static_cast<metalkit::NSUInteger>(MetalTargetSlice(setup));
    const auto level = static_cast<metalkit::NSUInteger>(std::max(setup.mipLevel, 0));
    const int colorCount = std::clamp(setup.colorCount, 0, RenderTargetSetup::kMaxColorSurfaces);
    for (int i = 0; i < colorCount; ++i)
    {
        // The cast is unchecked, so the setup may only hold surfaces that are RenderSurfaceMetal.
        const auto* surface = static_cast<const RenderSurfaceMetal*>(setup.color[i]);
        // A skipped surface leaves a gap and the later ones keep their index, so the shader's
        // output i still lands in color surface i.
        if (surface == nullptr || !surface->texture)
            continue;
        auto& attachment = pass.colorAttachments[i];
        attachment.texture = surface->texture;
        attachment.slice = slice;
        attachment.level = level;
        attachment.clearColor = {clear.color[0], clear.color[1], clear.color[2], clear.color[3]};
        // One clear flag covers all color surfaces, while the load action is chosen for each
        // surface.
        attachment.loadAction = LoadFor((clear.flags & kMetalClearColor) != 0, setup.colorLoadAction[i]);
        // A multisampled surface is only ever read through its resolve
        // texture, so it resolves whatever the setup asked to keep.
        if (surface->samples >= 2)
        {
            // Metal writes the averaged samples to the resolve texture and does not keep the
            // samples themselves, so a later pass cannot load them back.
            attachment.storeAction = metalkit::StoreAction::MultisampleResolve;
            attachment.resolveTexture = surface->secondTexture;
        }
        else
        {
            attachment.storeAction = setup.colorStoreAction[i] == kStoreNotNeeded ? metalkit::StoreAction::DontCare
                                                                                  : metalkit::StoreAction::Store;
        }
    }
    const auto* depth = static_cast<const RenderSurfaceMetal*>(setup.depth);
    if (depth == nullptr)
        return pass;
    if (depth->texture)
    {
        pass.depthAttachment.texture = depth->texture;
        pass.depthAttachment.slice = slice;
        pass.depthAttachment.clearDepth = clear.depth;
        pass.depthAttachment.loadAction = LoadFor((clear.flags & kMetalClearDepth) != 0, setup.depthLoadAction);
        pass.depthAttachment.storeAction = DepthStoreFor(*depth, setup.depthStoreAction);
    }
    // For a depth surface the second texture holds stencil, where for a color surface it is the
    // resolve target.
    if (depth->secondTexture)
    {
        pass.stencilAttachment.texture = depth->secondTexture;
        pass.stencilAttachment.slice = slice;
        pass.stencilAttachment.clearStencil = clear.stencil;
        // Stencil has its own clear flag but shares the depth load and store actions, so clearing
        // depth alone still loads stencil unless the setup says it is not needed.
        pass.stencilAttachment.loadAction = LoadFor((clear.flags & kMetalClearStencil) != 0, setup.depthLoadAction);
        pass.stencilAttachment.storeAction = DepthStoreFor(*depth, setup.depthStoreAction);
    }
    return pass;
}
