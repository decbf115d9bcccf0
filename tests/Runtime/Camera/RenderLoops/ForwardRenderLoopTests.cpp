/*
 * Runs the forward render loop against recording doubles and checks what is drawn, in which order
 * and with which device state. A test fills m_Results with visible nodes, calls Render, then reads
 * the journal, the draws or the values its own renderer subclass noted while drawing. Queued
 * renderables and camera steps also serve as hooks that change or destroy things at a named point
 * of a run. The render manager, quality source and reflection probes are reached through global
 * functions, so tests take back what they registered there before their locals go away.
 */
#include "Runtime/BaseClasses/DestroyObject.h"
#include "Runtime/Camera/RenderLoops/LightmapBinding.h"
#include "Runtime/Camera/RenderLoops/PassOptions.h"
#include "Runtime/Camera/RenderQuality.h"
#include "Runtime/Jobs/JobSystem.h"
#include "Runtime/Lighting/CullResultsLighting.h"
#include "Runtime/Lighting/Light.h"
#include "Runtime/Lighting/ReflectionProbes.h"
#include "Runtime/Lighting/RendererProbes.h"
#include "Runtime/Textures/Cubemap.h"
#include "tests/Runtime/Camera/RenderLoops/RenderLoopFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Queue 2500 is the last one that counts as opaque, and 2501 the first transparent one. A renderer
// gives one record for each of its material slots, and one in shadow mode 3 gives none.
TEST_F(ForwardRenderLoopTest, QueuesSplitAfter2500AndEachMaterialSlotIsOneRecord)
{
    AddRenderer("last opaque", Vector3f(0, 0, -5), {MakeMaterial(m_Unlit, 2500)});
    AddRenderer("first transparent", Vector3f(0, 0, -5), {MakeMaterial(m_Unlit, 2501)});
    JournalRenderer& three = AddRenderer(
        "three", Vector3f(0, 0, -5), {MakeMaterial(m_Unlit), MakeMaterial(m_Unlit), MakeMaterial(m_Unlit)});
    // Deliberately not in slot order, so that a record which copied its slot number into
    // subMeshIndex would be caught.
    three.subMeshes = {2, 0, 1};
    AddRenderer("shadows only", Vector3f(0, 0, -5), {MakeMaterial(m_Unlit)}).SetCastShadowsMode(3);

    // Builds the queues without rendering, so the records can be looked at before anything is
    // sorted or drawn.
    m_Loop->Begin(false, false);
    m_Loop->BuildQueues(m_Results);

    const auto& opaque = m_Loop->GetOpaqueQueue();
    const auto& transparent = m_Loop->GetTransparentQueue();
    // One record from "last opaque" and three from "three"; the shadows-only renderer adds
    // nothing.
    ASSERT_EQ(opaque.size(), 4u);
    ASSERT_EQ(transparent.size(), 1u);
    EXPECT_EQ(opaque[0].queue, 2500);
    EXPECT_EQ(transparent[0].queue, 2501);
    // The records stand in the order the renderers were added, not by queue: the 2500 one is at
    // index 0 and the three at 2000 follow it, one for each slot.
    for (int slot = 0; slot < 3; ++slot)
    {
        EXPECT_EQ(opaque[1 + slot].materialIndex, slot);
        EXPECT_EQ(opaque[1 + slot].subMeshIndex, three.subMeshes[slot]);
        EXPECT_EQ(opaque[1 + slot].queue, 2000);
    }
    EXPECT_FLOAT_EQ(opaque[0].sortDistance, -25.0f) << "minus the squared distance to the camera";
}

// A pass that asks for soft vegetation draws only while the quality level
// offers it; the script's set-pass check answers the same.
TEST_F(ForwardRenderLoopTest, APassRequiringSoftVegetationDrawsOnlyWhenTheQualityLevelHasIt)
{
    // Pass 0 carries the requirement and pass 1 has none, so the second pass shows that the object
    // itself is still drawn when the first is left out.
    Shader* foliage =
        MakeShader("Shader \"Test/Foliage\" { SubShader { "
                   "Pass { Tags { \"LightMode\"=\"Always\" \"RequireOptions\"=\"SoftVegetation\" } " +
                   Programs("soft") + "} Pass { " + Programs("plain") + "} } }");
    AddRenderer("bush", Vector3f(0, 0, -5), {MakeMaterial(foliage)});
    struct Case
    {
        bool softVegetation;
        std::vector<std::string> draws;
    } cases[] = {{false, {"draw bush 0 with plain-vp"}},
                 {true, {"draw bush 0 with soft-vp", "draw bush 0 with plain-vp"}}};
    for (const Case& test : cases)
    {
        // The quality source below captures nothing, so the value of the current case has to reach
        // it through a static. It is assigned before the render that reads it.
        static bool s_SoftVegetation;
        s_SoftVegetation = test.softVegetation;
        SetRenderQualitySource(
            [](RenderQuality& quality)
            {
                quality.softVegetation = s_SoftVegetation;
                return true;
            });
        Render();
        EXPECT_EQ(Draws(), test.draws) << test.softVegetation;
        EXPECT_EQ(GetSoftVegetationOption(), test.softVegetation ? 1 : 0);
        EXPECT_EQ(IsPassOptionsSatisfied(0, *foliage), test.softVegetation);
        EXPECT_TRUE(IsPassOptionsSatisfied(1, *foliage));
        EXPECT_FALSE(IsPassOptionsSatisfied(2, *foliage)) << "no such pass";
    }
    // The source outlives the test body unless it is taken away; later tests would then render
    // with the value of the last case.
    SetRenderQualitySource(nullptr);
}

