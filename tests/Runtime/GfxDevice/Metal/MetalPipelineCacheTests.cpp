/*
 * Turns draw state into pipeline keys and checks both the Metal descriptors the cache builds from
 * them and when two keys share a pipeline. The fixture's members feed MakeMetalPipelineKey, and
 * GetPipelineState looks the key up or creates its state. Count() shows whether a lookup added an
 * entry, failed ones included. The last two tests cover the plain mapping of vertex channels and
 * topologies, which needs no device.
 */
#include "MetalDrawFixture.h"

#include "Runtime/GfxDevice/Metal/MetalFormatMapping.h"
#include "Runtime/GfxDevice/Metal/MetalPipelineCache.h"
#include "platform/metal/StateObjects.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using metalkit::BlendFactor;
using metalkit::BlendOperation;
using metalkit::PixelFormat;
using metalkit::VertexFormat;
using metalkit::VertexStepFunction;

class MetalPipelineCacheTest : public ::testing::Test, public MetalDrawFixture
{
protected:
    // The fixture is a base class, so its device exists before this member is initialised from it.
    MetalPipelineCache cache{device};
};

TEST_F(MetalPipelineCacheTest, AnAttributeTheMeshLacksReadsConstantOnesFromBufferFive)
{
    const MetalPipelineKey key = MakeMetalPipelineKey(Inputs());
    EXPECT_EQ(key.missingInput, 1);
    const auto& state = cache.GetPipelineState(key);
    ASSERT_TRUE(state);
    const metalkit::VertexDescriptor& vertex = *state->descriptor.vertexDescriptor;

    struct Expected
    {
        int attribute;
        VertexFormat format;
        unsigned offset, buffer;
    };
    // Stream 0 arrives as buffer 1, and the offsets are those of the fixture's layout. Attribute 2
    // is the colour the mesh lacks, so it reads four floats from buffer 5 instead.
    for (const Expected& e :
         {Expected{0, VertexFormat::Float3, 0, 1}, Expected{1, VertexFormat::Float3, 12, 1},
          Expected{2, VertexFormat::Float4, 0, 5}, Expected{3, VertexFormat::Float2, 24, 1}})
    {
        SCOPED_TRACE(e.attribute);
        EXPECT_EQ(vertex.attributes[e.attribute].format, e.format);
        EXPECT_EQ(vertex.attributes[e.attribute].offset, e.offset);
        EXPECT_EQ(vertex.attributes[e.attribute].bufferIndex, e.buffer);
    }
    EXPECT_EQ(vertex.attributes[4].format, VertexFormat::Invalid);
    EXPECT_EQ(vertex.layouts[1].stride, 32u);
    EXPECT_EQ(vertex.layouts[1].stepFunction, VertexStepFunction::PerVertex);
    EXPECT_EQ(vertex.layouts[1].stepRate, 1u);
    EXPECT_EQ(vertex.layouts[5].stride, 16u);
    // A constant step makes all vertices read the same 16 bytes, one Float4. Metal wants a step
    // rate of 0 with it, unlike the rate of 1 for per-vertex data.
    EXPECT_EQ(vertex.layouts[5].stepFunction, VertexStepFunction::Constant);
    EXPECT_EQ(vertex.layouts[5].stepRate, 0u);
    // The label is the fragment program's name, not the vertex program's.
    EXPECT_EQ(state->label(), "Test/Lit");

    // With colours in the mesh nothing is missing and buffer 5 has no layout.
    layout.channels[kShaderChannelColor] = {1, 0, 2, 4};
    // The colour channel takes four normalised bytes at offset 0 of stream 1. With streams shifted
    // by one buffer, it shows up as buffer 2 with a stride of 4.
    VertexStreamSource streams[2] = {{nullptr, kStride}, {nullptr, 4}};
    MetalPipelineKeyInputs in = Inputs();
    // The array is local and passed by pointer, so the key has to be made while it is in scope,
    // and streamCount has to match its length.
    in.streams = streams;
    in.streamCount = 2;
    const MetalPipelineKey full = MakeMetalPipelineKey(in);
    EXPECT_EQ(full.missingInput, 0);
    const metalkit::VertexDescriptor& fullVertex = *cache.GetPipelineState(full)->descriptor.vertexDescriptor;
    EXPECT_EQ(fullVertex.attributes[2].format, VertexFormat::UChar4Normalized);
    EXPECT_EQ(fullVertex.attributes[2].bufferIndex, 2u);
    EXPECT_EQ(fullVertex.layouts[2].stride, 4u);
    EXPECT_EQ(fullVertex.layouts[5].stride, 0u);
}

