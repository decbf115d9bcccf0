#pragma once

// OrvexEngine.LineRenderer: a strip through a list of points. Each method
// passes the renderer first and its records by address.

#include "scriptapi/Color.h"
#include "scriptapi/Renderer.h"
#include "scriptapi/Vector3.h"

#include <cstdint>

namespace OrvexEngine
{

class LineRenderer : public Renderer
{
    BRISOL_CLASS(LineRenderer, Renderer)

public:
    void SetWidth(float start, float end) { INTERNAL_CALL_SetWidth(Ref<LineRenderer>(this), start, end); }
    void SetColors(Color start, Color end) { INTERNAL_CALL_SetColors(Ref<LineRenderer>(this), start, end); }
    // A negative count is logged and taken as 0.
    void SetVertexCount(int32_t count) { INTERNAL_CALL_SetVertexCount(Ref<LineRenderer>(this), count); }
    // An index outside the points is logged and stores nothing.
    void SetPosition(int32_t index, Vector3 position)
    {
        INTERNAL_CALL_SetPosition(Ref<LineRenderer>(this), index, position);
    }
    void set_useWorldSpace(bool value);

    static void INTERNAL_CALL_SetWidth(Ref<LineRenderer> self, float start, float end);
    static void INTERNAL_CALL_SetColors(Ref<LineRenderer> self, Color start, Color end);
    static void INTERNAL_CALL_SetVertexCount(Ref<LineRenderer> self, int32_t count);
    static void INTERNAL_CALL_SetPosition(Ref<LineRenderer> self, int32_t index, Vector3 position);
};

} // namespace OrvexEngine