// Each object draws with the lightmap state of its own indices.
TEST_F(ForwardRenderLoopTest, EachObjectDrawsWithTheLightmapStateOfItsIndices)
{
    // Notes the lightmap bits of the global shader state at each draw. They have to be read inside
    // Render, because the next object may change them.
    class StateRecordingRenderer : public JournalRenderer
    {
    public:
        using JournalRenderer::JournalRenderer;
        void Render(int32_t subMesh, const BindingSlotSet& channels) override
        {
            JournalRenderer::Render(subMesh, channels);
            // The mask drops the unrelated bits of the state word, so the expected values can be
            // written with the lightmap constants alone.
            states.push_back(GetGlobalShaderState().stateWord & (kStaticLightmapMask | kDynamicLightmapMask));
        }
        std::vector<uint32_t> states;
    };
    // One renderer stands in three nodes. Renderer and material are then the same for the three
    // draws, and a difference in state can come only from the node.
    Material* material = MakeMaterial(m_Unlit);
    auto renderer = std::make_unique<StateRecordingRenderer>("objects", m_Journal, m_Tracking);
    renderer->materials.push_back(material->GetInstanceID());
    // The low half is the static lightmap index and the high half the dynamic one. 0xFFFF0000 has
    // static 0 and no dynamic lightmap, 0xFFFFFFFF has neither, and 0x0002FFFE has dynamic 2 while
    // its static index 0xFFFE also counts as none.
    const uint32_t indices[] = {0xFFFF0000u, 0xFFFFFFFFu, 0x0002FFFEu};
    for (int index = 0; index < 3; ++index)
    {
        VisibleNode node;
        node.renderer = renderer.get();
        node.worldAABB = AABB(Vector3f(0, 0, -5.0f - index), Vector3f(0.5f, 0.5f, 0.5f));
        node.lightmapIndices = indices[index];
        m_Results.visibleNodes.push_back(node);
    }
    // Taken before the move below; the renderer stays at the same address when m_Renderers takes
    // over its ownership.
    StateRecordingRenderer& objects = *renderer;
    m_Renderers.push_back(std::move(renderer));

    Render();

    ASSERT_EQ(objects.states.size(), 3u);
    // Compared without order, since the opaque sort may group the objects by lightmap.
    EXPECT_THAT(objects.states,
                ::testing::UnorderedElementsAre(kStaticLightmapPresent | kDynamicLightmapNone,
                                                kStaticLightmapNone | kDynamicLightmapNone,
                                                kStaticLightmapNone | kDynamicLightmapPresent));
}

// The squared distances are 4, 1600 and 101, and the shared material leaves distance as the key
// that decides.
TEST_F(ForwardRenderLoopTest, TransparentObjectsDrawFarToNear)
{
    Material* glass = MakeMaterial(m_Unlit, 3000);
    AddRenderer("near", Vector3f(0, 0, -2), {glass});
    AddRenderer("far", Vector3f(0, 0, -40), {glass});
    AddRenderer("middle", Vector3f(1, 0, -10), {glass});

    Render();

    EXPECT_THAT(Draws(), ElementsAre("draw far 0 with unlit-vp", "draw middle 0 with unlit-vp",
                                     "draw near 0 with unlit-vp"));
}

// The lit object gets its extra pass from one point light. That pass has to wait until the other
// object's first pass is drawn too, although both share a material.
TEST_F(ForwardRenderLoopTest, AnAdditionalPixelLightDrawsItsPassAfterEveryFirstPass)
{
    Material* lit = MakeMaterial(m_Lit);
    AddRenderer("lit", Vector3f(0, 0, -5), {lit});
    AddRenderer("other", Vector3f(2, 0, -5), {lit});

    CullResultsLighting lighting;
    SharedLightData* point = SharedLightData::Create();
    point->m_Type = 2;
    point->m_Range = 10.0f;
    // Append returns the loop's own record of the light, whose fields are filled in separately
    // below.
    VisibleLight& light = lighting.lights.visibleLights.Append(*point);
    point->Release();
    light.type = 2;
    light.renderMode = 1;
    light.cullingMask = 0xFFFFFFFFu;
    light.onScreen = true;
    light.position = Vector3f(0, 1, -5);
    light.range = 10.0f;
    light.screenRect = Rectf{0, 0, 1, 1};
    lighting.nodeLights.entries = {LightCandidate{0, 1.0f}};
    // Node i owns the entries from offsets[i] up to offsets[i + 1]. Node 0 gets the range 0 to 1,
    // the point light, and node 1 the empty range 1 to 1, which is why "other" has no add pass in
    // the expected draws.
    lighting.nodeLights.offsets = {0, 1, 1};
    // The results take the address, so lighting has to stay alive until Render has returned.
    m_Results.lighting = &lighting;

    Render();

    EXPECT_THAT(Draws(), ElementsAre("draw lit 0 with base-vp", "draw other 0 with base-vp",
                                     "draw lit 0 with add-vp"));
}

// With no visible node at all, the frame still goes through its full list of steps. The renderable
// at 2500 belongs to the opaque part and runs before Event 11, while the one at 3000 waits for the
// transparent part after Event 16.
TEST_F(ForwardRenderLoopTest, AnEmptyOpaqueQueueStillClearsRunsItsEventsAndCallsItsRenderables)
{
    JournalQueuedRenderable opaqueRenderable(2000, m_Journal);
    JournalQueuedRenderable lastOpaque(2500, m_Journal);
    JournalQueuedRenderable transparentRenderable(3000, m_Journal);
    // Added from the highest queue to the lowest, so the ascending order in the journal has to
    // come from the manager or the loop and not from the order of these calls.
    GetRenderManager().AddQueuedRenderable(&transparentRenderable, 3000);
    GetRenderManager().AddQueuedRenderable(&lastOpaque, 2500);
    GetRenderManager().AddQueuedRenderable(&opaqueRenderable, 2000);

    Render();

    EXPECT_THAT(m_Journal, ElementsAre("Clear", "Event 10", "Queued 2000", "Queued 2500", "Event 11",
                                       "Skybox", "Event 12", "ImageFilters opaque", "Event 13", "Event 16",
                                       "Queued 3000", "Event 17"));
    // The manager was given the addresses of locals, so they are removed before those go out of
    // scope.
    GetRenderManager().RemoveQueuedRenderable(&opaqueRenderable);
    GetRenderManager().RemoveQueuedRenderable(&lastOpaque);
    GetRenderManager().RemoveQueuedRenderable(&transparentRenderable);
}

