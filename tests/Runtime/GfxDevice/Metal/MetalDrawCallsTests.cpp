/*
 * Follows a draw from its pipeline key to the calls an encoder records. MakeMetalPipelineKey and
 * the cache give a pipeline, BindMetalPipeline sets it, and EncodeMetalDrawRanges binds the
 * streams and draws the ranges. Two pieces of state run through this: the bindings, which remember
 * what the encoder holds so that repeats are skipped, and the counters. Calls ends and commits the
 * fixture's encoder, so a test uses it once, after its last Draw.
 */
#include "MetalDrawFixture.h"

#include "Runtime/GfxDevice/Metal/MetalDrawCalls.h"
#include "Runtime/GfxDevice/Metal/MetalPipelineCache.h"
#include "platform/metal/Buffer.h"
#include "platform/metal/CommandBuffer.h"
#include "platform/metal/CommandQueue.h"
#include "platform/metal/Recorder.h"
#include "platform/metal/RenderCommandEncoder.h"
#include "platform/metal/StateObjects.h"
#include "platform/metal/ValidationLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Bases are constructed before members, so the initialisers below can already use the device and
// stride from MetalDrawFixture.
class MetalDrawCallsTest : public ::testing::Test, public MetalDrawFixture
{
protected:
    void SetUp() override
    {
        metalkit::RenderPassDescriptor pass;
        pass.colorAttachments[0].texture = color.texture;
        pass.colorAttachments[0].storeAction = metalkit::StoreAction::Store;
        commandBuffer = queue->commandBuffer();
        encoder = commandBuffer->renderCommandEncoderWithDescriptor(pass);
        // One attribute value of four floats, 16 bytes, stands in for an input the mesh lacks.
        const float ones[4] = {1, 1, 1, 1};
        defaultAttributes = device->newBufferWithByteslengthoptions(ones, sizeof(ones), 0);
        pipeline = cache.GetPipelineState(MakeMetalPipelineKey(Inputs()));
    }

    // A new context for each call, yet over the fixture's own bindings and counters, so what is
    // bound and counted carries on from one Draw to the next.
    MetalDrawContext Context() { return {encoder.get(), bindings, defaultAttributes, counters}; }

    void Draw(const std::vector<DrawBuffersRange>& ranges, bool indexed = true, bool missingInput = false)
    {
        // Asked for on each Draw; the bindings let it through when the encoder does not hold this
        // pipeline yet.
        BindMetalPipeline(Context(), pipeline);
        // A null index buffer selects the draw without indices, which takes its count from the
        // range's vertexCount.
        EncodeMetalDrawRanges(Context(), indexed ? &indices : nullptr, &stream, 1, ranges.data(),
                              static_cast<int>(ranges.size()), missingInput);
    }

    // The calls of the one render encoder, once the buffer ran.
    std::vector<metalkit::RecordedCall> Calls()
    {
        // The order is fixed: an encoder must be ended before its buffer is committed, and the
        // recording is complete once the buffer has run.
        encoder->endEncoding();
        commandBuffer->commit();
        commandBuffer->waitUntilCompleted();
        const auto buffers = device->CommandRecorder().CommittedBuffers();
        // Expects the fixture's buffer to be the sole one committed, so a test that uses Calls
        // must not commit others.
        EXPECT_EQ(buffers.size(), 1u);
        return buffers.back().encoders.at(0).calls;
    }

    static std::vector<metalkit::RecordedCall> Named(const std::vector<metalkit::RecordedCall>& calls,
                                                     const std::string& name)
    {
        std::vector<metalkit::RecordedCall> found;
        for (const auto& call : calls)
            if (call.name == name)
                found.push_back(call);
        return found;
    }

    std::shared_ptr<metalkit::CommandQueue> queue = device->newCommandQueue();
    std::shared_ptr<metalkit::CommandBuffer> commandBuffer;
    std::shared_ptr<metalkit::RenderCommandEncoder> encoder;
    std::shared_ptr<metalkit::Buffer> defaultAttributes;
    std::shared_ptr<metalkit::Buffer> vertices = device->newBufferWithLengthoptions(24 * kStride, 0);
    // 72 bytes hold 36 indices of two bytes.
    std::shared_ptr<metalkit::Buffer> indices = device->newBufferWithLengthoptions(72, 0);
    MetalDrawStream stream{&vertices, kStride};
    MetalPipelineCache cache{device};
    std::shared_ptr<metalkit::RenderPipelineState> pipeline;
    // Describes the one encoder above. Another encoder needs bindings of its own, or calls it
    // never received would be skipped.
    MetalEncoderBindings bindings;
    GfxDeviceStats::Counters counters;
};