TEST_F(MetalPipelineCacheTest, DepthWriteMakesAnotherPipelineOnlyWithADepthAttachment)
{
    // These results are compared again after more pipelines have been added, so the cache must
    // keep earlier entries valid while it grows.
    const auto& withoutDepthOff = cache.GetPipelineState(MakeMetalPipelineKey(Inputs(nullptr, false)));
    const auto& withoutDepthOn = cache.GetPipelineState(MakeMetalPipelineKey(Inputs(nullptr, true)));
    // With no depth attachment the depth write flag does not reach the key, so both lookups find
    // the same entry.
    EXPECT_EQ(withoutDepthOff, withoutDepthOn);
    EXPECT_EQ(cache.Count(), 1u);

    RenderSurfaceMetal depth = MakeSurface(PixelFormat::Depth32Float, false);
    // Held by pointer: a later change to the local surface is seen by the next key made.
    targets.depth = &depth;
    const auto& depthOff = cache.GetPipelineState(MakeMetalPipelineKey(Inputs(nullptr, false)));
    const auto& depthOn = cache.GetPipelineState(MakeMetalPipelineKey(Inputs(nullptr, true)));
    EXPECT_NE(depthOff, depthOn);
    // One pipeline with colour alone and two with depth, one for each value of the write flag.
    EXPECT_EQ(cache.Count(), 3u);
    EXPECT_EQ(depthOn->descriptor.depthAttachmentPixelFormat, PixelFormat::Depth32Float);
    EXPECT_EQ(depthOn, cache.GetPipelineState(MakeMetalPipelineKey(Inputs(nullptr, true))));
    EXPECT_EQ(cache.Count(), 3u);

    // A depth surface whose texture failed is no attachment at all.
    depth.flags |= kSurfacePlatformFailed;
    // Depth write is on here, yet the result is the pipeline for colour alone, since the failed
    // surface removes both the depth format and the flag from the key.
    EXPECT_EQ(cache.GetPipelineState(MakeMetalPipelineKey(Inputs(nullptr, true))), withoutDepthOff);
}

TEST_F(MetalPipelineCacheTest, BlendingIsOffOnlyForTheIdentityWritingEveryChannel)
{
    struct Case
    {
        const char* name;
        GfxBlendState blend;
        bool enabled;
        BlendFactor sourceRGB, destinationRGB;
        BlendOperation rgbOperation, alphaOperation;
        unsigned writeMask;
    };
    // A blend state starts with the write mask, then the colour factors, the alpha factors and the
    // two operations. One, zero and add give back the source unchanged, so the first case can
    // switch blending off. The second has the same factors but mask 7, and that alone keeps
    // blending on. The multiply operation has no Metal blend operation here and falls back to add.
    // The mask reaches the attachment with its bits unchanged.
    const Case cases[] = {
        {"identity",
         {15, kBlendOne, kBlendZero, kBlendOne, kBlendZero, kBlendOpAdd, kBlendOpAdd, 0},
         false,
         BlendFactor::One,
         BlendFactor::Zero,
         BlendOperation::Add,
         BlendOperation::Add,
         15},
        {"identity, no alpha",
         {7, kBlendOne, kBlendZero, kBlendOne, kBlendZero, kBlendOpAdd, kBlendOpAdd, 0},
         true,
         BlendFactor::One,
         BlendFactor::Zero,
         BlendOperation::Add,
         BlendOperation::Add,
         7},
        {"alpha",
         {15, kBlendSrcAlpha, kBlendOneMinusSrcAlpha, kBlendOne, kBlendZero, kBlendOpAdd, kBlendOpRevSub, 0},
         true,
         BlendFactor::SourceAlpha,
         BlendFactor::OneMinusSourceAlpha,
         BlendOperation::Add,
         BlendOperation::ReverseSubtract,
         15},
        {"colour factors",
         {8, kBlendDstColor, kBlendSrcColor, kBlendOne, kBlendZero, kBlendOpMax, kBlendOpAdd, 0},
         true,
         BlendFactor::DestinationColor,
         BlendFactor::SourceColor,
         BlendOperation::Max,
         BlendOperation::Add,
         8},
        {"advanced operation",
         {15, kBlendOne, kBlendOne, kBlendOne, kBlendOne, kBlendOpMultiply, kBlendOpSub, 0},
         true,
         BlendFactor::One,
         BlendFactor::One,
         BlendOperation::Add,
         BlendOperation::Subtract,
         15},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto& state = cache.GetPipelineState(MakeMetalPipelineKey(Inputs(&c.blend)));
        ASSERT_TRUE(state);
        const auto& attachment = state->descriptor.colorAttachments[0];
        EXPECT_EQ(attachment.pixelFormat, PixelFormat::BGRA8Unorm);
        EXPECT_EQ(attachment.blendingEnabled, c.enabled);
        EXPECT_EQ(attachment.sourceRGBBlendFactor, c.sourceRGB);
        EXPECT_EQ(attachment.destinationRGBBlendFactor, c.destinationRGB);
        EXPECT_EQ(attachment.rgbBlendOperation, c.rgbOperation);
        EXPECT_EQ(attachment.alphaBlendOperation, c.alphaOperation);
        EXPECT_EQ(attachment.writeMask, c.writeMask);
        // There is one colour target, so the second attachment must stay unset.
        EXPECT_EQ(state->descriptor.colorAttachments[1].pixelFormat, PixelFormat::Invalid);
    }
    // No two cases share a pipeline, not even the first two, which differ in the write mask alone.
    EXPECT_EQ(cache.Count(), std::size(cases));
}