// A run that draws nothing builds no per-draw values, but still leaves the
// device's probe and lightmap built-ins as a run starts them, whatever the
// frame before (or a command buffer) left there.
TEST_F(ForwardRenderLoopTest, ARunThatDrawsNothingStillStartsThePerDrawBuiltinsFromTheirDefaults)
{
    const char* const probeNames[] = {"orvex_SHAr", "orvex_SHAg", "orvex_SHAb", "orvex_SHBr",
                                      "orvex_SHBg", "orvex_SHBb", "orvex_SHC"};
    const char* const lightmapNames[] = {"orvex_LightmapST", "orvex_DynamicLightmapST"};
    const auto builtin = [this](const char* name)
    {
        const float* v = m_Tracking.GetBuiltinParamValues().vectors[FastPropertyName(name).BuiltinIndex()];
        return std::vector<float>(v, v + 4);
    };
    // 7 is not a default of any of these vectors, so one that the run fails to reset is easy to
    // see.
    const auto fill = [&](const char* name)
    {
        float* v = m_Tracking.GetBuiltinParamValues().vectors[FastPropertyName(name).BuiltinIndex()];
        std::fill(v, v + 4, 7.0f);
    };
    for (const char* name : probeNames)
        fill(name);
    for (const char* name : lightmapNames)
        fill(name);

    Render();

    // The defaults are zero except for the last component of the seventh name, which is 1.
    // Comparing the name pointers works because the loop hands out the very pointers stored in the
    // array.
    for (const char* name : probeNames)
        EXPECT_EQ(builtin(name), (std::vector<float>{0, 0, 0, name == probeNames[6] ? 1.0f : 0.0f})) << name;
    // Scale 1 and offset 0, which leaves lightmap coordinates unchanged.
    for (const char* name : lightmapNames)
        EXPECT_EQ(builtin(name), (std::vector<float>{1, 1, 0, 0})) << name;
}

// Reads a built-in vector from the device's own table by name. It returns a copy, since the table
// is overwritten by later draws and resets. The name has to be one that maps to a built-in, as its
// index goes straight into the table.
std::vector<float> BuiltinVector(PassTrackingDevice& device, const char* name)
{
    const float* v = device.GetBuiltinParamValues().vectors[FastPropertyName(name).BuiltinIndex()];
    return std::vector<float>(v, v + 4);
}

// A renderer that notes the device's lightmap scale and offset, and the
// last probe built-in, at each draw.
class PerDrawValueRecordingRenderer : public JournalRenderer
{
public:
    PerDrawValueRecordingRenderer(const char* name, RenderLoopJournal& journal, PassTrackingDevice& device)
        : JournalRenderer(name, journal, device), m_Device(device)
    {
    }
    // Journals the draw, then copies the device values before control returns to the loop, so what
    // is noted belongs to this draw and not to the next object or to the reset at the start of a
    // later run.
    void Render(int32_t subMesh, const BindingSlotSet& channels) override
    {
        JournalRenderer::Render(subMesh, channels);
        drawnWith.push_back(BuiltinVector(m_Device, "orvex_LightmapST"));
        probeCWith.push_back(BuiltinVector(m_Device, "orvex_SHC"));
    }
    // Gains one entry with each draw and is not cleared between frames, so its size is also the
    // number of draws so far.
    std::vector<std::vector<float>> drawnWith;
    std::vector<std::vector<float>> probeCWith;

private:
    PassTrackingDevice& m_Device;
};

class ForwardLoopPerDrawValues : public ForwardRenderLoopTest
{
protected:
    // Builds the node by hand because the test needs its own renderer type in it. The returned
    // reference stays valid as long as m_Renderers keeps the renderer.
    PerDrawValueRecordingRenderer& AddLightmapped(const char* name, int queue)
    {
        auto renderer = std::make_unique<PerDrawValueRecordingRenderer>(name, m_Journal, m_Tracking);
        renderer->materials.push_back(MakeMaterial(m_Unlit, queue)->GetInstanceID());
        VisibleNode node;
        node.renderer = renderer.get();
        node.worldAABB = AABB(Vector3f(0, 0, -5), Vector3f(0.5f, 0.5f, 0.5f));
        node.lightmapIndices = 0xFFFF0000u; // static lightmap 0, no dynamic one
        node.lightmapST = Vector4f(kOwnST[0], kOwnST[1], kOwnST[2], kOwnST[3]);
        m_Results.visibleNodes.push_back(node);
        PerDrawValueRecordingRenderer& added = *renderer;
        m_Renderers.push_back(std::move(renderer));
        return added;
    }
    // Four different components, none of them equal to the unit value at its place, so neither a
    // swapped component nor a leftover default can pass.
    const std::vector<float> kOwnST{0.5f, 0.25f, 0.125f, 0.0625f};
    const std::vector<float> kUnitST{1, 1, 0, 0};
};

// The empty transparent run after the object leaves the device as a run
// starts it, and what it skipped must not stay skipped in the next frame.
TEST_F(ForwardLoopPerDrawValues, AnEmptyTransparentRunBetweenFramesLeavesEachDrawItsOwnValues)
{
    // No transparent object exists, so the second part of the frame is the empty run.
    PerDrawValueRecordingRenderer& lightmapped = AddLightmapped("lightmapped", 2000);
    for (int frame = 0; frame < 2; ++frame)
    {
        Render();
        // Checked before back() is used: a frame that drew nothing would otherwise compare the
        // value noted in the previous one.
        ASSERT_EQ(lightmapped.drawnWith.size(), static_cast<size_t>(frame + 1));
        EXPECT_EQ(lightmapped.drawnWith.back(), kOwnST) << "frame " << frame;
        // The empty run has already put the default back by the time Render returns. In the second
        // frame the object's value equals the last one applied to it but no longer the one in the
        // device, so skipping it as unchanged would draw with the unit value.
        EXPECT_EQ(BuiltinVector(m_Tracking, "orvex_LightmapST"), kUnitST) << "after frame " << frame;
    }
}

