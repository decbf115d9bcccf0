/*
 * Builds simple meshes in memory and hands them to a Mesh in one go. Each builder fills a
 * Geometry, whose parallel arrays share one index per vertex, adds triangles as 16-bit indices
 * into them, and ends with ApplyTo, which replaces the mesh's contents. Flat faces go through
 * AddCubeFace, while the plane and the sphere lay out rows of vertices and join them with
 * AddGridCell.
 */
#include "Runtime/Meshes/PrimitiveMeshes.h"

#include "Runtime/Math/Vector2.h"
#include "Runtime/Meshes/Mesh.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
struct Geometry
{
    std::vector<Vector3f> positions;
    std::vector<Vector3f> normals;
    std::vector<Vector2f> uvs;
    std::vector<uint16_t> triangles;

    // Returns the new vertex's index. It is cut to 16 bits, so a geometry must stay within 65536
    // vertices; the clamps in the plane and sphere builders see to that.
    uint16_t Add(const Vector3f& position, const Vector3f& normal, const Vector2f& uv)
    {
        positions.push_back(position);
        normals.push_back(normal);
        uvs.push_back(uv);
        return static_cast<uint16_t>(positions.size() - 1);
    }
    // Four corners in order around the face (clockwise seen from its front).
    void AddFace(const Vector3f (&corners)[4], const Vector3f& normal)
    {
        static const Vector2f kUVs[4] = {Vector2f(0, 0), Vector2f(0, 1), Vector2f(1, 1), Vector2f(1, 0)};
        uint16_t first = 0;
        for (int i = 0; i < 4; ++i)
        {
            const uint16_t index = Add(corners[i], normal, kUVs[i]);
            first = i == 0 ? index : first;
        }
        // Two triangles share the diagonal from corner 0 to corner 2 and keep the corners'
        // winding: with first = 4 they are 4, 5, 6 and 4, 6, 7.
        const uint16_t quad[6] = {first, static_cast<uint16_t>(first + 1), static_cast<uint16_t>(first + 2),
                                  first, static_cast<uint16_t>(first + 2), static_cast<uint16_t>(first + 3)};
        triangles.insert(triangles.end(), quad, quad + 6);
    }

    // Needs at least one vertex, because it takes the address of uvs[0].
    void ApplyTo(Mesh& mesh) const
    {
        mesh.Clear(false);
        const uint32_t count = static_cast<uint32_t>(positions.size());
        mesh.SetVertices(positions.data(), count);
        mesh.SetNormals(normals.data(), count);
        mesh.SetUV(0, &uvs[0].x, 2, count);
        mesh.SetIndices(triangles.data(), static_cast<uint32_t>(triangles.size()), 0, kPrimitiveTriangles,
                        kMeshIndicesAre16Bit);
        mesh.RecalculateBounds(true);
    }
};

// The corners of the face whose outward normal is `normal`, with `up` in its
// plane: clockwise seen from outside, texture coordinate (0, 0) bottom left.
// The world is left-handed, so the right of a viewer facing the face (looking
// along -normal) is normal x up.
void AddCubeFace(Geometry& geometry, const Vector3f& normal, const Vector3f& up)
{
    // For the normal (0, 0, -1) and up (0, 1, 0) this gives (1, 0, 0), so the corners run from
    // (-0.5, -0.5) up, right and down again in x and y, all at z = -0.5. Both inputs must be unit
    // length and perpendicular for the face to be a 1 x 1 square.
    const Vector3f right = Cross(normal, up);
    const Vector3f centre = normal * 0.5f;
    const Vector3f u = up * 0.5f;
    const Vector3f r = right * 0.5f;
    const Vector3f corners[4] = {centre - r - u, centre - r + u, centre + r + u, centre + r - u};
    geometry.AddFace(corners, normal);
}
// The cell between vertex a, the next vertex of its row, the vertex b above a
// and the next of b's row; rows run along the surface's first axis, to the
// right seen from the front.
void AddGridCell(Geometry& geometry, uint16_t a, uint16_t b)
{
    // Both triangles start at a and share the diagonal to b + 1, which winds them clockwise from
    // the front.
    const uint16_t cell[6] = {a, b, static_cast<uint16_t>(b + 1),
                              a, static_cast<uint16_t>(b + 1), static_cast<uint16_t>(a + 1)};
    geometry.triangles.insert(geometry.triangles.end(), cell, cell + 6);
}
} // namespace

void BuildQuadMesh(Mesh& mesh)
{
    Geometry geometry;
    // The cube face lies half a unit out at z = -0.5; the loop below brings it back to z = 0.
    AddCubeFace(geometry, Vector3f(0, 0, -1), Vector3f(0, 1, 0));
    for (Vector3f& position : geometry.positions)
        position.z = 0.0f;
    geometry.ApplyTo(mesh);
}

