#pragma once

// OrvexEngine.GL: immediate-mode drawing on the graphics device, with the
// pass a script set last through a material.

#include "platform/brisol/Registration.h"
#include "scriptapi/Color.h"

#include <cstdint>

namespace OrvexEngine
{

class GL : public brisol::Object
{
    BRISOL_CLASS(GL, brisol::Object)

public:
    static constexpr int32_t LINES = 1;
    static constexpr int32_t TRIANGLES = 4;
    static constexpr int32_t TRIANGLE_STRIP = 5;
    static constexpr int32_t QUADS = 7;

    static void Vertex3(float x, float y, float z);
    static void Color(OrvexEngine::Color color);
    // One of the modes above; OrvexException "Invalid mode for GL.Begin" otherwise.
    static void Begin(int32_t mode);
    static void End();
    static void LoadOrtho();
    static void PushMatrix();
    static void PopMatrix();
};

} // namespace OrvexEngine
