/*
 * Lets a render node draw a mesh without going back to its renderer. AttachMeshRenderData acquires
 * the mesh's shared data, copies the pointers into the queue's byte buffer and installs the
 * callbacks. DrawMeshRenderNode reads that record back and draws from it, and
 * CleanupMeshRenderNode gives the references up. Clean-up must run once for each attached node,
 * since the record is raw bytes and no destructor does it.
 */
#include "Runtime/Meshes/MeshRenderData.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/MeshBatching.h"
#include "Runtime/Meshes/MeshDraw.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"

#include <cstring>

void AttachMeshRenderData(RenderNodeQueue& queue, uint32_t node, Mesh& mesh, Mesh* additional,
                          int32_t rendererInstanceID)
{
    const MeshRenderData data{mesh.AcquireSharedMeshData(),
                              additional != nullptr ? additional->AcquireSharedMeshData() : nullptr,
                              mesh.AcquireSharedMeshRenderingData(),
                              additional != nullptr ? additional->AcquireSharedMeshRenderingData() : nullptr,
                              rendererInstanceID,
                              nullptr};
    const size_t offset = queue.AllocateBytes(sizeof(MeshRenderData));
    // The record is copied in and out as bytes, so MeshRenderData must stay trivially copyable; a
    // member with a destructor or its own copy logic would break this.
    memcpy(queue.BytesAt(offset), &data, sizeof(data));
    RenderNode& renderNode = queue.GetNode(node);
    renderNode.subclassDataOffset = static_cast<ptrdiff_t>(offset);
    renderNode.draw = &DrawMeshRenderNode;
    renderNode.drawBatched = &MeshRenderNodeDrawBatched;
    renderNode.cleanup = &CleanupMeshRenderNode;
}

// The copy takes no references of its own. Its pointers hold until the node is cleaned up, and a
// reader must not release them.
MeshRenderData ReadMeshRenderData(const RenderNodeQueue& queue, uint32_t node)
{
    MeshRenderData data;
    memcpy(&data, queue.BytesAt(static_cast<size_t>(queue.GetNode(node).subclassDataOffset)), sizeof(data));
    return data;
}

bool PrepareMeshRenderDataBuffers(MeshBuffers& out, const MeshRenderData& data, uint32_t channels)
{
    if (!PrepareMeshBuffers(out, *data.rendering, data.mesh->m_VertexData.GetVertexCount(), data.additionalRendering,
                            channels))
        return false;
    // Only the buffer is swapped. The rest of the stream entry stays as prepared for the mesh, so
    // the replacement must have the same vertex layout.
    if (data.replacementStream0 != nullptr && out.streamCount > 0)
        out.streams[0].buffer = data.replacementStream0;
    return true;
}

void DrawMeshRenderNode(const RenderNodeQueue& queue, uint32_t node, const BindingSlotSet& channels,
                        int32_t subMesh)
{
    const MeshRenderData data = ReadMeshRenderData(queue, node);
    MeshBuffers buffers;
    // Leaves before any device state is set when there is nothing to draw.
    if (!PrepareMeshRenderDataBuffers(buffers, data, channels.channelMask))
        return;
    const RenderNode& renderNode = queue.GetNode(node);
    GfxDevice& device = GetGfxDevice();
    device.SetWorldMatrixAndType(renderNode.worldMatrix.m_Data, renderNode.transformType);
    if (renderNode.customProperties != nullptr)
        device.SetShaderPropertiesShared(*renderNode.customProperties);
    DrawMeshBuffersSubmesh(buffers, data.mesh->m_SubMeshes, channels, subMesh);
}

void CleanupMeshRenderNode(RenderNodeQueue& queue, uint32_t node)
{
    const MeshRenderData data = ReadMeshRenderData(queue, node);
    data.mesh->Release();
    data.rendering->Release();
    // The additional mesh is optional, so its two pointers may be null; the mesh's own are
    // released without a check.
    if (data.additionalMesh != nullptr)
        data.additionalMesh->Release();
    if (data.additionalRendering != nullptr)
        data.additionalRendering->Release();
}
