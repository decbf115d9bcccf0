/*
 * Turns uploaded mesh buffers into device draw calls. PrepareMeshBuffers gathers streams, index
 * buffer and vertex declaration, DrawMeshBuffersSubmesh picks a sub-mesh's range and issues the
 * call, and DrawMeshSubmesh runs the two steps in that order. The matrix variants wrap this in
 * saving, setting and restoring the device's view and world matrices. Meshes built on the fly take
 * the same path or are copied into the device's dynamic buffer, depending on the renderer.
 */
#include "Runtime/Meshes/MeshDraw.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceRenderer.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/VertexChannels.h"
#include "Runtime/Meshes/VertexFormat.h"

#include <algorithm>
#include <cstring>

namespace
{
// The device's shader stage slots of the tessellation programs.
constexpr int kHullStage = 4;
constexpr int kDomainStage = 5;

void AppendStreams(MeshBuffers& out, const SharedMeshRenderingData& rendering)
{
    // The first stream without a buffer ends the list, even if a later one has a buffer.
    for (int s = 0; s < kMaxVertexStreams && rendering.GetStream(s).buffer != nullptr; ++s)
        out.streams[out.streamCount++] = VertexStreamSource{
            rendering.GetStream(s).buffer, static_cast<int32_t>(rendering.GetStream(s).stride)};
}
} // namespace

bool PrepareMeshBuffers(MeshBuffers& out, const SharedMeshRenderingData& rendering, uint32_t vertexCount,
                        const SharedMeshRenderingData* additional, uint32_t requestedChannels)
{
    VertexFormat* format = rendering.GetVertexFormat();
    if (format == nullptr || vertexCount == 0 || !IsGfxDevice())
        return false;
    out.indexBuffer = rendering.GetIndexBuffer();
    uint32_t available = format->GetAvailableChannels();
    // Streams are added at out.streamCount, which is not reset here, so the caller passes in a
    // fresh MeshBuffers, as DrawMeshSubmesh does.
    AppendStreams(out, rendering);
    VertexFormat* second = additional != nullptr ? additional->GetVertexFormat() : nullptr;
    if (second != nullptr)
    {
        AppendStreams(out, *additional);
        available |= second->GetAvailableChannels();
    }
    GfxDevice& device = GetGfxDevice();
    // Runs after the additional mesh's channels have joined the available ones, so a channel that
    // either mesh supplies is not treated as lacking.
    out.streamCount =
        AddDefaultStreams(device, out.streams, out.streamCount, vertexCount, requestedChannels, available);
    out.declaration = format->GetVertexDeclaration(device, requestedChannels, second);
    return out.indexBuffer != nullptr || out.streamCount > 0;
}

void DrawMeshBuffersSubmesh(const MeshBuffers& buffers, const std::vector<SubMesh>& subMeshes,
                            const BindingSlotSet& channels, int32_t subMeshIndex)
{
    if (subMeshes.empty())
        return;
    // An index outside the list is pulled into it: with 3 sub-meshes, 7 draws sub-mesh 2 and -1
    // draws sub-mesh 0.
    const size_t subMesh =
        static_cast<size_t>(std::clamp<int32_t>(subMeshIndex, 0, static_cast<int32_t>(subMeshes.size()) - 1));
    // Tessellation stages take no strips, the others no quads: either
    // arrives as its triangle list.
    GfxDevice& device = GetGfxDevice();
    const bool tessellation = device.IsShaderActive(kHullStage) || device.IsShaderActive(kDomainStage);
    const DrawBuffersRange range = GetSubMeshDrawRange(subMeshes[subMesh], tessellation);
    if (range.indexCount == 0)
        return;
    device.DrawBuffers(buffers.indexBuffer, buffers.streams, buffers.streamCount, &range, 1,
                       buffers.declaration, channels);
}

void DrawMeshSubmesh(const BindingSlotSet& channels, Mesh& mesh, int32_t subMeshIndex,
                     Mesh* additionalStreams)
{
    MeshBuffers buffers;
    if (mesh.GetVertexBuffersForDraw(buffers, channels.channelMask, additionalStreams))
        DrawMeshBuffersSubmesh(buffers, mesh.GetSubMeshes(), channels, subMeshIndex);
}

