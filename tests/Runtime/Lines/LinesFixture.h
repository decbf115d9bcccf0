/*
 * Sets up and takes down the global state that line and trail renderer tests share: device,
 * renderer scene, render manager and clock. The device is installed first and removed last, so
 * everything in between has one to use. A test writes the time into Now(), and rendering code gets
 * it through Clock.
 */
#pragma once

#include "Runtime/BaseClasses/AddComponent.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraClassList.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Camera/RenderingTime.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Lines/LinesClassList.h"
#include "Runtime/Meshes/MeshClassList.h"
#include "Runtime/Shaders/ShaderClassList.h"
#include "tests/support/HierarchyTestFixture.h"
#include "tests/support/RecordingGfxDevice.h"

// Game objects with line and trail renderers, a camera, the renderer scene, a
// recording device (its jobs run inline) and a clock the test sets.
class LinesFixture : public HierarchyTest
{
protected:
    void RegisterExtraClasses() override
    {
        RegisterShaderClasses();
        RegisterCameraClasses();
        RegisterMeshClasses();
        RegisterLinesClasses();
    }
    void SetUp() override
    {
        SetGfxDevice(&device);
        HierarchyTest::SetUp();
        CreateRendererScene();
        CreateRenderManager();
        // The value is static and outlives a test, so each test has to start it from zero again.
        Now() = 0.0;
        SetRenderingTimeSource(&Clock);
    }
    void TearDown() override
    {
        SetRenderingTimeSource(nullptr);
        // Runs while the scene and the render manager still exist, so whatever it takes down can
        // still reach them.
        HierarchyTest::TearDown();
        DestroyRenderManager();
        DestroyRendererScene();
        SetGfxDevice(nullptr);
    }

    template <class T>
    T& AddRenderer(const char* name)
    {
        GameObject& gameObject = MakeObject(name, Listener::kNone);
        // The cast is unchecked: T::kClassID must name the class T itself.
        T& renderer = *static_cast<T*>(AddComponent(gameObject, T::kClassID));
        return renderer;
    }

    Camera& MakeCamera()
    {
        GameObject& gameObject = MakeObject("camera", Listener::kNone);
        Camera& camera = *static_cast<Camera*>(AddComponent(gameObject, ClassID::Camera));
        camera.AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        gameObject.GetTransform().SetPosition(Vector3f(0, 0, -10));
        return camera;
    }

    static double& Now()
    {
        static double now = 0.0;
        return now;
    }

    ScopedGraphicsCaps caps;
    // Installed by address. GoogleTest destroys the fixture after TearDown, so the pointer stays
    // valid until it is cleared there.
    RecordingGfxDevice device;

private:
    static RenderingTime Clock() { return RenderingTime{Now(), 0.0f, 0.0f}; }
};
