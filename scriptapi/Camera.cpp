/*
 * Gives scripts access to the native camera: settings, coordinate conversions, camera lookup,
 * rendering and mouse picking are forwarded to engine functions through call objects kept in
 * function-local statics. Scalars and object references travel directly, while rectangles,
 * colours, vectors and rays go by address, mostly through shared helper templates. Control also
 * runs the other way: the three FireOn methods read a static callback slot and invoke what a
 * script has put there. Apart from those slots no camera state is held here, so getters reflect
 * the engine at the time of the call.
 */
#include "scriptapi/Camera.h"

#include "Runtime/Mono/ScriptingAPI.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/InternalCall.h"
#include "scriptapi/InternalCallFronts.h"
#include "scriptapi/ScriptCast.h"

// Sits outside the namespace block, hence the fully qualified names; each value is registered
// under its script name so that the runtime knows the enum's members.
BRISOL_REGISTER_ENUM(OrvexEngine::CameraClearFlags, "OrvexEngine", "OrvexEngine", "CameraClearFlags")
{
    c.Value("Skybox", OrvexEngine::CameraClearFlags::Skybox);
    c.Value("SolidColor", OrvexEngine::CameraClearFlags::SolidColor);
    c.Value("Depth", OrvexEngine::CameraClearFlags::Depth);
    c.Value("Nothing", OrvexEngine::CameraClearFlags::Nothing);
}

