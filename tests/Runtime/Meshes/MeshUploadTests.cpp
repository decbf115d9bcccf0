/*
 * Checks what a mesh sends to the graphics device when it is drawn and when those buffers go away.
 * The tests build a mesh through the fixture, ask it for draw buffers, and then read the recording
 * device's stored bytes, call counts and live buffer count.
 */
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "tests/Runtime/Meshes/MeshTestSupport.h"
#include "tests/support/RecordingGfxDevice.h"

#include <gtest/gtest.h>

namespace
{
using MeshUpload = MeshDeviceFixture<RecordingGfxDevice>;

// The cast holds only for buffers made by the recording device; the bytes are read as 16-bit
// indices.
std::vector<uint16_t> BufferIndices(GfxBuffer* buffer)
{
    const std::vector<uint8_t>& bytes = static_cast<RecordingGfxBuffer*>(buffer)->bytes;
    std::vector<uint16_t> indices(bytes.size() / 2);
    memcpy(indices.data(), bytes.data(), indices.size() * 2);
    return indices;
}

TEST_F(MeshUpload, StripsUploadWithTheirTriangleListAppended)
{
    Mesh* mesh = MakeRichMesh();
    MeshBuffers buffers;
    ASSERT_TRUE(mesh->GetVertexBuffersForDraw(buffers, 1u << kShaderChannelVertex, nullptr));
    EXPECT_EQ(mesh->GetMeshFlags() & (kMeshVerticesDirty | kMeshIndicesDirty), 0);
    // Six triangle indices, the five strip indices, then the strip as a list. Its degenerate
    // triangles are left out, so only 0, 1, 2 is appended.
    EXPECT_EQ(BufferIndices(buffers.indexBuffer),
              (std::vector<uint16_t>{0, 1, 2, 0, 2, 3, 0, 1, 2, 2, 3, 0, 1, 2}));
    const DrawBuffersRange strip = mesh->GetSubMeshDrawRange(1, true);
    EXPECT_EQ(strip.topology, kPrimitiveTriangles);
    // The appended list starts after 6 + 5 indices of 2 bytes each: 11 * 2 = 22.
    EXPECT_EQ(strip.firstIndexByte, 22);
    EXPECT_EQ(strip.indexCount, 3);
    EXPECT_EQ(mesh->GetSubMeshDrawRange(1, false).topology, kPrimitiveTriangleStrip);

    ASSERT_EQ(buffers.streamCount, 1);
    EXPECT_EQ(static_cast<uint32_t>(buffers.streams[0].stride), mesh->GetVertexData().GetStreamStride(0));
    EXPECT_EQ(static_cast<RecordingGfxBuffer*>(buffers.streams[0].buffer)->bytes.size(),
              4u * mesh->GetVertexData().GetStreamStride(0));

    const int uploads = device.CountCalls("UpdateBuffer");
    ASSERT_TRUE(mesh->GetVertexBuffersForDraw(buffers, 1u << kShaderChannelVertex, nullptr));
    EXPECT_EQ(device.CountCalls("UpdateBuffer"), uploads) << "a clean mesh uploads nothing";
}

TEST_F(MeshUpload, AMeshWithoutVerticesHasNothingToDraw)
{
    MeshBuffers buffers;
    EXPECT_FALSE(Make<Mesh>()->GetVertexBuffersForDraw(buffers, 1, nullptr));
    EXPECT_EQ(buffers.streamCount, 0);
}

TEST_F(MeshUpload, DestroyingTheMeshReleasesItsBuffers)
{
    Mesh* mesh = MakeRichMesh();
    mesh->CreateMesh();
    // One vertex buffer and one index buffer.
    EXPECT_EQ(device.liveBuffers, 2);
    SharedMeshRenderingData* held = mesh->AcquireSharedMeshRenderingData();
    // The acquired reference outlives the mesh, so the buffers go only when it is released.
    DeleteObjectUnderLock(mesh);
    EXPECT_EQ(device.liveBuffers, 2) << "a queued draw still holds them";
    held->Release();
    EXPECT_EQ(device.liveBuffers, 0);
}
} // namespace