// The start is in bytes, not indices: 12 skips six two-byte indices. A draw without indices passes
// 0 for indexCount and puts its count in vertexCount.
DrawBuffersRange Range(int topology, int firstIndexByte, int indexCount, int baseVertex, int vertexCount)
{
    return {topology, firstIndexByte, indexCount, baseVertex, 0, vertexCount, 1};
}

TEST_F(MetalDrawCallsTest, RangesSharingABaseVertexBindTheStreamOnce)
{
    // The base vertices are 4, 4 and 10, so the second range finds its stream bound and the third
    // needs a new offset.
    Draw({Range(kPrimitiveTriangles, 0, 6, 4, 8), Range(kPrimitiveTriangles, 12, 6, 4, 8),
          Range(kPrimitiveTriangles, 24, 6, 10, 8)});
    Draw({Range(kPrimitiveTriangles, 36, 6, 10, 8)}); // the encoder has that binding already

    const auto calls = Calls();
    const auto binds = Named(calls, "setVertexBufferoffsetatIndex");
    ASSERT_EQ(binds.size(), 2u);
    // The base vertex is applied as a byte offset into the stream, base times stride, and the
    // stream sits at buffer index 1.
    EXPECT_EQ(binds[0].values, (std::vector<double>{4.0 * kStride, 1}));
    EXPECT_EQ(binds[1].values, (std::vector<double>{10.0 * kStride, 1}));
    EXPECT_EQ(binds[0].objects, (std::vector<std::uint64_t>{vertices->objectId()}));
    // Draw ran twice with the same pipeline, and the second request was skipped.
    EXPECT_EQ(Named(calls, "setRenderPipelineState").size(), 1u);

    const auto draws = Named(calls, "drawIndexedPrimitivesindexCountindexTypeindexBufferindexBufferOffset");
    ASSERT_EQ(draws.size(), 4u);
    // Reads as primitive type, index count, index type and byte offset into the index buffer.
    EXPECT_EQ(draws[1].values, (std::vector<double>{double(metalkit::PrimitiveType::Triangle), 6,
                                                    double(metalkit::IndexType::UInt16), 12}));
    // This draw comes from the second Draw call, which sent no binding; it still sees the offset
    // the third range left.
    EXPECT_EQ(draws[3].bound->vertexBuffers.at(1).offset, 10u * kStride);
    EXPECT_TRUE(device->Validation().Errors().empty());
}

TEST_F(MetalDrawCallsTest, ForgettingTheBindingsBindsAgain)
{
    Draw({Range(kPrimitiveTriangles, 0, 6, 0, 4)});
    // Clears the record, not the encoder. The same stream and pipeline are therefore sent a second
    // time, where each count below would otherwise be 1.
    bindings.Forget();
    Draw({Range(kPrimitiveTriangles, 0, 6, 0, 4)});
    const auto calls = Calls();
    EXPECT_EQ(Named(calls, "setVertexBufferoffsetatIndex").size(), 2u);
    EXPECT_EQ(Named(calls, "setRenderPipelineState").size(), 2u);
}

TEST_F(MetalDrawCallsTest, AMissingInputBindsTheDefaultAttributesAtBufferFive)
{
    Draw({Range(kPrimitiveTriangles, 0, 36, 0, 24), Range(kPrimitiveTriangles, 0, 36, 0, 24)}, true, true);
    const auto calls = Calls();
    const auto draws = Named(calls, "drawIndexedPrimitivesindexCountindexTypeindexBufferindexBufferOffset");
    ASSERT_EQ(draws.size(), 2u);
    for (const auto& draw : draws)
    {
        // Stops here if index 5 is empty, since at would throw on the lines that follow.
        ASSERT_TRUE(draw.bound->vertexBuffers.count(5));
        EXPECT_EQ(draw.bound->vertexBuffers.at(5).buffer, defaultAttributes);
        EXPECT_EQ(draw.bound->vertexBuffers.at(5).offset, 0u);
        // The default attributes come in addition to the mesh's stream and do not displace it.
        EXPECT_EQ(draw.bound->vertexBuffers.at(1).buffer, vertices);
    }
    // With constant stepping all vertices read the same element, which is why a buffer with a
    // single value is enough for 24 of them.
    EXPECT_EQ(draws[0].bound->pipeline->descriptor.vertexDescriptor->layouts[5].stepFunction,
              metalkit::VertexStepFunction::Constant);
}