// What the loop calls between queues may render (another camera's run
// leaves its own per-draw values in the device): the next object must not
// take the device for still holding the values applied before the call.
TEST_F(ForwardLoopPerDrawValues, ValuesAreAppliedAgainAfterTheRenderablesBetweenQueues)
{
    // Both objects carry the same scale and offset. A loop that compared only with the values it
    // last applied would find nothing to do for the second one and draw it with the 7s written in
    // between.
    PerDrawValueRecordingRenderer& first = AddLightmapped("first", 2000);
    PerDrawValueRecordingRenderer& second = AddLightmapped("second", 2100);
    JournalQueuedRenderable between(2050, m_Journal);
    // Plays the part of another camera's run by overwriting one lightmap vector and one probe
    // vector in the device. Queue 2050 puts this between the draws at 2000 and 2100.
    between.whenCalled = [this]
    {
        for (const char* name : {"orvex_LightmapST", "orvex_SHC"})
        {
            float* v = m_Tracking.GetBuiltinParamValues().vectors[FastPropertyName(name).BuiltinIndex()];
            std::fill(v, v + 4, 7.0f);
        }
    };
    GetRenderManager().AddQueuedRenderable(&between, 2050);

    Render();

    GetRenderManager().RemoveQueuedRenderable(&between);
    ASSERT_EQ(first.drawnWith.size(), 1u);
    ASSERT_EQ(second.drawnWith.size(), 1u);
    EXPECT_EQ(first.drawnWith[0], kOwnST);
    EXPECT_EQ(second.drawnWith[0], kOwnST);
    // The default for an object without probe light; the second draw would read 7s here if the
    // probe values were not applied again.
    const std::vector<float> noProbeLight{0, 0, 0, 1};
    EXPECT_EQ(first.probeCWith[0], noProbeLight);
    EXPECT_EQ(second.probeCWith[0], noProbeLight);
}

// A renderer that notes, at each of its draws (batched or not), what the
// bound programs read for its lightmap scale-offset and first reflection
// cubemap.
class BoundValueRecordingRenderer : public JournalRenderer
{
public:
    BoundValueRecordingRenderer(const char* name, RenderLoopJournal& journal, PassTrackingDevice& device,
                                bool batchable)
        : JournalRenderer(name, journal, device, batchable), m_Device(device)
    {
    }
    void Render(int32_t subMesh, const BindingSlotSet& channels) override
    {
        JournalRenderer::Render(subMesh, channels);
        Record();
    }
    // After the base class has journalled the batch, lets the renderer of each item note the bound
    // values for itself. The whole batch shares one bound state, so if objects with different
    // values were put together, at least one of them would note a wrong value. The cast relies on
    // the batch holding renderers of this type alone, which is what Add creates.
    const BatchDrawItem* RenderMultiple(const BatchDrawList& list, const BindingSlotSet& channels) override
    {
        JournalRenderer::RenderMultiple(list, channels);
        for (size_t item = 0; item < list.count; ++item)
            static_cast<BoundValueRecordingRenderer*>(list.items[item].renderer)->Record();
        // The end of the list tells the caller that the whole batch has been drawn and nothing is
        // left to go on with.
        return list.items + list.count;
    }
    std::vector<std::vector<float>> lightmapST;
    std::vector<int32_t> cubemap;

private:
    // Reads through the programs that are bound, not from the device's table of built-ins. A value
    // that reached the table but was not handed to the program would go unnoticed there. Both
    // lists grow together, one entry for each draw.
    void Record()
    {
        lightmapST.push_back(m_Device.BoundBuiltinVector("orvex_LightmapST"));
        cubemap.push_back(m_Device.BoundBuiltinTextureID("orvex_SpecCube0"));
    }
    PassTrackingDevice& m_Device;
};

class ForwardLoopBoundValues : public ForwardRenderLoopTest
{
protected:
    // Adds one node with its own scale and offset but the same lightmap index as the others, so
    // objects given the same material stay alike in everything that selects draw state. The box
    // and the matrix are both placed at the given point.
    BoundValueRecordingRenderer& Add(const char* name, Material* material, const Vector3f& at,
                                     const Vector4f& lightmapST, bool batchable)
    {
        auto renderer = std::make_unique<BoundValueRecordingRenderer>(name, m_Journal, m_Tracking, batchable);
        renderer->materials.push_back(material->GetInstanceID());
        VisibleNode node;
        node.renderer = renderer.get();
        node.worldAABB = AABB(at, Vector3f(0.5f, 0.5f, 0.5f));
        node.worldMatrix.SetTranslate(at);
        node.lightmapIndices = 0xFFFF0000u;
        node.lightmapST = lightmapST;
        m_Results.visibleNodes.push_back(node);
        BoundValueRecordingRenderer& added = *renderer;
        m_Renderers.push_back(std::move(renderer));
        return added;
    }
};

