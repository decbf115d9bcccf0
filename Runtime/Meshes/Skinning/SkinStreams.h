#pragma once

#include <cstddef>
#include <cstdint>

class Matrix4x4f;
struct BoneInfluence;

// One stream-0 skin: every vertex's position (Float x 3 at offset 0), normal
// and tangent (Float x 3 and Float x 4 at their offsets, when present) blended
// by its bone influences. Input and output share the stride.
struct SkinStreams
{
    const Matrix4x4f* matrices = nullptr;
    int32_t boneCount = 0;
    const void* influences = nullptr; // int32 / BoneInfluence2 / BoneInfluence per vertex
    int32_t bonesPerVertex = 4;       // 1, 2, else read as 4
    const uint8_t* input = nullptr;
    uint8_t* output = nullptr;
    int32_t stride = 0;
    int32_t vertexCount = 0;
    bool hasNormals = false;
    bool hasTangents = false;
    int32_t normalOffset = 0;
    int32_t tangentOffset = 0;
};

// The plain skin every layout can take: M = sum of weight x bone matrix over
// a vertex's influences (one bone: its matrix alone); position' = M (p, 1),
// normal' = M3x3 n, tangent' = (M3x3 t.xyz, t.w), nothing renormalised.
// Bytes of a vertex that are no attribute are copied; nothing outside either
// stream is read or written.
void SkinPortable(const SkinStreams& streams);

// The vector kernels, for the packed layouts (12, 24 or 40 bytes: position,
// normal, tangent) with normals whenever there are tangents; false (nothing
// done) for any other record. They give the portable skin's bits.
bool SkinVectorized(const SkinStreams& streams);

// Every bone index of the influences names one of `boneCount` matrices: what
// a skin must hold before any kernel reads matrices by its indices.
bool SkinInfluencesMatchBones(const BoneInfluence* influences, size_t count, int32_t boneCount);
