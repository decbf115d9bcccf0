#pragma once

// OrvexEngine.Mesh: geometry that scripts build or edit. Every member but the
// constructor and the argumentless Clear is an internal call; the native side
// refuses data access to meshes that are not readable.

#include "platform/brisol/Array.h"
#include "scriptapi/Color32.h"
#include "scriptapi/Object.h"
#include "scriptapi/Vector2.h"
#include "scriptapi/Vector3.h"
#include "scriptapi/Vector4.h"

#include <cstdint>

namespace OrvexEngine
{

class Mesh : public Object
{
    BRISOL_CLASS(Mesh, Object)

public:
    // Bound to a new native mesh before it returns.
    void ctor();
    static void Internal_Create(Ref<Mesh> mono);

    void Clear(bool keepVertexLayout);
    void Clear() { Clear(true); }

    void set_vertices(Ref<brisol::ArrayOf<Vector3>> value);
    Ref<brisol::ArrayOf<Vector3>> get_normals();
    void set_normals(Ref<brisol::ArrayOf<Vector3>> value);
    void set_tangents(Ref<brisol::ArrayOf<Vector4>> value);
    void set_uv(Ref<brisol::ArrayOf<Vector2>> value);
    void set_colors32(Ref<brisol::ArrayOf<Color32>> value);
    void RecalculateBounds();
    // Three vertex indices per triangle.
    Ref<brisol::ArrayOf<int32_t>> get_triangles();
    void set_triangles(Ref<brisol::ArrayOf<int32_t>> value);
    int32_t get_vertexCount();
};

} // namespace OrvexEngine
