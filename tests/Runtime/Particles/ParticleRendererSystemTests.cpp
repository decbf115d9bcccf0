// A particle system and its renderer together: the renderers' cull callback
// builds what the system's particles look like through its render-time
// modules, and the system's round trip carries those modules.
#include "Runtime/Modules/GlobalCallbacks.h"
#include "Runtime/Particles/ParticleFrameServices.h"
#include "Runtime/Particles/ParticleRendererLink.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemManager.h"
#include "Runtime/Particles/Rendering/ParticleDraw.h"
#include "Runtime/Particles/Rendering/ParticleVertex.h"
#include "tests/Runtime/Particles/ParticleRendererFixture.h"
#include "tests/Runtime/Particles/ParticleSceneFixture.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{

// Puts a real particle system beside the renderer, on one game object, and drives it from the
// stepped clock. Unlike the base fixture, particles come from the system itself rather than from a
// separate buffer.
class ParticleRendererSystemTest : public ParticleRendererTest
{
protected:
    void SetUp() override
    {
        ParticleRendererTest::SetUp();
        // The clock is a function-local static shared by the whole program, so it is set back here
        // or time from an earlier test would carry over.
        SteppedParticleClock() = ParticleFrameTime{0.0f, 0.02f, 0.0};
        SetParticleFrameTimeSource([] { return SteppedParticleClock(); });
    }
    void TearDown() override
    {
        ParticleRendererTest::TearDown();
        // Cleared after the base teardown, so the time source is still there while objects are
        // being destroyed.
        SetParticleFrameTimeSource(nullptr);
    }

    ParticleSystem& MakeSystem(const char* name)
    {
        GameObject& gameObject = MakeObject(name, Listener::kNone);
        ParticleSystem& system = Produce<ParticleSystem>();
        // A fixed seed keeps random values the same from run to run, and with playOnAwake off
        // nothing is emitted until a test asks for it.
        system.GetSettings().randomSeed = 99;
        system.GetSettings().playOnAwake = false;
        gameObject.AddComponentInternal(&system);
        // The renderer is added before the system awakes, so the system finds it on its game
        // object from the start.
        AddComponent(gameObject, ClassID::ParticleSystemRenderer);
        system.AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
        return system;
    }

    static ParticleSystemRenderer& RendererOf(ParticleSystem& system)
    {
        // The exact class lookup is what makes the cast valid. The result is dereferenced
        // unchecked, so the system must have a renderer, as those from MakeSystem do.
        return *static_cast<ParticleSystemRenderer*>(
            system.GetGameObject().QueryComponentByExactClassID(ClassID::ParticleSystemRenderer));
    }
};

TEST_F(ParticleRendererSystemTest, TheCullCallbackDrawsTheSystemsParticlesThroughItsColourModule)
{
    Camera& camera = MakeCamera();
    ParticleSystem& system = MakeSystem("system");
    system.GetSharedData().color.SetEnabled(true);
    // Red without green or blue: those two channels must come out as 0 in the drawn vertices,
    // although the particles themselves keep theirs.
    system.GetSharedData().color.gradient.maxColor = ColorRGBA32(255, 0, 0, 255);
    system.Emit(10);
    ASSERT_EQ(system.GetParticleCount(), 10u);

    ParticleSystemRenderer& renderer = RendererOf(system);
    BaseRenderer* list[] = {&renderer};
    uint32_t count = 1;
    // This has to run before the draw, because it prepares the geometry that DrawParticleRenderers
    // then submits.
    GetGlobalCallbacks().particleSystemRenderers.Invoke(list, &count, &camera);
    ParticleSystemRenderer* draws[] = {&renderer};
    BindingSlotSet channels{};
    channels.channelMask = kParticleVertexChannelMask;
    DrawParticleRenderers(draws, 1, channels);

    ASSERT_EQ(device.draws.size(), 1u);
    // Ten particles with four corners each give 40 vertices.
    ASSERT_EQ(device.draws[0].VertexCount(), 40);
    for (int v = 0; v < 40; ++v)
    {
        ParticleVertex vertex;
        // Vertices lie 52 bytes apart, so vertex 3 starts at byte 156. Copying the bytes out
        // avoids reading a vertex through a possibly misaligned pointer.
        std::memcpy(&vertex, device.draws[0].vertices.data() + v * 52, sizeof(vertex));
        EXPECT_EQ(vertex.color.g, 0) << v;
        EXPECT_EQ(vertex.color.b, 0) << v;
    }
    // The stored colours are the particles' own.
    EXPECT_NE(system.GetParticles().color[0].g, 0);
    // The system reads its renderer's settings through the link.
    renderer.GetSettings().lengthScale = 7.0f;
    ParticleRendererInfo info;
    // The lookup starts from the game object, not the renderer, and must return the length scale
    // changed just above. It is asserted because info means nothing if the lookup fails.
    ASSERT_TRUE(GetParticleRendererLink().getInfo(system.GetGameObject(), info));
    EXPECT_EQ(info.lengthScale, 7.0f);
}

