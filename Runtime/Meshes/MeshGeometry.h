#pragma once
// A whole triangle mesh made elsewhere (laid-out text), handed to a mesh in
// one call with the bounds its maker already knows: no channel-by-channel
// resizing, no bounds recomputed after every sub-mesh.

#include "Runtime/Geometry/AABB.h"
#include "Runtime/Math/ColorRGBA32.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"

#include <cstdint>

// One sub-mesh: a triangle list of 16-bit indices and the bounds of the
// vertices they reference.
struct MeshGeometryPart
{
    const uint16_t* indices = nullptr;
    uint32_t indexCount = 0;
    AABB bounds;
};

// Each channel is read from its first element on, `stride` bytes from one
// vertex's element to the next, so interleaved vertices need no copy. A null
// colour or texture-coordinate array leaves the mesh without that channel.
struct MeshGeometry
{
    uint32_t vertexCount = 0;
    const Vector3f* positions = nullptr;
    uint32_t positionStride = sizeof(Vector3f);
    const ColorRGBA32* colors = nullptr;
    uint32_t colorStride = sizeof(ColorRGBA32);
    const Vector2f* uv0 = nullptr;
    uint32_t uvStride = sizeof(Vector2f);
    const MeshGeometryPart* parts = nullptr;
    uint32_t partCount = 0;
    // Of every position.
    AABB bounds;
};