// Objects of one material share their draw state: only the first applies
// the pass, the others draw (alone or batched) with what the batcher hands
// the bound programs. Each must still read its own values, in either queue.
TEST_F(ForwardLoopBoundValues, EachDrawOfOneMaterialReadsItsOwnLightmapScaleOffset)
{
    const Vector4f a(0.5f, 0.5f, 0.25f, 0.0f);
    // Differs from bPositiveZero in the sign of the last zero alone. The two are equal under ==,
    // so a check for changed values that compares floats would take one for the other.
    const Vector4f b(0.25f, 0.25f, 0.5f, -0.0f);
    const Vector4f bPositiveZero(0.25f, 0.25f, 0.5f, 0.0f);
    // Four rounds: the opaque and the transparent queue, each with renderers that draw alone and
    // with ones that can be batched.
    for (const int queue : {2000, 3000})
        for (const bool batchable : {false, true})
        {
            // Only the nodes are dropped between rounds; the earlier renderers stay in m_Renderers
            // but are no longer drawn.
            m_Results.visibleNodes.clear();
            Material* material = MakeMaterial(m_Unlit, queue);
            // Neighbours cover a change, a repeat, a change back and a pair that differs in the
            // sign of zero. Depth grows with the index, so the opaque queue meets the list from
            // the front and the transparent queue from the back.
            const Vector4f values[] = {a, b, b, a, bPositiveZero, b};
            std::vector<BoundValueRecordingRenderer*> drawn;
            for (int index = 0; index < 6; ++index)
                drawn.push_back(
                    &Add("object", material, Vector3f(0, 0, -2.0f - float(index)), values[index], batchable));

            Render();

            for (int index = 0; index < 6; ++index)
            {
                const Vector4f& own = values[index];
                // Holds for batches too, where each member notes its own single draw. It also
                // guards the access to element 0 below.
                ASSERT_EQ(drawn[index]->lightmapST.size(), 1u) << queue << " " << batchable << " " << index;
                const std::vector<float>& bound = drawn[index]->lightmapST[0];
                // Compares bits, because == would accept 0.0 where -0.0 is expected.
                EXPECT_EQ(std::memcmp(bound.data(), own.GetPtr(), sizeof(float) * 4), 0)
                    << queue << " " << batchable << " " << index << ": " << bound[0] << " " << bound[1] << " "
                    << bound[2] << " " << bound[3];
            }
        }
}

// Two objects of one material in two reflection probes' boxes: the second
// must not sample the first one's cubemap.
TEST_F(ForwardLoopBoundValues, EachDrawOfOneMaterialSamplesTheCubemapOfItsOwnProbe)
{
    // The probe manager exists just for this test, so it is created before the first probe is
    // added and destroyed after the last one is removed.
    CreateReflectionProbes();
    Cubemap* cubemaps[2] = {Make<Cubemap>(), Make<Cubemap>()};
    ReflectionProbe probes[2];
    const Vector3f places[2] = {Vector3f(-20, 0, -5), Vector3f(20, 0, -5)};
    for (int index = 0; index < 2; ++index)
    {
        // The boxes are 4 wide and lie around x = -20 and x = 20, so each object, 1 unit wide,
        // sits in one box and far outside the other.
        probes[index].boxOffset = places[index];
        probes[index].boxSize = Vector3f(4, 4, 4);
        probes[index].bakedTexture = cubemaps[index]->GetInstanceID();
        GetReflectionProbes().AddProbe(probes[index]);
    }
    // Comes after both probes are added and before the render, so that the probe data the loop
    // looks up contains them.
    GetReflectionProbes().RebuildProbeData();
    Material* material = MakeMaterial(m_Unlit);
    BoundValueRecordingRenderer* drawn[2];
    for (int index = 0; index < 2; ++index)
    {
        // Material, scale and offset are the same for both objects and batching is off, which
        // leaves the cubemap as the value that has to change between the two draws.
        drawn[index] = &Add("object", material, places[index], Vector4f(1, 1, 0, 0), false);
        drawn[index]->SetReflectionProbeUsage(kReflectionProbesBlend);
    }

    Render();

    for (int index = 0; index < 2; ++index)
    {
        ASSERT_EQ(drawn[index]->cubemap.size(), 1u) << index;
        // The probe names its cubemap by instance ID, but the device binds textures by texture ID,
        // so the comparison uses the latter.
        EXPECT_EQ(drawn[index]->cubemap[0], static_cast<int32_t>(cubemaps[index]->GetTextureID())) << index;
    }
    // The probes are local objects the manager knows, so they are taken out before the manager is
    // destroyed and the array goes away.
    for (ReflectionProbe& probe : probes)
        GetReflectionProbes().RemoveProbe(probe);
    DestroyReflectionProbes();
}

