#pragma once

#include "Runtime/Meshes/SubMesh.h"

#include <cstdint>
#include <vector>

class Matrix4x4f;
class Mesh;
class SharedMeshRenderingData;
struct BindingSlotSet;
struct MeshBuffers;

// The buffers and declaration that draw an uploaded mesh of `vertexCount`
// vertices with the channels: its streams, an additional mesh's after them
// (its format the declaration's second), default streams for required
// channels the data lacks. False (nothing to draw) without an uploaded
// layout or vertices.
bool PrepareMeshBuffers(MeshBuffers& out, const SharedMeshRenderingData& rendering, uint32_t vertexCount,
                        const SharedMeshRenderingData* additional, uint32_t requestedChannels);

// Draws one sub-mesh (the index clamped to the last one) from prepared
// buffers: nothing for an empty range. The caller has set the world matrix.
void DrawMeshBuffersSubmesh(const MeshBuffers& buffers, const std::vector<SubMesh>& subMeshes,
                            const BindingSlotSet& channels, int32_t subMeshIndex);
// Prepares the mesh's buffers for the channels (an additional mesh's streams
// appended) and draws the sub-mesh when there is anything to draw.
void DrawMeshSubmesh(const BindingSlotSet& channels, Mesh& mesh, int32_t subMeshIndex,
                     Mesh* additionalStreams);
// Draws sub-mesh subMeshIndex, or every sub-mesh in order for -1, with the
// world matrix and transform type, seen from the current camera when there
// is one; the device's view and world matrices are as they were afterwards.
void DrawMeshWithMatrix(const BindingSlotSet& channels, Mesh& mesh, const Matrix4x4f& matrix,
                        int transformType, int32_t subMeshIndex);
// DrawMeshWithMatrix for a matrix known to scale uniformly.
void DrawMeshWithMatrixUniform(const BindingSlotSet& channels, Mesh& mesh, const Matrix4x4f& matrix,
                               int32_t subMeshIndex);
// Draws a mesh built on the fly (text, immediate GUI), whose vertex data is
// laid out as the default format of channelMask. Devices with mesh buffers
// draw sub-mesh 0; a device without them draws a copy of the vertices and
// indices through its dynamic buffer, and nothing when the mesh holds fewer
// bytes than that layout needs.
void DrawMeshImmediate(const BindingSlotSet& channels, Mesh& mesh, uint32_t channelMask);
