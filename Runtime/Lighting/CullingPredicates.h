#pragma once

#include "Runtime/Camera/CullingParameters.h"

#include <cstdint>

// The per-renderer tests shared by the camera's renderer culling and shadow
// caster culling.

// The node holds a renderer (freed slots and pending removals hold none) whose
// layer is in the mask.
inline bool IsRendererInLayerMask(const SceneNode& node, uint32_t cullingMask)
{
    return node.renderer != nullptr && (cullingMask & (1u << (static_cast<uint32_t>(node.layer) & 31u))) != 0;
}

// The layer's cull distance: planar mode tests the box against a plane along
// farPlaneNormal at the layer's offset; spherical mode compares the box's
// squared distance from the view position with the squared layer distance,
// a distance of 0 meaning unlimited.
bool IsWithinLayerCullDistance(const SceneCullingParameters& parameters, int32_t layer, const AABB& bounds);

// Keeps, in order and in place, the indices whose boxes are inside every
// plane; returns how many are kept.
uint32_t CullBoxesAgainstPlanes(const AABB* bounds, int32_t* indices, uint32_t count, const Plane* planes,
                                int32_t planeCount);
