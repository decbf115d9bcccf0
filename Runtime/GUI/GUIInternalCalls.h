#pragma once

// The native side of OrvexEngine.GUITexture's and OrvexEngine.GUILayer's
// internal calls. Each resolves the component of the script object it is
// given; a null or destroyed one raises NullReferenceException.

#include "Runtime/Mono/ScriptingAPI.h"

struct ColorRGBAf;
class Vector3f;

namespace GUIInternalCalls
{
void GUITexture_INTERNAL_get_color(brisol::Object* self, ColorRGBAf* value);
void GUITexture_INTERNAL_set_color(brisol::Object* self, const ColorRGBAf* value);
// A script object that is not a texture sets none.
void GUITexture_set_texture(brisol::Object* self, brisol::Object* texture);
// The hit element's script object, or null.
ScriptingObjectRef GUILayer_INTERNAL_CALL_HitTest(brisol::Object* self, const Vector3f* screenPosition);
} // namespace GUIInternalCalls
