/*
 * Splits each quad into two triangles along its first-to-third corner diagonal.
 */
#include "Runtime/Meshes/IndexTopology.h"

void WriteQuadsAsTriangles(const uint16_t* quads, uint32_t count, uint16_t* out)
{
    for (uint32_t quad = 0; quad < count / 4; ++quad)
    {
        uint16_t corner[4];
        // Quad 1 without a source is 4, 5, 6, 7.
        for (uint32_t i = 0; i < 4; ++i)
            corner[i] = quads != nullptr ? quads[quad * 4 + i] : static_cast<uint16_t>(quad * 4 + i);
        const uint16_t triangles[6] = {corner[0], corner[1], corner[2], corner[0], corner[2], corner[3]};
        for (uint16_t index : triangles)
            *out++ = index;
    }
}
