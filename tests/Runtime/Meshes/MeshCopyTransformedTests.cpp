/*
 * Checks that copying a mesh through a matrix moves positions as points, turns normals and
 * tangents as directions, and carries the rest over. Tests take the channel values from the source
 * first, call CopyTransformed, then hand the copy and the saved values to ExpectStretchedCopyOf,
 * which works out the expected result with the same Stretch matrix. The last two tests cover a
 * mesh copied onto itself and a matrix that flattens one axis.
 */
#include "tests/Runtime/Meshes/MeshTestSupport.h"

#include <gtest/gtest.h>

namespace
{
using MeshCopyTransformed = MeshFixture;

void ExpectNear(const Vector3f& actual, const Vector3f& expected, const char* what, int vertex)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-5f) << what << " " << vertex;
    EXPECT_NEAR(actual.y, expected.y, 1e-5f) << what << " " << vertex;
    EXPECT_NEAR(actual.z, expected.z, 1e-5f) << what << " " << vertex;
}

// Moved by (1, 2, 3) and stretched twice along x: normals lean away from the
// stretch, tangents along it.
Matrix4x4f Stretch()
{
    Matrix4x4f matrix;
    matrix.SetTranslate(Vector3f(1, 2, 3));
    matrix.Scale(Vector3f(2, 1, 1));
    return matrix;
}

void ExpectStretchedCopyOf(const Mesh& copy, const std::vector<Vector3f>& positions,
                           const std::vector<Vector3f>& normals, const std::vector<Vector4f>& tangents)
{
    const Matrix4x4f matrix = Stretch();
    const std::vector<Vector3f> copiedPositions = ChannelValues<Vector3f>(copy, kShaderChannelVertex);
    const std::vector<Vector3f> copiedNormals = ChannelValues<Vector3f>(copy, kShaderChannelNormal);
    const std::vector<Vector4f> copiedTangents = ChannelValues<Vector4f>(copy, kShaderChannelTangent);
    // This ends only the helper, not the calling test; it keeps the loop from indexing past a
    // shorter copy.
    ASSERT_EQ(copiedPositions.size(), positions.size());
    for (int v = 0; v < static_cast<int>(positions.size()); ++v)
    {
        ExpectNear(copiedPositions[v], matrix.MultiplyPoint3(positions[v]), "position", v);
        const Vector3f n = normals[v];
        // Normals take the inverse scale, 1/2 along x, and tangents the scale itself, which keeps
        // them perpendicular. Normal (1, 1, 0) becomes (0.5, 1, 0) and tangent (1, -1, 0) becomes
        // (2, -1, 0), before normalizing: their dot product is 1 - 1 = 0. Translation plays no
        // part in either.
        ExpectNear(copiedNormals[v], NormalizeSafe(Vector3f(n.x * 0.5f, n.y, n.z)), "normal", v);
        const Vector4f t = tangents[v];
        ExpectNear(Vector3f(copiedTangents[v].x, copiedTangents[v].y, copiedTangents[v].z),
                   NormalizeSafe(Vector3f(t.x * 2.0f, t.y, t.z)), "tangent", v);
        // The w component is a sign rather than a length, so it must come through exactly, without
        // scaling or normalizing.
        EXPECT_EQ(copiedTangents[v].w, t.w) << "handedness " << v;
    }
}

TEST_F(MeshCopyTransformed, PositionsNormalsAndTangentsFollowTheMatrix)
{
    Mesh* source = MakeRichMesh();
    const std::vector<Vector3f> positions = ChannelValues<Vector3f>(*source, kShaderChannelVertex);
    const std::vector<Vector3f> normals = ChannelValues<Vector3f>(*source, kShaderChannelNormal);
    const std::vector<Vector4f> tangents = ChannelValues<Vector4f>(*source, kShaderChannelTangent);

    Mesh* copy = Make<Mesh>();
    copy->CopyTransformed(*source, Stretch());
    ExpectStretchedCopyOf(*copy, positions, normals, tangents);
    EXPECT_EQ(ChannelValues<ColorRGBA32>(*copy, kShaderChannelColor),
              ChannelValues<ColorRGBA32>(*source, kShaderChannelColor));
    EXPECT_EQ(copy->GetIndexBuffer(), source->GetIndexBuffer());
    EXPECT_EQ(copy->GetSubMeshCount(), 2u);
    // The box is taken over as it is although the vertices have moved, so it need not enclose the
    // new positions.
    EXPECT_EQ(copy->GetLocalAABB(), source->GetLocalAABB()) << "the bounds are the source's";
    EXPECT_EQ(ChannelValues<Vector3f>(*source, kShaderChannelVertex), positions) << "the source is untouched";
    // The flag is set even though no shape was ever asked of the copy; SetVertices, by contrast,
    // leaves it clear on an uncooked mesh.
    EXPECT_TRUE(copy->GetCollisionCache().outOfDate);
}

TEST_F(MeshCopyTransformed, AMeshCanBeCopiedOntoItself)
{
    Mesh* mesh = MakeRichMesh();
    // These are saved before the call because it overwrites the mesh they come from. Were a vertex
    // transformed twice, its x stretch would be 4 instead of 2, and the comparison would show it.
    const std::vector<Vector3f> positions = ChannelValues<Vector3f>(*mesh, kShaderChannelVertex);
    const std::vector<Vector3f> normals = ChannelValues<Vector3f>(*mesh, kShaderChannelNormal);
    const std::vector<Vector4f> tangents = ChannelValues<Vector4f>(*mesh, kShaderChannelTangent);

    mesh->CopyTransformed(*mesh, Stretch());
    ExpectStretchedCopyOf(*mesh, positions, normals, tangents);
}

TEST_F(MeshCopyTransformed, AFlattenedDirectionBecomesZero)
{
    Mesh* source = MakeRichMesh();
    Matrix4x4f flatten;
    // A zero scale makes the determinant 1 * 1 * 0 = 0, so no inverse exists for the normals to
    // use.
    flatten.SetScale(Vector3f(1, 1, 0));
    Mesh* copy = Make<Mesh>();
    copy->CopyTransformed(*source, flatten);
    // The normal matrix of a singular matrix is all zeros; tangent 1 ran along z.
    for (const Vector3f& normal : ChannelValues<Vector3f>(*copy, kShaderChannelNormal))
        EXPECT_EQ(normal, Vector3f(0, 0, 0));
    const Vector4f tangent = ChannelValues<Vector4f>(*copy, kShaderChannelTangent)[1];
    // Scaling z by 0 leaves this tangent with no length. Normalizing has to yield zero here, not a
    // division by zero, and the handedness in w still survives.
    EXPECT_EQ(Vector3f(tangent.x, tangent.y, tangent.z), Vector3f(0, 0, 0));
    EXPECT_EQ(tangent.w, -1.0f);
}
} // namespace
