/*
 * Collects what decides a Metal pipeline state into one key: programs, blend state, vertex
 * declaration, stream strides and the formats of the attached textures. The key starts zeroed, and
 * inputs that are absent leave their fields at zero, which the descriptor code reads as not
 * present. The channel lookup is shared with the code that builds vertex descriptors, so both
 * agree on which attributes are missing.
 */
#include "Runtime/GfxDevice/Metal/MetalPipelineKey.h"

#include "Runtime/GfxDevice/Metal/RenderSurfaceMetal.h"
#include "platform/metal/Texture.h"

namespace
{
// The cast is unchecked: surfaces given here must be RenderSurfaceMetal or null.
const RenderSurfaceMetal* AsMetal(const RenderSurfaceBase* surface)
{
    return static_cast<const RenderSurfaceMetal*>(surface);
}

// A surface whose platform texture could not be made has no attachment.
const metalkit::Texture* AttachedTexture(const RenderSurfaceMetal* surface,
                                         const std::shared_ptr<metalkit::Texture> RenderSurfaceMetal::*which)
{
    // The member pointer picks which of the surface's two textures to answer. The raw pointer is
    // borrowed, so the surface must outlive its use.
    if (surface == nullptr || (surface->flags & kSurfacePlatformFailed) != 0)
        return nullptr;
    return (surface->*which).get();
}

// Looks only at slots the program uses; one whose channel the declaration lacks is enough.
bool AnyAttributeMissing(const BindingSlotSet& slots, const VertexChannelLayout& declaration)
{
    for (int k = 0; k < kMetalVertexAttributes; ++k)
    {
        const int slot = kMetalFirstAttributeSlot + k;
        if ((slots.slotMask & (1u << slot)) != 0 &&
            MetalAttributeChannel(declaration, slots.channelOfSlot[slot]) == nullptr)
            return true;
    }
    return false;
}
} // namespace

const ChannelInfo* MetalAttributeChannel(const VertexChannelLayout& declaration, int8_t channel)
{
    // A negative channel means the slot has none, and a dimension of 0 that the declaration leaves
    // the channel out.
    if (channel < 0 || channel >= kShaderChannelCount || declaration.channels[channel].dimension == 0)
        return nullptr;
    return &declaration.channels[channel];
}

MetalPipelineKey MakeMetalPipelineKey(const MetalPipelineKeyInputs& inputs)
{
    // Zeroing matters because unused entries would otherwise differ at random between keys for the
    // same state.
    MetalPipelineKey key{};
    key.vertexProgram = inputs.vertexProgram;
    key.fragmentProgram = inputs.fragmentProgram;
    key.declaration = inputs.declaration;
    key.blend = inputs.blend;
    if (inputs.slots != nullptr)
        key.slots = *inputs.slots;
    // Stops at the shorter of the given streams and the key's room; the remaining strides stay 0
    // and get no layout.
    for (int j = 0; j < inputs.streamCount && j < MetalPipelineKey::kStreams; ++j)
        key.streamStrides[j] = static_cast<uint8_t>(inputs.streams[j].stride);

    if (const RenderTargetSetup* targets = inputs.targets)
    {
        // An index without a texture keeps format 0, so the later formats stay at their own index.
        for (int i = 0; i < targets->colorCount && i < MetalPipelineKey::kColorAttachments; ++i)
            if (const metalkit::Texture* texture =
                    AttachedTexture(AsMetal(targets->color[i]), &RenderSurfaceMetal::texture))
                key.colorFormats[i] = static_cast<uint32_t>(texture->pixelFormat());
        // The first color surface speaks for the whole target; without its texture the count stays
        // 0, which MakeDescriptor turns into 1.
        if (targets->colorCount > 0)
            if (const metalkit::Texture* texture =
                    AttachedTexture(AsMetal(targets->color[0]), &RenderSurfaceMetal::texture))
                key.sampleCount = static_cast<uint32_t>(texture->sampleCount());
        const RenderSurfaceMetal* depth = AsMetal(targets->depth);
        if (const metalkit::Texture* texture = AttachedTexture(depth, &RenderSurfaceMetal::texture))
        {
            key.depthFormat = static_cast<uint32_t>(texture->pixelFormat());
            // Recorded only with a depth texture, so that depth writing does not split keys for
            // targets without depth.
            key.depthWrite = inputs.depthWrite ? 1 : 0;
        }
        if (const metalkit::Texture* texture = AttachedTexture(depth, &RenderSurfaceMetal::secondTexture))
        {
            key.stencilFormat = static_cast<uint32_t>(texture->pixelFormat());
            key.stencilPresent = 1;
        }
    }
    // Reads key.slots, so it must follow the copy above. Without a declaration the flag stays 0.
    if (inputs.declaration != nullptr)
        key.missingInput = AnyAttributeMissing(key.slots, *inputs.declaration) ? 1 : 0;
    return key;
}
