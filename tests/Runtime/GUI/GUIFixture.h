/*
 * Sets up a scene in which GUI elements can be drawn and hit without a real screen or graphics
 * device. A test first makes a camera, which also fills in the GUI layer, then adds elements and
 * renders the layer. Recording elements write their names to one shared list, so the list shows
 * both what was drawn and in which order. Draws that reach the device are kept by the test device
 * instead.
 */
#pragma once

#include "Runtime/BaseClasses/AddComponent.h"
#include "Runtime/BaseClasses/DestroyObject.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraClassList.h"
#include "Runtime/Camera/GUILayerHooks.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/GUI/GUIClassList.h"
#include "Runtime/GUI/GUIElement.h"
#include "Runtime/GUI/GUIElementRegistry.h"
#include "Runtime/GUI/GUILayer.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/PlatformEntry/ScreenManagerIPhone.h"
#include "Runtime/Shaders/ShaderClassList.h"
#include "Runtime/Textures/TextureClasses.h"
#include "tests/support/HierarchyTestFixture.h"
#include "tests/support/ShaderTestDevice.h"

#include <string>
#include <vector>

// A GUI element with a rectangle the test sets, which logs its draws by its
// game object's name.
class RecordingGUIElement : public GUIElement
{
    ORVEX_DECLARE_CLASS(RecordingGUIElement, GUIElement, 242, false)
public:
    RecordingGUIElement(MemLabelId label, ObjectCreationMode mode) : GUIElement(label, mode) {}

    // The list is shared by all the elements and lives as long as the process. SetUp empties it,
    // and a test that renders twice has to clear it between the two if it wants the second alone.
    static std::vector<std::string>& Draws()
    {
        static std::vector<std::string> draws;
        return draws;
    }
    void Draw(const Rectf&) override { Draws().push_back(GetGameObject().GetName()); }
    // Ignores the camera rectangle passed in, so the element's place depends on nothing but the
    // field below.
    Rectf GetScreenRect(const Rectf&) override { return rect; }

    Rectf rect;
};

// A camera drawing into an 800 x 600 target on an 800 x 600 screen, with a
// GUI layer, the recording OpenGL ES 3 device and the GUI classes.
class GUIFixture : public HierarchyTest
{
protected:
    void RegisterExtraClasses() override
    {
        RegisterShaderClasses();
        RegisterTextureClasses();
        RegisterCameraClasses();
        RegisterGUIClasses();
        RegisterEngineClassOf<RecordingGUIElement>();
    }
    void SetUp() override
    {
        // The base goes first, and the managers are created on top of it. The screen size can be
        // set only once the screen manager exists.
        HierarchyTest::SetUp();
        CreateRenderManager();
        CreateScreenManager();
        GetScreenManagerIPhone()->NotifySurfaceSizeChanged(800, 600, 1);
        RecordingGUIElement::Draws().clear();
    }
    void TearDown() override
    {
        // The base is torn down while both managers still exist; they then go in the reverse order
        // of their creation.
        HierarchyTest::TearDown();
        ReleaseScreenManager();
        DestroyRenderManager();
    }

    Camera& MakeCamera()
    {
        GameObject& gameObject = MakeObject("camera", Listener::kNone);
        auto& camera = *static_cast<Camera*>(AddComponent(gameObject, ClassID::Camera));
        camera.SetTargetTexture(1234);
        camera.SetTargetTextureSize(800, 600);
        // The target and its size are in place before the camera wakes up.
        camera.AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        // Tests reach the layer through this member, which is null until a camera is made. A
        // second camera would replace it.
        layer = static_cast<GUILayer*>(AddComponent(gameObject, ClassID::GUILayer));
        return camera;
    }

    RecordingGUIElement& MakeElement(const char* name, const Rectf& rect, float z, uint32_t layerIndex = 0)
    {
        GameObject& gameObject = MakeObject(name, Listener::kNone);
        gameObject.SetLayer(layerIndex);
        // The z of the local position is the element's depth. Its x and y stay 0, as the rectangle
        // is set apart from the transform.
        gameObject.GetTransform().SetLocalPosition(Vector3f(0, 0, z));
        auto& element =
            *static_cast<RecordingGUIElement*>(AddComponent(gameObject, RecordingGUIElement::kClassID));
        element.rect = rect;
        return element;
    }

    ScopedGraphicsCaps caps;
    ShaderTestDevice device;
    GUILayer* layer = nullptr;
};
