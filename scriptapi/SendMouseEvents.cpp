/*
 * Each dispatch looks for what lies under the mouse through the cameras, then sends the game
 * objects found their press, drag, release and hover messages. DoSendMouseEvents empties the
 * current hits, FindHitsThrough fills them camera by camera, and SendHitEvents compares each slot
 * with the pressed and last hits kept from earlier dispatches. Calling SetMouseMoved beforehand
 * skips the search of one dispatch, after which the flag is cleared.
 */
#include "scriptapi/SendMouseEvents.h"

#include "platform/brisol/String.h"
#include "scriptapi/GUIElement.h"
#include "scriptapi/GUILayer.h"
#include "scriptapi/Input.h"
#include "scriptapi/Mathf.h"
#include "scriptapi/Rect.h"
#include "scriptapi/ScriptCast.h"

#include <cmath>
#include <limits>

namespace OrvexEngine
{

BRISOL_REGISTER(SendMouseEvents, "OrvexEngine", "OrvexEngine")
void SendMouseEvents::Bind(brisol::ClassBuilder<SendMouseEvents>& c)
{
    c.Flags(brisol::kClassSealed);
    c.Method<&SendMouseEvents::SetMouseMoved>("SetMouseMoved");
    c.Method<&SendMouseEvents::DoSendMouseEvents>("DoSendMouseEvents");
}

// Both parts are needed: a target without a camera counts as no hit.
bool SendMouseEvents::MouseHitInfo::Present() const
{
    return OrvexEngine::Object::op_Inequality(target, nullptr) &&
           OrvexEngine::Object::op_Inequality(camera, nullptr);
}

// Two empty hits are the same, so callers also test Present(). One target seen through two cameras
// gives two different hits.
bool SendMouseEvents::MouseHitInfo::SameAs(const MouseHitInfo& other) const
{
    return OrvexEngine::Object::op_Equality(target, other.target) &&
           OrvexEngine::Object::op_Equality(camera, other.camera);
}

// The target is used without a test, so Present() must have been checked first. A target with no
// handler for the message is allowed.
void SendMouseEvents::MouseHitInfo::SendMessage(const char* message) const
{
    target->SendMessage(brisol::NewStringFromUTF8(message), nullptr, SendMessageOptions::DontRequireReceiver);
}

void SendMouseEvents::SetMouseMoved()
{
    *s_MouseUsed = true;
}

void SendMouseEvents::DoSendMouseEvents(int32_t skipRTCameras)
{
    const Vector3 mousePosition = Input::get_mousePosition();

    const int32_t cameraCount = Camera::get_allCamerasCount();
    Ref<brisol::Array>& cameras = s_Cameras.Get();
    // The array is kept between dispatches and replaced only when the camera count differs, for
    // example from 2 to 3.
    if (cameras.IsNull() || cameras->GetLength() != static_cast<size_t>(cameraCount))
        cameras = brisol::NewArray(Camera::StaticClass(), static_cast<size_t>(cameraCount));
    Camera::GetAllCameras(cameras);

    HitSlots& current = s_CurrentHit.Get();
    // The hits are emptied even if the search is then skipped, so an object that was hovered
    // before receives its exit message.
    current.fill(MouseHitInfo{});
    if (!*s_MouseUsed)
    {
        for (size_t i = 0; i < cameras->GetLength(); ++i)
        {
            const Ref<Camera> camera = CastTo<Camera>(cameras->GetObject(i));
            if (!camera)
                continue;
            if (skipRTCameras != 0 && camera->get_targetTexture())
                continue;
            FindHitsThrough(camera, mousePosition, current);
        }
    }

    // By value: a receiver may start the next dispatch's search.
    const HitSlots hits = current;
    for (int32_t i = 0; i < static_cast<int32_t>(hits.size()); ++i)
        SendHitEvents(i, hits[static_cast<size_t>(i)]);
    *s_MouseUsed = false;
}

void SendMouseEvents::FindHitsThrough(const Ref<Camera>& camera, Vector3 mousePosition, HitSlots& current)
{
    // With the mouse outside this camera's rectangle, hits from earlier cameras stay as they are.
    if (!camera->get_pixelRect().Contains(Vector2(mousePosition)))
        return;

    if (const Ref<GUILayer> layer = camera->GetComponent<GUILayer>())
    {
        const Ref<GUIElement> element = layer->HitTest(mousePosition);
        // A camera with a GUILayer always overwrites this slot, with an empty hit on a miss; one
        // without a layer leaves it alone.
        current[kGUIElementSlot] = element ? MouseHitInfo{element->get_gameObject(), camera} : MouseHitInfo{};
    }

    // A zero mask stops only the physics searches, as the GUI test has already run.
    const int32_t eventMask = camera->get_eventMask();
    if (eventMask == 0)
        return;

    const Ray ray = camera->ScreenPointToRay(mousePosition);
    const float dz = ray.m_Direction.z;
    // This stretches the clip depth along a slanted ray: near 1, far 101 and dz 0.5 give 100 / 0.5
    // = 200. A dz near zero would divide by about nothing, so the distance becomes infinite.
    const float distance = Mathf::Approximately(0.0f, dz)
                               ? std::numeric_limits<float>::infinity()
                               : std::fabs((camera->get_farClipPlane() - camera->get_nearClipPlane()) / dz);
    // A layer must be in both masks: 0b0110 and 0b0011 leave 0b0010.
    const int32_t mask = camera->get_cullingMask() & eventMask;
    // A camera that clears the screen hides what earlier cameras found.
    const CameraClearFlags clear = camera->get_clearFlags();
    const bool hidesEarlierCameras =
        clear == CameraClearFlags::Skybox || clear == CameraClearFlags::SolidColor;

    if (const Ref<GameObject> hit = camera->RaycastTry(ray, distance, mask))
        current[kPhysicsSlot] = MouseHitInfo{hit, camera};
    else if (hidesEarlierCameras)
        current[kPhysicsSlot] = MouseHitInfo{};

    if (const Ref<GameObject> hit = camera->RaycastTry2D(ray, distance, mask))
        current[kPhysics2DSlot] = MouseHitInfo{hit, camera};
    else if (hidesEarlierCameras)
        current[kPhysics2DSlot] = MouseHitInfo{};
}

// Button messages go out before hover messages. Press on A, move to B and release: A gets the drag
// messages while the button is held, then kRelease without kReleaseAsButton, because the current
// hit is B.
void SendMouseEvents::SendHitEvents(int32_t index, MouseHitInfo hit)
{
    const size_t slot = static_cast<size_t>(index);
    const bool down = Input::GetMouseButtonDown(0);
    const bool held = Input::GetMouseButton(0);

    // Each stored hit is copied out before its message: a receiver may run
    // another dispatch that replaces it.
    if (down)
    {
        if (hit.Present())
        {
            s_MouseDownHit->at(slot) = hit;
            hit.SendMessage(MouseMessages::kPress);
        }
    }
    else if (!held)
    {
        const MouseHitInfo pressed = s_MouseDownHit->at(slot);
        if (pressed.Present())
        {
            if (pressed.SameAs(hit))
                pressed.SendMessage(MouseMessages::kReleaseAsButton);
            pressed.SendMessage(MouseMessages::kRelease);
            s_MouseDownHit->at(slot) = MouseHitInfo{};
        }
    }
    else
    {
        const MouseHitInfo pressed = s_MouseDownHit->at(slot);
        if (pressed.Present())
            pressed.SendMessage(MouseMessages::kDrag);
    }

    const MouseHitInfo last = s_LastHit->at(slot);
    if (hit.SameAs(last))
    {
        if (hit.Present())
            hit.SendMessage(MouseMessages::kOver);
    }
    else
    {
        if (last.Present())
            last.SendMessage(MouseMessages::kExit);
        if (hit.Present())
        {
            hit.SendMessage(MouseMessages::kEnter);
            hit.SendMessage(MouseMessages::kOver);
        }
    }
    // This is stored even when empty. Moving from A to nothing sends A one exit, and the next
    // dispatch then compares two empty hits and sends nothing.
    s_LastHit->at(slot) = hit;
}

} // namespace OrvexEngine