namespace OrvexEngine
{

namespace
{

using FloatGet = InternalCall<float(brisol::Object*)>;
using FloatSet = InternalCall<void(brisol::Object*, float)>;
using IntGet = InternalCall<int32_t(brisol::Object*)>;
using RectByAddress = InternalCall<void(brisol::Object*, Rect*)>;
using PointConversion = InternalCall<void(brisol::Object*, Vector3*, Vector3*)>;

// Shared by the three camera events. An event that no script has set has a null slot and is
// skipped, so the engine can fire for a camera without asking first.
void Fire(brisol::ClassStatic<Ref<Camera::CameraCallback>>& slot, Ref<Camera> camera)
{
    // The slot is read once into a local Ref, so the null check and the call concern the same
    // delegate even if a handler replaces the slot while it runs.
    Ref<Camera::CameraCallback> callback = slot.Get();
    if (!callback.IsNull())
        callback->Invoke(camera);
}

} // namespace

BRISOL_REGISTER(Camera, "OrvexEngine", "OrvexEngine")
void Camera::Bind(brisol::ClassBuilder<Camera>& c)
{
    c.Flags(brisol::kClassSealed);
    c.Method<&Camera::get_fieldOfView>("get_fieldOfView");
    c.Method<&Camera::set_fieldOfView>("set_fieldOfView");
    // The older name is bound as its own method pair; both forward to the fieldOfView methods, so
    // the two names read and write one setting.
    c.Method<&Camera::get_fov>("get_fov");
    c.Method<&Camera::set_fov>("set_fov");
    c.Method<&Camera::get_nearClipPlane>("get_nearClipPlane");
    c.Method<&Camera::get_farClipPlane>("get_farClipPlane");
    c.Method<&Camera::get_orthographicSize>("get_orthographicSize");
    c.Method<&Camera::set_orthographicSize>("set_orthographicSize");
    c.Method<&Camera::get_orthographic>("get_orthographic");
    c.Method<&Camera::set_orthographic>("set_orthographic");
    c.Method<&Camera::get_depth>("get_depth");
    c.Method<&Camera::get_cullingMask>("get_cullingMask");
    c.Method<&Camera::get_eventMask>("get_eventMask");
    c.Method<&Camera::set_backgroundColor>("set_backgroundColor");
    c.Method<&Camera::get_rect>("get_rect");
    c.Method<&Camera::set_rect>("set_rect");
    c.Method<&Camera::get_pixelRect>("get_pixelRect");
    c.Method<&Camera::get_pixelWidth>("get_pixelWidth");
    c.Method<&Camera::get_pixelHeight>("get_pixelHeight");
    c.Method<&Camera::get_targetTexture>("get_targetTexture");
    c.Method<&Camera::set_targetTexture>("set_targetTexture");
    c.Method<&Camera::get_clearFlags>("get_clearFlags");
    c.Method<&Camera::set_clearFlags>("set_clearFlags");
    c.Method<&Camera::WorldToScreenPoint>("WorldToScreenPoint");
    c.Method<&Camera::WorldToViewportPoint>("WorldToViewportPoint");
    c.Method<&Camera::ViewportToWorldPoint>("ViewportToWorldPoint");
    c.Method<&Camera::ScreenToWorldPoint>("ScreenToWorldPoint");
    c.Method<&Camera::ScreenToViewportPoint>("ScreenToViewportPoint");
    c.Method<&Camera::ScreenPointToRay>("ScreenPointToRay");
    c.Method<&Camera::get_main>("get_main");
    c.Method<&Camera::get_current>("get_current");
    c.Method<&Camera::get_allCamerasCount>("get_allCamerasCount");
    c.Method<&Camera::GetAllCameras>("GetAllCameras");
    c.Method<&Camera::Render>("Render");
    c.Method<&Camera::RaycastTry>("RaycastTry");
    c.Method<&Camera::RaycastTry2D>("RaycastTry2D");
    c.Method<&Camera::FireOnPreCull>("FireOnPreCull");
    c.Method<&Camera::FireOnPreRender>("FireOnPreRender");
    c.Method<&Camera::FireOnPostRender>("FireOnPostRender");
}

// Nested in Camera, so the script name is given explicitly. Bind adds nothing, as the class
// declares no members beyond its delegate base.
BRISOL_REGISTER_NAMED(Camera::CameraCallback, "OrvexEngine", "OrvexEngine", "CameraCallback")
void Camera::CameraCallback::Bind(brisol::ClassBuilder<CameraCallback>&) {}

float Camera::get_fieldOfView()
{
    static FloatGet icall{"OrvexEngine.Camera::get_fieldOfView()"};
    return icall(this);
}

void Camera::set_fieldOfView(float value)
{
    static FloatSet icall{"OrvexEngine.Camera::set_fieldOfView(System.Single)"};
    icall(this, value);
}

float Camera::get_nearClipPlane()
{
    static FloatGet icall{"OrvexEngine.Camera::get_nearClipPlane()"};
    return icall(this);
}

float Camera::get_farClipPlane()
{
    static FloatGet icall{"OrvexEngine.Camera::get_farClipPlane()"};
    return icall(this);
}

float Camera::get_orthographicSize()
{
    static FloatGet icall{"OrvexEngine.Camera::get_orthographicSize()"};
    return icall(this);
}

void Camera::set_orthographicSize(float value)
{
    static FloatSet icall{"OrvexEngine.Camera::set_orthographicSize(System.Single)"};
    icall(this, value);
}

bool Camera::get_orthographic()
{
    static IntGet icall{"OrvexEngine.Camera::get_orthographic()"};
    // The engine returns the flag as a 32-bit integer; comparing with 0 makes any nonzero value
    // true.
    return icall(this) != 0;
}

void Camera::set_orthographic(bool value)
{
    static InternalCall<void(brisol::Object*, int32_t)> icall{
        "OrvexEngine.Camera::set_orthographic(System.Boolean)"};
    icall(this, value ? 1 : 0);
}

float Camera::get_depth()
{
    static FloatGet icall{"OrvexEngine.Camera::get_depth()"};
    return icall(this);
}

int32_t Camera::get_cullingMask()
{
    static IntGet icall{"OrvexEngine.Camera::get_cullingMask()"};
    return icall(this);
}

int32_t Camera::get_eventMask()
{
    static IntGet icall{"OrvexEngine.Camera::get_eventMask()"};
    return icall(this);
}

void Camera::set_backgroundColor(Color value)
{
    static InternalCall<void(brisol::Object*, Color*)> icall{
        "OrvexEngine.Camera::INTERNAL_set_backgroundColor(OrvexEngine.Color&)"};
    // The engine function takes the colour by address, and InternalSet bridges from the by-value
    // parameter to that pointer form.
    InternalSet<Color>(icall, this, value);
}

Rect Camera::get_rect()
{
    static RectByAddress icall{"OrvexEngine.Camera::INTERNAL_get_rect(OrvexEngine.Rect&)"};
    // The engine function returns void and fills a Rect through its pointer argument; InternalGet
    // turns that into an ordinary return value.
    return InternalGet<Rect>(icall, this);
}

void Camera::set_rect(Rect value)
{
    static RectByAddress icall{"OrvexEngine.Camera::INTERNAL_set_rect(OrvexEngine.Rect&)"};
    InternalSet<Rect>(icall, this, value);
}

Rect Camera::get_pixelRect()
{
    static RectByAddress icall{"OrvexEngine.Camera::INTERNAL_get_pixelRect(OrvexEngine.Rect&)"};
    return InternalGet<Rect>(icall, this);
}

int32_t Camera::get_pixelWidth()
{
    static IntGet icall{"OrvexEngine.Camera::get_pixelWidth()"};
    return icall(this);
}

int32_t Camera::get_pixelHeight()
{
    static IntGet icall{"OrvexEngine.Camera::get_pixelHeight()"};
    return icall(this);
}

Ref<RenderTexture> Camera::get_targetTexture()
{
    static InternalCall<ScriptingObjectRef(brisol::Object*)> icall{"OrvexEngine.Camera::get_targetTexture()"};
    return CastTo<RenderTexture>(icall(this));
}

void Camera::set_targetTexture(Ref<RenderTexture> value)
{
    static InternalCall<void(brisol::Object*, brisol::Object*)> icall{
        "OrvexEngine.Camera::set_targetTexture(OrvexEngine.RenderTexture)"};
    icall(this, value.Get());
}

CameraClearFlags Camera::get_clearFlags()
{
    static IntGet icall{"OrvexEngine.Camera::get_clearFlags()"};
    // The number is cast without a range check, so a value outside the four named ones would pass
    // through as it is.
    return static_cast<CameraClearFlags>(icall(this));
}

void Camera::set_clearFlags(CameraClearFlags value)
{
    static InternalCall<void(brisol::Object*, int32_t)> icall{
        "OrvexEngine.Camera::set_clearFlags(OrvexEngine.CameraClearFlags)"};
    icall(this, static_cast<int32_t>(value));
}

Vector3 Camera::WorldToScreenPoint(Vector3 position)
{
    static PointConversion icall{"OrvexEngine.Camera::INTERNAL_CALL_WorldToScreenPoint(OrvexEngine.Camera,"
                                 "OrvexEngine.Vector3&,OrvexEngine.Vector3&)"};
    // The five point conversions have the same form: the helper supplies the last pointer
    // argument, where the engine writes the result, and returns that record. Because position is a
    // by-value copy, its address can be handed over without exposing the caller's variable.
    return InternalCallWithRecordResult<Vector3>(icall, static_cast<brisol::Object*>(this), &position);
}

Vector3 Camera::WorldToViewportPoint(Vector3 position)
{
    static PointConversion icall{"OrvexEngine.Camera::INTERNAL_CALL_WorldToViewportPoint(OrvexEngine.Camera,"
                                 "OrvexEngine.Vector3&,OrvexEngine.Vector3&)"};
    return InternalCallWithRecordResult<Vector3>(icall, static_cast<brisol::Object*>(this), &position);
}

Vector3 Camera::ViewportToWorldPoint(Vector3 position)
{
    static PointConversion icall{"OrvexEngine.Camera::INTERNAL_CALL_ViewportToWorldPoint(OrvexEngine.Camera,"
                                 "OrvexEngine.Vector3&,OrvexEngine.Vector3&)"};
    return InternalCallWithRecordResult<Vector3>(icall, static_cast<brisol::Object*>(this), &position);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 position)
{
    static PointConversion icall{"OrvexEngine.Camera::INTERNAL_CALL_ScreenToWorldPoint(OrvexEngine.Camera,"
                                 "OrvexEngine.Vector3&,OrvexEngine.Vector3&)"};
    return InternalCallWithRecordResult<Vector3>(icall, static_cast<brisol::Object*>(this), &position);
}

Vector3 Camera::ScreenToViewportPoint(Vector3 position)
{
    static PointConversion icall{"OrvexEngine.Camera::INTERNAL_CALL_ScreenToViewportPoint(OrvexEngine.Camera,"
                                 "OrvexEngine.Vector3&,OrvexEngine.Vector3&)"};
    return InternalCallWithRecordResult<Vector3>(icall, static_cast<brisol::Object*>(this), &position);
}

Ray Camera::ScreenPointToRay(Vector3 position)
{
    static InternalCall<void(brisol::Object*, Vector3*, Ray*)> icall{
        "OrvexEngine.Camera::INTERNAL_CALL_ScreenPointToRay(OrvexEngine.Camera,OrvexEngine.Vector3&,"
        "OrvexEngine.Ray&)"};
    // Differs from the point conversions only in the result: the engine fills a Ray, so the call
    // has its own signature and the helper is told to return that type.
    return InternalCallWithRecordResult<Ray>(icall, static_cast<brisol::Object*>(this), &position);
}

Ref<Camera> Camera::get_main()
{
    // No object is passed, since the lookup is not tied to one camera. Only the call object is
    // static; the camera itself is looked up again on each call.
    static InternalCall<ScriptingObjectRef()> icall{"OrvexEngine.Camera::get_main()"};
    return CastTo<Camera>(icall());
}

Ref<Camera> Camera::get_current()
{
    static InternalCall<ScriptingObjectRef()> icall{"OrvexEngine.Camera::get_current()"};
    return CastTo<Camera>(icall());
}

int32_t Camera::get_allCamerasCount()
{
    static InternalCall<int32_t()> icall{"OrvexEngine.Camera::get_allCamerasCount()"};
    return icall();
}

int32_t Camera::GetAllCameras(Ref<brisol::Array> cameras)
{
    // The caller supplies the array and the engine fills it, so ask get_allCamerasCount for the
    // length first: with 3 cameras, an array of 3 or more is long enough. The engine's integer
    // result is passed on unchanged.
    static InternalCall<int32_t(brisol::Array*)> icall{"OrvexEngine.Camera::GetAllCameras(OrvexEngine.Camera[])"};
    return icall(cameras.Get());
}

void Camera::Render()
{
    static InternalCall<void(brisol::Object*)> icall{"OrvexEngine.Camera::Render()"};
    icall(this);
}

Ref<GameObject> Camera::RaycastTry(Ray ray, float distance, int32_t layerMask)
{
    static InternalCall<ScriptingObjectRef(brisol::Object*, Ray*, float, int32_t, int32_t)> icall{
        "OrvexEngine.Camera::INTERNAL_CALL_RaycastTry(OrvexEngine.Camera,OrvexEngine.Ray&,System.Single,"
        "System.Int32,OrvexEngine.QueryTriggerInteraction)"};
    // The native function also takes a trigger mode that the script method does not expose;
    // UseGlobal is sent each time. The enum crosses as a 32-bit integer and must stay last, after
    // the ray, distance and mask.
    return CastTo<GameObject>(
        icall(this, &ray, distance, layerMask, static_cast<int32_t>(QueryTriggerInteraction::UseGlobal)));
}

Ref<GameObject> Camera::RaycastTry2D(Ray ray, float distance, int32_t layerMask)
{
    static InternalCall<ScriptingObjectRef(brisol::Object*, Ray*, float, int32_t)> icall{
        "OrvexEngine.Camera::INTERNAL_CALL_RaycastTry2D(OrvexEngine.Camera,OrvexEngine.Ray&,System.Single,"
        "System.Int32)"};
    // The 2D form has no trigger argument, so its call object has one integer fewer; reusing the
    // 3D signature would not match the engine function.
    return CastTo<GameObject>(icall(this, &ray, distance, layerMask));
}

void Camera::FireOnPreCull(Ref<Camera> camera)
{
    // The slot is passed by reference, so Fire reads whatever delegate is set at this moment.
    Fire(onPreCull, camera);
}

void Camera::FireOnPreRender(Ref<Camera> camera)
{
    Fire(onPreRender, camera);
}

void Camera::FireOnPostRender(Ref<Camera> camera)
{
    Fire(onPostRender, camera);
}

} // namespace OrvexEngine