TEST_F(MetalDrawCallsTest, EachRangeCountsItsPrimitivesAndTheCallOneBatch)
{
    struct Case
    {
        const char* name;
        int topology;
        int count;
        bool indexed;
        int primitives;
    };
    // Leftover vertices make no primitive: 7 indices give 2 triangles, and 7 vertices give 3
    // lines. A line strip gives one less than its count and a triangle strip two less, but not
    // below zero, hence 0 for a strip of one. 8 indices make two quads, counted as 4 triangles.
    const Case cases[] = {
        {"line strip", kPrimitiveLineStrip, 7, true, 6},
        {"triangles", kPrimitiveTriangles, 7, true, 2},
        {"strip", kPrimitiveTriangleStrip, 5, true, 3},
        {"quads", kPrimitiveQuads, 8, true, 4},
        {"lines", kPrimitiveLines, 7, false, 3},
        {"points", kPrimitivePoints, 5, false, 5},
        {"strip of one", kPrimitiveTriangleStrip, 1, false, 0},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The counters restart for each case while the encoder keeps recording, so the calls of
        // all cases add up for the checks after the loop.
        counters = {};
        // An indexed range gets a vertexCount of 9 that differs from its index count, which shows
        // that vertices are counted from vertexCount: 2 * 9 = 18.
        const DrawBuffersRange range =
            Range(c.topology, 0, c.indexed ? c.count : 0, 0, c.indexed ? 9 : c.count);
        // Two ranges in one call tell draw calls, counted per range, from batches, counted per
        // call.
        Draw({range, range}, c.indexed);
        EXPECT_EQ(counters.drawCalls, 2);
        EXPECT_EQ(counters.batches, 1);
        EXPECT_EQ(counters.primitives, 2 * c.primitives);
        EXPECT_EQ(counters.primitivesSecondary, 2 * c.primitives);
        EXPECT_EQ(counters.vertices, 2 * range.vertexCount);
    }
    const auto calls = Calls();
    const auto lineStrip =
        Named(calls, "drawIndexedPrimitivesindexCountindexTypeindexBufferindexBufferOffset").at(0);
    EXPECT_EQ(lineStrip.values.at(0), double(metalkit::PrimitiveType::LineStrip));
    EXPECT_EQ(lineStrip.values.at(1), 7);
    // Each case draws twice, so the indexed draws are line strip 0 and 1, triangles 2 and 3, strip
    // 4 and 5, and quads from 6. Metal has no quad primitive, so they go out as triangles.
    const auto quads =
        Named(calls, "drawIndexedPrimitivesindexCountindexTypeindexBufferindexBufferOffset").at(6);
    EXPECT_EQ(quads.values.at(0), double(metalkit::PrimitiveType::Triangle));
    // Counts among the draws without indices: lines are 0 and 1, so the first of points is 2. Its
    // values are type, first vertex and vertex count.
    const auto points = Named(calls, "drawPrimitivesvertexStartvertexCount").at(2);
    EXPECT_EQ(points.values, (std::vector<double>{double(metalkit::PrimitiveType::Point), 0, 5}));
}

TEST_F(MetalDrawCallsTest, WithoutAnEncoderNothingIsSentButDrawsStillCount)
{
    // Same bindings and counters as the fixture's, with a null encoder in place of the open one.
    MetalDrawContext context{nullptr, bindings, defaultAttributes, counters};
    const DrawBuffersRange range = Range(kPrimitiveTriangles, 0, 36, 0, 24);
    BindMetalPipeline(context, pipeline);
    EncodeMetalDrawRanges(context, &indices, &stream, 1, &range, 1, true);
    EXPECT_EQ(counters.drawCalls, 1);
    // 36 indices are 12 triangles, counted although nothing is encoded.
    EXPECT_EQ(counters.primitives, 12);
    const auto calls = Calls();
    // The one call left is the endEncoding that Calls itself makes.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].name, "endEncoding");
}

