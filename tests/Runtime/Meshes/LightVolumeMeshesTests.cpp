#include "Runtime/Meshes/LightVolumeMeshes.h"
#include "tests/Runtime/Meshes/MeshTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace
{
using LightVolumeMeshes = MeshFixture;

// Whether the point lies inside every face's plane (or on it).
bool Encloses(const std::vector<Vector3f>& positions, const std::vector<int32_t>& triangles,
              const Vector3f& point)
{
    for (size_t t = 0; t < triangles.size(); t += 3)
    {
        const Vector3f& a = positions[triangles[t]];
        const Vector3f outward = Cross(positions[triangles[t + 1]] - a, positions[triangles[t + 2]] - a);
        if (Dot(outward, point - a) > 1e-4f * Magnitude(outward))
            return false;
    }
    return true;
}

// A light drawn with its volume lights only the pixels the volume covers:
// every point its light reaches must lie inside, and front faces must face
// out or culling back faces draws the inside instead.
TEST_F(LightVolumeMeshes, EachVolumeFacesOutAndEnclosesWhatItsLightReaches)
{
    struct Shape
    {
        const char* name;
        std::function<void(Mesh&)> build;
        uint32_t faces;
        // Points the light reaches: on the unit sphere, or the cone's rim.
        std::vector<Vector3f> reached;
        Vector3f outside;
    };
    std::vector<Vector3f> sphere;
    for (int i = 0; i < 200; ++i)
    {
        // A spiral over the sphere.
        const float z = 1.0f - 2.0f * (static_cast<float>(i) + 0.5f) / 200.0f;
        const float radius = std::sqrt(1.0f - z * z);
        const float angle = 2.39996323f * static_cast<float>(i);
        sphere.push_back(Vector3f(radius * std::cos(angle), radius * std::sin(angle), z));
    }
    std::vector<Vector3f> cone = {Vector3f(0, 0, 0.01f)};
    for (int i = 0; i < 32; ++i)
    {
        const float angle = 6.2831853f * static_cast<float>(i) / 32.0f;
        cone.push_back(Vector3f(std::cos(angle), std::sin(angle), 1.0f));
    }
    const Shape shapes[] = {
        {"icosahedron", &BuildIcosahedronMesh, 20, sphere, Vector3f(0, 0, 1.6f)},
        {"icosphere", &BuildIcosphereMesh, 320, sphere, Vector3f(0, 0, 1.2f)},
        {"pyramid", &BuildPyramidMesh, 6, cone, Vector3f(0, 0, -0.1f)},
    };
    for (const Shape& shape : shapes)
    {
        SCOPED_TRACE(shape.name);
        Mesh* mesh = Make<Mesh>();
        shape.build(*mesh);
        ASSERT_EQ(mesh->GetSubMesh(0).indexCount, shape.faces * 3);
        const auto positions = ChannelValues<Vector3f>(*mesh, kShaderChannelVertex);
        const auto normals = ChannelValues<Vector3f>(*mesh, kShaderChannelNormal);
        std::vector<int32_t> triangles;
        mesh->GetTriangles(triangles);
        for (size_t t = 0; t < triangles.size(); t += 3)
        {
            const Vector3f& a = positions[triangles[t]];
            const Vector3f facing = Cross(positions[triangles[t + 1]] - a, positions[triangles[t + 2]] - a);
            EXPECT_GT(Dot(facing, normals[triangles[t]]), 0.0f) << "triangle " << t / 3;
        }
        for (const Vector3f& point : shape.reached)
            EXPECT_TRUE(Encloses(positions, triangles, point)) << point.x << " " << point.y << " " << point.z;
        EXPECT_FALSE(Encloses(positions, triangles, shape.outside)) << "the volume is not needlessly large";
    }
}
} // namespace
