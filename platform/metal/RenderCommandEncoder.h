/*
 * Declares the encoder for one render pass: a client binds a pipeline, buffers, textures and
 * fixed-function state, issues draws against them, then ends the pass. An encoder holds its
 * command buffer, its own copy of the pass descriptor and one bound state that Bound() exposes for
 * reading. Begin is the route that can refuse a pass, so clients start there and then go through
 * setters, draws and endEncoding in that order.
 */
#pragma once

// Stands in for MTLRenderCommandEncoder (platform/metal). Every call is
// recorded; a draw is recorded with everything bound and never rasterised.
// Draws Metal's validation refuses (no pipeline, a pipeline for other
// attachments, indices past the buffer) are reported and dropped.

#include "platform/metal/MetalTypes.h"
#include "platform/metal/Object.h"
#include "platform/metal/Recorder.h"
#include "platform/metal/RenderPassDescriptor.h"

#include <memory>
#include <string>

namespace metalkit
{
class Buffer;
class CommandBuffer;
class DepthStencilState;
class RenderPipelineState;
class SamplerState;
class Texture;

class RenderCommandEncoder : public Object
{
public:
    // nil (reported) when the pass is refused or another encoder is open.
    static std::shared_ptr<RenderCommandEncoder> Begin(std::shared_ptr<CommandBuffer> buffer,
                                                       const RenderPassDescriptor& pass);
    // A constructor cannot answer nil, so a caller that must cope with a refused pass goes through
    // Begin instead.
    RenderCommandEncoder(std::shared_ptr<CommandBuffer> buffer, const RenderPassDescriptor& pass);

    void setRenderPipelineState(std::shared_ptr<RenderPipelineState> state);
    void setDepthStencilState(std::shared_ptr<DepthStencilState> state);
    void setStencilReferenceValue(std::uint32_t value);
    void setVertexBufferoffsetatIndex(std::shared_ptr<Buffer> buffer, NSUInteger offset, NSUInteger index);
    // Differs from the buffer-binding call above only by a capital O and the missing buffer: in
    // Metal this moves the offset of the buffer already bound at the index.
    void setVertexBufferOffsetatIndex(NSUInteger offset, NSUInteger index);
    void setVertexByteslengthatIndex(const void* bytes, NSUInteger length, NSUInteger index);
    void setFragmentBufferoffsetatIndex(std::shared_ptr<Buffer> buffer, NSUInteger offset, NSUInteger index);
    void setFragmentBufferOffsetatIndex(NSUInteger offset, NSUInteger index);
    void setVertexTextureatIndex(std::shared_ptr<Texture> texture, NSUInteger index);
    void setFragmentTextureatIndex(std::shared_ptr<Texture> texture, NSUInteger index);
    void setVertexSamplerStateatIndex(std::shared_ptr<SamplerState> sampler, NSUInteger index);
    void setFragmentSamplerStateatIndex(std::shared_ptr<SamplerState> sampler, NSUInteger index);
    void setViewport(Viewport viewport);
    void setScissorRect(ScissorRect rect);
    void setCullMode(CullMode mode);
    void setFrontFacingWinding(Winding winding);
    void setTriangleFillMode(TriangleFillMode mode);
    void setDepthBiasslopeScaleclamp(float bias, float slopeScale, float clamp);
    void drawPrimitivesvertexStartvertexCount(PrimitiveType type, NSUInteger start, NSUInteger count);
    // count is a number of indices while offset is in bytes: 6 sixteen-bit indices at offset 12
    // need a buffer of at least 12 + 6 * 2 = 24 bytes.
    void drawIndexedPrimitivesindexCountindexTypeindexBufferindexBufferOffset(PrimitiveType type, NSUInteger count,
                                                                            IndexType indexType,
                                                                            std::shared_ptr<Buffer> indexBuffer,
                                                                            NSUInteger offset);
    // A Metal encoder cannot be used again once ended; the next pass needs a new one.
    void endEncoding();

    // Refers into the encoder, so copy the state to keep it beyond the encoder's life.
    const BoundState& Bound() const { return m_State; }

private:
    bool Open(const char* call);
    // Objects travel as 64-bit integers, apart from the values, because a double holds integers
    // exactly only up to 2^53.
    void Record(const char* name, std::vector<double> values, std::vector<std::uint64_t> objects = {});
    bool CheckDraw(const char* call);
    void RecordDraw(const char* name, std::vector<double> values, std::vector<std::uint64_t> objects);

    std::shared_ptr<CommandBuffer> m_Buffer;
    // A copy, so later edits to the caller's descriptor do not reach this pass; its texture
    // pointers keep the attachments alive.
    RenderPassDescriptor m_Pass;
    BoundState m_State;
    NSUInteger m_Width = 0;
    NSUInteger m_Height = 0;
    bool m_Ended = false;
};
} // namespace metalkit
