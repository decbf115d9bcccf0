/*
 * Builds small scenes of lights and a camera for tests that need a render manager. SetUp brings up
 * the hierarchy and then the render manager; TearDown clears the hierarchy while the render
 * manager still exists, and destroys it afterwards. Workers are not started here: a test calls
 * StartJobs itself, and a job system still running is destroyed at the end.
 */
#pragma once

// Game objects with lights and a camera in a running object model, and the
// job system with a given number of workers (-1: all).
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraClassList.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Jobs/JobSystem.h"
#include "Runtime/Lighting/Light.h"
#include "Runtime/Lighting/LightingClassList.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Modules/InitCleanup.h"
#include "tests/support/HierarchyTestFixture.h"

class LightingSceneTest : public HierarchyTest
{
protected:
    void RegisterExtraClasses() override
    {
        RegisterCameraClasses();
        RegisterLightingClasses();
    }
    // The function-local static makes the start-up callbacks run once per process, however many
    // tests use the fixture.
    void SetUp() override
    {
        // The logged-once set exists from the runtime's start-up on.
        static const bool s_RuntimeStarted = (RunStartupCallbacks(), true);
        (void)s_RuntimeStarted;
        HierarchyTest::SetUp();
        CreateRenderManager();
        // Without this, a message that an earlier test logged once would stay silent in this one.
        ClearLoggedOnceMessages();
    }
    void TearDown() override
    {
        HierarchyTest::TearDown();
        DestroyRenderManager();
        if (JobSystemExists())
            DestroyJobSystem();
    }

    static void StartJobs(int32_t workers) { JobSystem::Create("Orvex Job System", "Worker Thread", workers); }

    Light& MakeLight(int32_t type, const Vector3f& position, float intensity = 1.0f,
                     const Quaternionf& rotation = Quaternionf::identity)
    {
        GameObject& gameObject = MakeObject("light", Listener::kNone);
        Transform& transform = *gameObject.QueryComponent<Transform>();
        transform.SetPosition(position);
        transform.SetRotation(rotation);
        Light& light = Produce<Light>();
        gameObject.AddComponentInternal(&light);
        light.Reset();
        light.SetType(type);
        light.SetIntensity(intensity);
        // Waking comes last, when the light already has its game object, transform, type and
        // intensity.
        light.AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        return light;
    }

    // At the origin looking along +Z: 60 degrees, square, near 0.3, far 100.
    Camera& MakeCamera()
    {
        GameObject& gameObject = MakeObject("camera", Listener::kNone);
        Camera& camera = Produce<Camera>();
        gameObject.AddComponentInternal(&camera);
        camera.Reset();
        // Only the aspect and the far plane are set; the field of view and the near plane are what
        // Reset gives.
        camera.SetAspect(1.0f);
        camera.SetFar(100.0f);
        camera.AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        return camera;
    }
};
