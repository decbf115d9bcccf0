#pragma once

class Mesh;

// The volumes deferred lights are drawn with, each enclosing what its light
// can reach once scaled to the light: flat-shaded, outward normals, wound
// like every generated mesh (clockwise seen from outside).

// Twenty faces around the unit sphere: each face touches it.
void BuildIcosahedronMesh(Mesh& mesh);
// The icosahedron's faces split twice (320 faces), again around the unit
// sphere, for lights that cover much of the screen.
void BuildIcosphereMesh(Mesh& mesh);
// A spot light's cone of unit length and unit cotangent: the apex at the
// origin, the square base at z = 1 reaching x and y of ±1.
void BuildPyramidMesh(Mesh& mesh);
