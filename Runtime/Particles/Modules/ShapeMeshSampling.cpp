// Births on a mesh: a vertex, a point on a triangle edge or inside a
// triangle, read from the mesh data held for the update and skinned on the
// fly with the held pose. Runs in the system's job.

#include "Runtime/Meshes/SharedMeshData.h"
#include "Runtime/Particles/Modules/ShapeModule.h"
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleColorMath.h"

namespace
{
const Vector3f kZero(0.0f, 0.0f, 0.0f);
const ColorRGBA32 kWhite(kOpaqueWhiteRGBA32);

// A weighted sum of bone matrices.
Matrix4x4f BlendBones(const Matrix4x4f* matrices, const float* weights, const int32_t* bones, int count)
{
    Matrix4x4f blended;
    for (int e = 0; e < 16; ++e)
        blended[e] = 0.0f;
    for (int k = 0; k < count; ++k)
        for (int e = 0; e < 16; ++e)
            blended[e] += weights[k] * matrices[bones[k]][e];
    return blended;
}
} // namespace

struct ShapeModule::MeshSample
{
    Vector3f position;
    Vector3f normal;
    ColorRGBA32 color;
};

struct ShapeModule::MeshVertexReader
{
    const uint8_t* positions;
    uint32_t positionStride;
    const uint8_t* normals; // null: every normal is zero
    uint32_t normalStride;
    const uint8_t* colors; // null: the triangle's colour is used
    uint32_t colorStride;
    const ShapeSkinPose* skin; // null: read as stored

    bool HasColors() const { return colors != nullptr; }

    MeshSample Read(uint32_t v) const
    {
        MeshSample sample;
        sample.position = *reinterpret_cast<const Vector3f*>(positions + size_t(v) * positionStride);
        sample.normal =
            normals != nullptr ? *reinterpret_cast<const Vector3f*>(normals + size_t(v) * normalStride) : kZero;
        sample.color =
            colors != nullptr ? *reinterpret_cast<const ColorRGBA32*>(colors + size_t(v) * colorStride) : kWhite;
        if (skin == nullptr)
            return sample;
        const Matrix4x4f* matrices = skin->matrices.data();
        Matrix4x4f bone;
        if (skin->bonesPerVertex == 4)
        {
            const BoneInfluence& influence = static_cast<const BoneInfluence*>(skin->influences)[v];
            bone = BlendBones(matrices, influence.weight, influence.boneIndex, 4);
        }
        else if (skin->bonesPerVertex == 2)
        {
            const BoneInfluence2& influence = static_cast<const BoneInfluence2*>(skin->influences)[v];
            bone = BlendBones(matrices, influence.weight, influence.boneIndex, 2);
        }
        else
        {
            bone = matrices[static_cast<const int32_t*>(skin->influences)[v]];
        }
        sample.position = bone.MultiplyPoint3(sample.position);
        sample.normal = bone.MultiplyVector3(sample.normal);
        return sample;
    }
};

void ShapeModule::StartOnMesh(const ParticleSystemState& state, ParticleBuffer& buffer, const Matrix4x4f& matrix,
                              size_t first)
{
    // Without the mesh the particles keep the initial module's origin and
    // direction. A cache built from other data than the held one (the mesh
    // changed after it was held) is not read past the held vertices.
    if (mesh.GetInstanceID() == 0 || m_MeshData == nullptr || m_Triangles.empty())
        return;
    const VertexData& vertices = m_MeshData->m_VertexData;
    if (m_LargestIndex >= vertices.GetVertexCount())
        return;
    const StrideIterator<Vector3f> positions =
        vertices.GetChannelIterator<Vector3f>(kShaderChannelVertex, kChannelFormatFloat, 3);
    if (positions.pointer == nullptr)
        return;
    const StrideIterator<Vector3f> normals =
        vertices.GetChannelIterator<Vector3f>(kShaderChannelNormal, kChannelFormatFloat, 3);
    StrideIterator<ColorRGBA32> colors =
        vertices.GetChannelIterator<ColorRGBA32>(kShaderChannelColor, kChannelFormatUNorm8, 4);
    if (!m_UseMeshColors)
        colors.pointer = nullptr;
    const MeshVertexReader reader{positions.pointer, positions.stride, normals.pointer, normals.stride,
                                  colors.pointer,    colors.stride,    m_HasSkin ? &m_Skin : nullptr};

    const size_t count = buffer.Count();
    for (size_t i = first; i < count; ++i)
    {
        const MeshSample sample = placementMode == kPlaceOnVertices
                                      ? SampleMeshVertex(reader)
                                      : SampleMeshTriangle(reader, placementMode == kPlaceOnEdges);
        PlaceParticle(state, buffer, matrix, i, sample.position, sample.normal, randomDirection);
        buffer.color[i] = ColorRGBA32(Modulate(buffer.color[i].GetUInt32(), sample.color.GetUInt32()));
    }
}