// A renderable between two queues runs between their objects, and one at the same queue as an
// object runs before it: "Queued 2000" comes ahead of the geometry draw. The renderables are added
// in descending order, so the calls cannot just follow the order of adding.
TEST_F(ForwardRenderLoopTest, RenderablesReachedBetweenQueuesDrawBetweenTheirObjects)
{
    AddRenderer("background", Vector3f(0, 0, -5), {MakeMaterial(m_Unlit, 1000)});
    AddRenderer("geometry", Vector3f(0, 0, -5), {MakeMaterial(m_Unlit, 2000)});
    JournalQueuedRenderable projector(1500, m_Journal);
    JournalQueuedRenderable atGeometry(2000, m_Journal);
    GetRenderManager().AddQueuedRenderable(&atGeometry, 2000);
    GetRenderManager().AddQueuedRenderable(&projector, 1500);

    Render();

    const std::vector<std::string> expected = {"draw background 0 with unlit-vp", "Queued 1500",
                                               "Queued 2000", "draw geometry 0 with unlit-vp"};
    std::vector<std::string> order;
    // Keeps the draws and the renderable calls and drops the clear, the events and the other
    // steps; rfind with position 0 tests for a prefix.
    for (const std::string& entry : m_Journal)
        if (entry.rfind("draw ", 0) == 0 || entry.rfind("Queued", 0) == 0)
            order.push_back(entry);
    EXPECT_THAT(order, ElementsAreArray(expected));
    GetRenderManager().RemoveQueuedRenderable(&projector);
    GetRenderManager().RemoveQueuedRenderable(&atGeometry);
}
// Changes the list of renderables from inside a callback, while the loop is walking through it.
TEST_F(ForwardRenderLoopTest, RenderablesThatLeaveOrJoinDuringTheWalkNeverBreakIt)
{
    JournalQueuedRenderable first(2000, m_Journal, "first");
    JournalQueuedRenderable second(2000, m_Journal, "second");
    JournalQueuedRenderable later(2100, m_Journal, "later");
    JournalQueuedRenderable joined(2200, m_Journal, "joined");
    JournalQueuedRenderable passed(1000, m_Journal, "passed");
    RenderManager& manager = GetRenderManager();
    manager.AddQueuedRenderable(&first, 2000);
    manager.AddQueuedRenderable(&second, 2000);
    manager.AddQueuedRenderable(&later, 2100);
    // Called at queue 2000. It removes itself and "second", which is next in the same queue and
    // must not be called any more. "joined" at 2200 lies ahead and is still reached, while
    // "passed" at 1000 lies behind and is not called in this frame.
    first.whenCalled = [&]
    {
        manager.RemoveQueuedRenderable(&first);
        manager.RemoveQueuedRenderable(&second);
        manager.AddQueuedRenderable(&joined, 2200);
        manager.AddQueuedRenderable(&passed, 1000);
    };

    Render();

    EXPECT_THAT(m_Journal,
                ElementsAre("Clear", "Event 10", "Queued first", "Queued later", "Queued joined", "Event 11",
                            "Skybox", "Event 12", "ImageFilters opaque", "Event 13", "Event 16", "Event 17"));
    // The callback has already removed "first" and "second", so these three are what is left to
    // take out.
    manager.RemoveQueuedRenderable(&later);
    manager.RemoveQueuedRenderable(&joined);
    manager.RemoveQueuedRenderable(&passed);
}
// The camera's loop keeps its forward arrays from one run to the next: a
// later run with fewer objects, or other ones, draws only its own.
TEST_F(ForwardRenderLoopTest, ARunDrawsOnlyItsOwnObjectsAfterALargerRunOfTheSameLoop)
{
    AddRenderer("background", Vector3f(0, 0, -5), {MakeMaterial(m_Unlit, 1000)});
    AddRenderer("geometry", Vector3f(0, 0, -5), {MakeMaterial(m_Unlit, 2000)});
    AddRenderer("glass", Vector3f(0, 0, -5), {MakeMaterial(m_Unlit, 3000)});
    Render();
    ASSERT_EQ(Draws().size(), 3u);

    // Takes out "background" and "glass", the first and last node added. The second run has two
    // objects where the first had three, and none is transparent, so leftovers of either queue
    // would appear as extra draws.
    m_Results.visibleNodes.erase(m_Results.visibleNodes.begin());
    m_Results.visibleNodes.pop_back();
    AddRenderer("later", Vector3f(0, 0, -5), {MakeMaterial(m_Unlit, 2100)});
    Render();

    EXPECT_THAT(Draws(), ElementsAre("draw geometry 0 with unlit-vp", "draw later 0 with unlit-vp"));
}
// Re-pointing a material at another shader, or a renderer at another
// material, leaves every object in the table: the next render still draws
// what they name now, not what an earlier render found.
TEST_F(ForwardRenderLoopTest, ARepointedMaterialOrRendererDrawsWhatItNamesAtTheNextRender)
{
    Shader* other = MakeShader("Shader \"Test/Other\" { SubShader { Pass { " + Programs("other") + "} } }");
    Material* material = MakeMaterial(m_Unlit, 2000);
    Material* otherMaterial = MakeMaterial(other, 2000);
    JournalRenderer& box = AddRenderer("box", Vector3f(0, 0, -5), {material});
    // The cases build on each other: each change starts from what the one before left, and
    // pointing back must restore the first draw. Running them in another order would change what
    // they check.
    struct Case
    {
        const char* change;
        std::function<void()> apply;
        const char* draw;
    } cases[] = {
        {"as made", [] {}, "draw box 0 with unlit-vp"},
        {"material re-pointed", [&] { material->SetShader(other); }, "draw box 0 with other-vp"},
        {"material pointed back", [&] { material->SetShader(m_Unlit); }, "draw box 0 with unlit-vp"},
        {"renderer re-pointed", [&] { box.materials[0] = otherMaterial->GetInstanceID(); },
         "draw box 0 with other-vp"},
        {"renderer pointed back", [&] { box.materials[0] = material->GetInstanceID(); },
         "draw box 0 with unlit-vp"},
    };
    for (const Case& test : cases)
    {
        test.apply();
        // Sets the queue again after each change, so the cases differ in what is named and not in
        // where it is drawn.
        material->SetCustomRenderQueue(2000);
        Render();
        EXPECT_THAT(Draws(), ElementsAre(test.draw)) << test.change;
    }
}

TEST_F(ForwardRenderLoopTest, SixHundredObjectsDrawInTheSameOrderWithAndWithoutWorkers)
{
    // Two materials, three queues, ten distances: most entries tie on every
    // key before the object index.
    Material* materials[2] = {MakeMaterial(m_Unlit), MakeMaterial(m_Lit)};
    // Every third object gets a material of its own at queue 2450; the others share the two above.
    // Objects 1 and 11, for example, have the same material and both stand at z = -2, so nothing
    // but their index can decide which is drawn first.
    for (int index = 0; index < 600; ++index)
    {
        Material* material = materials[index % 2];
        if (index % 3 == 0)
            material = MakeMaterial(m_Unlit, 2450);
        AddRenderer("object" + std::to_string(index), Vector3f(0, 0, -1.0f - static_cast<float>(index % 10)),
                    {material});
    }
    std::vector<std::vector<std::string>> orders;
    // The first round has no worker threads and the second has three. The job system is created
    // and destroyed around each render, so both rounds start from the same state.
    for (int workers : {0, 3})
    {
        JobSystem::Create("Orvex Job System", "Worker Thread", workers);
        Render();
        DestroyJobSystem();
        orders.push_back(Draws());
    }
    // Without the count, two runs that drew nothing would pass as equal.
    EXPECT_EQ(orders[0].size(), 600u);
    EXPECT_EQ(orders[0], orders[1]);
}
} // namespace