void BuildLightmapQuadMesh(Mesh& mesh)
{
    Geometry geometry;
    AddCubeFace(geometry, Vector3f(0, 0, -1), Vector3f(0, 1, 0));
    for (Vector3f& position : geometry.positions)
        position.z = 0.0f;
    geometry.ApplyTo(mesh);
    // Set after ApplyTo, which starts by clearing the mesh.
    mesh.SetUV(2, &geometry.uvs[0].x, 2, static_cast<uint32_t>(geometry.uvs.size()));
}

void BuildCubeMesh(Mesh& mesh)
{
    Geometry geometry;
    const Vector3f axes[3] = {Vector3f(1, 0, 0), Vector3f(0, 1, 0), Vector3f(0, 0, 1)};
    for (int axis = 0; axis < 3; ++axis)
    {
        const Vector3f& normal = axes[axis];
        // The next axis round is perpendicular to the normal, and it serves the opposite face too:
        // the cross product changes sign with the normal, so both wind clockwise from outside.
        const Vector3f& up = axes[(axis + 1) % 3];
        AddCubeFace(geometry, normal, up);
        AddCubeFace(geometry, -normal, up);
    }
    geometry.ApplyTo(mesh);
}

void BuildPlaneMesh(Mesh& mesh, uint32_t segments)
{
    // At 254 segments there are 255 x 255 = 65025 vertices, which 16-bit indices can still reach.
    // The lower bound keeps the divisions below from dividing by zero.
    segments = std::clamp<uint32_t>(segments, 1, 254);
    Geometry geometry;
    const float size = 10.0f;
    for (uint32_t z = 0; z <= segments; ++z)
        for (uint32_t x = 0; x <= segments; ++x)
        {
            const float u = static_cast<float>(x) / static_cast<float>(segments);
            const float v = static_cast<float>(z) / static_cast<float>(segments);
            geometry.Add(Vector3f((u - 0.5f) * size, 0.0f, (v - 0.5f) * size), Vector3f(0, 1, 0),
                         Vector2f(u, v));
        }
    const uint32_t row = segments + 1;
    for (uint32_t z = 0; z < segments; ++z)
        for (uint32_t x = 0; x < segments; ++x)
        {
            // With 10 segments a row holds 11 vertices, so the cell at x = 2, z = 1 has a = 13 and
            // b = 24, and its triangles are 13, 24, 25 and 13, 25, 14.
            const uint16_t a = static_cast<uint16_t>(z * row + x);
            const uint16_t b = static_cast<uint16_t>(a + row);
            AddGridCell(geometry, a, b);
        }
    geometry.ApplyTo(mesh);
}

void BuildSphereMesh(Mesh& mesh, uint32_t longitude, uint32_t latitude)
{
    // The same upper limit as the plane's, for the same 16-bit indices.
    longitude = std::clamp<uint32_t>(longitude, 3, 254);
    latitude = std::clamp<uint32_t>(latitude, 2, 254);
    constexpr float kPi = 3.14159265358979f;
    Geometry geometry;
    for (uint32_t j = 0; j <= latitude; ++j)
    {
        const float v = static_cast<float>(j) / static_cast<float>(latitude);
        const float polar = v * kPi; // 0 at the bottom pole
        // The last column repeats the first one's positions with u = 1 instead of 0; sharing those
        // vertices would run the whole texture backwards across the last cell.
        for (uint32_t i = 0; i <= longitude; ++i)
        {
            const float u = static_cast<float>(i) / static_cast<float>(longitude);
            const float azimuth = u * 2.0f * kPi;
            // A unit vector from the centre serves as the normal, and half of it as the position.
            // The azimuth turns from +x towards +z, which is to the right seen from outside, as
            // AddGridCell expects.
            const Vector3f normal(std::sin(polar) * std::cos(azimuth), -std::cos(polar),
                                  std::sin(polar) * std::sin(azimuth));
            geometry.Add(normal * 0.5f, normal, Vector2f(u, v));
        }
    }
    const uint32_t row = longitude + 1;
    // In the bottom and top rows one triangle of each cell collapses, as a pole's whole row of
    // vertices sits at practically one point.
    for (uint32_t j = 0; j < latitude; ++j)
        for (uint32_t i = 0; i < longitude; ++i)
        {
            const uint16_t a = static_cast<uint16_t>(j * row + i);
            const uint16_t b = static_cast<uint16_t>(a + row);
            AddGridCell(geometry, a, b);
        }
    geometry.ApplyTo(mesh);
}
