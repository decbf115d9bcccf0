/*
 * Checks what the recorder keeps of an encoder's calls and which calls validation turns away.
 * SetUp builds a 32 by 16 pass with colour and depth and a pipeline whose formats match it, and
 * the tests encode against these. Accepted calls appear in the record in call order, and a draw
 * also carries a snapshot of the state bound at that moment. Refused calls leave an error in the
 * validation log instead, so the tests read both places after the buffer has completed.
 */
#include "platform/metal/Library.h"
#include "tests/platform/metal/MetalKitTest.h"

using namespace metalkit;

class RecordingTest : public MetalKitTest
{
protected:
    void SetUp() override
    {
        color = MakeTexture(PixelFormat::BGRA8Unorm, 32, 16);
        depth = MakeTexture(PixelFormat::Depth32Float, 32, 16);
        pass.colorAttachments[0].texture = color;
        pass.depthAttachment.texture = depth;
        auto library = device->newLibraryWithSourceoptionserror(
            "vertex float4 vmain(uint v [[vertex_id]]) { return 0; }\n"
            "fragment half4 fmain() { return 1; }\n",
            nullptr, nullptr);
        RenderPipelineDescriptor p;
        p.vertexFunction = library->newFunctionWithName("vmain");
        p.fragmentFunction = library->newFunctionWithName("fmain");
        p.colorAttachments[0].pixelFormat = PixelFormat::BGRA8Unorm;
        // Both formats must agree with the pass attachments, or draws with this pipeline would be
        // refused in the tests that expect them to be recorded.
        p.depthAttachmentPixelFormat = PixelFormat::Depth32Float;
        p.label = "test pipeline";
        pipeline = device->newRenderPipelineStateWithDescriptorerror(p, nullptr);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so tests can use the
        // pipeline without checking it.
        ASSERT_TRUE(pipeline);
    }

    std::shared_ptr<Texture> color, depth;
    RenderPassDescriptor pass;
    std::shared_ptr<RenderPipelineState> pipeline;
};

TEST_F(RecordingTest, ADrawIsRecordedWithEverythingBound)
{
    auto vertices = device->newBufferWithLengthoptions(256, 0);
    auto constants = device->newBufferWithLengthoptions(1024, 0);
    auto indices = device->newBufferWithLengthoptions(64, 0);
    auto sampler = device->newSamplerStateWithDescriptor(SamplerDescriptor{});
    auto buffer = queue->commandBuffer();
    buffer->setLabel("frame");
    auto encoder = buffer->renderCommandEncoderWithDescriptor(pass);
    encoder->setRenderPipelineState(pipeline);
    encoder->setVertexBufferoffsetatIndex(vertices, 0, 1);
    encoder->setVertexBufferoffsetatIndex(constants, 0, 0);
    // Moves the offset of the buffer already bound at index 0 and leaves the buffer in place: the
    // draw must later show constants with offset 256.
    encoder->setVertexBufferOffsetatIndex(256, 0);
    encoder->setFragmentTextureatIndex(color, 0);
    encoder->setFragmentSamplerStateatIndex(sampler, 0);
    encoder->setViewport(Viewport{0, 270, 100, 50, 0, 1});
    encoder->setCullMode(CullMode::Back);
    // Seven 2-byte indices from offset 4 end at byte 18, well inside the 64-byte index buffer.
    encoder->drawIndexedPrimitivesindexCountindexTypeindexBufferindexBufferOffset(PrimitiveType::LineStrip, 7,
                                                                                IndexType::UInt16, indices, 4);
    encoder->endEncoding();
    CommitAndWait(buffer);

    const auto committed = device->CommandRecorder().CommittedBuffers();
    ASSERT_EQ(committed.size(), 1u);
    EXPECT_EQ(committed[0].label, "frame");
    ASSERT_EQ(committed[0].encoders.size(), 1u);
    const RecordedEncoder& recorded = committed[0].encoders[0];
    EXPECT_EQ(recorded.pass.colorAttachments[0].texture, color);
    // Eight state calls, the draw and endEncoding make ten, so the offset change sits at position
    // 3 and the draw at 8. Adding or moving an encoder call above shifts these positions.
    ASSERT_EQ(recorded.calls.size(), 10u);
    EXPECT_EQ(recorded.calls[3].name, "setVertexBufferOffsetatIndex");
    EXPECT_EQ(recorded.calls[3].values, (std::vector<double>{256, 0}));
    const RecordedCall& draw = recorded.calls[8];
    EXPECT_EQ(draw.name, "drawIndexedPrimitivesindexCountindexTypeindexBufferindexBufferOffset");
    // Numeric arguments are recorded as doubles in argument order: primitive type, index count,
    // index type (0 for UInt16) and offset. The index buffer is missing here because objects are
    // recorded separately, by id.
    EXPECT_EQ(draw.values, (std::vector<double>{double(PrimitiveType::LineStrip), 7, 0, 4}));
    EXPECT_EQ(draw.objects, (std::vector<std::uint64_t>{indices->objectId()}));
    ASSERT_TRUE(draw.bound);
    EXPECT_EQ(draw.bound->pipeline, pipeline);
    EXPECT_EQ(draw.bound->vertexBuffers.at(0).buffer, constants);
    EXPECT_EQ(draw.bound->vertexBuffers.at(0).offset, 256u);
    EXPECT_EQ(draw.bound->vertexBuffers.at(1).buffer, vertices);
    EXPECT_EQ(draw.bound->fragmentTextures.at(0), color);
    EXPECT_EQ(draw.bound->fragmentSamplers.at(0), sampler);
    EXPECT_EQ(draw.bound->viewport.originY, 270);
    EXPECT_EQ(draw.bound->cullMode, CullMode::Back);
    EXPECT_EQ(recorded.calls.back().name, "endEncoding");
    EXPECT_TRUE(Errors().empty());
}

