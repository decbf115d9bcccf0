/*
 * Fills a mesh with a source mesh's geometry and moves it through a matrix. The arrays are copied
 * first, the directional channels are converted to floats next, and one loop then rewrites
 * positions, normals and tangents in place. Indices, sub-meshes and skin are copied unchanged.
 */
#include "Runtime/Meshes/Mesh.h"

#include "Runtime/Math/Matrix3x3.h"

#include <cstring>

namespace
{
constexpr float kMinimumDirectionLength = 1e-5f;

Vector3f ReadVector3(const VertexData& vertices, int channel, uint32_t vertex)
{
    Vector3f value;
    // Copied bytewise, so the channel's address inside the vertex data need not be aligned for a
    // Vector3f.
    memcpy(&value, vertices.ChannelData(channel, vertex), sizeof(value));
    return value;
}

void WriteVector3(VertexData& vertices, int channel, uint32_t vertex, const Vector3f& value)
{
    memcpy(vertices.ChannelData(channel, vertex), &value, sizeof(value));
}

// Normalised, or zero when too short to have a direction.
Vector3f DirectionOrZero(const Vector3f& v)
{
    const float length = Magnitude(v);
    // The threshold avoids dividing by a tiny length: (0, 3, 4) becomes (0, 0.6, 0.8), while a
    // vector of length 0.000001 becomes zero.
    return length > kMinimumDirectionLength ? v / length : Vector3f(0.0f, 0.0f, 0.0f);
}
} // namespace

void Mesh::CopyTransformed(const Mesh& source, const Matrix4x4f& matrix)
{
    // Holding the source's geometry makes ours a private copy even when the
    // source is this mesh, so the source is read unchanged throughout.
    SharedMeshData* from = source.AcquireSharedMeshData();
    UnshareData();
    SharedMeshData& to = *m_SharedData;
    to.m_VertexData = from->m_VertexData;
    to.m_IndexBuffer = from->m_IndexBuffer;
    to.m_SubMeshes = from->m_SubMeshes;
    to.m_Skin = from->m_Skin;
    // The hold ends only after the four copies above, since the source data need not outlive it.
    from->Release();

    // Positions, normals and tangents are carried through the matrix as floats.
    VertexData& vertices = to.m_VertexData;
    const uint32_t directions =
        (1u << kShaderChannelVertex) | (1u << kShaderChannelNormal) | (1u << kShaderChannelTangent);
    uint32_t reformat = 0;
    ChannelFormatTable formats;
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        const ChannelInfo& info = vertices.GetChannel(channel);
        formats[channel] = ChannelFormat{info.format, info.dimension};
        // Only present channels among the three are converted; every other entry of formats
        // repeats the channel's current layout.
        if ((directions & (1u << channel)) != 0 && vertices.HasChannel(channel) &&
            info.format != kChannelFormatFloat)
        {
            reformat |= 1u << channel;
            formats[channel] = ChannelFormat{kChannelFormatFloat, kDefaultChannelFormats[channel].dimension};
        }
    }
    if (reformat != 0 &&
        !ResizeVertices(vertices.GetVertexCount(), vertices.GetChannelMask(), reformat, &formats))
        reformat = 0;

    // Normals take the inverse transpose to stay perpendicular under uneven scale. With scale (2,
    // 1, 1), normal (1, 1, 0) goes to (0.5, 1, 0) and the surface direction (1, -1, 0) to (2, -1,
    // 0): their dot product is still 0. Tangents lie in the surface, so they take the matrix
    // itself.
    Matrix3x3f normalMatrix(matrix);
    normalMatrix.InvertTranspose();
    const Matrix3x3f tangentMatrix(matrix);
    const bool hasData = vertices.GetDataPtr() != nullptr;
    const auto isFloat = [&](int channel, uint32_t dimension)
    {
        const ChannelInfo& info = vertices.GetChannel(channel);
        return hasData && info.format == kChannelFormatFloat && info.dimension >= dimension;
    };
    // Tested after the conversion, so a channel still in another format is left as copied instead
    // of being read as three floats.
    const bool positions = isFloat(kShaderChannelVertex, 3);
    const bool normals = isFloat(kShaderChannelNormal, 3);
    const bool tangents = isFloat(kShaderChannelTangent, 3);
    for (uint32_t v = 0; v < vertices.GetVertexCount(); ++v)
    {
        if (positions)
            WriteVector3(vertices, kShaderChannelVertex, v,
                         matrix.MultiplyPoint3(ReadVector3(vertices, kShaderChannelVertex, v)));
        if (normals)
            WriteVector3(vertices, kShaderChannelNormal, v,
                         DirectionOrZero(
                             normalMatrix.MultiplyVector3(ReadVector3(vertices, kShaderChannelNormal, v))));
        if (tangents) // w, the handedness, stays
            WriteVector3(vertices, kShaderChannelTangent, v,
                         DirectionOrZero(
                             tangentMatrix.MultiplyVector3(ReadVector3(vertices, kShaderChannelTangent, v))));
    }

    SetColorsInDeviceLayout((source.m_MeshFlags & kMeshColorsInDeviceLayout) != 0);
    m_LocalAABB = source.m_LocalAABB;
    m_CollisionCache.outOfDate = true;
    ClearSkinCaches();
    m_MeshFlags |= kMeshVerticesDirty;
    SetChannelsDirty(vertices.GetChannelMask(), true);
}
