/*
 * Checks the path from a mesh's channel layout to what a graphics device needs to read it. The
 * manager turns a layout, or a channel mask with default formats, into a shared VertexFormat,
 * which answers a request for channels with a declaration layout or a cached device declaration.
 * Channels the mesh lacks can come from a lower texture coordinate, a second format or a default
 * stream. AddDefaultStreams supplies the default streams, and its numbering has to agree with the
 * declaration layouts.
 */
#include "Runtime/Meshes/GenericDynamicVBO.h"
#include "Runtime/Meshes/VertexChannels.h"
#include "Runtime/Meshes/VertexFormat.h"
#include "tests/support/RecordingGfxDevice.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>

namespace
{
// The bit position is the shader channel number, which is also the index into layout.channels.
constexpr uint32_t kPosition = 1u << kShaderChannelVertex;
constexpr uint32_t kNormal = 1u << kShaderChannelNormal;
constexpr uint32_t kColor = 1u << kShaderChannelColor;
constexpr uint32_t kUV0 = 1u << kShaderChannelTexCoord0;
constexpr uint32_t kUV1 = 1u << kShaderChannelTexCoord1;
constexpr uint32_t kTangent = 1u << kShaderChannelTangent;

VertexChannelLayout DefaultLayout(uint32_t channels)
{
    VertexChannelLayout layout;
    BuildChannelInfosFromMask(channels, kDefaultChannelFormats, layout.channels);
    return layout;
}

// Compares all fields in one go. This needs ChannelInfo to have no padding, since padding bytes
// may differ between equal entries.
bool SameEntry(const ChannelInfo& a, const ChannelInfo& b)
{
    return memcmp(&a, &b, sizeof(a)) == 0;
}

class VertexFormatTest : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture for each test, so format ids start again at 1. Members are
    // destroyed in reverse order: the manager goes before the device, and the device before the
    // caps.
    ScopedGraphicsCaps caps;
    RecordingGfxDevice device;
    MeshVertexFormatManager manager;
};
} // namespace

TEST_F(VertexFormatTest, IdenticalLayoutsShareOneFormat)
{
    VertexFormat* a = manager.GetVertexFormat(DefaultLayout(kPosition | kUV0));
    VertexFormat* b = manager.GetDefaultVertexFormat(kPosition | kUV0);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a->GetId(), 1u);
    EXPECT_EQ(a->GetAvailableChannels(), kPosition | kUV0);
    VertexChannelLayout moved = DefaultLayout(kPosition | kUV0);
    moved.channels[kShaderChannelTexCoord0].offset = 16;
    VertexFormat* c = manager.GetVertexFormat(moved);
    EXPECT_NE(c, a);
    EXPECT_EQ(c->GetId(), 2u);
}

TEST_F(VertexFormatTest, MissingTexCoordsReadALowerOneAndRequiredChannelsADefaultStream)
{
    VertexFormat* uvOnly = manager.GetDefaultVertexFormat(kPosition | kUV0);
    VertexChannelLayout asked = uvOnly->BuildDeclarationLayout(kPosition | kUV1, nullptr);
    EXPECT_TRUE(SameEntry(asked.channels[kShaderChannelTexCoord1], uvOnly->GetLayout().channels[kShaderChannelTexCoord0]));
    EXPECT_EQ(asked.channels[kShaderChannelTexCoord0].dimension, 0); // not asked

    VertexFormat* positions = manager.GetDefaultVertexFormat(kPosition);
    // Until the caps below require it, a missing normal gets an empty entry and no default stream.
    EXPECT_EQ(positions->BuildDeclarationLayout(kPosition | kUV0 | kNormal, nullptr).channels[kShaderChannelNormal].dimension, 0);

    caps->requiredShaderChannels = kNormal | kColor | kUV0 | kTangent;
    VertexChannelLayout fed = positions->BuildDeclarationLayout(kPosition | kNormal | kColor | kUV0 | kTangent, nullptr);
    // Stream 0 is the mesh's; kind 1 (needed first, by the normal) is stream 1, kind 0 stream 2.
    EXPECT_TRUE(SameEntry(fed.channels[kShaderChannelNormal], ChannelInfo{1, 0, kChannelFormatUNorm8, 4}));
    EXPECT_TRUE(SameEntry(fed.channels[kShaderChannelColor], ChannelInfo{2, 0, kChannelFormatUNorm8, 4}));
    // Color took the first 4 bytes of the kind 0 stream, so TexCoord0 shares stream 2 at offset 4.
    // The tangent likewise follows the normal in stream 1.
    EXPECT_TRUE(SameEntry(fed.channels[kShaderChannelTexCoord0], ChannelInfo{2, 4, kChannelFormatUNorm8, 4}));
    EXPECT_TRUE(SameEntry(fed.channels[kShaderChannelTangent], ChannelInfo{1, 4, kChannelFormatUNorm8, 4}));
}

