// The demo scene drawn by its main camera on the deferred paths, against the
// same frame drawn forward: the lit cubes (a directional sun and the flat
// ambient) come out of the G-buffer or the light buffer as the forward pass
// lights them, and what has no deferred pass still draws.
#include "tests/content/DemoInProcess.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/RenderManager.h"
#include "Runtime/Graphics/GraphicsSettings.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace
{
// Puts the camera's own path back, so the suite's later tests draw forward.
class RenderingPathScope
{
public:
    explicit RenderingPathScope(Camera& camera) : m_Camera(camera), m_Saved(camera.GetRenderingPathSetting()) {}
    ~RenderingPathScope() { m_Camera.SetRenderingPathSetting(m_Saved); }
    RenderingPathScope(const RenderingPathScope&) = delete;
    RenderingPathScope& operator=(const RenderingPathScope&) = delete;

private:
    Camera& m_Camera;
    int32_t m_Saved;
};

int LargestChannelDifference(const Rgba8& a, const Rgba8& b)
{
    int largest = 0;
    for (int channel = 0; channel < 3; ++channel)
        largest = std::max(largest, std::abs(int(a[channel]) - int(b[channel])));
    return largest;
}

// The shaders the deferred paths take from the graphics settings, and the
// one the depth-normals step finds by name, all run on the device.
TEST_F(DemoInProcess, TheDeferredPathsShadersAreNamedAndSupported)
{
    GraphicsSettings* settings = GetGraphicsSettings();
    ASSERT_NE(settings, nullptr);
    const struct
    {
        const BuiltinShaderSettings& entry;
        const char* name;
    } named[] = {{settings->m_Deferred, "Hidden/Internal-DeferredShading"},
                 {settings->m_DeferredReflections, "Hidden/Internal-DeferredReflections"},
                 {settings->m_LegacyDeferred, "Hidden/Internal-PrePassLighting"}};
    for (const auto& expected : named)
    {
        Shader* shader = PPtr<Shader>(expected.entry.m_Shader.GetInstanceID()).Dereference();
        ASSERT_NE(shader, nullptr) << expected.name;
        // Loaded with the first managers, before the device: parsed at
        // first use, as the loops' materials use them.
        ASSERT_NE(shader->ParseIfNeeded(), nullptr) << expected.name;
        EXPECT_EQ(shader->GetNameString(), expected.name);
        EXPECT_TRUE(shader->IsSupported()) << expected.name;
        EXPECT_EQ(expected.entry.m_Mode, 1) << expected.name;
    }
    Shader* combine = GetScriptMapper()->FindShader("Hidden/Internal-CombineDepthNormals");
    ASSERT_NE(combine, nullptr);
    EXPECT_EQ(combine->GetNameString(), "Hidden/Internal-CombineDepthNormals");
    EXPECT_TRUE(combine->IsSupported());
}

// The light pre-pass and deferred-shading cameras against the forward frame
// at every probe of the scene: each cube face the sun and the ambient light
// within a few 8-bit steps (the light buffer keeps 2^-x of the light in eight
// bits); the quads, whose unlit shaders have no deferred passes, drawn from
// the forward leftovers with their texels as they are.
TEST_F(DemoInProcess, TheDeferredPathsDrawTheFrameTheForwardPathDraws)
{
    const DemoScene scene = ReadScene();
    Camera* camera = FindMainCamera();
    ASSERT_NE(camera, nullptr);
    RenderingPathScope restore(*camera);
    camera->SetRenderingPathSetting(kRenderingPathForward);
    Player().RenderCameras();
    const Picture forward = ReadTarget();
    ASSERT_EQ(forward.width, DemoPlayer::kFrameWidth);
    const std::vector<Probe> probes = ProbesOf(scene, forward.width, forward.height);

    const struct
    {
        int32_t path;
        const char* name;
    } paths[] = {{kRenderingPathDeferredLighting, "light pre-pass"},
                 {kRenderingPathDeferredShading, "deferred shading"}};
    for (const auto& path : paths)
    {
        SCOPED_TRACE(path.name);
        camera->SetRenderingPathSetting(path.path);
        ASSERT_EQ(camera->GetRenderingPath(), path.path);
        Player().RenderCameras();
        const Picture frame = ReadTarget();
        ASSERT_EQ(frame.width, DemoPlayer::kFrameWidth);
        size_t litFaces = 0;
        for (const Probe& probe : probes)
        {
            const int x = static_cast<int>(probe.at.x);
            const int y = static_cast<int>(probe.at.y);
            if (probe.what.find(" face ") != std::string::npos)
                ++litFaces;
            EXPECT_LE(LargestChannelDifference(frame.At(x, y), forward.At(x, y)), 3) << probe.what;
        }
        EXPECT_GE(litFaces, 4u);
        ExpectProbes(scene, frame, scene.quads.at(0).name + " texel", 4);
        for (const DemoScene::Box& box : scene.boxes)
            ExpectProbes(scene, frame, box.name + " face", 2);
    }
}
} // namespace
