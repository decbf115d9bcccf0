// The graphics device's dynamic batching. It lives with the meshes because
// it copies through their batch routines; only mesh drawing calls it.
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Meshes/IndexTopology.h"
#include "Runtime/Meshes/MeshBatching.h"
#include "Runtime/Threads/PlatformTime.h"


// Reserves one block for the whole batch, so vertexCount and indexCount are totals over the draws
// to come. The open flag is set only if the reservation succeeds; without it DynamicBatchMesh and
// EndDynamicBatching return early.
void GfxDevice::BeginDynamicBatching(const BindingSlotSet& channels, uint32_t availableChannels, uint32_t stride,
                                     VertexDeclaration* declaration, uint32_t vertexCount, uint32_t indexCount,
                                     GfxPrimitiveType topology)
{
    DynamicBatchState& batch = m_DynamicBatch;
    batch = DynamicBatchState();
    batch.startTicks = GetPlatformTicks();
    batch.topology = topology;
    // Quads arrive as two triangles each.
    const bool quads = topology == kPrimitiveQuads;
    const uint32_t chunkIndices = quads ? QuadTriangleIndexCount(indexCount) : indexCount;
    // Reserving triangles keeps the buffer's own quad conversion out of play, so DynamicBatchMesh
    // writes straight into the reserved index memory.
    const GfxPrimitiveType chunkTopology = quads ? kPrimitiveTriangles : topology;
    if (!GetDynamicVBO().ReserveBlock(stride, vertexCount, chunkIndices, chunkTopology, batch.chunk))
        return;
    batch.open = true;
    batch.channels = channels;
    batch.availableChannels = availableChannels;
    batch.declaration = declaration;
    batch.vertexCapacity = vertexCount;
    batch.indexCapacity = chunkIndices;
}

void GfxDevice::DynamicBatchMesh(const Matrix4x4f& matrix, const DynamicBatchMeshData& mesh, uint32_t firstVertex,
                                 uint32_t vertexCount, const uint16_t* indices, uint32_t indexCount,
                                 uint32_t itemFlags)
{
    DynamicBatchState& batch = m_DynamicBatch;
    // firstVertex is tested first so the subtraction cannot wrap: of 100 vertices, a start of 90
    // leaves at most 10.
    if (!batch.open || indices == nullptr || firstVertex > mesh.vertexCount ||
        vertexCount > mesh.vertexCount - firstVertex)
        return;
    const bool strip = batch.topology == kPrimitiveTriangleStrip;
    const bool quads = batch.topology == kPrimitiveQuads;
    // Room for the indices (with a strip's stitching and padding) and the vertices.
    const uint32_t indexRoom = quads ? QuadTriangleIndexCount(indexCount) : indexCount + (strip ? 3u : 0u);
    // A draw that does not fit is dropped whole, before anything is written or counted. A strip of
    // 10 indices needs room for 13.
    if (indexRoom > batch.indexCapacity - batch.indexCount || vertexCount > batch.vertexCapacity - batch.vertexCount)
        return;
    uint16_t* destination = batch.chunk.indexData + batch.indexCount;
    if (quads)
    {
        // Turned into triangles in place, then rebased in place.
        WriteQuadsAsTriangles(indices, indexCount, destination);
        indices = destination;
        indexCount = QuadTriangleIndexCount(indexCount);
    }
    // Indices go first because they are rebased onto batch.vertexCount, which must still be the
    // count before this draw: with firstVertex 100 and 40 vertices batched, index 103 becomes 43.
    batch.indexCount += CopyBatchIndices(destination, indices, indexCount, firstVertex, batch.vertexCount, strip);
    uint8_t* vertices = static_cast<uint8_t*>(batch.chunk.vertexData) +
                        static_cast<size_t>(batch.vertexCount) * batch.chunk.stride;
    batch.vertexCount +=
        AppendBatchVertices(vertices, matrix, mesh, firstVertex, vertexCount, batch.availableChannels, itemFlags);
    ++batch.draws;
}

void GfxDevice::EndDynamicBatching(int transformType)
{
    DynamicBatchState& batch = m_DynamicBatch;
    if (!batch.open)
        return;
    batch.open = false;
    DynamicVBO& buffer = GetDynamicVBO();
    buffer.CommitBlock(batch.chunk, batch.vertexCount, batch.indexCount);
    // Each draw's matrix already went into AppendBatchVertices, so the combined block is drawn
    // with identity. It has to be set before DrawBlock, which takes no matrix.
    const Matrix4x4f identity;
    SetWorldMatrixAndType(identity.GetPtr(), transformType);
    buffer.DrawBlock(batch.chunk, batch.channels, batch.availableChannels, batch.declaration, nullptr, 0);
    // Quads were stored as triangles, so primitives must be counted from triangle indices.
    const GfxPrimitiveType drawn = batch.topology == kPrimitiveQuads ? kPrimitiveTriangles
                                                                     : static_cast<GfxPrimitiveType>(batch.topology);
    AddDynamicBatchStats(GetPrimitiveCount(static_cast<int32_t>(batch.indexCount), drawn),
                         static_cast<int>(batch.vertexCount), batch.draws);
    // Spans from BeginDynamicBatching to here, so time the caller spends between the calls counts
    // too.
    m_Stats.counters.dynamicBatchingTicks += static_cast<int64_t>(GetPlatformTicks() - batch.startTicks);
}