TEST_F(VertexFormatTest, DeclarationsAreCachedPerRequestAndSecondFormat)
{
    VertexFormat* format = manager.GetDefaultVertexFormat(kPosition | kNormal);
    VertexFormat* extra = manager.GetDefaultVertexFormat(kColor);
    VertexDeclaration* plain = format->GetVertexDeclaration(device, kPosition | kNormal | kColor, nullptr);
    EXPECT_EQ(format->GetVertexDeclaration(device, kPosition | kNormal | kColor, nullptr), plain);
    // The same channels with a second format are a different request: color now has a source, so
    // the plain declaration can't serve.
    VertexDeclaration* withColors = format->GetVertexDeclaration(device, kPosition | kNormal | kColor, extra);
    EXPECT_EQ(device.declarations.live, 2);
    EXPECT_EQ(format->GetVertexDeclaration(device, kPosition | kNormal | kColor, extra), withColors);
    VertexChannelLayout both = format->BuildDeclarationLayout(kPosition | kColor, extra);
    // The mesh occupies stream 0, so the second format's color is read from stream 1.
    EXPECT_TRUE(SameEntry(both.channels[kShaderChannelColor], ChannelInfo{1, 0, kChannelFormatUNorm8, 4}));
}

TEST_F(VertexFormatTest, ADeviceMadeAfterAnotherIsGoneGetsDeclarationsOfItsOwn)
{
    // The formats outlive every device (the engine restarts in one process,
    // meshes keep their formats): the first device's declarations went with
    // it, and the next device, made where the first one lay, must not be
    // handed them.
    constexpr uint32_t kChannels = kPosition | kColor | kUV0;
    VertexFormat* format = manager.GetDefaultVertexFormat(kChannels);
    std::optional<RecordingGfxDevice> run;
    run.emplace();
    ASSERT_NE(format->GetVertexDeclaration(*run, kChannels, nullptr), nullptr);
    run.reset();
    // std::optional keeps its value inside itself, so this device gets the address of the one just
    // destroyed. A cache that told devices apart by address alone would return the old declaration
    // and leave the live count at 0.
    run.emplace();
    VertexDeclaration* declaration = format->GetVertexDeclaration(*run, kChannels, nullptr);
    EXPECT_EQ(run->declarations.live, 1);
    EXPECT_EQ(format->GetVertexDeclaration(*run, kChannels, nullptr), declaration);
    EXPECT_EQ(run->declarations.live, 1);

    // Two devices asking in turn are each answered with their own.
    EXPECT_NE(format->GetVertexDeclaration(device, kChannels, nullptr), declaration);
    EXPECT_EQ(device.declarations.live, 1);
    // The request from the other device must not have pushed this one's declaration out of the
    // cache.
    EXPECT_EQ(format->GetVertexDeclaration(*run, kChannels, nullptr), declaration);
    EXPECT_EQ(run->declarations.live, 1);
}

TEST_F(VertexFormatTest, DefaultStreamsFollowTheDeclarationsNumbering)
{
    caps->requiredShaderChannels = kUV1 | kTangent;
    VertexStreamSource streams[3] = {{nullptr, 12}};
    // TexCoord1 reads TexCoord0, so only the tangent needs a stream, and it is stream 1.
    const int count = AddDefaultStreams(device, streams, 1, 5, kPosition | kUV0 | kUV1 | kTangent, kPosition | kUV0);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(streams[1].stride, 8);
    const std::vector<uint8_t>& bytes = static_cast<RecordingGfxBuffer*>(streams[1].buffer)->bytes;
    ASSERT_GE(bytes.size(), 8u * 5);
    EXPECT_EQ(bytes[2], 0xFF); // kind 1: 00 00 FF 00 FF 00 00 00
    VertexFormat* format = manager.GetDefaultVertexFormat(kPosition | kUV0);
    // The declaration must name the stream that AddDefaultStreams filled, or the tangent would be
    // read from the wrong buffer.
    EXPECT_EQ(format->BuildDeclarationLayout(kPosition | kUV1 | kTangent, nullptr).channels[kShaderChannelTangent].stream, 1);
}
