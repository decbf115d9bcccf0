/*
 * Implements the script-facing Camera calls as thin functions over the native camera. Instance
 * calls turn the script object into a Camera through Self, pass structures by pointer in both
 * directions, and return engine objects as script wrappers. The camera count and the camera array
 * share AllCameras, so they follow the same filter. The picking call does more: it validates
 * distance and direction, builds a layer mask from the camera and asks the raycast module for the
 * object hit.
 */
#include "Runtime/Camera/CameraInternalCalls.h"

#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Geometry/Ray.h"
#include "Runtime/Modules/IRaycast.h"
#include "Runtime/Mono/InternalCallConventions.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/Textures/RenderTexture.h"

#include <cmath>
#include <vector>

namespace CameraInternalCalls
{
namespace
{
// Layer 2 holds what mouse picking must never hit.
constexpr uint32_t kIgnoreRaycastLayerMask = 1u << 2;
// Below these a pick ray is degenerate and hits nothing.
constexpr float kMinimumPickDistance = 1.1920929e-7f;
// Compared with the length before normalising, so that a near-zero direction is rejected and not
// divided by.
constexpr float kMinimumPickDirectionLength = 1e-5f;
// Each instance call goes through here. The converted pointer is dereferenced at once, so the
// object passed in must stand for a live Camera by the time the conversion returns.
Camera& Self(brisol::Object* self)
{
    return *ScriptingObjectToNative<Camera>(self);
}

// The on-screen cameras in render order, then the off-screen ones. A camera
// destroyed while cameras render stays in the manager's lists until the
// render ends; it is skipped here, so the count and the list agree.
std::vector<Camera*> AllCameras()
{
    std::vector<Camera*> cameras;
    RenderManager* manager = GetRenderManagerPtr();
    if (manager == nullptr)
        return cameras;
    // The manager's lists hold instance ids, not pointers, so each is looked up again. The cast
    // yields null for an id with no live object or one that is not a Camera, and such entries are
    // left out.
    for (const std::vector<int32_t>* list : {&manager->GetOnscreenCameras(), &manager->GetOffscreenCameras()})
        for (int32_t id : *list)
            if (auto* camera = dynamic_cast<Camera*>(FindLiveObject(id)))
                cameras.push_back(camera);
    return cameras;
}
} // namespace

float get_fieldOfView(brisol::Object* self)
{
    return Self(self).GetFieldOfView();
}

void set_fieldOfView(brisol::Object* self, float value)
{
    Self(self).SetFieldOfView(value);
}

float get_nearClipPlane(brisol::Object* self)
{
    return Self(self).GetNear();
}

float get_farClipPlane(brisol::Object* self)
{
    return Self(self).GetFar();
}

float get_orthographicSize(brisol::Object* self)
{
    return Self(self).GetOrthographicSize();
}

void set_orthographicSize(brisol::Object* self, float value)
{
    Self(self).SetOrthographicSize(value);
}

// Booleans cross the script boundary as int32_t and are converted explicitly both ways.
int32_t get_orthographic(brisol::Object* self)
{
    return ScriptingBoolFromNative(Self(self).GetOrthographic());
}

void set_orthographic(brisol::Object* self, int32_t value)
{
    Self(self).SetOrthographic(ScriptingBoolToNative(value));
}

float get_depth(brisol::Object* self)
{
    return Self(self).GetDepth();
}

// The unsigned mask is handed over as a signed integer with the same bits, so a mask with all 32
// layers set reads as -1 in scripts.
int32_t get_cullingMask(brisol::Object* self)
{
    return static_cast<int32_t>(Self(self).GetCullingMask());
}

int32_t get_eventMask(brisol::Object* self)
{
    return static_cast<int32_t>(Self(self).GetEventMask());
}

int32_t get_clearFlags(brisol::Object* self)
{
    return static_cast<int32_t>(Self(self).GetClearFlags());
}

void set_clearFlags(brisol::Object* self, int32_t value)
{
    Self(self).SetClearFlags(static_cast<uint32_t>(value));
}

void INTERNAL_set_backgroundColor(brisol::Object* self, const ColorRGBAf* value)
{
    Self(self).SetBackgroundColor(*value);
}

void INTERNAL_get_rect(brisol::Object* self, Rectf* value)
{
    *value = Self(self).GetNormalizedViewportRect();
}

void INTERNAL_set_rect(brisol::Object* self, const Rectf* value)
{
    Self(self).SetNormalizedViewportRect(*value);
}

void INTERNAL_get_pixelRect(brisol::Object* self, Rectf* value)
{
    *value = Self(self).GetPixelRect();
}

// Taken from the screen viewport rect, the one whose height also feeds the culling parameters, and
// not from the GetPixelRect value that INTERNAL_get_pixelRect returns.
int32_t get_pixelWidth(brisol::Object* self)
{
    return Self(self).GetScreenViewportRect().width;
}

int32_t get_pixelHeight(brisol::Object* self)
{
    return Self(self).GetScreenViewportRect().height;
}

// The camera stores its target as an instance id, so the texture is looked up on each call and a
// destroyed one is not returned.
ScriptingObjectRef get_targetTexture(brisol::Object* self)
{
    return ScriptingWrapperFor(FindLiveObject(Self(self).GetTargetTexture()));
}

void set_targetTexture(brisol::Object* self, brisol::Object* texture)
{
    Camera& camera = Self(self);
    // The cast gives null for a null texture as well as for an object that is not a RenderTexture.
    // Both cases store id 0, which means no target.
    const auto* target = dynamic_cast<const RenderTexture*>(ScriptingObjectGetNativePtr(texture));
    camera.SetTargetTexture(target != nullptr ? target->GetInstanceID() : 0);
}

void INTERNAL_CALL_WorldToScreenPoint(brisol::Object* self, const Vector3f* position, Vector3f* result)
{
    *result = Self(self).WorldToScreenPoint(*position);
}

void INTERNAL_CALL_WorldToViewportPoint(brisol::Object* self, const Vector3f* position, Vector3f* result)
{
    *result = Self(self).WorldToViewportPoint(*position);
}

void INTERNAL_CALL_ViewportToWorldPoint(brisol::Object* self, const Vector3f* position, Vector3f* result)
{
    *result = Self(self).ViewportToWorldPoint(*position);
}

void INTERNAL_CALL_ScreenToWorldPoint(brisol::Object* self, const Vector3f* position, Vector3f* result)
{
    *result = Self(self).ScreenToWorldPoint(*position);
}

void INTERNAL_CALL_ScreenToViewportPoint(brisol::Object* self, const Vector3f* position, Vector3f* result)
{
    *result = Self(self).ScreenToViewportPoint(*position);
}

// Only x and y of the position are used; a ray has no need of the depth in z.
void INTERNAL_CALL_ScreenPointToRay(brisol::Object* self, const Vector3f* position, Ray* result)
{
    *result = Self(self).ScreenPointToRay(Vector2f(position->x, position->y));
}

ScriptingObjectRef get_main()
{
    return ScriptingWrapperFor(FindMainCamera());
}

// With no manager there is no current camera either, so null is wrapped.
ScriptingObjectRef get_current()
{
    RenderManager* manager = GetRenderManagerPtr();
    return ScriptingWrapperFor(manager != nullptr ? manager->GetCurrentCamera() : nullptr);
}

// Builds the full list just to count it, which makes the number match what GetAllCameras will
// write as long as no camera changes in between.
int32_t get_allCamerasCount()
{
    return static_cast<int32_t>(AllCameras().size());
}

// Fills a caller-owned array and returns how many cameras were written. With three cameras and an
// array of five, slots 0 to 2 get cameras, slots 3 and 4 get null, and the result is 3.
int32_t GetAllCameras(brisol::Array* cameras)
{
    if (cameras == nullptr)
        RaiseNullException("(null)");
    const size_t length = ScriptingArrayGetLength(cameras);
    const std::vector<Camera*> all = AllCameras();
    // Checked before the first write, so an array that is too short is left untouched.
    if (length < all.size())
        RaiseArgumentException("Passed in array to fill with cameras is to small to hold the number of cameras. "
                               "Use Camera.allCamerasCount to get the needed size.");
    for (size_t i = 0; i < all.size(); ++i)
        cameras->SetObject(i, ScriptingWrapperFor(all[i]).Get());
    // The rest is cleared so that a reused array does not keep cameras from an earlier call.
    for (size_t i = all.size(); i < length; ++i)
        cameras->SetObject(i, nullptr);
    return static_cast<int32_t>(all.size());
}

void Render(brisol::Object* self)
{
    Self(self).StandaloneRender(kRenderSetTargetAndViewport, nullptr, std::string());
}

// Returns the object under a pick ray, or an empty reference for bad input, a missing raycast
// module or no hit. The unnamed integer is ignored, since the layer mask is derived from the
// camera itself.
ScriptingObjectRef INTERNAL_CALL_RaycastTry(brisol::Object* self, const Ray* ray, float distance, int32_t,
                                            int32_t triggerHandling)
{
    const Camera& camera = Self(self);
    IRaycast* raycast = GetIRaycast();
    // Written so that a NaN distance fails it too.
    if (!(distance >= kMinimumPickDistance) || raycast == nullptr)
        return ScriptingObjectRef();
    // In double the squares of a float direction cannot overflow; an infinite
    // or NaN component leaves no direction to normalise.
    const Vector3f& direction = ray->direction;
    // A component of 1e20 squares to 1e40, past the float range but well inside that of a double.
    const double length = std::sqrt(double(direction.x) * direction.x + double(direction.y) * direction.y +
                                    double(direction.z) * direction.z);
    if (!(length > kMinimumPickDirectionLength) || !std::isfinite(length))
        return ScriptingObjectRef();
    // With a unit direction, distance is a length in world units and not a multiple of the
    // caller's vector: (0, 0, 2) becomes (0, 0, 1).
    const Vector3f unit(float(direction.x / length), float(direction.y / length), float(direction.z / length));
    const Ray unitRay{ray->origin, unit};
    // A layer can be picked only if the camera both draws it and sends it events. A culling mask
    // of 0xFF and an event mask of 0x0F leave 0x0F, and removing layer 2 gives 0x0B.
    const uint32_t mask = camera.GetCullingMask() & camera.GetEventMask() & ~kIgnoreRaycastLayerMask;
    RaycastHit hit{};
    if (!raycast->Raycast(unitRay, distance, mask, static_cast<QueryTriggerInteraction>(triggerHandling), hit))
        return ScriptingObjectRef();
    // The script receives the owner of what was hit, not the hit record itself.
    return ScriptingWrapperFor(raycast->GetHitOwner(hit));
}

ScriptingObjectRef INTERNAL_CALL_RaycastTry2D(brisol::Object* self, const Ray*, float, int32_t)
{
    // Called only for its conversion of the script object; the camera it returns is not used, and
    // the reply is the same empty reference that a miss gives in the 3D call.
    Self(self);
    return ScriptingObjectRef();
}

} // namespace CameraInternalCalls
