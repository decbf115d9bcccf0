#pragma once

// The native side of OrvexEngine.Camera's internal calls. Instance calls
// resolve the camera of the script object they are called on; a null or
// destroyed one raises NullReferenceException. Records cross by address.

#include "Runtime/Mono/ScriptingAPI.h"

#include <cstdint>

struct ColorRGBAf;
struct Ray;
struct Rectf;
struct Vector3f;

namespace CameraInternalCalls
{

float get_fieldOfView(brisol::Object* self);
void set_fieldOfView(brisol::Object* self, float value);
float get_nearClipPlane(brisol::Object* self);
float get_farClipPlane(brisol::Object* self);
float get_orthographicSize(brisol::Object* self);
void set_orthographicSize(brisol::Object* self, float value);
int32_t get_orthographic(brisol::Object* self);
void set_orthographic(brisol::Object* self, int32_t value);
float get_depth(brisol::Object* self);
int32_t get_cullingMask(brisol::Object* self);
int32_t get_eventMask(brisol::Object* self);
int32_t get_clearFlags(brisol::Object* self);
void set_clearFlags(brisol::Object* self, int32_t value);
void INTERNAL_set_backgroundColor(brisol::Object* self, const ColorRGBAf* value);
void INTERNAL_get_rect(brisol::Object* self, Rectf* value);
void INTERNAL_set_rect(brisol::Object* self, const Rectf* value);
void INTERNAL_get_pixelRect(brisol::Object* self, Rectf* value);
int32_t get_pixelWidth(brisol::Object* self);
int32_t get_pixelHeight(brisol::Object* self);
ScriptingObjectRef get_targetTexture(brisol::Object* self);
// Null or destroyed: the back buffer.
void set_targetTexture(brisol::Object* self, brisol::Object* texture);
void INTERNAL_CALL_WorldToScreenPoint(brisol::Object* self, const Vector3f* position, Vector3f* result);
void INTERNAL_CALL_WorldToViewportPoint(brisol::Object* self, const Vector3f* position, Vector3f* result);
void INTERNAL_CALL_ViewportToWorldPoint(brisol::Object* self, const Vector3f* position, Vector3f* result);
void INTERNAL_CALL_ScreenToWorldPoint(brisol::Object* self, const Vector3f* position, Vector3f* result);
void INTERNAL_CALL_ScreenToViewportPoint(brisol::Object* self, const Vector3f* position, Vector3f* result);
// The screen point's z is ignored.
void INTERNAL_CALL_ScreenPointToRay(brisol::Object* self, const Vector3f* position, Ray* result);
// The first enabled camera of the game objects tagged "MainCamera", in tag
// order; null for none.
ScriptingObjectRef get_main();
// The camera rendering now, or the one made current last; null for none.
ScriptingObjectRef get_current();
// How many cameras GetAllCameras writes: destroyed ones are not counted.
int32_t get_allCamerasCount();
// Fills the array with the on-screen cameras in render order, then the
// off-screen ones; later entries become null. Answers how many were written.
// A null array raises NullReferenceException, one shorter than
// allCamerasCount ArgumentException.
int32_t GetAllCameras(brisol::Array* cameras);
// Culls and renders the camera now, also while it is disabled.
void Render(brisol::Object* self);
// The game object the closest scene hit along the ray belongs to, for mouse
// events: null for a distance of about 0 or NaN, a zero or non-finite
// direction, no hit, or no scene-query module. The layer mask argument is not
// read: the camera's culling mask and event mask decide, without layer 2
// (ignore raycast).
ScriptingObjectRef INTERNAL_CALL_RaycastTry(brisol::Object* self, const Ray* ray, float distance, int32_t layerMask,
                                            int32_t triggerHandling);
// The same against 2D physics, which this player has no module for: always null.
ScriptingObjectRef INTERNAL_CALL_RaycastTry2D(brisol::Object* self, const Ray* ray, float distance,
                                              int32_t layerMask);

} // namespace CameraInternalCalls