TEST_F(RecordingTest, DrawsMetalWouldRefuseAreReportedAndDropped)
{
    // Starts from a copy of the working descriptor and changes one format, so the colour
    // attachment is the sole reason for the refusal.
    RenderPipelineDescriptor other = pipeline->descriptor;
    other.colorAttachments[0].pixelFormat = PixelFormat::RGBA8Unorm;
    auto mismatched = device->newRenderPipelineStateWithDescriptorerror(other, nullptr);
    auto indices = device->newBufferWithLengthoptions(16, 0);
    struct Case
    {
        const char* name;
        std::shared_ptr<RenderPipelineState> pipeline;
        NSUInteger indexCount, indexOffset;
        const char* message;
    };
    // The index buffer has 16 bytes. Eight 2-byte indices from offset 2 would end at byte 18, past
    // its end. One index at offset 1 ends at byte 3 and would fit, but the offset is not a
    // multiple of the index size.
    const Case cases[] = {
        {"no pipeline", nullptr, 3, 0, "no render pipeline state"},
        {"pipeline for another colour format", mismatched, 3, 0, "colour attachment 0"},
        {"indices past the buffer", pipeline, 8, 2, "do not lie in the index buffer"},
        {"an offset between indices", pipeline, 1, 1, "do not lie in the index buffer"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        device->Validation().Clear();
        // The record is emptied along with the log, so that the first committed buffer below is
        // the one from this case.
        device->CommandRecorder().Clear();
        auto buffer = queue->commandBuffer();
        auto encoder = buffer->renderCommandEncoderWithDescriptor(pass);
        // The first case has no pipeline and must leave the call out altogether, so that the draw
        // is what gets reported.
        if (c.pipeline)
            encoder->setRenderPipelineState(c.pipeline);
        encoder->drawIndexedPrimitivesindexCountindexTypeindexBufferindexBufferOffset(
            PrimitiveType::Triangle, c.indexCount, IndexType::UInt16, indices, c.indexOffset);
        encoder->endEncoding();
        CommitAndWait(buffer);
        // Exactly one error also shows that dropping the draw does not make the later endEncoding
        // or commit fail.
        ASSERT_EQ(Errors().size(), 1u);
        EXPECT_NE(Errors()[0].find(c.message), std::string::npos) << Errors()[0];
        for (const RecordedCall& call : device->CommandRecorder().CommittedBuffers()[0].encoders[0].calls)
            EXPECT_EQ(call.name.find("draw"), std::string::npos);
    }
}

TEST_F(RecordingTest, APipelineNeedsAVertexFunctionOfTheRightKind)
{
    auto library = device->newLibraryWithSourceoptionserror("fragment half4 f() { return 0; }", nullptr, nullptr);
    RenderPipelineDescriptor p;
    Error error;
    EXPECT_EQ(device->newRenderPipelineStateWithDescriptorerror(p, &error), nullptr);
    EXPECT_EQ(error.localizedFailureReason, "No vertex function has been set");
    // A fragment function in the vertex slot. The descriptor still has no fragment function, yet
    // the reason must name the vertex one.
    p.vertexFunction = library->newFunctionWithName("f");
    EXPECT_EQ(device->newRenderPipelineStateWithDescriptorerror(p, &error), nullptr);
    EXPECT_EQ(error.localizedFailureReason, "The vertex function is not a vertex function");
}

TEST_F(RecordingTest, AScissorOutsideThePassIsRefused)
{
    auto buffer = queue->commandBuffer();
    auto encoder = buffer->renderCommandEncoderWithDescriptor(pass);
    encoder->setScissorRect(ScissorRect{0, 0, 32, 16});
    // The first rectangle covers the 32 by 16 pass exactly and is allowed. This one ends at 16 +
    // 17 = 33, one texel past the width, and is refused.
    encoder->setScissorRect(ScissorRect{16, 0, 17, 16});
    encoder->endEncoding();
    // Called after endEncoding on purpose; it gives the second error, the one that mentions the
    // ended encoder.
    encoder->setCullMode(CullMode::Front);
    CommitAndWait(buffer);
    // The refused rectangle must leave the earlier one in force, so the width is still 32 and not
    // 17.
    EXPECT_EQ(encoder->Bound().scissor.width, 32u);
    ASSERT_EQ(Errors().size(), 2u);
    EXPECT_NE(Errors()[1].find("has ended"), std::string::npos);
}
