#pragma once

#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

#include <cstdint>
#include <memory>

namespace metalkit
{
class Buffer;
class RenderCommandEncoder;
class RenderPipelineState;
} // namespace metalkit

// What the open encoder has bound, so that unchanged bindings are not sent
// again. Forgotten whenever the encoder may have changed.
struct MetalEncoderBindings
{
    static constexpr int kStreams = 4;

    std::shared_ptr<metalkit::RenderPipelineState> pipeline;
    std::shared_ptr<metalkit::Buffer> vertexBuffers[kStreams];
    int64_t vertexOffsets[kStreams] = {-1, -1, -1, -1};

    void Forget();
};

// A vertex stream as the encoder sees it: the Metal buffer its data is in
// now (owned by the engine's buffer record) and its stride.
struct MetalDrawStream
{
    const std::shared_ptr<metalkit::Buffer>* buffer;
    int32_t stride;
};

// What drawing ranges needs from the device. The encoder may be null (Metal
// refused the pass): nothing is encoded, statistics still count.
struct MetalDrawContext
{
    metalkit::RenderCommandEncoder* encoder;
    MetalEncoderBindings& bindings;
    const std::shared_ptr<metalkit::Buffer>& defaultAttributes; // four floats 1.0
    GfxDeviceStats::Counters& counters;
};

// Sets the pipeline unless the encoder has it already.
void BindMetalPipeline(const MetalDrawContext& context,
                       const std::shared_ptr<metalkit::RenderPipelineState>& pipeline);

// Encodes each range in order and counts it. Vertex streams bind at buffer
// indices 1 to 4, offset by the range's base vertex, only when that changes;
// with missingInput the default attributes bind at buffer index 5. A null
// index buffer draws non-indexed; indices are 16-bit. Without a pipeline
// bound nothing is drawn, but the draws still count.
void EncodeMetalDrawRanges(const MetalDrawContext& context,
                           const std::shared_ptr<metalkit::Buffer>* indexBuffer,
                           const MetalDrawStream* streams, int streamCount, const DrawBuffersRange* ranges,
                           int rangeCount, bool missingInput);
