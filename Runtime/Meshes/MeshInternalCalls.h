#pragma once

// The native side of OrvexEngine.Mesh's internal calls. Each resolves the
// mesh of the script object it is called on; a null or destroyed one raises
// NullReferenceException. Data calls on a mesh that is not readable log an
// error naming the mesh and change nothing: setters store nothing, getters
// answer an empty array.

#include "Runtime/Mono/ScriptingAPI.h"

#include <cstdint>

namespace MeshInternalCalls
{

// Makes a native mesh for a script object that the constructor is building,
// bound to it before the constructor returns.
void Internal_Create(brisol::Object* mono);
void Clear(brisol::Object* self, int32_t keepVertexLayout);
void set_vertices(brisol::Object* self, brisol::Array* vertices);
// One Vector3 per vertex; empty when the mesh has no normals.
ScriptingArrayRef get_normals(brisol::Object* self);
// A null or empty array removes the channel (as for tangents, uv and colours).
void set_normals(brisol::Object* self, brisol::Array* normals);
void set_tangents(brisol::Object* self, brisol::Array* tangents);
// UV channel 0, two components.
void set_uv(brisol::Object* self, brisol::Array* uv);
void set_colors32(brisol::Object* self, brisol::Array* colors);
void RecalculateBounds(brisol::Object* self);
// The indices of every sub-mesh, in sub-mesh order.
ScriptingArrayRef get_triangles(brisol::Object* self);
// One triangle sub-mesh of the indices; indices are checked against the
// vertex count as the script's 32-bit values, before the mesh narrows them.
void set_triangles(brisol::Object* self, brisol::Array* triangles);
int32_t get_vertexCount(brisol::Object* self);

} // namespace MeshInternalCalls