namespace
{
// Renderers destroyed by what the loop calls between its draws (queued
// renderables, command buffers, image filters) are never drawn: their
// nodes lose them, and the objects of live renderers still draw.
TEST_F(ForwardRenderLoopTest, RenderersDestroyedByWhatTheLoopCallsAreNotDrawn)
{
    // The step at which renderers are destroyed and the draws expected in that run. What was drawn
    // before the step stays in the list: "early" at 1000 is already drawn when "Queued 1500" runs,
    // but not yet at Event 10.
    struct Case
    {
        std::string when;
        std::vector<std::string> draws;
    } cases[] = {
        {"Event 10", {"draw kept 0 with unlit-vp", "draw glass 0 with unlit-vp"}},
        {"Queued 1500",
         {"draw early 0 with unlit-vp", "draw kept 0 with unlit-vp", "draw glass 0 with unlit-vp"}},
        {"ImageFilters opaque",
         {"draw early 0 with unlit-vp", "draw doomed 0 with unlit-vp", "draw kept 0 with unlit-vp",
          "draw glass 0 with unlit-vp"}},
        {"Event 16",
         {"draw early 0 with unlit-vp", "draw doomed 0 with unlit-vp", "draw kept 0 with unlit-vp",
          "draw glass 0 with unlit-vp"}},
    };
    for (const Case& test : cases)
    {
        // The nodes hold plain pointers to the renderers, so they go first.
        m_Results.visibleNodes.clear();
        m_Renderers.clear();
        AddRenderer("early", Vector3f(0, 0, -5), {MakeMaterial(m_Unlit, 1000)});
        AddRenderer("doomed", Vector3f(0, 0, -6), {MakeMaterial(m_Unlit, 2000)});
        AddRenderer("kept", Vector3f(0, 0, -7), {MakeMaterial(m_Unlit, 2000)});
        AddRenderer("glass", Vector3f(0, 0, -8), {MakeMaterial(m_Unlit, 3000)});
        AddRenderer("doomed glass", Vector3f(0, 0, -9), {MakeMaterial(m_Unlit, 3000)});
        // Needs the complete list of nodes, so it follows the last AddRenderer and comes before
        // the run in which renderers are destroyed.
        m_Results.WatchVisibleRenderers();
        // Destroys the renderers whose draws are still to come, going by their index in
        // m_Renderers: 0 is "early", 1 is "doomed" and 4 is "doomed glass". At the image filters
        // and at Event 16 the opaque objects are already drawn, so just the glass one goes. Other
        // steps do nothing.
        const auto destroy = [&](const std::string& step)
        {
            if (step != test.when)
                return;
            if (step == "Event 10")
                m_Renderers[0].reset();
            if (step != "ImageFilters opaque" && step != "Event 16")
                m_Renderers[1].reset();
            m_Renderers[4].reset();
        };
        m_Camera->afterStep = destroy;
        JournalQueuedRenderable projector(1500, m_Journal);
        // Passes the step name by hand, so this callback shares the code of the camera steps and
        // acts only in its own case.
        projector.whenCalled = [&] { destroy("Queued 1500"); };
        GetRenderManager().AddQueuedRenderable(&projector, 1500);

        Render();

        // Compared without order, since the question here is which objects are drawn.
        EXPECT_THAT(Draws(), ::testing::UnorderedElementsAreArray(test.draws)) << test.when;
        // Compares addresses without following them, so a node that still held a destroyed
        // renderer would be reported instead of read.
        for (const VisibleNode& node : m_Results.visibleNodes)
            EXPECT_TRUE(node.renderer == nullptr ||
                        std::any_of(m_Renderers.begin(), m_Renderers.end(),
                                    [&](const auto& renderer) { return renderer.get() == node.renderer; }))
                << test.when << ": a node still names a destroyed renderer";
        GetRenderManager().RemoveQueuedRenderable(&projector);
        // The step function refers to locals of this round, which end here while the camera lives
        // on.
        m_Camera->afterStep = nullptr;
    }
}

// A material destroyed by a queued renderable, or by the opaque image
// filters before the transparent objects, leaves its records undrawn; the
// renderer's other materials still draw. So does a destroyed shader whose
// material lives on.
TEST_F(ForwardRenderLoopTest, RecordsWhoseMaterialWasDestroyedByWhatTheLoopCalledAreNotDrawn)
{
    for (const std::string when : {"Queued 1500", "ImageFilters opaque"})
    {
        m_Results.visibleNodes.clear();
        m_Renderers.clear();
        AddRenderer("early", Vector3f(0, 0, -5), {MakeMaterial(m_Unlit, 1000)});
        Material* doomed = MakeMaterial(m_Unlit, 2000);
        Material* doomedGlass = MakeMaterial(m_Unlit, 3000);
        Shader* doomedShader =
            MakeShader("Shader \"Test/Doomed\" { SubShader { Pass { " + Programs("doomed") + "} } }");
        // Two slots, of which one loses its material. The draw of slot 1 shows that the renderer
        // as a whole is not given up.
        AddRenderer("two", Vector3f(0, 0, -6), {doomed, MakeMaterial(m_Unlit, 2000)});
        AddRenderer("glass", Vector3f(0, 0, -8), {doomedGlass});
        // Its material survives while the shader behind it is destroyed, so checking the material
        // alone would not be enough to leave this record out.
        AddRenderer("tinted", Vector3f(0, 0, -9), {MakeMaterial(doomedShader, 3000)});
        m_Results.WatchVisibleRenderers();
        const auto destroy = [&](const std::string& step)
        {
            if (step != when)
                return;
            // exchange sets the pointer to null as it hands the object over, so the check after
            // the render can tell whether the step has run and nothing is destroyed twice.
            if (doomed != nullptr)
                DestroyObjectWithChecks(std::exchange(doomed, nullptr));
            DestroyObjectWithChecks(std::exchange(doomedGlass, nullptr));
            DestroyObjectWithChecks(std::exchange(doomedShader, nullptr));
        };
        m_Camera->afterStep = destroy;
        JournalQueuedRenderable projector(1500, m_Journal);
        projector.whenCalled = [&] { destroy("Queued 1500"); };
        GetRenderManager().AddQueuedRenderable(&projector, 1500);

        Render();

        // In the later case slot 0 of "two" was drawn before its material went. "glass" and
        // "tinted" are missing from both lists, because both steps come before the transparent
        // objects.
        const std::vector<std::string> expected =
            when == "Queued 1500"
                ? std::vector<std::string>{"draw early 0 with unlit-vp", "draw two 1 with unlit-vp"}
                : std::vector<std::string>{"draw early 0 with unlit-vp", "draw two 0 with unlit-vp",
                                           "draw two 1 with unlit-vp"};
        EXPECT_THAT(Draws(), ::testing::UnorderedElementsAreArray(expected)) << when;
        GetRenderManager().RemoveQueuedRenderable(&projector);
        m_Camera->afterStep = nullptr;
        // Cleans up if the step was not reached; by then the failure has been reported above.
        if (doomed != nullptr)
            DestroyObjectWithChecks(doomed);
    }
}

// A camera destroyed by something its loop called gives its loop up: the
// loop asks nothing more of it, ends its run, and is deleted as it unwinds.
// The camera steps count themselves alive and give the loop up at one step.
class GivingUpCamera : public RenderLoopCameraDouble
{
public:
    // The step function compares by its own copy of the name and reads loop when it is called, so
    // loop has to be set before the first step. MakeLoop sees to that.
    GivingUpCamera(RenderLoopJournal& journal, int& alive, std::string when)
        : RenderLoopCameraDouble(journal), m_Alive(alive)
    {
        ++m_Alive;
        afterStep = [this, when](const std::string& step)
        {
            // Runs inside a function object that belongs to this camera. Deleting the loop on the
            // spot would destroy the camera and the code being run with it, so the deletion has to
            // wait until the run unwinds.
            if (step == when)
                RenderLoop::GiveUp(loop);
        };
    }
    ~GivingUpCamera() override { --m_Alive; }
    // Takes the reference before the camera is moved into the loop, which owns it from then on.
    // Nothing here owns the loop: it is deleted by being given up, so a step name that is not
    // reached would leave it alive.
    static GivingUpCamera& MakeLoop(RenderLoopJournal& journal, int& alive, const std::string& when)
    {
        auto camera = std::make_unique<GivingUpCamera>(journal, alive, when);
        GivingUpCamera& steps = *camera;
        steps.loop = new RenderLoop(std::move(camera));
        return steps;
    }

