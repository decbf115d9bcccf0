/*
 * Builds Metal pipeline states from pipeline keys and keeps them in a map. A lookup that misses
 * turns the key into a pipeline descriptor, with its formats, blending, functions and vertex
 * layout, and asks the device for the state. The key's pointers are followed during that step, so
 * what they point to must be alive when a state is first requested. ForgetProgram is the one way
 * an entry leaves the map while the cache lives.
 */
#include "Runtime/GfxDevice/Metal/MetalPipelineCache.h"

#include "Runtime/GfxDevice/Metal/MetalFormatMapping.h"
#include "Runtime/Logging/Console.h"
#include "platform/metal/Device.h"
#include "platform/metal/Error.h"
#include "platform/metal/StateObjects.h"

namespace
{
using metalkit::RenderPipelineColorAttachmentDescriptor;

// The result is source * 1 + destination * 0 for color and alpha alike, which equals drawing
// without blending.
bool IsIdentityBlend(const GfxBlendState& blend)
{
    return blend.srcBlend == kBlendOne && blend.dstBlend == kBlendZero && blend.srcBlendAlpha == kBlendOne &&
           blend.dstBlendAlpha == kBlendZero && blend.blendOp == kBlendOpAdd &&
           blend.blendOpAlpha == kBlendOpAdd;
}

// Blending stays off only for the identity that writes every channel: with
// a narrower mask it must be on, since the mask is set only with blending.
void ApplyBlend(const GfxBlendState& blend, RenderPipelineColorAttachmentDescriptor& attachment)
{
    // Returning here leaves the attachment's blend fields at their defaults.
    if (IsIdentityBlend(blend) && blend.renderTargetWriteMask == metalkit::ColorWriteMaskAll)
        return;
    attachment.blendingEnabled = true;
    attachment.rgbBlendOperation = ToMetalBlendOperation(blend.blendOp);
    attachment.alphaBlendOperation = ToMetalBlendOperation(blend.blendOpAlpha);
    attachment.sourceRGBBlendFactor = ToMetalBlendFactor(blend.srcBlend);
    attachment.destinationRGBBlendFactor = ToMetalBlendFactor(blend.dstBlend);
    attachment.sourceAlphaBlendFactor = ToMetalBlendFactor(blend.srcBlendAlpha);
    attachment.destinationAlphaBlendFactor = ToMetalBlendFactor(blend.dstBlendAlpha);
    // The engine's mask bits are Metal's: red 8, green 4, blue 2, alpha 1.
    attachment.writeMask = blend.renderTargetWriteMask;
}

metalkit::RenderPipelineDescriptor MakeDescriptor(const MetalPipelineKey& key)
{
    metalkit::RenderPipelineDescriptor descriptor;
    // A format of 0 is Metal's invalid pixel format and means no depth or stencil attachment.
    descriptor.depthAttachmentPixelFormat = static_cast<metalkit::PixelFormat>(key.depthFormat);
    descriptor.stencilAttachmentPixelFormat = static_cast<metalkit::PixelFormat>(key.stencilFormat);
    // The key's count is 0 when no color texture was found, while Metal needs at least 1.
    descriptor.sampleCount = key.sampleCount != 0 ? key.sampleCount : 1;
    for (int i = 0; i < MetalPipelineKey::kColorAttachments; ++i)
    {
        // Zero marks an unused attachment; its index stays empty so that the others still match
        // the pass.
        if (key.colorFormats[i] == 0)
            continue;
        RenderPipelineColorAttachmentDescriptor& attachment = descriptor.colorAttachments[i];
        attachment.pixelFormat = static_cast<metalkit::PixelFormat>(key.colorFormats[i]);
        if (key.blend != nullptr)
            ApplyBlend(*key.blend, attachment);
    }
    if (key.vertexProgram != nullptr)
        descriptor.vertexFunction = key.vertexProgram->function;
    if (key.fragmentProgram != nullptr)
    {
        descriptor.fragmentFunction = key.fragmentProgram->function;
        descriptor.label = key.fragmentProgram->name;
    }
    descriptor.vertexDescriptor = MakeMetalVertexDescriptor(key);
    return descriptor;
}
} // namespace

