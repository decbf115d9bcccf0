#include "Runtime/Meshes/MeshDraw.h"

#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Meshes/Mesh.h"

#include <algorithm>

void DrawMeshBuffersSubmesh(const MeshBuffers& buffers, const Mesh& mesh, const BindingSlotSet& channels,
                            int32_t subMeshIndex)
{
    if (mesh.GetSubMeshCount() == 0)
        return;
    const uint32_t subMesh = static_cast<uint32_t>(
        std::clamp<int32_t>(subMeshIndex, 0, static_cast<int32_t>(mesh.GetSubMeshCount()) - 1));
    // Devices draw strips; quads arrive as their triangle lists.
    const DrawBuffersRange range = mesh.GetSubMeshDrawRange(subMesh, false);
    if (range.indexCount == 0)
        return;
    GetGfxDevice().DrawBuffers(buffers.indexBuffer, buffers.streams, buffers.streamCount, &range, 1,
                               buffers.declaration, channels);
}

void DrawMeshSubmesh(const BindingSlotSet& channels, Mesh& mesh, int32_t subMeshIndex,
                     Mesh* additionalStreams)
{
    MeshBuffers buffers;
    if (mesh.GetVertexBuffersForDraw(buffers, channels.channelMask, additionalStreams))
        DrawMeshBuffersSubmesh(buffers, mesh, channels, subMeshIndex);
}
