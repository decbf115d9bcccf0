#pragma once

#include <cstdint>

class Mesh;

// The simple meshes the content tools generate: positions, normals, one
// texture coordinate set and a triangle list, bounds recalculated. Triangles
// wind clockwise as a camera sees them from the side the normals point to
// (the engine's front faces), and textures stand upright seen from there.

// A 1 x 1 quad in the xy plane, centred, facing -z.
void BuildQuadMesh(Mesh& mesh);
// The same quad laid out over the whole of its realtime lightmap too: its
// texture coordinates again in set 2, where the GI meta pass places it.
void BuildLightmapQuadMesh(Mesh& mesh);
// A 1 x 1 x 1 cube, centred: 24 vertices, four per face with that face's normal.
void BuildCubeMesh(Mesh& mesh);
// A 10 x 10 plane in the xz plane, centred, facing +y, of segments x segments cells.
void BuildPlaneMesh(Mesh& mesh, uint32_t segments = 10);
// A sphere of radius 0.5 of `longitude` x `latitude` cells (at least 3 x 2).
void BuildSphereMesh(Mesh& mesh, uint32_t longitude = 24, uint32_t latitude = 16);