TEST_F(ParticleRendererSystemTest, ASystemWithItsRendererRoundTripsByteForByte)
{
    ParticleSystem& system = MakeSystem("system");
    ParticleSystemSharedData& shared = system.GetSharedData();
    shared.color.SetEnabled(true);
    shared.color.gradient.minMaxState = kGradientModeTwoColors;
    shared.uv.SetEnabled(true);
    shared.uv.tilesX = 4;
    shared.uv.cycles = 3.0f;
    shared.size.curve.scalar = 0.5f;
    // The test does not enable the by-speed modules, yet their ranges have to survive too: a
    // module's settings are stored whether or not it is in use.
    shared.sizeBySpeed.range = Vector2f(1.0f, 4.0f);
    shared.colorBySpeed.range = Vector2f(2.0f, 5.0f);
    ParticleSystemRenderer& renderer = RendererOf(system);
    renderer.GetSettings().renderMode = kParticleRenderStretchedBillboard;
    renderer.GetSettings().pivot = Vector3f(0, 1, 0);
    const dynamic_array<uint8_t> systemBytes = WriteObject(system);
    const dynamic_array<uint8_t> rendererBytes = WriteObject(renderer);

    ParticleSystem& copy = MakeSystem("copy");
    // System and renderer are separate objects with separate byte streams, so each is read into
    // its own counterpart.
    ReadObject(systemBytes, copy);
    ReadObject(rendererBytes, RendererOf(copy));
    const dynamic_array<uint8_t> again = WriteObject(copy);
    // Sizes are compared first, and the short circuit keeps memcmp from running past the shorter
    // array.
    EXPECT_TRUE(again.size() == systemBytes.size() &&
                std::memcmp(again.data(), systemBytes.data(), again.size()) == 0);
    const dynamic_array<uint8_t> rendererAgain = WriteObject(RendererOf(copy));
    EXPECT_TRUE(rendererAgain.size() == rendererBytes.size() &&
                std::memcmp(rendererAgain.data(), rendererBytes.data(), rendererAgain.size()) == 0);
    // Equal bytes alone would not reveal a field that both writes leave out, so a few values are
    // checked directly.
    EXPECT_EQ(copy.GetSharedData().uv.tilesX, 4);
    EXPECT_EQ(copy.GetSharedData().colorBySpeed.range.x, 2.0f);
    EXPECT_EQ(RendererOf(copy).GetSettings().renderMode, kParticleRenderStretchedBillboard);
}

} // namespace

namespace
{

TEST_F(ParticleRendererSystemTest, TheRendererComingIntoViewUnculls)
{
    ParticleSystem& system = MakeSystem("system");
    // Set by hand, so the test needs no camera or culling pass to reach the culled state.
    system.GetState().culled = true;
    ParticleSystemRenderer& renderer = RendererOf(system);
    // The notification goes to the renderer, and the system on the same game object has to be
    // unculled by it.
    renderer.RendererBecameVisible();
    EXPECT_TRUE(renderer.IsVisible());
    EXPECT_FALSE(system.GetState().culled);
    // Out of view again: a system that cannot catch up in closed form keeps updating.
    renderer.RendererBecameInvisible();
    // Visibility and culling are separate states: the renderer is out of view here while its
    // system is still not culled.
    EXPECT_FALSE(renderer.IsVisible());
    EXPECT_FALSE(system.GetState().culled);
}

} // namespace
