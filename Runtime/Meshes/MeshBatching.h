#pragma once

#include "Runtime/Camera/BatchDrawItem.h"

#include <cstdint>

class Mesh;
class RenderNodeQueue;
struct BindingSlotSet;
struct DynamicBatchMeshData;
struct MeshBuffers;
class Matrix4x4f;
class SharedMeshData;
class VertexData;

// Limits of batched drawing.
constexpr uint32_t kMaxStaticBatchIndices = 49152;
constexpr uint32_t kDynamicBatchMaxSubMeshVertices = 300;
constexpr uint32_t kDynamicBatchMaxVertexChannels = 900; // vertices x channels
constexpr uint32_t kDynamicBatchMaxIndices = 32000;
constexpr uint32_t kDynamicBatchMaxVertices = 0x10000; // a run stays below it

// The channels a dynamic batch fills for the requested ones: every channel
// between the lowest and the highest requested of Color and TexCoord0 to
// TexCoord3 joins (a batch's layout has no holes there).
uint32_t GetDynamicBatchFilledChannels(uint32_t requested);

// Whether a sub-mesh of `vertexCount` vertices may join a dynamic batch with
// the channels: at most 300 vertices, index data present, vertices x
// channels at most 900, and a CPU vertex copy laid out as the copy reads it.
bool CanDynamicBatchMesh(const SharedMeshData& mesh, uint32_t channels, uint32_t vertexCount);
// The copy reads Float x 3 positions (at offset 0), normals and Float x 4
// tangents from stream 0, and the channels between as one run of bytes of one
// stream: whether the vertices' layout for the channels is so.
bool HasDynamicBatchLayout(const VertexData& vertices, uint32_t channels);
DynamicBatchMeshData MakeDynamicBatchMeshData(const VertexData& vertices);

// Draws a run of the batcher's items (all naming mesh renderers or all
// naming nodes of `queue`): consecutive items of one static batch with one
// multi-range draw, consecutive small meshes as one dynamic batch, the rest
// alone. Answers the end of the list. Null queue: the items name renderers.
const BatchDrawItem* DrawMeshBatch(const RenderNodeQueue* queue, const BatchDrawList& list,
                                   const BindingSlotSet& channels, bool shareProperties);
// The node multi-draw callback of mesh render nodes.
const BatchDrawItem* MeshRenderNodeDrawBatched(const RenderNodeQueue& queue, const BatchDrawList& list,
                                               const BindingSlotSet& channels, bool shareProperties);

// The copy routines of the device's dynamic batching.
// Writes `count` indices rebased from the sub-mesh's first vertex to the
// batch's current vertex count `base`; strips are stitched to what is already
// written (two indices) and padded to an even count. Answers the indices written.
uint32_t CopyBatchIndices(uint16_t* destination, const uint16_t* source, uint32_t count, uint32_t firstVertex,
                          uint32_t base, bool isStrip);
// Writes `count` vertices from `firstVertex` of the mesh in the batch's
// layout for the channel mask (world-space positions, normals and tangents,
// other channels copied, missing ones filled as the flags ask). Answers `count`.
uint32_t AppendBatchVertices(uint8_t* destination, const Matrix4x4f& matrix, const DynamicBatchMeshData& mesh,
                             uint32_t firstVertex, uint32_t count, uint32_t channelMask, uint32_t itemFlags);
