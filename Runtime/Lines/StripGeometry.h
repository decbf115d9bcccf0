#pragma once

#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDeviceAsyncCommand.h"
#include "Runtime/Lines/LineParameters.h"
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Math/Vector3.h"

#include <cstdint>

class Camera;
struct BindingSlotSet;
class ShaderPropertySheet;

// Lines and trails draw camera-facing strips built per camera on device jobs
// into the frame's dynamic vertex buffer; this is their shared part.
constexpr uint32_t kStripVertexStride = sizeof(LineStripVertex);
// Position, colour and the first texture coordinate.
constexpr uint32_t kStripChannelMask = 13;

// The last strip a renderer built: the chunk, where its vertices start in
// it, how many of them it draws, and the camera view it faces. Draws take
// the count from here, not from the renderer's points, which may have grown
// since the build.
struct StripGeometryCache
{
    DynamicVBOChunkHandle chunk;
    uint32_t vertexOffset = 0;
    uint32_t drawVertexCount = 0;
    Matrix4x4f builtForWorldToClip;

    // Still in this frame's buffer and built for this view.
    bool IsCurrentFor(const Matrix4x4f& worldToClip) const;
};

// What one strip job reads: everything copied, so the component may change
// while it runs. The points follow the record in the same block.
struct StripJobRecord
{
    GfxDeviceAsyncCommand::Outputs outputs; // filled by the device
    Matrix4x4f localToWorld;
    bool transformPoints = false; // points are local and move by localToWorld first
    LineParameters parameters;
    int32_t pointCount = 0;

    Vector3f* Points() { return reinterpret_cast<Vector3f*>(this + 1); }
};

// Filled per strip by the renderer kind: its record (points included), its
// cache, and how many of the built vertices it draws.
struct StripBatchEntry
{
    StripJobRecord* record;
    StripGeometryCache* cache;
    uint32_t drawVertexCount;
};

// A record with room for pointCount points, 16-byte aligned, from the job
// label: the job frees it.
StripJobRecord* AllocateStripJobRecord(int32_t pointCount);
// The camera's view into a record's parameters.
void SetStripCamera(LineParameters& parameters, Camera& camera);

// Hands the prepared strips to the device as one chunk, points every cache
// at it and waits for the jobs. Each entry's offset follows the previous
// one's vertices.
void BuildStripBatch(const StripBatchEntry* entries, int count, const Matrix4x4f& worldToClip);

// A cached strip to draw, with the renderer's custom properties.
struct StripDraw
{
    const StripGeometryCache* cache;
    ShaderPropertySheet* customProperties;
};

// Draws the strips with the identity world matrix, each run of strips that
// share a chunk in one call (after applying each one's properties); strips
// whose chunk is gone draw nothing.
void DrawStrips(const StripDraw* strips, size_t count, const BindingSlotSet& channels);