    RenderLoop* loop = nullptr;

private:
    int& m_Alive;
};

// Tries a give-up at each listed step in turn, with a new loop and camera for every round.
TEST_F(ForwardRenderLoopTest, ALoopGivenUpByItsDestroyedCameraStopsThereAndIsDeletedAfterItsRun)
{
    AddRenderer("early", Vector3f(0, 0, -5), {MakeMaterial(m_Unlit, 1000)});
    AddRenderer("solid", Vector3f(0, 0, -5), {MakeMaterial(m_Unlit, 2000)});
    AddRenderer("glass", Vector3f(0, 0, -8), {MakeMaterial(m_Unlit, 3000)});
    // "Queued 1500" runs between the opaque draws, while the loop's batcher
    // works in the storage the loop lends it.
    const std::string steps[] = {"Event 10", "Queued 1500",         "Queued 2400", "Event 11", "Skybox",
                                 "Event 12", "ImageFilters opaque", "Event 13",    "Event 16", "Queued 3000",
                                 "Event 17"};
    for (const std::string& when : steps)
    {
        int alive = 0;
        // Separate from the fixture's journal, so the last entry belongs to this round's loop.
        RenderLoopJournal journal;
        GivingUpCamera& cameraSteps = GivingUpCamera::MakeLoop(journal, alive, when);
        RenderLoop* loop = cameraSteps.loop;
        JournalQueuedRenderable between(1500, journal);
        JournalQueuedRenderable opaque(2400, journal);
        JournalQueuedRenderable transparent(3000, journal);
        // Lets the three renderables give the loop up under the names they journal. renderable is
        // captured by value, as it changes with each pass of this loop, while the locals are
        // captured by reference.
        for (JournalQueuedRenderable* renderable : {&between, &opaque, &transparent})
            renderable->whenCalled = [&, renderable]
            {
                const int queue = renderable == &between ? 1500 : renderable == &opaque ? 2400 : 3000;
                cameraSteps.afterStep("Queued " + std::to_string(queue));
            };
        GetRenderManager().AddQueuedRenderable(&between, 1500);
        GetRenderManager().AddQueuedRenderable(&opaque, 2400);
        GetRenderManager().AddQueuedRenderable(&transparent, 3000);

        // Once this returns, loop and cameraSteps point to deleted objects. The checks below
        // therefore read nothing but journal and alive, which live outside the loop.
        loop->Render(1, m_Results, nullptr, false, GetGlobalShaderState());

        ASSERT_FALSE(journal.empty()) << when;
        // Giving up at "Queued 1500", for example, must leave that as the last entry, with no draw
        // of "solid" and no later event after it.
        EXPECT_EQ(journal.back(), when) << "nothing runs after the camera is gone";
        EXPECT_EQ(alive, 0) << when << ": the loop and its camera steps are deleted";
        GetRenderManager().RemoveQueuedRenderable(&between);
        GetRenderManager().RemoveQueuedRenderable(&opaque);
        GetRenderManager().RemoveQueuedRenderable(&transparent);
    }

    // The final stage, run by the camera after its loop: the same.
    int alive = 0;
    RenderLoopJournal journal;
    RenderLoop* loop = GivingUpCamera::MakeLoop(journal, alive, "ImageFilters final").loop;
    // Called without a Render before it, so the stage has to handle the deletion by itself and not
    // lean on the unwinding of the main run.
    loop->RenderImageFilterStage(nullptr, false, GetGlobalShaderState());
    EXPECT_THAT(journal, ElementsAre("Event 18", "ImageFilters final"));
    EXPECT_EQ(alive, 0);
}
} // namespace