TEST_F(MetalPipelineCacheTest, AStateMetalRefusesIsReportedOnceAndStaysNull)
{
    // A fragment function offered as the vertex program makes pipeline creation fail while the key
    // itself is still well formed.
    MetalProgramFunction wrongStage{fragmentProgram.function, "Test/Broken"};
    MetalPipelineKeyInputs in = Inputs();
    in.vertexProgram = &wrongStage;
    const MetalPipelineKey key = MakeMetalPipelineKey(in);

    LogCapture log;
    EXPECT_FALSE(cache.GetPipelineState(key));
    EXPECT_EQ(log.TakeConsoleText(),
              "Metal: Error creating pipeline state: Failed to create the render pipeline "
              "state\nThe vertex function is not a vertex function\n");
    // The null result is kept under its key, so the second lookup neither tries again nor logs.
    // Without that, a broken shader would repeat the message on each draw. Taking the text above
    // emptied the capture, so the next check sees this call's output alone.
    EXPECT_FALSE(cache.GetPipelineState(key));
    EXPECT_EQ(log.TakeConsoleText(), "");
    // The failed state counts as an entry.
    EXPECT_EQ(cache.Count(), 1u);
}

TEST(MetalFormatMappingTest, ChannelsMapToMetalVertexFormats)
{
    struct Case
    {
        ChannelInfo channel;
        VertexFormat format;
    };
    // The last two numbers are format and component count. Halves and plain bytes with a single
    // component have no mapping here, a count of 0 means the channel is absent, and format 4 lies
    // past the formats that are mapped. Each of these gives Invalid.
    const Case cases[] = {
        {{0, 0, 0, 1}, VertexFormat::Float},
        {{0, 0, 0, 4}, VertexFormat::Float4},
        {{0, 0, 1, 1}, VertexFormat::Invalid},
        {{0, 0, 1, 3}, VertexFormat::Half3},
        {{0, 0, 2, 4}, VertexFormat::UChar4Normalized},
        {{0, 0, 3, 1}, VertexFormat::Invalid},
        {{0, 0, 3, 2}, VertexFormat::UChar2},
        {{0, 0, 0, 0}, VertexFormat::Invalid},
        {{0, 0, 4, 4}, VertexFormat::Invalid},
    };
    for (const Case& c : cases)
    {
        // The casts make the trace show numbers even where the fields are character-sized.
        SCOPED_TRACE(testing::Message() << int(c.channel.format) << "x" << int(c.channel.dimension));
        EXPECT_EQ(ToMetalVertexFormat(c.channel), c.format);
    }
}

TEST(MetalFormatMappingTest, TopologiesMapToMetalPrimitivesWithQuadsAsTriangles)
{
    using metalkit::PrimitiveType;
    // Indexed by topology number. Metal has no quad primitive, so entry 2 is Triangle like entry
    // 0, and the indices of a quad mesh have to describe triangles by the time it is drawn.
    const PrimitiveType expected[] = {PrimitiveType::Triangle,  PrimitiveType::TriangleStrip,
                                      PrimitiveType::Triangle,  PrimitiveType::Line,
                                      PrimitiveType::LineStrip, PrimitiveType::Point};
    for (int topology = 0; topology < 6; ++topology)
        EXPECT_EQ(ToMetalPrimitive(topology), expected[topology]) << topology;
}
} // namespace
