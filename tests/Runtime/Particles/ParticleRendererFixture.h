/*
 * Installs the rendering globals a particle renderer needs around each test, and supplies the
 * objects tests combine: renderers, a camera, filled particle buffers and the requests that pair a
 * renderer with a buffer. Draws and other device calls land in the recording device, where tests
 * read them back. Device, scene, render manager and time source are set globally, so setup and
 * teardown have to stay matched or one test would leak into the next.
 */
#pragma once

#include "Runtime/BaseClasses/AddComponent.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraClassList.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Camera/RendererScene.h"
#include "Runtime/Camera/RenderingTime.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Meshes/MeshClassList.h"
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/Rendering/ParticleGeometryPreparation.h"
#include "Runtime/Particles/ParticlesClassList.h"
#include "Runtime/Particles/Rendering/ParticleSystemRenderer.h"
#include "Runtime/Shaders/ShaderClassList.h"
#include "tests/support/HierarchyTestFixture.h"
#include "tests/support/RecordingGfxDevice.h"

#include <memory>
#include <vector>

// Particle renderers with particle buffers of their own (standing in for
// their systems), a camera at (0, 0, -10) looking along +z, and a recording
// device whose jobs run inline.
class ParticleRendererTest : public HierarchyTest
{
protected:
    void RegisterExtraClasses() override
    {
        RegisterShaderClasses();
        RegisterCameraClasses();
        RegisterMeshClasses();
        RegisterParticleClasses();
    }
    void SetUp() override
    {
        // Installed before the base setup, so the recording device is already current while the
        // scene and render manager are created.
        SetGfxDevice(&device);
        HierarchyTest::SetUp();
        CreateRendererScene();
        CreateRenderManager();
        SetRenderingTimeSource(&Clock);
    }
    void TearDown() override
    {
        SetRenderingTimeSource(nullptr);
        // The base teardown runs while the render manager, scene and device still exist, so what
        // it destroys can still unregister from them.
        HierarchyTest::TearDown();
        DestroyRenderManager();
        DestroyRendererScene();
        SetGfxDevice(nullptr);
    }

    ParticleSystemRenderer& MakeRenderer(const char* name)
    {
        GameObject& gameObject = MakeObject(name, Listener::kNone);
        return *static_cast<ParticleSystemRenderer*>(AddComponent(gameObject, ClassID::ParticleSystemRenderer));
    }

    Camera& MakeCamera()
    {
        GameObject& gameObject = MakeObject("camera", Listener::kNone);
        Camera& camera = *static_cast<Camera*>(AddComponent(gameObject, ClassID::Camera));
        camera.AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        // A texture that is not loaded, of a known size: the viewport the
        // size limits measure.
        camera.SetTargetTexture(1234);
        camera.SetTargetTextureSize(256, 256);
        gameObject.GetTransform().SetPosition(Vector3f(0, 0, -10));
        return camera;
    }

    // `count` particles of size 1 at the origin, white, unrotated.
    ParticleBuffer& MakeParticles(size_t count)
    {
        // Buffers are held by pointer, so references handed out earlier stay valid when the vector
        // grows.
        m_Buffers.push_back(std::make_unique<ParticleBuffer>());
        ParticleBuffer& p = *m_Buffers.back();
        p.Resize(count);
        for (size_t i = 0; i < count; ++i)
        {
            p.position[i] = Vector3f(0, 0, 0);
            p.velocity[i] = p.animatedVelocity[i] = Vector3f(0, 0, 0);
            p.rotation[i] = 0.0f;
            p.size[i] = 1.0f;
            p.color[i] = ColorRGBA32(255, 255, 255, 255);
            p.lifetimePercent[i] = 0.0f;
            // Seeds start at 1 and differ per particle: three particles get 1, 2 and 3.
            p.randomSeed[i] = uint32_t(i + 1);
        }
        return p;
    }

    ParticleGeometryRequest Request(ParticleSystemRenderer& renderer, ParticleBuffer* particles)
    {
        // The request keeps plain pointers, so renderer and buffer must outlive it.
        ParticleGeometryRequest request;
        request.renderer = &renderer;
        request.particles = particles;
        return request;
    }

    int CountCalls(const char* name) const
    {
        int n = 0;
        // Matches a prefix at position 0, so a name also counts longer calls that begin with it.
        for (const std::string& call : device.calls)
            n += call.rfind(name, 0) == 0 ? 1 : 0;
        return n;
    }

    ScopedGraphicsCaps caps;
    RecordingGfxDevice device;

private:
    // Time stands still at zero.
    static RenderingTime Clock() { return RenderingTime{0.0, 0.0f, 0.0f}; }
    std::vector<std::unique_ptr<ParticleBuffer>> m_Buffers;
};
