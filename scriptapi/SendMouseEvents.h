#pragma once

// OrvexEngine.SendMouseEvents: once a frame the player loop asks it to turn
// the pointer (mouse button 0 and the mouse position) into messages to the
// game objects under it, found through each camera's GUI layer, a 3D and a
// 2D ray cast. The immediate-mode GUI calls SetMouseMoved when it used the
// pointer itself: the next dispatch then finds nothing under it.

#include "platform/brisol/Array.h"
#include "platform/brisol/ClassStatics.h"
#include "scriptapi/Camera.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/Vector3.h"

#include <array>
#include <cstdint>

namespace OrvexEngine
{

// The messages, sent by name without requiring a receiver.
namespace MouseMessages
{
inline constexpr const char kPress[] = "OnMouseDown";
// Released over the object it was pressed on.
inline constexpr const char kReleaseAsButton[] = "OnMouseClick";
inline constexpr const char kRelease[] = "OnMouseUp";
// Held after a press on the object, wherever the pointer is now.
inline constexpr const char kDrag[] = "OnMouseDrag";
inline constexpr const char kEnter[] = "OnMouseEnter";
inline constexpr const char kOver[] = "OnMouseHover";
inline constexpr const char kExit[] = "OnMouseLeave";
} // namespace MouseMessages

class SendMouseEvents : public brisol::Object
{
    BRISOL_CLASS(SendMouseEvents, brisol::Object)

public:
    // What the pointer is over, and through which camera.
    struct MouseHitInfo
    {
        Ref<GameObject> target;
        Ref<Camera> camera;

        // Both still live engine objects.
        bool Present() const;
        // Engine equality of both: two empty hits are the same.
        bool SameAs(const MouseHitInfo& other) const;
        void SendMessage(const char* message) const;
    };
    using HitSlots = std::array<MouseHitInfo, 3>;
    // Hit slots: GUI layer element, 3D physics, 2D physics.
    static constexpr int32_t kGUIElementSlot = 0;
    static constexpr int32_t kPhysicsSlot = 1;
    static constexpr int32_t kPhysics2DSlot = 2;

    static void SetMouseMoved();
    // Cameras that render into a texture take no part when skipRTCameras is
    // not 0.
    static void DoSendMouseEvents(int32_t skipRTCameras);
    // The messages of one slot for this frame's hit.
    static void SendHitEvents(int32_t index, MouseHitInfo hit);

private:
    static void FindHitsThrough(const Ref<Camera>& camera, Vector3 mousePosition, HitSlots& current);

    static inline brisol::ClassStatic<bool> s_MouseUsed{false};
    static inline brisol::ClassStatic<HitSlots> s_LastHit;
    static inline brisol::ClassStatic<HitSlots> s_MouseDownHit;
    static inline brisol::ClassStatic<HitSlots> s_CurrentHit;
    // Reused while the number of cameras stays the same.
    static inline brisol::ClassStatic<Ref<brisol::Array>> s_Cameras;
};

} // namespace OrvexEngine
