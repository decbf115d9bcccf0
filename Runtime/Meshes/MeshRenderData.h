#pragma once

#include "Runtime/Camera/RenderNodeQueue.h"

#include <cstdint>

class GfxBuffer;
class Mesh;
class SharedMeshData;
class SharedMeshRenderingData;
struct MeshBuffers;

// The record a mesh node keeps in the queue's byte buffer: references on the
// drawn mesh's geometry and device side (and on an additional-stream mesh's),
// so the node stays drawable whatever happens to the renderer or its meshes
// before the queue is cleared.
struct MeshRenderData
{
    SharedMeshData* mesh;
    SharedMeshData* additionalMesh;
    SharedMeshRenderingData* rendering;
    SharedMeshRenderingData* additionalRendering;
    int32_t rendererInstanceID;
    GfxBuffer* replacementStream0; // skinned meshes draw their own stream 0
};

// Stores the record for the node (taking the references) and installs the
// mesh-node draw and clean-up callbacks.
void AttachMeshRenderData(RenderNodeQueue& queue, uint32_t node, Mesh& mesh, Mesh* additional,
                          int32_t rendererInstanceID);
MeshRenderData ReadMeshRenderData(const RenderNodeQueue& queue, uint32_t node);
// The buffers a mesh node draws with the channels (the replacement stream 0
// in place of the mesh's); false when there is nothing to draw.
bool PrepareMeshRenderDataBuffers(MeshBuffers& out, const MeshRenderData& data, uint32_t channels);
// The node's sub-mesh (clamped to the last) with the node's world matrix and
// properties.
void DrawMeshRenderNode(const RenderNodeQueue& queue, uint32_t node, const BindingSlotSet& channels,
                        int32_t subMesh);
// Drops the record's references.
void CleanupMeshRenderNode(RenderNodeQueue& queue, uint32_t node);
