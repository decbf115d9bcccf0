#pragma once

// Pans the camera it sits on by dragging, against the finger, with momentum
// on the real-time clock, keeping the camera's view inside the bounds of the
// widgets below a root transform (at once, or by a position spring). A
// companion on touchable objects forwards their events to it. Without its
// bounds root it logs once on Awake and disables itself.

#include "scriptapi/Bounds.h"
#include "scriptapi/Camera.h"
#include "scriptapi/Transform.h"
#include "scriptapi/Vector2.h"
#include "scriptapi/Vector3.h"
#include "toolkit/IgnoreTimeScale.h"
#include "toolkit/UIDraggablePanel.h"
#include "toolkit/UIRoot.h"

namespace Toolkit
{

class UIDraggableCamera : public IgnoreTimeScale
{
    BRISOL_CLASS(UIDraggableCamera, IgnoreTimeScale)

public:
    void ctor();
    OrvexEngine::Vector2 get_momentum() const { return momentum; }
    void set_momentum(OrvexEngine::Vector2 value) { momentum = value; }

    void Awake();
    void Start();
    OrvexEngine::Vector3 ConstrainOffset();
    bool ConstrainToBounds(bool immediate);
    void Press(bool isPressed);
    void Drag(OrvexEngine::Vector2 delta);
    void Scroll(float delta);
    void Update();

    brisol::Ref<OrvexEngine::Transform> boundsRoot;
    OrvexEngine::Vector2 scale;
    float wheelFactor;
    DragMode dragMode;
    float momentumGain;
    brisol::Ref<OrvexEngine::Camera> cameraCache;
    brisol::Ref<OrvexEngine::Transform> transformCache;
    bool pressed;
    OrvexEngine::Vector2 momentum;
    OrvexEngine::Bounds rootBounds;
    float wheelAmount;
    brisol::Ref<UIRoot> uiRoot;

private:
    void StopSpring();
};

// Sits on touchable objects and forwards their press, drag and wheel events
// to a draggable camera.
class UIDragCamera : public IgnoreTimeScale
{
    BRISOL_CLASS(UIDragCamera, IgnoreTimeScale)

public:
    void Awake();
    void OnPress(bool pressed);
    void OnDrag(OrvexEngine::Vector2 delta);
    void OnScroll(float delta);

    brisol::Ref<UIDraggableCamera> draggableCamera;
    // An older way of naming the camera, turned into `draggableCamera` on
    // Awake.
    brisol::Ref<OrvexEngine::Camera> legacyCamera;

private:
    bool Forwarding();
};

} // namespace Toolkit
