#pragma once

// The native side of OrvexEngine.Object's internal calls: copies, destruction,
// lookup by type, names, hide flags and descriptions of engine objects.

#include "Runtime/Mono/ScriptingAPI.h"

#include <cstdint>

struct Quaternionf;
struct Vector3f;

namespace ObjectInternalCalls
{

ScriptingObjectRef Internal_CloneSingle(brisol::Object* data);
ScriptingObjectRef INTERNAL_CALL_Internal_InstantiateSingle(brisol::Object* data, const Vector3f* position,
                                                            const Quaternionf* rotation);
// Destroy and DestroyObject: after the delay; a null object does nothing.
void Destroy(brisol::Object* object, float delay);
void DestroyImmediate(brisol::Object* object, int32_t allowDestroyingAssets);
// The live objects of the type: scene objects in use (FindObjectsOfType and
// FindSceneObjectsOfType), or assets too (FindObjectsOfTypeIncludingAssets).
ScriptingArrayRef FindObjectsOfType(brisol::Object* type);
ScriptingArrayRef FindObjectsOfTypeIncludingAssets(brisol::Object* type);
ScriptingStringRef get_name(brisol::Object* self);
void set_name(brisol::Object* self, brisol::String* name);
void DontDestroyOnLoad(brisol::Object* target);
int32_t get_hideFlags(brisol::Object* self);
void set_hideFlags(brisol::Object* self, int32_t flags);
ScriptingStringRef ToString(brisol::Object* self);
int32_t DoesObjectWithInstanceIDExist(int32_t instanceID);

} // namespace ObjectInternalCalls
