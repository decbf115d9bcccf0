#pragma once

// The widget scene with what events need: physics for the raycasts, the
// input manager and the input driver (a phone of 320 x 568 points at scale 2
// unless a test asks otherwise), an orthographic UI camera on layer 8 whose
// one unit is one pixel with the origin at the screen's centre, and an event
// log that records, per object, the messages the toolkit sends.

#include "tests/toolkit/InputDriver.h"
#include "tests/toolkit/WidgetFrameFixture.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/Physics/PhysicsClassList.h"
#include "Runtime/Physics/PhysicsInternalCallList.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "platform/brisol/Boxing.h"
#include "platform/brisol/ClassLibrary.h"
#include "scriptapi/Camera.h"
#include "scriptapi/Collider.h"
#include "scriptapi/Vector2.h"
#include "toolkit/UICamera.h"

#include <memory>
#include <string>
#include <vector>

namespace ToolkitEvents
{

// Every message as "object:Message" or "object:Message(argument)".
std::vector<std::string>& Log();

// Records the event messages that reach its object.
class EventLog : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(EventLog, OrvexEngine::MonoBehaviour)

public:
    void OnHover(bool on) { Record("OnHover", on ? "true" : "false"); }
    void OnPress(bool down) { Record("OnPress", down ? "true" : "false"); }
    void OnSelect(bool on) { Record("OnSelect", on ? "true" : "false"); }
    void OnClick() { Record("OnClick", ""); }
    void OnDoubleClick() { Record("OnDoubleClick", ""); }
    void OnDrag(OrvexEngine::Vector2 delta);
    void OnDrop(brisol::Ref<OrvexEngine::GameObject> other);
    void OnKey(int32_t key) { Record("OnKey", std::to_string(key)); }
    void OnInput(brisol::Ref<brisol::String> text);
    void OnActivate(bool on) { Record("OnActivate", on ? "true" : "false"); }
    void OnSliderChange(float value) { Record("OnSliderChange", std::to_string(value)); }

    // A press that should click only unless the pointer moved.
    bool clickUnlessMoved;
    // A handler that destroys, after recording the message of this name,
    // `destroyed` (its own object when none).
    std::string destroyAt;
    brisol::Ref<OrvexEngine::GameObject> destroyed;

private:
    void Record(const char* message, const std::string& argument);
};

} // namespace ToolkitEvents

class EventFrameFixture : public WidgetFrameFixture
{
protected:
    static constexpr int32_t kUILayer = 8;

    void SetUp() override
    {
        RegisterPhysicsClasses();
        WidgetFrameFixture::SetUp();
        RegisterPhysicsInternalCalls();
        SetManagerInTable(kPhysicsManager, Make<PhysicsManager>());
        InputManager* input = Make<InputManager>();
        input->Reset();
        SetManagerInTable(kInputManager, input);
        driver = std::make_unique<InputDriver>(320, 568, 2.0f, Platform());
        ToolkitEvents::Log().clear();
        root->set_layer(kUILayer);
        // The physics scene starts with the first frame.
        Step();
    }
    void TearDown() override
    {
        uiCamera = nullptr;
        WidgetFrameFixture::TearDown();
        driver.reset();
    }
    void RegisterTestClasses() override { brisol::RegisterClasses<ToolkitEvents::EventLog>(); }

    // The profile's platform number for the whole test.
    virtual int Platform() { return 8; }

    // The camera looks along +z from z = -100; half the screen height is the
    // orthographic size, so a pixel is a unit.
    brisol::Ref<Toolkit::UICamera> MakeUICamera()
    {
        brisol::Ref<OrvexEngine::GameObject> owner =
            brisol::New<OrvexEngine::GameObject>(brisol::NewStringFromUTF8("ui camera"));
        owner->get_transform()->set_position(OrvexEngine::Vector3(0.0f, 0.0f, -100.0f));
        brisol::Ref<OrvexEngine::Camera> camera = owner->AddComponent<OrvexEngine::Camera>();
        ::Camera& native = *static_cast<::Camera*>(ScriptingObjectGetNativePtr(camera.Get()));
        native.SetCullingMask(1u << kUILayer);
        camera->set_orthographic(true);
        camera->set_orthographicSize(568.0f);
        uiCamera = owner->AddComponent<Toolkit::UICamera>();
        return uiCamera;
    }

    // A logged child of the root with a box collider of `size` pixels
    // centred at (x, y, z) in pixels from the screen's centre.
    brisol::Ref<OrvexEngine::GameObject> AddTarget(const char* name, float x, float y, float size = 100.0f,
                                                   float z = 0.0f)
    {
        brisol::Ref<OrvexEngine::GameObject> target = AddChild(name);
        target->set_layer(kUILayer);
        target->get_transform()->set_localPosition(OrvexEngine::Vector3(x, y, z));
        brisol::Ref<OrvexEngine::BoxCollider> box = target->AddComponent<OrvexEngine::BoxCollider>();
        box->set_size(OrvexEngine::Vector3(size, size, 1.0f));
        target->AddComponent<ToolkitEvents::EventLog>();
        return target;
    }

    // One frame: the input sent since the last one is published first.
    void Step(double seconds = 1.0 / 60.0)
    {
        driver->BeforeFrame();
        Frame(seconds);
    }

    // Long enough for a physics step, which brings the colliders' sizes to
    // the raycasts, and for the first click to be no double click.
    void Settle() { Step(0.5); }

    // A view point of the screen's centre, offset in pixels (y up).
    static float PointX(float pixels) { return 160.0f + pixels / 2.0f; }
    static float PointY(float pixels) { return 284.0f - pixels / 2.0f; }

    std::unique_ptr<InputDriver> driver;
    brisol::Ref<Toolkit::UICamera> uiCamera;
};
