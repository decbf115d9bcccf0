/*
 * Drives the Metal device through complete frames and checks the draws, bindings and pipelines
 * found in the recorded command buffers. A test opens a frame, binds the material and the state it
 * is about, issues its draws and finishes the frame. The draws are then taken from the recording,
 * with the bindings that were in force when they were made. Constants are checked as raw bytes of
 * the ring buffer, at the offsets a draw had bound. Counters and shader activity are asked of the
 * device itself, while the frame is still open.
 */
#include "tests/Runtime/GfxDevice/Metal/MetalDeviceDrawsFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace
{
using metalkit::PixelFormat;

// The four components differ from one another, so a swapped or shifted component fails the byte
// comparisons below.
const float kColor[4] = {0.25f, 0.5f, 0.75f, 1.0f};

TEST_F(MetalDeviceDraws, AMaterialDrawRecordsItsPipelineConstantsAndVertices)
{
    StartFrame();
    BindMaterial(kColor);
    MoveTo(3);
    DrawMesh();
    // Taken while the frame is open, because later frames move the ring on to other buffers. The
    // shared pointer keeps the bytes readable after the commit.
    const auto ringBuffer = device->ConstantRing().CurrentBuffer();
    const metalkit::RecordedCommandBuffer recorded = FinishFrame();

    const auto draws = Draws(recorded);
    ASSERT_EQ(draws.size(), 1u);
    // The second recorded value of the draw is its index count. Recorded values are doubles, hence
    // the cast.
    EXPECT_EQ(draws[0].values.at(1), double(kIndices));
    const metalkit::BoundState& bound = *draws[0].bound;
    ASSERT_NE(bound.pipeline, nullptr);
    EXPECT_EQ(bound.pipeline->descriptor.vertexFunction, MetalProgram(vertexProgram).Function());
    EXPECT_EQ(bound.pipeline->descriptor.fragmentFunction, MetalProgram(fragmentProgram).Function());
    EXPECT_EQ(bound.pipeline->descriptor.colorAttachments[0].pixelFormat, PixelFormat::BGRA8Unorm);
    EXPECT_EQ(bound.pipeline->descriptor.depthAttachmentPixelFormat, PixelFormat::Depth32Float);

    // These counts are asserted, not just expected, because the at() calls below throw when an
    // index has no buffer.
    ASSERT_EQ(bound.vertexBuffers.count(0), 1u) << "the vertex program's constants";
    ASSERT_EQ(bound.vertexBuffers.count(1), 1u) << "the mesh";
    ASSERT_EQ(bound.fragmentBuffers.count(0), 1u) << "the fragment program's constants";
    EXPECT_EQ(bound.vertexBuffers.at(1).buffer.get(), MeshStorage());
    EXPECT_EQ(bound.vertexBuffers.at(0).buffer, ringBuffer);
    EXPECT_EQ(bound.fragmentBuffers.at(0).buffer, ringBuffer);
    const size_t vertexRegion = bound.vertexBuffers.at(0).offset;
    const size_t fragmentRegion = bound.fragmentBuffers.at(0).offset;
    // Both constant blocks sit in the same buffer, so only the offset tells them apart. With the
    // vertex block at 512, say, the fragment block has to start at 768.
    EXPECT_EQ(fragmentRegion, vertexRegion + 256);

    const auto* blocks = static_cast<const uint8_t*>(ringBuffer->contents());
    float mvp[16];
    std::memcpy(mvp, blocks + vertexRegion, sizeof(mvp));
    // Element 12 is the x translation of a column-major matrix. It equals the 3 given to MoveTo
    // only while view and projection leave x unchanged.
    EXPECT_EQ(mvp[12], 3.0f) << "the draw's world position reached its matrix";
    EXPECT_EQ(std::memcmp(blocks + fragmentRegion, kColor, sizeof(kColor)), 0);
}

TEST_F(MetalDeviceDraws, EachDrawKeepsItsOwnMatricesAndTheMaterialsCopiedProperties)
{
    StartFrame();
    BindMaterial(kColor);
    MoveTo(1);
    DrawMesh();
    // Only the colour changes here, and the material is not bound again. The first draw's
    // constants are already written and have to keep kColor.
    ShaderPropertySheet sheet(kMemShader);
    sheet.SetVector(FastPropertyName("_Color"), {4, 3, 2, 1});
    device->SetShaderPropertiesCopied(sheet);
    MoveTo(2);
    DrawMesh();
    const auto ringBuffer = device->ConstantRing().CurrentBuffer();
    const auto draws = Draws(FinishFrame());

    ASSERT_EQ(draws.size(), 2u);
    const auto* blocks = static_cast<const uint8_t*>(ringBuffer->contents());
    const float colors[2][4] = {{kColor[0], kColor[1], kColor[2], kColor[3]}, {4, 3, 2, 1}};
    // Draw 0 expects x 1 with kColor, draw 1 expects x 2 with {4, 3, 2, 1}. The draw + 1 matches
    // the arguments given to MoveTo above.
    for (int draw = 0; draw < 2; ++draw)
    {
        const metalkit::BoundState& bound = *draws[draw].bound;
        float mvp[16];
        std::memcpy(mvp, blocks + bound.vertexBuffers.at(0).offset, sizeof(mvp));
        EXPECT_EQ(mvp[12], float(draw + 1)) << "draw " << draw;
        EXPECT_EQ(std::memcmp(blocks + bound.fragmentBuffers.at(0).offset, colors[draw], 16), 0)
            << "draw " << draw;
    }
    // Both draws are read only after the commit, so the second has to take a fresh region. Reusing
    // the first one's offset would overwrite constants that are still needed.
    EXPECT_NE(draws[0].bound->vertexBuffers.at(0).offset, draws[1].bound->vertexBuffers.at(0).offset);
}

TEST_F(MetalDeviceDraws, AMeshWithoutColoursUnderAColourReadingShaderReadsConstantOnes)
{
    // A copy of the usual slots with one more attribute, so the vertex layout asks for a colour
    // that the mesh does not supply. The shared slots stay as they were.
    BindingSlotSet readsColor = slots;
    readsColor.Bind(kShaderChannelColor, kMetalFirstAttributeSlot + 3);
    StartFrame();
    BindMaterial(kColor);
    DrawMesh(readsColor);
    const auto draws = Draws(FinishFrame());

    ASSERT_EQ(draws.size(), 1u);
    const metalkit::BoundState& bound = *draws[0].bound;
    ASSERT_EQ(bound.vertexBuffers.count(kMetalDefaultAttributeBufferIndex), 1u);
    const auto& ones = bound.vertexBuffers.at(kMetalDefaultAttributeBufferIndex).buffer;
    ASSERT_NE(ones, nullptr);
    float read[4];
    std::memcpy(read, ones->contents(), sizeof(read));
    EXPECT_EQ(std::vector<float>(read, read + 4), (std::vector<float>{1, 1, 1, 1}));
    ASSERT_NE(bound.pipeline->descriptor.vertexDescriptor, nullptr);
    // With constant stepping the vertices all read the same element, so one group of four floats
    // serves a mesh of whatever size.
    EXPECT_EQ(
        bound.pipeline->descriptor.vertexDescriptor->layouts[kMetalDefaultAttributeBufferIndex].stepFunction,
        metalkit::VertexStepFunction::Constant);
}

TEST_F(MetalDeviceDraws, WithADepthBufferADepthWriteChangeAloneMakesAnotherPipeline)
{
    StartFrame();
    BindMaterial(kColor);
    // Depth writes go on, off and on again under the same compare function. The third state equals
    // the first, so its draw has to find the existing pipeline: three draws, two pipelines.
    for (const int write : {1, 0, 1})
    {
        device->SetDepthState(device->CreateDepthState({static_cast<uint8_t>(write), kFuncLess}));
        DrawMesh();
    }
    const auto draws = Draws(FinishFrame());

    ASSERT_EQ(draws.size(), 3u);
    // This is the device's total, so a pipeline made for something other than these draws would
    // also raise it.
    EXPECT_EQ(device->PipelineStateCount(), 2u);
    EXPECT_NE(draws[0].bound->pipeline, draws[1].bound->pipeline);
    EXPECT_EQ(draws[0].bound->pipeline, draws[2].bound->pipeline);
}

TEST_F(MetalDeviceDraws, TheCurrentBlendStateDecidesBlendingOfThePipeline)
{
    struct Case
    {
        const char* what;
        GfxBlendState blend;
        bool enabled;
    };
    // Factors one and zero simply replace the destination, so with the full mask 15 blending can
    // stay off. Mask 7 leaves a channel out, and then blending is expected on even though the
    // factors are the same.
    const Case cases[] = {
        {"the identity writing every channel",
         {15, kBlendOne, kBlendZero, kBlendOne, kBlendZero, 0, 0, 0},
         false},
        {"the identity writing red, green and blue",
         {7, kBlendOne, kBlendZero, kBlendOne, kBlendZero, 0, 0, 0},
         true},
        {"alpha blending",
         {15, kBlendSrcAlpha, kBlendOneMinusSrcAlpha, kBlendOne, kBlendZero, 0, 0, 0},
         true},
    };
    StartFrame();
    BindMaterial(kColor);
    for (const Case& c : cases)
    {
        device->SetBlendState(device->CreateBlendState(c.blend));
        DrawMesh();
    }
    const auto draws = Draws(FinishFrame());
    ASSERT_EQ(draws.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i)
    {
        const auto& attachment = draws[i].bound->pipeline->descriptor.colorAttachments[0];
        EXPECT_EQ(attachment.blendingEnabled, cases[i].enabled) << cases[i].what;
        // The write mask is compared only where blending is on; the disabled case makes no claim
        // about it.
        if (cases[i].enabled)
        {
            EXPECT_EQ(attachment.writeMask, cases[i].blend.renderTargetWriteMask) << cases[i].what;
        }
    }
}

TEST_F(MetalDeviceDraws, DrawsCountTheirPrimitivesByTopology)
{
    struct Case
    {
        GfxPrimitiveType topology;
        int indices;
        int primitives;
    };
    // A strip shares vertices between neighbours: 7 indices give 7 - 1 = 6 lines and 6 indices
    // give 6 - 2 = 4 triangles. Lists do not: 8 / 2 = 4 lines and 36 / 3 = 12 triangles.
    const Case cases[] = {
        {kPrimitiveLineStrip, 7, 6},
        {kPrimitiveLines, 8, 4},
        {kPrimitiveTriangles, 36, 12},
        {kPrimitiveTriangleStrip, 6, 4},
    };
    for (const Case& c : cases)
    {
        // Each case runs in a frame of its own and still expects one draw call, so the counters
        // have to start over with the frame. They are read before the frame is finished.
        StartFrame();
        BindMaterial(kColor);
        DrawMesh(slots, {c.topology, 0, c.indices, 0, 0, kVertices, 1});
        EXPECT_EQ(device->GetFrameStats().counters.primitives, c.primitives) << "topology " << c.topology;
        EXPECT_EQ(device->GetFrameStats().counters.drawCalls, 1) << "topology " << c.topology;
        FinishFrame();
    }
}

TEST_F(MetalDeviceDraws, ANewEncoderOrInvalidatedStateGetsEverythingBoundAgain)
{
    struct Case
    {
        const char* what;
        void (*between)(GfxDeviceMetal& device);
        size_t pipelineSends; // in the frame
    };
    // With nothing in between, the second draw reuses the pipeline already set, so it is sent
    // once. The other two cases lose the encoder or the remembered state and need a second send.
    const Case cases[] = {
        {"nothing", [](GfxDeviceMetal&) {}, 1},
        {"invalidated state", [](GfxDeviceMetal& d) { d.InvalidateState(); }, 2},
        // Reading the screen back ends the pass; the next draw has a fresh encoder.
        {"a screenshot",
         [](GfxDeviceMetal& d)
         {
             uint8_t pixel[4];
             d.CaptureScreenshot(0, 0, 1, 1, pixel);
         },
         2},
    };
    const auto texture = MakeTexture(PixelFormat::RGBA8Unorm, 4, 4);
    device->Textures().Register(7, texture);
    for (const Case& c : cases)
    {
        // Drops the recordings of the previous case, so that the draws and sends counted below
        // belong to this one.
        kitDevice->CommandRecorder().Clear();
        StartFrame();
        BindMaterial(kColor);
        // Texture unit 3, sampler 1 and the texture registered as 7. The same 3 and 1 are the keys
        // looked up in the second draw's fragment textures and samplers.
        const TextureBinding binding{3, 1, 7};
        device->SetTextures(2, 1, &binding);
        DrawMesh();
        c.between(*device);
        DrawMesh();
        FinishFrame();
        const auto committed = Committed();
        std::vector<metalkit::RecordedCall> draws, sends;
        // The screenshot splits its frame over two command buffers, so draws and sends are
        // gathered from all of them. Looking at the last buffer alone would miss the first draw.
        for (const auto& buffer : committed)
        {
            for (const auto& call : Draws(buffer))
                draws.push_back(call);
            for (const auto& call : CallsNamed(buffer, "setRenderPipelineState"))
                sends.push_back(call);
        }
        ASSERT_EQ(draws.size(), 2u) << c.what;
        EXPECT_EQ(sends.size(), c.pipelineSends) << c.what;
        const metalkit::BoundState& second = *draws[1].bound;
        EXPECT_NE(second.pipeline, nullptr) << c.what;
        ASSERT_EQ(second.vertexBuffers.count(1), 1u) << c.what;
        EXPECT_EQ(second.vertexBuffers.at(1).buffer.get(), MeshStorage()) << c.what;
        ASSERT_EQ(second.fragmentTextures.count(3), 1u) << c.what;
        EXPECT_EQ(second.fragmentTextures.at(3), texture) << c.what;
        ASSERT_EQ(second.fragmentSamplers.count(1), 1u) << c.what;
        EXPECT_NE(second.fragmentSamplers.at(1), nullptr) << c.what;
    }
}

TEST_F(MetalDeviceDraws, TextureBindingsOutsideTheStagesOrUnitsAreIgnored)
{
    device->Textures().Register(7, MakeTexture(PixelFormat::RGBA8Unorm, 4, 4));
    // Valid texture units run from 0 to 31 and valid samplers from 0 to 15. Each entry breaks one
    // of these limits just past its end and keeps the other number valid.
    const TextureBinding outside[] = {{32, 0, 7}, {-1, 0, 7}, {0, 16, 7}, {0, -1, 7}};
    StartFrame();
    BindMaterial(kColor);
    device->SetTextures(2, static_cast<int>(std::size(outside)), outside);
    // This binding is fine in itself, so in the two calls below only the stage, 6 or -1, can be
    // the reason to ignore it.
    const TextureBinding unit0{0, 0, 7};
    device->SetTextures(6, 1, &unit0);
    device->SetTextures(-1, 1, &unit0);
    DrawMesh();
    const auto draws = Draws(FinishFrame());

    // A unit with no texture reports -1. All 32 are checked, so a bad index that was wrapped or
    // clamped into range would show up here.
    for (int unit = 0; unit < 32; ++unit)
        EXPECT_EQ(device->BoundTexture(2, unit), -1) << unit;
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_TRUE(draws[0].bound->fragmentTextures.empty());
    EXPECT_TRUE(draws[0].bound->vertexTextures.empty());
}

TEST_F(MetalDeviceDraws, ProgramsAreMadeForMetalTypesOnlyAndForgottenWhenDestroyed)
{
    CreateGpuProgramOutput output;
    EXPECT_EQ(device->CreateGpuProgram(kShaderGpuProgramGLES3, "void main() {}", output), nullptr);
    EXPECT_EQ(MetalProgram(vertexProgram).Stage(), 1);
    EXPECT_EQ(MetalProgram(fragmentProgram).Stage(), 2);
    // Named before the first draw, because the label is checked on the pipeline which that draw
    // uses.
    device->SetGpuProgramName(fragmentProgram.get(), "Test/SolidColor");

    StartFrame();
    BindMaterial(kColor);
    EXPECT_FALSE(device->IsShaderActive(0));
    EXPECT_TRUE(device->IsShaderActive(1));
    EXPECT_TRUE(device->IsShaderActive(2));
    EXPECT_FALSE(device->IsShaderActive(3));
    DrawMesh();
    // release() gives up ownership first, so the smart pointer does not destroy the program a
    // second time. The device also has to stop treating it as the active one.
    device->DestroyGpuProgram(fragmentProgram.release());
    EXPECT_FALSE(device->IsShaderActive(2));
    DrawMesh();
    device->DestroyGpuProgram(vertexProgram.release());
    EXPECT_FALSE(device->IsShaderActive(1));
    DrawMesh();
    const auto draws = Draws(FinishFrame());

    ASSERT_EQ(draws.size(), 2u) << "without a vertex program nothing is drawn";
    EXPECT_EQ(draws[0].bound->pipeline->descriptor.label, "Test/SolidColor");
    EXPECT_NE(draws[0].bound->pipeline->descriptor.fragmentFunction, nullptr);
    // Losing the fragment program does not stop a draw: it goes on with a pipeline that has no
    // fragment function. Losing the vertex program does, so three calls leave two recorded draws.
    EXPECT_EQ(draws[1].bound->pipeline->descriptor.fragmentFunction, nullptr);
}

TEST_F(MetalDeviceDraws, BuffersAndConstantsMoveToTheNextCopyEachFrame)
{
    GfxBuffer* dynamic = device->CreateVertexBuffer();
    // No data is passed, so this only gives the buffer its size; the contents are written frame by
    // frame below.
    device->UpdateBuffer(dynamic, 1, 0, kVertices * kStride, nullptr, 0);
    device->SetBufferName(dynamic, "Dynamic mesh");
    std::vector<int> entries;
    // Holding shared pointers keeps the ring buffers alive, so equal pointers really mean the same
    // buffer and not a reused address.
    std::vector<std::shared_ptr<metalkit::Buffer>> rings;
    for (int frame = 0; frame < 5; ++frame)
    {
        StartFrame();
        BindMaterial(kColor);
        void* write = device->BeginBufferWrite(dynamic, 0, kVertices * kStride);
        ASSERT_NE(write, nullptr);
        std::memset(write, frame, kVertices * kStride);
        device->EndBufferWrite(dynamic, kVertices * kStride);
        const VertexStreamSource stream{dynamic, kStride};
        const DrawBuffersRange range{kPrimitiveTriangles, 0, kIndices, 0, 0, kVertices, 1};
        device->DrawBuffers(indexBuffer, &stream, 1, &range, 1, declaration, slots);
        rings.push_back(device->ConstantRing().CurrentBuffer());
        const auto draws = Draws(FinishFrame());
        entries.push_back(static_cast<BufferMetal*>(dynamic)->CurrentEntry());
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0].bound->vertexBuffers.at(1).buffer, static_cast<BufferMetal*>(dynamic)->Storage())
            << "frame " << frame << " draws the copy it wrote";
    }
    // The buffer goes round four copies. It starts at copy 0 and moves on with the write of each
    // frame, so the fifth frame is back at copy 1.
    EXPECT_EQ(entries, (std::vector<int>{1, 2, 3, 0, 1}));
    for (int frame = 1; frame < 4; ++frame)
        EXPECT_NE(rings[frame], rings[frame - 1]) << "frame " << frame << " takes the next slot";
    EXPECT_EQ(rings[4], rings[0]) << "the first slot's buffer, its frame done, is used again";

    // Capturing starts after the frames, so the refusal is the one message expected. The range
    // begins at 768 - 16 = 752 and would end at 784, 16 bytes past the storage.
    LogCapture log;
    EXPECT_EQ(device->BeginBufferWrite(dynamic, kVertices * kStride - 16, 32), nullptr)
        << "a range past the storage is refused";
    EXPECT_EQ(log.TakeMessages(),
              (std::vector<std::string>{
                  "Buffer write refused: 32 bytes at offset 752 do not fit the buffer's 768"}));
    device->DeleteBuffer(dynamic);
}

