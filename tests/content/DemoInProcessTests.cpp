// The demo scene rendered in this process with the OpenGL ES device on Mesa
// into the player's off-screen target (tests/support/DemoPlayer.h): the
// device's counters of a camera pass, and the pass's picture read back and
// checked at the probes bilm's screenshots are checked at (DemoProbes.h),
// without the display path. One player for the whole program, so every test
// belongs to this one suite: the engine starts once per process (a second
// device in the same process finds Mesa's llvmpipe culling against the
// winding its state reports).
#include "tests/content/DemoInProcess.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Audio/SoundManager.h"
#include "Runtime/BaseClasses/Object.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/Rendering/ParticleSystemRenderer.h"
#include "Runtime/Resources/ResourceManager.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Serialize/BuiltinResourceManager.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"
#include "tests/support/TracingGL.h"
#include "toolkit/ToolkitLiterals.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace
{
using ::testing::HasSubstr;
using ::testing::Not;

TEST_F(DemoInProcess, EveryShaderOfTheContentCompilesAndLinksOnTheDevice)
{
    EXPECT_THAT(s_Shared->startConsole, Not(HasSubstr("WARNING: Shader")));
}

// The halo and flare managers find their shaders by name: the built content
// maps both names to the built-in file's shaders.
TEST_F(DemoInProcess, TheHaloAndFlareShadersAreFoundByNameInTheBuiltInFile)
{
    const struct
    {
        const char* name;
        const char* resource;
    } cases[] = {{"Hidden/Internal-Halo", "Internal-Halo.shader"}, {"Hidden/Internal-Flare", "Internal-Flare.shader"}};
    for (const auto& c : cases)
    {
        Shader* shader = GetScriptMapper()->FindShader(c.name);
        ASSERT_NE(shader, nullptr) << c.name;
        EXPECT_EQ(shader->GetNameString(), c.name);
        EXPECT_EQ(shader->GetInstanceID(), GetBuiltinResourceManager().GetInstanceID(ClassID::Shader, c.resource))
            << c.name;
    }
}

// The reflection probes' cube filters and the realtime-GI debug views find
// their shaders by name: each is in the built-in file and runs on the device.
TEST_F(DemoInProcess, TheShadersLookedUpByNameAreFoundAndSupported)
{
    for (const char* name : {"Hidden/CubeBlend", "Hidden/CubeCopy", "Hidden/CubeBlur", "Unlit/Color",
                             "Hidden/GIDebug/TextureUV", "Hidden/GIDebug/UV1sAsPositions"})
    {
        Shader* shader = GetScriptMapper()->FindShader(name);
        ASSERT_NE(shader, nullptr) << name;
        EXPECT_EQ(shader->GetNameString(), name);
        EXPECT_TRUE(shader->IsSupported()) << name;
    }
}

// The deferred lights and reflections draw their volumes from the built-in
// file: each mesh is there under its row's name, with its triangles.
TEST_F(DemoInProcess, TheDeferredVolumeMeshesAreServedFromTheBuiltInFile)
{
    const struct
    {
        const char* name;
        uint32_t indices;
    } meshes[] = {{"Cube.fbx", 36}, {"icosahedron.fbx", 60}, {"icosphere.fbx", 960}, {"pyramid.fbx", 18}};
    for (const auto& expected : meshes)
    {
        auto* mesh = static_cast<Mesh*>(GetBuiltinResourceManager().GetResource(ClassID::Mesh, expected.name));
        ASSERT_NE(mesh, nullptr) << expected.name;
        ASSERT_EQ(mesh->GetSubMeshCount(), 1u) << expected.name;
        EXPECT_EQ(mesh->GetSubMesh(0).indexCount, expected.indices) << expected.name;
    }
}

// The toolkit finds its shaders by name: the widgets' base shader, each
// clipping variant by its suffix, the depth pass and the texture widgets'
// default, every one of them supported on the device.
TEST_F(DemoInProcess, TheToolkitsShadersAreFoundByName)
{
    const std::string base = "Wenlo/Unlit Colored";
    for (const std::string& name :
         {base, base + Toolkit::Literals::kClipASuffix, base + Toolkit::Literals::kClipBSuffix,
          base + Toolkit::Literals::kSoftEdgeSuffix, std::string(Toolkit::Literals::kDepthShaderName),
          std::string(Toolkit::Literals::kDefaultTextureShaderName)})
    {
        Shader* shader = GetScriptMapper()->FindShader(name);
        ASSERT_NE(shader, nullptr) << name;
        EXPECT_EQ(shader->GetNameString(), name);
        EXPECT_TRUE(shader->IsSupported()) << name;
    }
}

// The effects scripts load by path: each root carries a particle system and
// its renderer, whose material draws with one of the particle shaders.
TEST_F(DemoInProcess, EachEffectLoadsAsAParticleSystemWithItsRenderer)
{
    ResourceManager* resources = GetResourceManager();
    ASSERT_NE(resources, nullptr);
    for (const char* path : {"effects/burst", "effects/trail", "effects/sparkle"})
    {
        const ResourceManager::Range found = resources->FindResources(path);
        ASSERT_NE(found.first, found.second) << path;
        GameObject* root = dynamic_cast<GameObject*>(found.first->second.Dereference());
        ASSERT_NE(root, nullptr) << path;
        EXPECT_NE(root->QueryComponentByExactClassID(ClassID::ParticleSystem), nullptr) << path;
        auto* renderer = static_cast<ParticleSystemRenderer*>(
            root->QueryComponentByExactClassID(ClassID::ParticleSystemRenderer));
        ASSERT_NE(renderer, nullptr) << path;
        ASSERT_EQ(renderer->GetMaterialCount(), 1) << path;
        Material* material = PPtr<Material>(renderer->GetMaterial(0)).Dereference();
        ASSERT_NE(material, nullptr) << path;
        ASSERT_NE(material->GetShader(), nullptr) << path;
        EXPECT_EQ(material->GetShader()->GetNameString().rfind("Particles/", 0), 0u) << path;
    }
}

// level0's music streams from the bundle's data folder, not this process's
// working directory: its sound opens, and the player still shuts down with it
// open at the end of the suite.
TEST_F(DemoInProcess, TheMusicOpensFromTheDataFolder)
{
    dynamic_array<Object*> clips(kMemTempAlloc);
    FindObjectsOfClassID(ClassID::AudioClip, clips, false);
    const auto music = std::find_if(clips.begin(), clips.end(),
                                    [](Object* clip) { return clip->GetName() == std::string("MenuLoop"); });
    ASSERT_NE(music, clips.end());
    const SampleClip& clip = *static_cast<SampleClip*>(*music);
    SoundManager* sounds = GetSoundManager();
    ASSERT_NE(sounds, nullptr);
    const auto opening = [&clip] {
        return clip.GetLoadState() == SoundHandle::LoadStateOpening ||
               clip.GetLoadState() == SoundHandle::LoadStateOpeningSubsound;
    };
    for (int turn = 0; turn < 500 && opening(); ++turn)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        sounds->Update();
    }
    EXPECT_EQ(clip.GetLoadState(), SoundHandle::LoadStateLoaded);
}

