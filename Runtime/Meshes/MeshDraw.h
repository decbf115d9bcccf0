#pragma once

#include <cstdint>

class Mesh;
struct BindingSlotSet;
struct MeshBuffers;

// Draws one sub-mesh (the index clamped to the last one) from prepared
// buffers: nothing for an empty range. The caller has set the world matrix.
void DrawMeshBuffersSubmesh(const MeshBuffers& buffers, const Mesh& mesh, const BindingSlotSet& channels,
                            int32_t subMeshIndex);
// Prepares the mesh's buffers for the channels (an additional mesh's streams
// appended) and draws the sub-mesh when there is anything to draw.
void DrawMeshSubmesh(const BindingSlotSet& channels, Mesh& mesh, int32_t subMeshIndex,
                     Mesh* additionalStreams);