TEST_F(MetalDeviceDraws, TheDynamicBufferDrawsEachFramesBlockFromThatFramesCopy)
{
    DynamicVBO& vbo = device->GetDynamicVBO();
    std::vector<const metalkit::Buffer*> vertexStorage;
    for (uint32_t frame = 0; frame < 2; ++frame)
    {
        StartFrame();
        // Comes after the frame has started and before a block is reserved. The block is then
        // filled, committed and drawn, in that order.
        device->ResetDynamicVBs(frame);
        BindMaterial(kColor);
        DynamicVBOChunkHandle block;
        ASSERT_TRUE(vbo.ReserveBlock(kStride, kVertices, kIndices, kPrimitiveTriangles, block));
        // Fills with 1 in the first frame and 2 in the second, so neither can be mistaken for
        // zeroed memory or for the other frame's data.
        std::memset(block.vertexData, int(frame + 1), kVertices * kStride);
        uint16_t* indices = block.indexData;
        // The modulo keeps the indices inside the vertices that were reserved.
        for (int i = 0; i < kIndices; ++i)
            indices[i] = static_cast<uint16_t>(i % kVertices);
        vbo.CommitBlock(block, kVertices, kIndices);
        vbo.DrawBlock(block, slots,
                      (1u << kShaderChannelVertex) | (1u << kShaderChannelNormal) |
                          (1u << kShaderChannelTexCoord0),
                      declaration, nullptr, 0);
        const auto draws = Draws(FinishFrame());

        ASSERT_EQ(draws.size(), 1u) << "frame " << frame;
        EXPECT_EQ(draws[0].values.at(1), double(kIndices)) << "frame " << frame;
        const metalkit::BoundBuffer& vertices = draws[0].bound->vertexBuffers.at(1);
        ASSERT_NE(vertices.buffer, nullptr);
        // The block need not start at the beginning of its buffer, so the byte is read at the
        // offset the draw had bound.
        EXPECT_EQ(static_cast<const uint8_t*>(vertices.buffer->contents())[vertices.offset], frame + 1)
            << "frame " << frame << " reads what it wrote";
        vertexStorage.push_back(vertices.buffer.get());
    }
    EXPECT_NE(vertexStorage[0], vertexStorage[1]) << "the second frame writes the buffer's next copy";
}
} // namespace