// Goes through the vertex attribute slots, describes those the program uses, and then adds a
// layout for each buffer they read. Attribute k belongs to slot kMetalFirstAttributeSlot + k.
std::shared_ptr<metalkit::VertexDescriptor> MakeMetalVertexDescriptor(const MetalPipelineKey& key)
{
    auto vertex = std::make_shared<metalkit::VertexDescriptor>();
    bool streamUsed[MetalPipelineKey::kStreams] = {};
    bool defaultUsed = false;
    for (int k = 0; k < kMetalVertexAttributes; ++k)
    {
        const int slot = kMetalFirstAttributeSlot + k;
        if ((key.slots.slotMask & (1u << slot)) == 0)
            continue;
        // Null both when there is no declaration and when the declaration does not supply the
        // slot's channel.
        const ChannelInfo* channel =
            key.declaration != nullptr
                ? MetalAttributeChannel(*key.declaration, key.slots.channelOfSlot[slot])
                : nullptr;
        if (channel == nullptr)
        {
            // The shader still reads this attribute, so it gets the constant default channel
            // instead of being left undescribed.
            channel = &kMetalDefaultChannel;
            defaultUsed = true;
        }
        else if (channel->stream < MetalPipelineKey::kStreams)
            streamUsed[channel->stream] = true;
        metalkit::VertexAttributeDescriptor& attribute = vertex->attributes[k];
        attribute.format = ToMetalVertexFormat(*channel);
        attribute.offset = channel->offset;
        // Vertex streams start at buffer index 1: stream 0 is bound at 1, stream 2 at 3. The
        // default channel follows the same sum, so its stream must lie one below
        // kMetalDefaultAttributeBufferIndex.
        attribute.bufferIndex = channel->stream + 1u;
    }
    // Layouts use the same shift by one as the attributes. A stream that no attribute reads, or
    // one with stride 0, gets no layout.
    for (int j = 0; j < MetalPipelineKey::kStreams; ++j)
        if (streamUsed[j] && key.streamStrides[j] != 0)
            vertex->layouts[j + 1] = {key.streamStrides[j], metalkit::VertexStepFunction::PerVertex, 1};
    // Every vertex reads the same 16 bytes; Metal requires a step rate of 0 with the constant step
    // function.
    if (defaultUsed)
        vertex->layouts[kMetalDefaultAttributeBufferIndex] = {16, metalkit::VertexStepFunction::Constant, 0};
    return vertex;
}

// The reference points into the map. Later insertions leave it valid, but ForgetProgram may erase
// its entry, so copy the pointer to keep the state longer.
const std::shared_ptr<metalkit::RenderPipelineState>&
MetalPipelineCache::GetPipelineState(const MetalPipelineKey& key)
{
    auto found = m_States.find(key);
    if (found == m_States.end())
        found = m_States.emplace(key, Create(key)).first;
    return found->second;
}

void MetalPipelineCache::ForgetProgram(const MetalProgramFunction* program)
{
    // Walks all states, since a program can appear in either role and with many blend states and
    // formats.
    std::erase_if(m_States, [program](const auto& entry)
                  { return entry.first.vertexProgram == program || entry.first.fragmentProgram == program; });
}

std::shared_ptr<metalkit::RenderPipelineState> MetalPipelineCache::Create(const MetalPipelineKey& key) const
{
    metalkit::Error error;
    auto state = m_Device->newRenderPipelineStateWithDescriptorerror(MakeDescriptor(key), &error);
    if (!state)
        PrintConsole("Metal: Error creating pipeline state: %s\n%s\n", error.localizedDescription.c_str(),
                     error.localizedFailureReason.c_str());
    return state;
}