// Metal refuses a draw whose pipeline was made for other attachments, so
// every shape of target must give a pipeline its pass accepts.
TEST_F(MetalDrawCallsTest, ThePipelineMatchesEveryShapeOfTarget)
{
    using metalkit::PixelFormat;
    struct Case
    {
        const char* name;
        // The cases with one colour fill the first entry; colorCount tells how many are used.
        PixelFormat colors[2];
        int colorCount;
        bool depth, stencil;
        int samples;
    };
    const Case cases[] = {
        {"two colours", {PixelFormat::RGBA8Unorm, PixelFormat::RG16Float}, 2, false, false, 1},
        {"colour and depth", {PixelFormat::BGRA8Unorm}, 1, true, false, 1},
        {"depth and stencil", {PixelFormat::RGBA8Unorm}, 1, true, true, 1},
        {"multisampled", {PixelFormat::BGRA8Unorm}, 1, true, false, 4},
    };
    auto texture = [&](PixelFormat format, int samples)
    {
        metalkit::TextureDescriptor d;
        d.pixelFormat = format;
        d.width = 64;
        d.height = 32;
        d.sampleCount = samples;
        d.textureType =
            samples > 1 ? metalkit::TextureType::Type2DMultisample : metalkit::TextureType::Type2D;
        return device->newTextureWithDescriptor(d);
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The setup holds pointers to these surfaces, so they have to stay in place until the key
        // is made.
        RenderSurfaceMetal colors[2] = {};
        RenderSurfaceMetal depth{};
        RenderTargetSetup setup{};
        metalkit::RenderPassDescriptor pass;
        for (int i = 0; i < c.colorCount; ++i)
        {
            colors[i].texture = texture(c.colors[i], c.samples);
            setup.color[i] = &colors[i];
            pass.colorAttachments[i].texture = colors[i].texture;
        }
        setup.colorCount = c.colorCount;
        if (c.depth)
        {
            // Takes the same sample count as the colours, because Metal wants one count across the
            // attachments of a pass.
            depth.texture = texture(PixelFormat::Depth32Float, c.samples);
            pass.depthAttachment.texture = depth.texture;
            setup.depth = &depth;
        }
        if (c.stencil)
        {
            // Stencil is a second texture on the depth surface, not a surface of its own, and that
            // texture is what makes the key report stencil.
            depth.secondTexture = texture(PixelFormat::Stencil8, c.samples);
            pass.stencilAttachment.texture = depth.secondTexture;
        }
        MetalPipelineKeyInputs in = Inputs();
        in.targets = &setup;
        // Requested in each case, including the one without depth, where the key must come out
        // with depthWrite 0.
        in.depthWrite = true;
        const MetalPipelineKey key = MakeMetalPipelineKey(in);
        EXPECT_EQ(key.stencilPresent, c.stencil ? 1 : 0);
        EXPECT_EQ(key.depthWrite, c.depth ? 1 : 0);
        const auto& state = cache.GetPipelineState(key);
        ASSERT_TRUE(state);

        auto buffer = queue->commandBuffer();
        auto passEncoder = buffer->renderCommandEncoderWithDescriptor(pass);
        ASSERT_TRUE(passEncoder);
        // A new encoder holds nothing. With the fixture's bindings, a pipeline or stream recorded
        // for the other encoder could be taken as already set.
        MetalEncoderBindings fresh;
        const MetalDrawContext context{passEncoder.get(), fresh, defaultAttributes, counters};
        const DrawBuffersRange range = Range(kPrimitiveTriangles, 0, 36, 0, 24);
        BindMetalPipeline(context, state);
        // The key knows whether the mesh lacks an input of the program, so the draw binds the
        // default attributes exactly when the pipeline expects them.
        EncodeMetalDrawRanges(context, &indices, &stream, 1, &range, 1, key.missingInput != 0);
        passEncoder->endEncoding();
        // Validation errors are read after encoding alone; this buffer is never committed.
        EXPECT_EQ(device->Validation().Errors(), std::vector<std::string>{});
        // Keeps one case's errors from being reported again under the next.
        device->Validation().Clear();
    }
}

// After the bindings are forgotten (a state invalidation) a refused pipeline
// is as null as the forgotten one, so it is never sent: drawing would use
// whatever pipeline the encoder still holds.
TEST_F(MetalDrawCallsTest, ARefusedPipelineNeverDrawsWithTheEncodersPreviousOne)
{
    // Leaves a working pipeline on the encoder, the one the second draw must not pick up.
    Draw({Range(kPrimitiveTriangles, 0, 36, 0, 24)});
    bindings.Forget();
    pipeline = nullptr;
    Draw({Range(kPrimitiveTriangles, 0, 36, 0, 24)});
    // Both draws are counted, but just the first reaches the encoder, as the single recorded call
    // below shows.
    EXPECT_EQ(counters.drawCalls, 2);
    const auto calls = Calls();
    EXPECT_EQ(Named(calls, "drawIndexedPrimitivesindexCountindexTypeindexBufferindexBufferOffset").size(),
              1u);
    EXPECT_TRUE(device->Validation().Errors().empty());
}
} // namespace
