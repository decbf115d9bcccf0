/*
 * Builds closed convex shapes as lists of loose triangles and writes them into a mesh. The two
 * round shapes share the icosahedron's faces, optionally subdivided, and pass through Enclose
 * before ApplyFaces; the pyramid goes straight to ApplyFaces. Winding and normals are settled
 * there from a point inside the shape, so the corner order of a face list does not matter. Enclose
 * has to follow the last Subdivide, which puts new corners back on the unit sphere.
 */
#include "Runtime/Meshes/LightVolumeMeshes.h"

#include "Runtime/Math/Vector2.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Meshes/Mesh.h"

#include <array>
#include <cmath>
#include <vector>

namespace
{
using Triangle = std::array<Vector3f, 3>;

// The vector must not have zero length, since the length is divided by.
Vector3f Normalized(const Vector3f& v)
{
    return v * (1.0f / std::sqrt(Dot(v, v)));
}

// Flat faces, each wound so that it faces away from `inside`.
void ApplyFaces(const std::vector<Triangle>& faces, const Vector3f& inside, Mesh& mesh)
{
    std::vector<Vector3f> positions;
    std::vector<Vector3f> normals;
    std::vector<uint16_t> indices;
    for (const Triangle& face : faces)
    {
        Vector3f a = face[0];
        Vector3f b = face[1];
        Vector3f c = face[2];
        Vector3f normal = Cross(b - a, c - a);
        // A negative dot product means the normal points towards the inside. The pyramid's first
        // side has the normal (0, 2, 2) and a - inside = (0, 0, -0.5), giving -1, so it is
        // flipped.
        if (Dot(normal, a - inside) < 0.0f)
        {
            std::swap(b, c);
            normal = normal * -1.0f;
        }
        normal = Normalized(normal);
        for (const Vector3f& corner : {a, b, c})
        {
            // Faces share no vertices, so each corner can carry its own face's normal. The largest
            // shape has 320 * 3 = 960 vertices, well within 16 bits.
            indices.push_back(static_cast<uint16_t>(positions.size()));
            positions.push_back(corner);
            normals.push_back(normal);
        }
    }
    const std::vector<Vector2f> uvs(positions.size(), Vector2f(0, 0));
    const uint32_t count = static_cast<uint32_t>(positions.size());
    mesh.Clear(false);
    mesh.SetVertices(positions.data(), count);
    mesh.SetNormals(normals.data(), count);
    // Taking the address of the first element needs at least one face.
    mesh.SetUV(0, &uvs[0].x, 2, count);
    mesh.SetIndices(indices.data(), static_cast<uint32_t>(indices.size()), 0, kPrimitiveTriangles,
                    kMeshIndicesAre16Bit);
    mesh.RecalculateBounds(true);
}

// The twenty faces of an icosahedron with its corners on the unit sphere.
std::vector<Triangle> IcosahedronFaces()
{
    // The golden ratio, about 1.618, which makes all the edges equally long.
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    const Vector3f corners[12] = {
        Normalized(Vector3f(-1, t, 0)),  Normalized(Vector3f(1, t, 0)),   Normalized(Vector3f(-1, -t, 0)),
        Normalized(Vector3f(1, -t, 0)),  Normalized(Vector3f(0, -1, t)),  Normalized(Vector3f(0, 1, t)),
        Normalized(Vector3f(0, -1, -t)), Normalized(Vector3f(0, 1, -t)),  Normalized(Vector3f(t, 0, -1)),
        Normalized(Vector3f(t, 0, 1)),   Normalized(Vector3f(-t, 0, -1)), Normalized(Vector3f(-t, 0, 1)),
    };
    static const int kFaces[20][3] = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                      {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                      {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                      {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
    std::vector<Triangle> faces;
    for (const auto& face : kFaces)
        faces.push_back({corners[face[0]], corners[face[1]], corners[face[2]]});
    return faces;
}

// Each face into four, the new corners pushed out onto the unit sphere.
std::vector<Triangle> Subdivide(const std::vector<Triangle>& faces)
{
    std::vector<Triangle> finer;
    for (const Triangle& face : faces)
    {
        // The sum points the same way as the midpoint, so normalizing it makes halving
        // unnecessary.
        const Vector3f ab = Normalized(face[0] + face[1]);
        const Vector3f bc = Normalized(face[1] + face[2]);
        const Vector3f ca = Normalized(face[2] + face[0]);
        finer.push_back({face[0], ab, ca});
        finer.push_back({ab, face[1], bc});
        finer.push_back({ca, bc, face[2]});
        finer.push_back({ab, bc, ca});
    }
    return finer;
}

// Corners on the unit sphere leave its caps outside the faces: scaled out
// until the face nearest the centre touches the sphere.
void Enclose(std::vector<Triangle>& faces)
{
    float nearest = 1.0f;
    for (const Triangle& face : faces)
    {
        // A face's plane lies at the same distance from the centre whichever of its corners is
        // used. For the plain icosahedron this is about 0.795, so its corners move out to about
        // 1.258.
        const Vector3f normal = Normalized(Cross(face[1] - face[0], face[2] - face[0]));
        nearest = std::min(nearest, std::fabs(Dot(normal, face[0])));
    }
    for (Triangle& face : faces)
        for (Vector3f& corner : face)
            corner = corner * (1.0f / nearest);
}
} // namespace

void BuildIcosahedronMesh(Mesh& mesh)
{
    std::vector<Triangle> faces = IcosahedronFaces();
    Enclose(faces);
    ApplyFaces(faces, Vector3f(0, 0, 0), mesh);
}

void BuildIcosphereMesh(Mesh& mesh)
{
    std::vector<Triangle> faces = Subdivide(Subdivide(IcosahedronFaces()));
    Enclose(faces);
    ApplyFaces(faces, Vector3f(0, 0, 0), mesh);
}

void BuildPyramidMesh(Mesh& mesh)
{
    const Vector3f apex(0, 0, 0);
    const Vector3f base[4] = {Vector3f(-1, -1, 1), Vector3f(1, -1, 1), Vector3f(1, 1, 1), Vector3f(-1, 1, 1)};
    std::vector<Triangle> faces;
    for (int side = 0; side < 4; ++side)
        faces.push_back({apex, base[side], base[(side + 1) % 4]});
    faces.push_back({base[0], base[1], base[2]});
    faces.push_back({base[0], base[2], base[3]});
    // The inside point cannot be the origin: the sides start at the apex there, so a - inside
    // would be zero and the winding test could decide nothing.
    ApplyFaces(faces, Vector3f(0, 0, 0.5f), mesh);
}
