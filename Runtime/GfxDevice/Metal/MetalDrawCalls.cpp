/*
 * Encodes draw ranges and counts them, leaving out pipeline and stream bindings the encoder
 * already has. The shared MetalEncoderBindings record is what calls are compared against, so
 * BindMetalPipeline has to run before EncodeMetalDrawRanges, which reads the pipeline from it.
 * Forget has to run whenever another encoder takes over, or needed bindings would be skipped.
 */
#include "Runtime/GfxDevice/Metal/MetalDrawCalls.h"

#include "Runtime/GfxDevice/Metal/MetalFormatMapping.h"
#include "Runtime/GfxDevice/Metal/MetalPipelineKey.h"
#include "platform/metal/Buffer.h"
#include "platform/metal/RenderCommandEncoder.h"

#include <algorithm>

void MetalEncoderBindings::Forget()
{
    pipeline.reset();
    for (int j = 0; j < kStreams; ++j)
    {
        vertexBuffers[j].reset();
        // A null buffer at offset 0 would match a slot whose buffer was merely reset. With -1 the
        // comparison fails, so the stream is sent again.
        vertexOffsets[j] = -1;
    }
}

void BindMetalPipeline(const MetalDrawContext& context,
                       const std::shared_ptr<metalkit::RenderPipelineState>& pipeline)
{
    if (pipeline == context.bindings.pipeline)
        return;
    if (context.encoder != nullptr)
        context.encoder->setRenderPipelineState(pipeline);
    // The pipeline is recorded even without an encoder, so the record alone does not prove that
    // Metal received it.
    context.bindings.pipeline = pipeline;
}

namespace
{
// This gives the reference in BindStreams a null pointer to refer to, so no shared_ptr is copied
// just for the comparison.
const std::shared_ptr<metalkit::Buffer> kNoBuffer;

void BindStreams(const MetalDrawContext& context, const MetalDrawStream* streams, int streamCount,
                 int32_t baseVertex)
{
    MetalEncoderBindings& bound = context.bindings;
    for (int j = 0; j < std::min(streamCount, int(MetalEncoderBindings::kStreams)); ++j)
    {
        const std::shared_ptr<metalkit::Buffer>& buffer =
            streams[j].buffer != nullptr ? *streams[j].buffer : kNoBuffer;
        // The product is widened first: base vertex 100000000 with stride 32 gives 3200000000,
        // more than an int32_t can hold.
        const int64_t offset = int64_t(baseVertex) * streams[j].stride;
        if (buffer == bound.vertexBuffers[j] && offset == bound.vertexOffsets[j])
            continue;
        // Stream 0 goes to buffer index 1, because index 0 holds the stage's constants.
        if (context.encoder != nullptr)
            context.encoder->setVertexBufferoffsetatIndex(buffer, metalkit::NSUInteger(offset), j + 1);
        bound.vertexBuffers[j] = buffer;
        bound.vertexOffsets[j] = offset;
    }
}

void Count(GfxDeviceStats::Counters& counters, const DrawBuffersRange& range, bool indexed, bool firstOfCall)
{
    // A range with 6 indices over 4 vertices passes 6 to GetPrimitiveCount but adds 4 to the
    // vertex count.
    const int32_t n = indexed ? range.indexCount : range.vertexCount;
    const int32_t primitives = GetPrimitiveCount(n, static_cast<GfxPrimitiveType>(range.topology));
    counters.drawCalls += 1;
    counters.primitives += primitives;
    counters.primitivesSecondary += primitives;
    counters.vertices += range.vertexCount;
    // A call with three ranges adds three draw calls but one batch.
    if (firstOfCall)
        counters.batches += 1;
}
} // namespace

void EncodeMetalDrawRanges(const MetalDrawContext& context,
                           const std::shared_ptr<metalkit::Buffer>* indexBuffer,
                           const MetalDrawStream* streams, int streamCount, const DrawBuffersRange* ranges,
                           int rangeCount, bool missingInput)
{
    metalkit::RenderCommandEncoder* encoder = context.encoder;
    // A key Metal refused keeps a null state. Once the bindings were
    // forgotten that null is not sent again, so the encoder may still hold
    // the previous pipeline: such a draw must not be encoded at all.
    const bool drawable = encoder != nullptr && context.bindings.pipeline != nullptr;
    for (int r = 0; r < rangeCount; ++r)
    {
        const DrawBuffersRange& range = ranges[r];
        // Base vertices of 0, 0 and 100 bind the streams for the first and third ranges only.
        if ((r == 0 || range.baseVertex != ranges[r - 1].baseVertex) && streamCount > 0)
            BindStreams(context, streams, streamCount, range.baseVertex);
        if (missingInput && encoder != nullptr)
            encoder->setVertexBufferoffsetatIndex(context.defaultAttributes, 0,
                                                  kMetalDefaultAttributeBufferIndex);
        const metalkit::PrimitiveType type = ToMetalPrimitive(range.topology);
        if (drawable)
        {
            // The base vertex is not passed to the draw: BindStreams has already moved each
            // stream's start by it, so the indices count from there.
            if (indexBuffer != nullptr)
                encoder->drawIndexedPrimitivesindexCountindexTypeindexBufferindexBufferOffset(
                    type, metalkit::NSUInteger(range.indexCount), metalkit::IndexType::UInt16, *indexBuffer,
                    metalkit::NSUInteger(range.firstIndexByte));
            else
                encoder->drawPrimitivesvertexStartvertexCount(type, metalkit::NSUInteger(range.firstVertex),
                                                              metalkit::NSUInteger(range.vertexCount));
        }
        Count(context.counters, range, indexBuffer != nullptr, r == 0);
    }
}