// The live particles of level0's one emitter (the effects' systems are
// loaded too, but sit in no scene).
size_t SparkCount()
{
    dynamic_array<Object*> systems(kMemTempAlloc);
    FindObjectsOfClassID(ClassID::ParticleSystem, systems, false);
    size_t sparks = 0;
    int emitters = 0;
    for (Object* object : systems)
    {
        ParticleSystem& system = *static_cast<ParticleSystem*>(object);
        if (system.GetGameObject().GetName() == std::string("Sparks"))
        {
            sparks = system.GetParticleCount();
            ++emitters;
        }
    }
    EXPECT_EQ(emitters, 1);
    return sparks;
}

// level0's two cubes share one material and one lit pass, so the forward loop
// hands them to the batcher together and they draw as one dynamic batch; the
// crate of the same material draws alone, and so do the quad, the marker,
// the procedural quad, the line and the skinned bar (48 vertices, whose nodes
// never batch), of other materials;
// the GUI layer draws the GUI texture's nine-slice grid (16 vertices) and the
// title text (four letter quads) after them.
TEST_F(DemoInProcess, TheCubesDrawAsTwoDynamicBatchesOfTwoAndTheRestAlone)
{

    const GfxDeviceStats::Counters counters = Player().RenderCameras();
    // The two lit cubes share a material, and so do the crate and the
    // spinning cube.
    EXPECT_EQ(counters.dynamicBatches, 2);
    EXPECT_EQ(counters.dynamicBatchedDraws, 4);
    EXPECT_EQ(counters.dynamicBatchedVertices, 4 * 24);
    // The two batches, the quad's own draw (4 vertices), the marker's (4),
    // the procedural quad's (4), the bar's, the line's strip (2 per point),
    // the sparks' quads, the GUI texture's and the title's; then the overlay
    // camera's depth clear, a quad, and the overlay's widgets' quad (made at
    // their first update).
    EXPECT_EQ(counters.drawCalls, 12);
    EXPECT_EQ(counters.vertices, 4 * 24 + 4 + 4 + 4 + 48 + 4 + 4 * SparkCount() + 16 + 4 * 4 + 4 + 4);
}

