#pragma once

class Mesh;

// A bar of two boxes along x, each 1 long and 0.3 thick: the first from x = 0
// to 1 on bone 0 (bind pose at the origin), the second from 1 to 2 on bone 1
// (bind pose at x = 1), each vertex wholly on its box's bone. One blend-shape
// channel, "Thick", widens the second box's far end to 0.6 at full weight
// (100). Faces are outward and clockwise seen from outside, as the cube's.
void BuildSkinnedBarMesh(Mesh& mesh);
