/*
 * Encodes one render pass into a command buffer. Begin checks the pass and opens the encoder's
 * record, and the constructor queues the load actions. Setters then record their call and update
 * m_State, while draws check that state against the pass and record a snapshot of it. endEncoding
 * closes the record and queues the store actions; any later call is reported and changes nothing.
 */
#include "platform/metal/RenderCommandEncoder.h"

#include "platform/metal/Buffer.h"
#include "platform/metal/CommandBuffer.h"
#include "platform/metal/PassActions.h"
#include "platform/metal/StateObjects.h"
#include "platform/metal/Texture.h"
#include "platform/metal/ValidationLog.h"

namespace metalkit
{
namespace
{
// A null pointer gives 0, the id RecordedCall uses for nil.
template <typename T>
std::uint64_t IdOf(const std::shared_ptr<T>& object)
{
    return object ? object->objectId() : 0;
}

// Searches colour slots in order, then depth, then stencil. The result supplies the pass's size
// and sample count. It points into the pass, so it must not outlive it, and it is null when
// nothing is attached.
const RenderPassAttachmentDescriptor* FirstAttachment(const RenderPassDescriptor& pass)
{
    for (const auto& color : pass.colorAttachments)
        if (color.texture)
            return &color;
    if (pass.depthAttachment.texture)
        return &pass.depthAttachment;
    if (pass.stencilAttachment.texture)
        return &pass.stencilAttachment;
    return nullptr;
}

// An empty slot reads as Invalid, so in CheckDraw a pipeline matches it only by leaving its own
// format Invalid.
PixelFormat FormatOf(const RenderPassAttachmentDescriptor& a)
{
    return a.texture ? a.texture->pixelFormat() : PixelFormat::Invalid;
}
} // namespace

std::shared_ptr<RenderCommandEncoder> RenderCommandEncoder::Begin(std::shared_ptr<CommandBuffer> buffer,
                                                                  const RenderPassDescriptor& pass)
{
    // The check comes before BeginEncoder so that a refused pass opens no record. Both failures
    // return null, which the caller must test for.
    if (!CheckRenderPass(buffer->Validation(), pass))
        return nullptr;
    RecordedEncoder record;
    record.kind = RecordedEncoder::Kind::Render;
    record.pass = pass;
    if (!buffer->BeginEncoder(std::move(record)))
        return nullptr;
    // Construction queues the load actions, so it waits until both checks have passed.
    return std::make_shared<RenderCommandEncoder>(std::move(buffer), pass);
}

RenderCommandEncoder::RenderCommandEncoder(std::shared_ptr<CommandBuffer> buffer, const RenderPassDescriptor& pass)
    : m_Buffer(std::move(buffer)), m_Pass(pass)
{
    if (const RenderPassAttachmentDescriptor* first = FirstAttachment(pass))
    {
        // The size is that of the attached mip level, not of the whole texture: level 1 of a
        // 256x256 texture makes a 128x128 pass.
        const Size size = first->texture->LevelSize(first->level);
        m_Width = size.width;
        m_Height = size.height;
    }
    // Viewport and scissor start out covering the whole pass, so a draw made before either setter
    // still has a full state to record. These defaults are not recorded as calls.
    m_State.viewport = Viewport{0, 0, static_cast<double>(m_Width), static_cast<double>(m_Height), 0, 1};
    m_State.scissor = ScissorRect{0, 0, m_Width, m_Height};
    // The pass is captured by value because the action runs later on the queue thread, when the
    // caller's descriptor may be gone. Queuing it here puts it ahead of whatever this encoder
    // queues afterwards.
    m_Buffer->Encode([pass] { ApplyLoadActions(pass); });
}

// Each public call passes through this guard before it records or changes anything; the name
// passed in goes into the report.
bool RenderCommandEncoder::Open(const char* call)
{
    if (!m_Ended)
        return true;
    m_Buffer->Validation().Report(std::string(call) + ": the encoder has ended");
    return false;
}

// The bound state stays null here; RecordDraw is the variant that fills it in.
void RenderCommandEncoder::Record(const char* name, std::vector<double> values, std::vector<std::uint64_t> objects)
{
    m_Buffer->Record(RecordedCall{name, std::move(values), std::move(objects), nullptr});
}

void RenderCommandEncoder::setRenderPipelineState(std::shared_ptr<RenderPipelineState> state)
{
    if (!Open("setRenderPipelineState"))
        return;
    // The id is read before the pointer is moved into the state; after the move it would be null
    // and the call would show 0. The other setters that take objects keep this order too.
    Record("setRenderPipelineState", {}, {IdOf(state)});
    m_State.pipeline = std::move(state);
}

void RenderCommandEncoder::setDepthStencilState(std::shared_ptr<DepthStencilState> state)
{
    if (!Open("setDepthStencilState"))
        return;
    Record("setDepthStencilState", {}, {IdOf(state)});
    m_State.depthStencil = std::move(state);
}

void RenderCommandEncoder::setStencilReferenceValue(std::uint32_t value)
{
    if (!Open("setStencilReferenceValue"))
        return;
    // Recorded values are doubles, which hold every 32-bit integer exactly.
    Record("setStencilReferenceValue", {static_cast<double>(value)});
    m_State.stencilReference = value;
}

void RenderCommandEncoder::setVertexBufferoffsetatIndex(std::shared_ptr<Buffer> buffer, NSUInteger offset,
                                                        NSUInteger index)
{
    if (!Open("setVertexBufferoffsetatIndex"))
        return;
    Record("setVertexBufferoffsetatIndex", {double(offset), double(index)}, {IdOf(buffer)});
    // Replaces the whole slot, so bytes left there by setVertexByteslengthatIndex go too.
    m_State.vertexBuffers[index] = BoundBuffer{std::move(buffer), offset, {}};
}

void RenderCommandEncoder::setVertexBufferOffsetatIndex(NSUInteger offset, NSUInteger index)
{
    if (!Open("setVertexBufferOffsetatIndex"))
        return;
    Record("setVertexBufferOffsetatIndex", {double(offset), double(index)});
    // Only the offset changes; the buffer already in the slot stays bound, and the recorded call
    // names no object.
    m_State.vertexBuffers[index].offset = offset;
}

void RenderCommandEncoder::setVertexByteslengthatIndex(const void* bytes, NSUInteger length, NSUInteger index)
{
    if (!Open("setVertexByteslengthatIndex"))
        return;
    Record("setVertexByteslengthatIndex", {double(length), double(index)});
    const auto* begin = static_cast<const unsigned char*>(bytes);
    // The bytes are copied, so the caller may reuse its memory once this returns. The null buffer
    // is what marks the slot as holding inline bytes.
    m_State.vertexBuffers[index] = BoundBuffer{nullptr, 0, std::vector<unsigned char>(begin, begin + length)};
}

void RenderCommandEncoder::setFragmentBufferoffsetatIndex(std::shared_ptr<Buffer> buffer, NSUInteger offset,
                                                          NSUInteger index)
{
    if (!Open("setFragmentBufferoffsetatIndex"))
        return;
    Record("setFragmentBufferoffsetatIndex", {double(offset), double(index)}, {IdOf(buffer)});
    // Fragment slots have their own map, so index 0 here and index 0 for vertices do not disturb
    // each other.
    m_State.fragmentBuffers[index] = BoundBuffer{std::move(buffer), offset, {}};
}

void RenderCommandEncoder::setFragmentBufferOffsetatIndex(NSUInteger offset, NSUInteger index)
{
    if (!Open("setFragmentBufferOffsetatIndex"))
        return;
    Record("setFragmentBufferOffsetatIndex", {double(offset), double(index)});
    m_State.fragmentBuffers[index].offset = offset;
}

void RenderCommandEncoder::setVertexTextureatIndex(std::shared_ptr<Texture> texture, NSUInteger index)
{
    if (!Open("setVertexTextureatIndex"))
        return;
    Record("setVertexTextureatIndex", {double(index)}, {IdOf(texture)});
    // A null texture stays in the map as a null entry instead of being erased, so readers of
    // BoundState must test the pointer as well as the index.
    m_State.vertexTextures[index] = std::move(texture);
}

void RenderCommandEncoder::setFragmentTextureatIndex(std::shared_ptr<Texture> texture, NSUInteger index)
{
    if (!Open("setFragmentTextureatIndex"))
        return;
    Record("setFragmentTextureatIndex", {double(index)}, {IdOf(texture)});
    m_State.fragmentTextures[index] = std::move(texture);
}

void RenderCommandEncoder::setVertexSamplerStateatIndex(std::shared_ptr<SamplerState> sampler, NSUInteger index)
{
    if (!Open("setVertexSamplerStateatIndex"))
        return;
    Record("setVertexSamplerStateatIndex", {double(index)}, {IdOf(sampler)});
    m_State.vertexSamplers[index] = std::move(sampler);
}

void RenderCommandEncoder::setFragmentSamplerStateatIndex(std::shared_ptr<SamplerState> sampler, NSUInteger index)
{
    if (!Open("setFragmentSamplerStateatIndex"))
        return;
    Record("setFragmentSamplerStateatIndex", {double(index)}, {IdOf(sampler)});
    m_State.fragmentSamplers[index] = std::move(sampler);
}

void RenderCommandEncoder::setViewport(Viewport v)
{
    if (!Open("setViewport"))
        return;
    Record("setViewport", {v.originX, v.originY, v.width, v.height, v.znear, v.zfar});
    m_State.viewport = v;
}

void RenderCommandEncoder::setScissorRect(ScissorRect r)
{
    if (!Open("setScissorRect"))
        return;
    // Each origin is tested before it is subtracted, so the unsigned difference cannot wrap, and
    // no sum is formed that could overflow. In a pass 100 wide, x = 60 leaves 40: a width of 40 is
    // accepted and 50 refused. An empty rectangle at the far edge, x = 100 with width 0, is
    // accepted.
    if (r.x > m_Width || r.width > m_Width - r.x || r.y > m_Height || r.height > m_Height - r.y)
    {
        m_Buffer->Validation().Report("setScissorRect: (" + std::to_string(r.x) + ", " + std::to_string(r.y) + ", " +
                                      std::to_string(r.width) + ", " + std::to_string(r.height) +
                                      ") outside the render pass of " + std::to_string(m_Width) + "x" +
                                      std::to_string(m_Height));
        // A refused rectangle is not recorded, and the previous scissor stays in force for later
        // draws.
        return;
    }
    Record("setScissorRect", {double(r.x), double(r.y), double(r.width), double(r.height)});
    m_State.scissor = r;
}

void RenderCommandEncoder::setCullMode(CullMode mode)
{
    if (!Open("setCullMode"))
        return;
    Record("setCullMode", {double(mode)});
    m_State.cullMode = mode;
}

void RenderCommandEncoder::setFrontFacingWinding(Winding winding)
{
    if (!Open("setFrontFacingWinding"))
        return;
    Record("setFrontFacingWinding", {double(winding)});
    m_State.winding = winding;
}

void RenderCommandEncoder::setTriangleFillMode(TriangleFillMode mode)
{
    if (!Open("setTriangleFillMode"))
        return;
    Record("setTriangleFillMode", {double(mode)});
    m_State.fillMode = mode;
}

void RenderCommandEncoder::setDepthBiasslopeScaleclamp(float bias, float slopeScale, float clamp)
{
    if (!Open("setDepthBiasslopeScaleclamp"))
        return;
    Record("setDepthBiasslopeScaleclamp", {bias, slopeScale, clamp});
    m_State.depthBias = bias;
    m_State.slopeScale = slopeScale;
    m_State.clamp = clamp;
}

// Reports at most one fault a draw, the first found, in the order pipeline, colour, depth,
// stencil, sample count. The draw calls record nothing when this returns false.
bool RenderCommandEncoder::CheckDraw(const char* call)
{
    if (!Open(call))
        return false;
    std::string fault;
    if (!m_State.pipeline)
        fault = "no render pipeline state set";
    else
    {
        const RenderPipelineDescriptor& p = m_State.pipeline->descriptor;
        // The pass's slot count drives the loop, so the pipeline descriptor must have at least as
        // many slots. Formats must be equal, not just alike: a BGRA8Unorm (80) pipeline is refused
        // in a BGRA8Unorm_sRGB (81) pass.
        for (std::size_t i = 0; i < m_Pass.colorAttachments.size() && fault.empty(); ++i)
            if (p.colorAttachments[i].pixelFormat != FormatOf(m_Pass.colorAttachments[i]))
                fault = "pipeline colour attachment " + std::to_string(i) + " format " +
                        std::to_string(NSUInteger(p.colorAttachments[i].pixelFormat)) + " differs from the pass's " +
                        std::to_string(NSUInteger(FormatOf(m_Pass.colorAttachments[i])));
        if (fault.empty() && p.depthAttachmentPixelFormat != FormatOf(m_Pass.depthAttachment))
            fault = "pipeline depth format differs from the pass's";
        if (fault.empty() && p.stencilAttachmentPixelFormat != FormatOf(m_Pass.stencilAttachment))
            fault = "pipeline stencil format differs from the pass's";
        const RenderPassAttachmentDescriptor* first = FirstAttachment(m_Pass);
        // The count is compared with the first attachment's; a pass without attachments skips this
        // test.
        if (fault.empty() && first && p.sampleCount != first->texture->sampleCount())
            fault = "pipeline sample count differs from the pass's";
    }
    if (fault.empty())
        return true;
    m_Buffer->Validation().Report(std::string(call) + ": " + fault);
    return false;
}

void RenderCommandEncoder::RecordDraw(const char* name, std::vector<double> values, std::vector<std::uint64_t> objects)
{
    // The state is copied so that later setters cannot alter what this draw recorded. Buffers and
    // textures are held by pointer, so the snapshot keeps them alive but does not freeze their
    // contents.
    m_Buffer->Record(RecordedCall{name, std::move(values), std::move(objects),
                                  std::make_shared<const BoundState>(m_State)});
}

void RenderCommandEncoder::drawPrimitivesvertexStartvertexCount(PrimitiveType type, NSUInteger start,
                                                                NSUInteger count)
{
    if (!CheckDraw("drawPrimitivesvertexStartvertexCount"))
        return;
    RecordDraw("drawPrimitivesvertexStartvertexCount", {double(type), double(start), double(count)}, {});
}

void RenderCommandEncoder::drawIndexedPrimitivesindexCountindexTypeindexBufferindexBufferOffset(
    PrimitiveType type, NSUInteger count, IndexType indexType, std::shared_ptr<Buffer> indexBuffer, NSUInteger offset)
{
    const char* call = "drawIndexedPrimitivesindexCountindexTypeindexBufferindexBufferOffset";
    if (!CheckDraw(call))
        return;
    const NSUInteger indexSize = indexType == IndexType::UInt16 ? 2 : 4;
    // The order matters: null is ruled out before length() is called, and the offset is compared
    // with the length before it is subtracted. Dividing the remaining bytes avoids a count *
    // indexSize that could wrap. With a 100-byte buffer, offset 40 and 16-bit indices, 60 / 2
    // allows 30 indices and refuses 31; offset 41 is refused as misaligned.
    if (!indexBuffer || offset % indexSize != 0 || offset > indexBuffer->length() ||
        count > (indexBuffer->length() - offset) / indexSize)
    {
        m_Buffer->Validation().Report(std::string(call) + ": " + std::to_string(count) + " indices at offset " +
                                      std::to_string(offset) + " do not lie in the index buffer");
        return;
    }
    RecordDraw(call, {double(type), double(count), double(indexType), double(offset)}, {IdOf(indexBuffer)});
}

void RenderCommandEncoder::endEncoding()
{
    if (!Open("endEncoding"))
        return;
    Record("endEncoding", {});
    // Once this is set, a second endEncoding stops at Open, so the store actions are not queued
    // twice.
    m_Ended = true;
    m_Buffer->EndEncoder();
    // Queued last, so the stores follow the load actions from the constructor. The lambda holds
    // its own copy of the pass instead of this, because the encoder may be destroyed before the
    // queue runs it.
    m_Buffer->Encode([pass = m_Pass] { ApplyStoreActions(pass); });
}
} // namespace metalkit
