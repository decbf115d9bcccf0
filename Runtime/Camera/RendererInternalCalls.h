#pragma once

// The native side of OrvexEngine.Renderer's internal calls. Each resolves the
// renderer of the script object it is called on; a null or destroyed one
// raises NullReferenceException. Material arguments that are null or
// destroyed store an empty slot.

#include "Runtime/Mono/ScriptingAPI.h"

#include <cstdint>

class AABB;

namespace RendererInternalCalls
{

int32_t get_enabled(brisol::Object* self);
void set_enabled(brisol::Object* self, int32_t value);
// The slot's material made the renderer's own (slot 0 / every slot).
ScriptingObjectRef get_material(brisol::Object* self);
ScriptingArrayRef get_materials(brisol::Object* self);
// The stored materials as they are.
ScriptingObjectRef get_sharedMaterial(brisol::Object* self);
ScriptingArrayRef get_sharedMaterials(brisol::Object* self);
// One material: the list keeps at least one slot and slot 0 takes it.
void set_material(brisol::Object* self, brisol::Object* material);
void set_sharedMaterial(brisol::Object* self, brisol::Object* material);
// The list becomes the array; a null array raises NullReferenceException
// "material array is null".
void set_materials(brisol::Object* self, brisol::Array* materials);
void set_sharedMaterials(brisol::Object* self, brisol::Array* materials);
// The world bounds the renderer scene uses; empty bounds are all zeros.
void INTERNAL_get_bounds(brisol::Object* self, AABB* value);
int32_t get_isVisible(brisol::Object* self);

} // namespace RendererInternalCalls