void DrawMeshWithMatrix(const BindingSlotSet& channels, Mesh& mesh, const Matrix4x4f& matrix,
                        int transformType, int32_t subMeshIndex)
{
    GfxDevice& device = GetGfxDevice();
    Matrix4x4f savedView, savedWorld;
    // The device hands out pointers, so the sixteen floats of each matrix are copied before the
    // setters below change the device's state.
    memcpy(savedView.GetPtr(), device.GetViewMatrix(), sizeof(float) * 16);
    memcpy(savedWorld.GetPtr(), device.GetWorldMatrix(), sizeof(float) * 16);
    Camera* camera = GetRenderManagerPtr() != nullptr ? GetRenderManager().GetCurrentCamera() : nullptr;
    if (camera != nullptr)
        device.SetViewMatrix(camera->GetWorldToCameraMatrix().GetPtr());
    // Set after the view, for the same reason as in the restore below.
    device.SetWorldMatrixAndType(matrix.GetPtr(), transformType);
    // Any negative index takes the loop, so it does not reach the clamp in DrawMeshBuffersSubmesh,
    // which would draw only the first sub-mesh.
    if (subMeshIndex >= 0)
        DrawMeshSubmesh(channels, mesh, subMeshIndex, nullptr);
    else
        for (uint32_t subMesh = 0; subMesh < mesh.GetSubMeshCount(); ++subMesh)
            DrawMeshSubmesh(channels, mesh, static_cast<int32_t>(subMesh), nullptr);
    // Setting the view resets the world matrix on some devices: view first.
    device.SetViewMatrix(savedView.GetPtr());
    device.SetWorldMatrix(savedWorld.GetPtr());
}

void DrawMeshWithMatrixUniform(const BindingSlotSet& channels, Mesh& mesh, const Matrix4x4f& matrix,
                               int32_t subMeshIndex)
{
    DrawMeshWithMatrix(channels, mesh, matrix, kUniformScaleTransform, subMeshIndex);
}

namespace
{
// Besides the null renderer, the renderer number whose devices keep no mesh
// buffers of their own (no device built here has it).
constexpr int32_t kRendererWithoutMeshBuffers = 18;

void DrawMeshCopyThroughDynamicBuffer(GfxDevice& device, const BindingSlotSet& channels, const Mesh& mesh,
                                      uint32_t channelMask)
{
    const uint32_t stride = ComputeVertexStride(channelMask, kDefaultChannelFormats);
    const uint32_t vertexCount = mesh.GetVertexCount();
    const VertexData& vertices = mesh.GetVertexData();
    // Multiplied as size_t, so on a 64-bit build the size compared below has not wrapped at 32
    // bits.
    const size_t vertexBytes = static_cast<size_t>(stride) * vertexCount;
    // The copy takes the mesh's bytes as the mask's layout: a mesh holding
    // fewer bytes is in some other layout, and reading on would overrun it.
    if (stride == 0 || vertexCount == 0 || vertices.GetDataPtr() == nullptr ||
        vertices.GetDataSize() < vertexBytes)
        return;
    const std::vector<uint8_t>& indices = mesh.GetIndexBuffer();
    // Indices are two bytes each, and the whole buffer is drawn as one triangle list: 12 bytes
    // make 6 indices, or 2 triangles. Sub-mesh ranges and topologies play no part here.
    const uint32_t indexCount = static_cast<uint32_t>(indices.size() / sizeof(uint16_t));
    DynamicVBO& buffer = device.GetDynamicVBO();
    DynamicVBOChunkHandle chunk;
    // A failed reservation draws nothing. After a successful one the order is fixed: fill the
    // chunk, commit it, then draw it.
    if (!buffer.ReserveBlock(stride, vertexCount, indexCount, kPrimitiveTriangles, chunk))
        return;
    memcpy(chunk.vertexData, vertices.GetDataPtr(), vertexBytes);
    if (indexCount > 0)
        memcpy(chunk.indexData, indices.data(), indexCount * sizeof(uint16_t));
    buffer.CommitBlock(chunk, vertexCount, indexCount);
    VertexFormat* format = GetMeshVertexFormatManager().GetDefaultVertexFormat(channelMask);
    buffer.DrawBlock(chunk, channels, format->GetAvailableChannels(),
                     format->GetVertexDeclaration(device, channelMask, nullptr), nullptr, 0);
}
} // namespace

void DrawMeshImmediate(const BindingSlotSet& channels, Mesh& mesh, uint32_t channelMask)
{
    // The channelMask argument matters only on the copying path, where it describes the layout of
    // the mesh's bytes; the other path goes by the mask inside channels.
    GfxDevice& device = GetGfxDevice();
    const int32_t renderer = device.GetRenderer();
    if (renderer != kGfxRendererNone && renderer != kRendererWithoutMeshBuffers)
        DrawMeshSubmesh(channels, mesh, 0, nullptr);
    else
        DrawMeshCopyThroughDynamicBuffer(device, channels, mesh, channelMask);
}