// The batch's geometry goes into the dynamic buffers of the frame, which a
// later frame writes again once the GPU is done with them, whole: after the
// first frames, finished frames neither make buffers nor copy between them.
// The buffer pool is the process's: what an earlier test drew (the GUI's
// geometry) leaves buffers of other sizes in it, which the batch may take
// instead of its own until the pool lets idle ones go (some 60 frames), so
// the frames counted come after that.
TEST_F(DemoInProcess, LaterFramesWriteTheirBatchIntoTheBuffersOfEarlierFrames)
{
    GLFunctions& gl = Player().Device().GetApi().gl;
    for (int frame = 0; frame < 70; ++frame)
    {
        Player().RenderCameras();
        gl.Finish();
    }
    const TracingGL calls(Player().Device().GetApi());
    for (int frame = 0; frame < 10; ++frame)
    {
        EXPECT_EQ(Player().RenderCameras().dynamicBatches, 2);
        gl.Finish();
    }
    EXPECT_EQ(calls.Count("glGenBuffers"), 0);
    EXPECT_EQ(calls.Count("glCopyBufferSubData"), 0);
    // Two batches, quad, marker, procedural quad, bar, sparks, GUI texture,
    // title, the overlay's depth clear and its widgets' quad.
    EXPECT_EQ(calls.Count("glDrawElements"), 110);
}

// The camera pass read back: what the target shows at each probe.
TEST_F(DemoInProcess, TheBackgroundShowsTheClearColourAndEachVisibleCubeFaceTheSunAndTheAmbient)
{
    const DemoScene scene = ReadScene();
    Player().RenderCameras();
    const Picture frame = ReadTarget();
    ASSERT_EQ(frame.width, DemoPlayer::kFrameWidth);
    ExpectProbes(scene, frame, "background", 2);
    for (const DemoScene::Box& box : scene.boxes)
        ExpectProbes(scene, frame, box.name + " face", 2);
    for (const DemoScene::SkinnedBar& bar : scene.skinnedBars)
        for (const DemoScene::Box& segment : bar.segments)
            ExpectProbes(scene, frame, segment.name + " face", 1);
}

TEST_F(DemoInProcess, TheQuadShowsItsTexelsUprightAndUnfiltered)
{
    const DemoScene scene = ReadScene();
    Player().RenderCameras();
    const Picture frame = ReadTarget();
    ASSERT_EQ(frame.width, DemoPlayer::kFrameWidth);
    ExpectProbes(scene, frame, scene.quads.at(0).name + " texel", 4);
}
} // namespace
