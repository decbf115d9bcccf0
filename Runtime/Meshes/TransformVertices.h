#pragma once

#include <cstdint>

class Matrix4x4f;

// One source stream of TransformVertices: Float x 3 positions at offset 0,
// optional Float x 3 normals and Float x 4 tangents (offset -1 when absent),
// and optional extra bytes per vertex read from their own stream.
struct TransformVerticesSource
{
    const uint8_t* vertices = nullptr;
    uint32_t stride = 0;
    int32_t normalOffset = -1;
    int32_t tangentOffset = -1;
    const uint8_t* extra = nullptr;
    uint32_t extraStride = 0;
    uint32_t extraBytes = 0;
};

// Writes `count` packed vertices into `destination`: the position
// transformed as a point; the normal by the matrix's 3x3 (its inverse
// transpose with kBatchNormalsInverseTranspose), or the transformed +Z axis
// when absent and kBatchFillNormal; white with kBatchFillColor; (0, 0) with
// kBatchFillTexCoord0; the extra bytes unchanged; the tangent's xyz by the
// 3x3 with its w kept, or the transformed +X axis with w 1 when absent and
// kBatchFillTangent. Answers the end of what was written.
uint8_t* TransformVertices(uint8_t* destination, const Matrix4x4f& matrix, uint32_t count,
                           const TransformVerticesSource& source, uint32_t flags);
