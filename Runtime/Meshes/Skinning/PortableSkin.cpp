/*
 * Skins vertices on the CPU with plain scalar code. For each vertex SkinPortable blends the bone
 * matrices into one, then transforms the position by it and, where present, the normal and
 * tangent. Input and output share one layout and stride, with the position at offset 0. Bytes that
 * belong to none of these attributes are carried over unchanged.
 */
#include "Runtime/Math/Matrix4x4.h"
#include "Runtime/Meshes/SharedMeshData.h"
#include "Runtime/Meshes/Skinning/SkinStreams.h"

#include <algorithm>
#include <cstring>

namespace
{
// The vertex's blended matrix, element by element in the kernels' order.
void BlendedMatrix(const SkinStreams& streams, size_t vertex, float m[16])
{
    const Matrix4x4f* matrices = streams.matrices;
    // With one bone the influences are bare bone indices without weights, so the matrix is taken
    // whole.
    if (streams.bonesPerVertex == 1)
    {
        memcpy(m, matrices[static_cast<const int32_t*>(streams.influences)[vertex]].m_Data, 64);
        return;
    }
    if (streams.bonesPerVertex == 2)
    {
        const BoneInfluence2& influence = static_cast<const BoneInfluence2*>(streams.influences)[vertex];
        const float* a = matrices[influence.boneIndex[0]].m_Data;
        const float* b = matrices[influence.boneIndex[1]].m_Data;
        const float w0 = influence.weight[0], w1 = influence.weight[1];
        for (int e = 0; e < 16; ++e)
            m[e] = w0 * a[e] + w1 * b[e];
        return;
    }
    // Any count other than 1 or 2 is read as four bones. The weights are used as they are, so they
    // must already sum to 1.
    const BoneInfluence& influence = static_cast<const BoneInfluence*>(streams.influences)[vertex];
    const float* a = matrices[influence.boneIndex[0]].m_Data;
    const float* b = matrices[influence.boneIndex[1]].m_Data;
    const float* c = matrices[influence.boneIndex[2]].m_Data;
    const float* d = matrices[influence.boneIndex[3]].m_Data;
    const float w0 = influence.weight[0], w1 = influence.weight[1];
    const float w2 = influence.weight[2], w3 = influence.weight[3];
    for (int e = 0; e < 16; ++e)
        m[e] = w0 * a[e] + w1 * b[e] + w2 * c[e] + w3 * d[e];
}

// Leaves out the translation in elements 12 to 14, since moving a bone must not turn a direction.
// With an identity matrix moved by (5, 0, 0), (1, 2, 3) stays as it is here, while TransformPoint
// makes it (6, 2, 3).
void TransformDirection(const float m[16], const float* in, float* out)
{
    const float x = in[0], y = in[1], z = in[2];
    for (int r = 0; r < 3; ++r)
        out[r] = m[r] * x + m[4 + r] * y + m[8 + r] * z;
}

void TransformPoint(const float m[16], const float* in, float* out)
{
    const float x = in[0], y = in[1], z = in[2];
    for (int r = 0; r < 3; ++r)
        out[r] = m[r] * x + m[4 + r] * y + m[8 + r] * z + m[12 + r];
}

// The most bytes a vertex's attributes reach: past them the bytes are copied.
int32_t AttributeEnd(const SkinStreams& streams)
{
    // The position takes the first 12 bytes. A normal at 12 and a tangent at 24 raise the end to
    // 24 and then 40.
    int32_t end = 12;
    if (streams.hasNormals)
        end = std::max(end, streams.normalOffset + 12);
    if (streams.hasTangents)
        end = std::max(end, streams.tangentOffset + 16);
    return end;
}

// Tells whether the transformed attributes overwrite every byte, which makes copying the vertex
// first needless. Another gapless order, such as the tangent before the normal, answers false and
// merely costs that copy.
bool AttributesTile(const SkinStreams& streams)
{
    // Position, normal and tangent laid end to end cover the whole vertex.
    if (!streams.hasNormals)
        return !streams.hasTangents ? streams.stride == 12
                                    : streams.tangentOffset == 12 && streams.stride == 28;
    if (streams.normalOffset != 12)
        return false;
    return !streams.hasTangents ? streams.stride == 24 : streams.tangentOffset == 24 && streams.stride == 40;
}
} // namespace

void SkinPortable(const SkinStreams& streams)
{
    const size_t stride = static_cast<size_t>(streams.stride);
    // A stride too short for the attributes would make one vertex's writes run into the next, so
    // nothing is written at all.
    if (streams.vertexCount <= 0 || stride < static_cast<size_t>(AttributeEnd(streams)))
        return;
    const bool copyVertex = !AttributesTile(streams);
    float m[16];
    for (size_t v = 0; v < static_cast<size_t>(streams.vertexCount); ++v)
    {
        const uint8_t* in = streams.input + v * stride;
        uint8_t* out = streams.output + v * stride;
        // Must come before the attributes are written, or it would put the unskinned values back.
        // With a stride of 32 and only a position and a normal, it is what fills the last 8 bytes.
        if (copyVertex)
            memcpy(out, in, stride);
        BlendedMatrix(streams, v, m);
        float attribute[4];
        float result[4];
        // Going through local floats means the streams need no particular alignment.
        memcpy(attribute, in, 12);
        TransformPoint(m, attribute, result);
        memcpy(out, result, 12);
        if (streams.hasNormals)
        {
            memcpy(attribute, in + streams.normalOffset, 12);
            TransformDirection(m, attribute, result);
            memcpy(out + streams.normalOffset, result, 12);
        }
        if (streams.hasTangents)
        {
            memcpy(attribute, in + streams.tangentOffset, 16);
            TransformDirection(m, attribute, result);
            // TransformDirection writes three components only; the fourth is the tangent's sign
            // and passes through unchanged.
            result[3] = attribute[3];
            memcpy(out + streams.tangentOffset, result, 16);
        }
    }
}