ShapeModule::MeshSample ShapeModule::SampleMeshVertex(const MeshVertexReader& reader)
{
    const uint32_t k = m_Random.Next() % uint32_t(3 * m_Triangles.size());
    const ShapeTriangle& triangle = m_Triangles[k / 3];
    const uint16_t corners[3] = {triangle.index0, triangle.index1, triangle.index2};
    MeshSample sample = reader.Read(corners[k % 3]);
    if (!reader.HasColors())
        sample.color = triangle.color;
    sample.position += sample.normal * m_MeshNormalOffset;
    return sample;
}

ShapeModule::MeshSample ShapeModule::SampleMeshTriangle(const MeshVertexReader& reader, bool edge)
{
    // Larger triangles first: the walk is short when a few large ones dominate.
    const float target = (1.0f - U()) * meshArea;
    size_t chosen = 0;
    float sum = 0.0f;
    for (size_t t = 0; t < m_Triangles.size(); ++t)
    {
        sum += m_Triangles[t].area;
        if (sum >= target)
        {
            chosen = t;
            break;
        }
    }
    const ShapeTriangle& triangle = m_Triangles[chosen];
    const MeshSample v0 = reader.Read(triangle.index0);
    const MeshSample v1 = reader.Read(triangle.index1);
    const MeshSample v2 = reader.Read(triangle.index2);
    float a = U();
    float b = U();
    if (a + b > 1.0f)
    {
        a = 1.0f - a;
        b = 1.0f - b;
    }
    float w = 1.0f - a - b;
    if (edge)
    {
        // Any of the three edges, evenly: the corner off the edge gives its
        // weight to the two on it in equal parts.
        switch (m_Random.Next() % 3)
        {
        case 0: // index0 - index1
            a += 0.5f * w;
            b += 0.5f * w;
            w = 0.0f;
            break;
        case 1: // index1 - index2
            b += 0.5f * a;
            w += 0.5f * a;
            a = 0.0f;
            break;
        default: // index0 - index2
            a += 0.5f * b;
            w += 0.5f * b;
            b = 0.0f;
            break;
        }
    }
    MeshSample sample;
    sample.position = v0.position * a + v1.position * b + v2.position * w;
    sample.normal = v0.normal * a + v1.normal * b + v2.normal * w;
    if (!reader.HasColors())
    {
        sample.color = triangle.color;
    }
    else
    {
        auto channel = [&](uint8_t c0, uint8_t c1, uint8_t c2)
        { return UnitToByte(a * (c0 / 255.0f) + b * (c1 / 255.0f) + w * (c2 / 255.0f)); };
        sample.color = ColorRGBA32(channel(v0.color.r, v1.color.r, v2.color.r),
                                   channel(v0.color.g, v1.color.g, v2.color.g),
                                   channel(v0.color.b, v1.color.b, v2.color.b),
                                   channel(v0.color.a, v1.color.a, v2.color.a));
    }
    sample.position += sample.normal * m_MeshNormalOffset;
    return sample;
}
