/*
 * Surrounds the hierarchy test with a renderer scene and a device that records draws.
 */
#pragma once

#include "Runtime/Camera/CameraClassList.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Meshes/MeshClassList.h"
#include "Runtime/Shaders/ShaderClassList.h"
#include "tests/support/HierarchyTestFixture.h"
#include "tests/support/RecordingGfxDevice.h"

// Game objects with mesh renderers, the renderer scene and a recording device.
class MeshRendererFixture : public HierarchyTest
{
protected:
    void RegisterExtraClasses() override
    {
        RegisterShaderClasses();
        RegisterCameraClasses();
        RegisterMeshClasses();
    }
    void SetUp() override
    {
        HierarchyTest::SetUp();
        CreateRendererScene();
        SetGfxDevice(&device);
    }
    void TearDown() override
    {
        // The base teardown runs while the scene and device still exist. The device pointer is
        // cleared last, before the member it points to is destroyed with the fixture.
        HierarchyTest::TearDown();
        DestroyRendererScene();
        SetGfxDevice(nullptr);
    }

    ScopedGraphicsCaps caps;
    RecordingGfxDevice device;
};
