#pragma once

// OrvexEngine.Camera: the script object of a rendering camera. Nearly every
// member is a wrapper of the native camera; the value-type fronts, `fov` and
// the callback dispatchers are the script side's own. The engine calls the
// static Fire methods by name around culling and rendering each camera.

#include "platform/brisol/Array.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Delegate.h"
#include "scriptapi/Behaviour.h"
#include "scriptapi/Color.h"
#include "scriptapi/Ray.h"
#include "scriptapi/Rect.h"
#include "scriptapi/RenderTexture.h"
#include "scriptapi/Vector3.h"

#include <cstdint>

namespace OrvexEngine
{

class GameObject;

// What a camera clears before it draws; the values are the engine's.
enum class CameraClearFlags : int32_t
{
    Skybox = 1,
    SolidColor = 2,
    Depth = 3,
    Nothing = 4,
};

class Camera : public Behaviour
{
    BRISOL_CLASS(Camera, Behaviour)

public:
    class CameraCallback : public brisol::DelegateType<void, Ref<Camera>>
    {
        BRISOL_CLASS(CameraCallback, brisol::MulticastDelegate)
    };

    // Called with each camera before it culls, before it renders and after it
    // rendered; null until a script sets them.
    static inline brisol::ClassStatic<Ref<CameraCallback>> onPreCull;
    static inline brisol::ClassStatic<Ref<CameraCallback>> onPreRender;
    static inline brisol::ClassStatic<Ref<CameraCallback>> onPostRender;

    // Degrees.
    float get_fieldOfView();
    void set_fieldOfView(float value);
    // The older name of fieldOfView.
    float get_fov() { return get_fieldOfView(); }
    void set_fov(float value) { set_fieldOfView(value); }
    float get_nearClipPlane();
    float get_farClipPlane();
    float get_orthographicSize();
    void set_orthographicSize(float value);
    bool get_orthographic();
    void set_orthographic(bool value);
    float get_depth();
    int32_t get_cullingMask();
    int32_t get_eventMask();
    void set_backgroundColor(Color value);
    // Normalised to the target: 0 to 1 on both axes.
    Rect get_rect();
    void set_rect(Rect value);
    Rect get_pixelRect();
    int32_t get_pixelWidth();
    int32_t get_pixelHeight();
    // Null renders to the device's back buffers.
    Ref<RenderTexture> get_targetTexture();
    void set_targetTexture(Ref<RenderTexture> value);
    CameraClearFlags get_clearFlags();
    void set_clearFlags(CameraClearFlags value);

    Vector3 WorldToScreenPoint(Vector3 position);
    Vector3 WorldToViewportPoint(Vector3 position);
    Vector3 ViewportToWorldPoint(Vector3 position);
    Vector3 ScreenToWorldPoint(Vector3 position);
    Vector3 ScreenToViewportPoint(Vector3 position);
    Ray ScreenPointToRay(Vector3 position);

    // The first enabled camera tagged "MainCamera"; null for none.
    static Ref<Camera> get_main();
    // The camera rendering now, or the one that rendered last; null before
    // any has.
    static Ref<Camera> get_current();
    static int32_t get_allCamerasCount();
    // ArgumentException for an array shorter than allCamerasCount.
    static int32_t GetAllCameras(Ref<brisol::Array> cameras);
    void Render();

    // The game object under a mouse ray, for the engine's mouse events; the
    // camera's own masks decide what can be hit. Null for none.
    Ref<GameObject> RaycastTry(Ray ray, float distance, int32_t layerMask);
    Ref<GameObject> RaycastTry2D(Ray ray, float distance, int32_t layerMask);

    static void FireOnPreCull(Ref<Camera> camera);
    static void FireOnPreRender(Ref<Camera> camera);
    static void FireOnPostRender(Ref<Camera> camera);
};

} // namespace OrvexEngine

BRISOL_ENUM(OrvexEngine::CameraClearFlags)
