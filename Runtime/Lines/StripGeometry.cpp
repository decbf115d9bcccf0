/*
 * Turns prepared point records into strip vertices in the frame's dynamic vertex buffer and draws
 * them later from where they were put. A caller allocates a record, fills its points and camera
 * and hands it over in a batch; the job builds the vertices and frees the record. The batch waits
 * for its jobs and leaves chunk, offset and view in each strip's cache, which drawing then reads.
 */
#include "Runtime/Lines/StripGeometry.h"

#include "Runtime/Allocator/Memory.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Lines/LineStripBuilder.h"
#include "Runtime/Meshes/VertexFormat.h"
#include "Runtime/Shaders/ShaderPropertySheet.h"

#include <cstring>
#include <new>
#include <vector>

namespace
{
// The job owns the record and frees it at the end whether or not vertices were written, so a
// caller must not touch it once the batch is handed over.
void RunStripJob(void* userData)
{
    StripJobRecord* record = static_cast<StripJobRecord*>(userData);
    LineParameters parameters = record->parameters;
    parameters.output = static_cast<LineStripVertex*>(record->outputs.data[0]);
    Vector3f* points = record->Points();
    const int32_t count = record->pointCount;
    // A chunk the buffer could not give leaves nothing to write into.
    if (parameters.output != nullptr && record->outputs.size[0] >= 2 * count)
    {
        // Moving the points in place is possible because the record holds its own copy of them.
        if (record->transformPoints)
            for (int32_t i = 0; i < count; ++i)
                points[i] = record->localToWorld.MultiplyPoint3(points[i]);
        BuildLineStrip(parameters, points, count);
    }
    record->~StripJobRecord();
    ORVEX_FREE(kMemTempJobAlloc, record);
}

bool SameMatrix(const Matrix4x4f& a, const Matrix4x4f& b)
{
    // Compares bits, not values: 0.0 and -0.0 count as different, which at worst costs one more
    // build.
    return std::memcmp(a.GetPtr(), b.GetPtr(), sizeof(float) * 16) == 0;
}

// The buffer's record of a block, not only its address: a later frame may
// hand out the same memory again, and a strip of the earlier frame must not
// join the run of the one built there now.
bool SameChunk(const DynamicVBOChunkHandle& a, const DynamicVBOChunkHandle& b)
{
    return a.id == b.id && a.frameStamp == b.frameStamp && a.vertexData == b.vertexData;
}
} // namespace

bool StripGeometryCache::IsCurrentFor(const Matrix4x4f& worldToClip) const
{
    return IsGfxDevice() && GetGfxDevice().GetDynamicVBO().IsBlockValid(chunk) &&
           SameMatrix(builtForWorldToClip, worldToClip);
}

StripJobRecord* AllocateStripJobRecord(int32_t pointCount)
{
    // One block holds the record and, straight after it, the points, where Points() looks for
    // them. Just the record is constructed; the caller must fill the points.
    const size_t bytes = sizeof(StripJobRecord) + sizeof(Vector3f) * static_cast<size_t>(pointCount);
    void* memory = ORVEX_MALLOC_ALIGNED(kMemTempJobAlloc, bytes, 16);
    StripJobRecord* record = new (memory) StripJobRecord();
    record->pointCount = pointCount;
    return record;
}

void SetStripCamera(LineParameters& parameters, Camera& camera)
{
    parameters.worldToCamera = camera.GetWorldToCameraMatrix();
    parameters.cameraToWorld = camera.GetCameraToWorldMatrix();
}

void BuildStripBatch(const StripBatchEntry* entries, int count, const Matrix4x4f& worldToClip)
{
    if (count == 0)
        return;
    GfxDevice& device = GetGfxDevice();
    // One fence is shared by all items, so a single wait covers the batch.
    const uint32_t fence = device.AllocateAsyncFence();
    std::vector<GfxDeviceAsyncCommand::ManyItem> items(static_cast<size_t>(count));
    uint32_t offset = 0;
    for (int i = 0; i < count; ++i)
    {
        // Records of 3 and 5 points ask for 6 and 10 vertices, so the second strip starts at byte
        // 6 * kStripVertexStride. The point count is read before the jobs start, because they free
        // the records.
        const uint32_t vertexCount = 2 * static_cast<uint32_t>(entries[i].record->pointCount);
        items[i] = {fence, entries[i].record, kStripVertexStride, vertexCount, 0};
        entries[i].cache->vertexOffset = offset;
        entries[i].cache->drawVertexCount = entries[i].drawVertexCount;
        entries[i].cache->builtForWorldToClip = worldToClip;
        offset += vertexCount * kStripVertexStride;
    }
    DynamicVBOChunkHandle chunk;
    device.ExecuteAsyncMany(&RunStripJob, items.data(), count, kPrimitiveTriangleStrip, chunk);
    device.WaitOnAsyncFence(fence);
    // The wait committed the chunk; every strip of the batch draws from it.
    for (int i = 0; i < count; ++i)
        entries[i].cache->chunk = chunk;
}

void DrawStrips(const StripDraw* strips, size_t count, const BindingSlotSet& channels)
{
    GfxDevice& device = GetGfxDevice();
    DynamicVBO& buffer = device.GetDynamicVBO();
    const Matrix4x4f identity;
    device.SetWorldMatrixAndType(identity.GetPtr(), 0);
    VertexFormat* format = GetMeshVertexFormatManager().GetDefaultVertexFormat(kStripChannelMask);
    VertexDeclaration* declaration = format->GetVertexDeclaration(device, kStripChannelMask, nullptr);
    std::vector<DrawBuffersRange> ranges;
    size_t first = 0;
    while (first < count)
    {
        const DynamicVBOChunkHandle& chunk = strips[first].cache->chunk;
        size_t end = first;
        ranges.clear();
        // Only neighbours join a run: chunks A, A, B, A give three draws, not two. The first strip
        // matches itself, so each pass moves on by at least one.
        for (; end < count && SameChunk(strips[end].cache->chunk, chunk); ++end)
        {
            DrawBuffersRange range{};
            range.topology = kPrimitiveTriangleStrip;
            // The cache keeps a byte offset and the range wants a vertex index; the division is
            // exact since offsets grow by whole vertices.
            range.firstVertex = static_cast<int32_t>(strips[end].cache->vertexOffset / kStripVertexStride);
            range.vertexCount = static_cast<int32_t>(strips[end].cache->drawVertexCount);
            ranges.push_back(range);
            if (strips[end].customProperties != nullptr)
                device.SetShaderPropertiesShared(*strips[end].customProperties);
        }
        if (buffer.IsBlockValid(chunk))
            buffer.DrawBlock(chunk, channels, format->GetAvailableChannels(), declaration, ranges.data(),
                             static_cast<uint32_t>(ranges.size()));
        first = end;
    }
}
