/*
 * Tests how shadows enter the forward loop: first the collection of receiver bounds per light,
 * then whole frames with a shadowed main light. The fixture's shadow double writes to the same
 * journal as the renderers, so map rendering, keyword changes and draws can be checked as one
 * sequence. A map is rendered and cached before the scene is drawn, and the keywords are set again
 * for each object that needs them. Tests swap the double, the settings or the cache to choose
 * which of these steps run.
 */
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Camera/RenderLoops/ForwardShaderRenderLoop.h"
#include "Runtime/Graphics/GraphicsSettings.h"
#include "Runtime/Lighting/CullResultsLighting.h"
#include "Runtime/Lighting/Light.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Shaders/ShaderKeywords.h"
#include "Runtime/Textures/RenderTexture.h"
#include "tests/Runtime/Camera/RenderLoops/RenderLoopFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Type 2 is the local kind in these tests, while type 1 is used for directional lights, to which
// no distance applies.
VisibleLight MakeLocalLight(const Vector3f& position, float range)
{
    VisibleLight light;
    light.type = 2;
    light.position = position;
    light.range = range;
    return light;
}

TEST(AddShadowReceiver, ALocalLightBeyondTheShadowDistanceGetsNoEntry)
{
    const Matrix4x4f worldToCamera; // looking down -z from the origin
    // The light sits at depth 30 with range 10, so its reach begins at depth 20; the receiver
    // spans depths 19 to 21. A shadow distance of 15 ends short of the light, 20 just touches it
    // and already counts, and 25 overlaps it.
    const VisibleLight point = MakeLocalLight(Vector3f(0, 0, -30), 10.0f);
    const MinMaxAABB receiver(Vector3f(-1, -1, -21), Vector3f(1, 1, -19));
    struct Case
    {
        float shadowDistance;
        size_t entries;
    } cases[] = {{15.0f, 0}, {20.0f, 1}, {25.0f, 1}};
    for (const Case& test : cases)
    {
        std::vector<ShadowedLightEntry> entries;
        AddShadowReceiver(test.shadowDistance, receiver, point, worldToCamera, entries);
        EXPECT_EQ(entries.size(), test.entries) << test.shadowDistance;
    }

    VisibleLight directional;
    directional.type = 1;
    // A fresh list, so the single entry cannot come from the cases above.
    std::vector<ShadowedLightEntry> entries;
    AddShadowReceiver(0.0f, receiver, directional, worldToCamera, entries);
    EXPECT_EQ(entries.size(), 1u) << "directional lights reach every receiver";
}

TEST(AddShadowReceiver, ReceiversOfOneLightGrowOneEntry)
{
    const VisibleLight spot = MakeLocalLight(Vector3f(0, 0, -5), 10.0f);
    std::vector<ShadowedLightEntry> entries;
    AddShadowReceiver(50.0f, MinMaxAABB(Vector3f(0, 0, -3), Vector3f(1, 1, -2)), spot, Matrix4x4f(), entries);
    AddShadowReceiver(50.0f, MinMaxAABB(Vector3f(-4, 2, -9), Vector3f(-3, 3, -8)), spot, Matrix4x4f(),
                      entries);
    ASSERT_EQ(entries.size(), 1u);
    // The entry holds the union of both boxes: x from -4 to 1, y from 0 to 3, z from -9 to -2.
    // Both calls pass the same light object, which is why the second one grows the entry and does
    // not add another.
    EXPECT_EQ(entries[0].receiverBounds, MinMaxAABB(Vector3f(-4, 0, -9), Vector3f(1, 3, -2)));
}

// The forward loop over a lit object whose main light casts shadows, with a
// shadow double that hands out a 1024 x 1024 map.
class ForwardLoopShadowTest : public ForwardRenderLoopTest
{
protected:
    void RegisterTestClasses() override
    {
        ForwardRenderLoopTest::RegisterTestClasses();
        // Needed by the screen-space test, which creates its own GraphicsSettings object.
        RegisterEngineClassOf<GraphicsSettings>();
    }
    void SetUp() override
    {
        ForwardRenderLoopTest::SetUp();
        m_ShadowMap = Make<RenderTexture>();
        m_ShadowMap->SetWidth(1024);
        m_ShadowMap->SetHeight(1024);
        m_Shadows.shadowMap = m_ShadowMap;

        SharedLightData* sun = SharedLightData::Create();
        sun->m_Type = 1;
        sun->m_Shadows.m_Type = 1;
        sun->m_Shadows.m_Strength = 0.75f;
        // This is a reference into the list, so the assignments below change the stored light and
        // not a copy.
        VisibleLight& light = m_Lighting.lights.visibleLights.Append(*sun);
        // Gives up the reference that Create returned; the raw pointer is not used after this.
        sun->Release();
        light.type = 1;
        light.castsShadows = true;
        light.cullingMask = 0xFFFFFFFFu;
        m_Lighting.lights.visibleLights.hasMainLight = true;
        m_Lighting.lights.shadowCullData.useSphere = true; // every receiver within range
        // There is one more offset than there are nodes. Equal offsets give the node an empty
        // range, so the main light is the only one that lights it.
        m_Lighting.nodeLights.offsets = {0, 0};
        // The results only point at the fixture's lighting data, so later changes to m_Lighting
        // take effect in the next render.
        m_Results.lighting = &m_Lighting;
        AddRenderer("lit", Vector3f(0, 0, -5), {MakeMaterial(m_Lit)});
    }

    float Builtin(const char* name, int component) const
    {
        return m_Tracking.GetBuiltinParamValues().vectors[FastPropertyName(name).BuiltinIndex()][component];
    }

    ForwardShadowServicesDouble m_Shadows{m_Journal};
    CullResultsLighting m_Lighting;
    RenderTexture* m_ShadowMap = nullptr;
};

TEST_F(ForwardLoopShadowTest, TheMainLightsMapIsRenderedOnceThenTakenFromTheCache)
{
    Render();
    const std::vector<std::string> first = {"Shadow keywords",
                                            "Render shadow map",
                                            "Cache store",
                                            "SetupRender 2",
                                            "Clear",
                                            "Event 10",
                                            "Shadow keywords",
                                            "draw lit 0 with base-vp",
                                            "Event 11"};
    EXPECT_TRUE(AppearsInOrder(m_Journal, first));
    ASSERT_EQ(m_Shadows.prepared.size(), 1u);
    EXPECT_EQ(m_Shadows.prepared[0],
              MinMaxAABB(Vector3f(-0.51f, -0.51f, -5.51f), Vector3f(0.51f, 0.51f, -4.49f)))
        << "the receivers' bounds with a margin";
    // The map is handed back in the same frame, once for the one light prepared.
    EXPECT_EQ(m_Shadows.released, 1);
    // Half a texel of the 1024-wide map: 0.5 / 1024 = 0.00048828125. The x offset is positive and
    // the y offset negative.
    EXPECT_EQ(Builtin("_ShadowOffsets1", 0), 0.00048828125f);
    EXPECT_EQ(Builtin("_ShadowOffsets1", 1), -0.00048828125f);
    // 1 - 0.75 = 0.25, so a stronger shadow gives a smaller value.
    EXPECT_EQ(Builtin("_LightShadowData", 0), 0.25f) << "the double's value for strength 0.75";

    Render();
    // The first frame logged one of each, so a count of zero also relies on Render starting with
    // an empty journal.
    EXPECT_EQ(std::count(m_Journal.begin(), m_Journal.end(), "Render shadow map"), 0);
    EXPECT_EQ(std::count(m_Journal.begin(), m_Journal.end(), "Cache store"), 0);
    // Still the one entry of the first frame: a cached map skips the preparation of receivers as
    // well.
    EXPECT_EQ(m_Shadows.prepared.size(), 1u);
    EXPECT_EQ(std::count(m_Journal.begin(), m_Journal.end(), "draw lit 0 with base-vp"), 1);
}

// Two objects of one material lit by the same shadowed sun, only one of
// them receiving shadows: each draws with its own shadow variant, whichever
// comes first, never with the variant its neighbour set the pass up for.
TEST_F(ForwardLoopShadowTest, ObjectsOfOneMaterialDrawWithTheirOwnShadowVariant)
{
    class ScreenShadowKeywords : public ForwardShadowServicesDouble
    {
    public:
        using ForwardShadowServicesDouble::ForwardShadowServicesDouble;
        void SetShadowKeywords(GlobalShaderState& context, int32_t lightType, int32_t shadowType,
                               bool screenSpace, bool softShadows) override
        {
            // The base version runs first so that the two keyword changes below have the last
            // word.
            ForwardShadowServicesDouble::SetShadowKeywords(context, lightType, shadowType, screenSpace,
                                                           softShadows);
            context.keywords.Disable(ShaderKeywords::GetIndex("SHADOWS_OFF"));
            context.keywords.Enable(ShaderKeywords::GetIndex("SHADOWS_SCREEN"));
        }
    };
    class ReceiverRenderer : public JournalRenderer
    {
    public:
        ReceiverRenderer(std::string name, RenderLoopJournal& journal, const PassTrackingDevice& device,
                         bool receives)
            : JournalRenderer(std::move(name), journal, device)
        {
            m_ReceiveShadows = receives ? 1 : 0;
        }
    };
    // The keyword in force picks one of two vertex programs, and the journal records its name with
    // each draw. That makes a wrong variant visible as "plain-vp" on the receiver or "shadowed-vp"
    // on the other object.
    const std::string variants =
        "Program \"vp\" { "
        "SubProgram \"gles3 \" { Keywords { \"SHADOWS_OFF\" } \"plain-vp\" } "
        "SubProgram \"gles3 \" { Keywords { \"SHADOWS_SCREEN\" } \"shadowed-vp\" } } "
        "Program \"fp\" { SubProgram \"gles3 \" { \"lit-fp\" } } ";
    Shader* shader = MakeShader("Shader \"Test/Receiving\" { SubShader { "
                                "Pass { Tags { \"LightMode\"=\"ForwardBase\" } " +
                                variants + "} } }");
    // This has to come before the new double is built. Nothing below installs a double by hand, so
    // clearing the services later would leave the loop without any.
    SetForwardShadowServices(nullptr);
    ScreenShadowKeywords shadows{m_Journal};
    shadows.shadowMap = m_ShadowMap;
    for (const bool receiverFirst : {true, false})
    {
        Material* material = MakeMaterial(shader);
        // Also drops the "lit" object from SetUp. The nodes go first because they point at the
        // renderers.
        m_Results.visibleNodes.clear();
        m_Renderers.clear();
        // Two nodes need three offsets, where SetUp's single node needed two.
        m_Lighting.nodeLights.offsets = {0, 0, 0};
        // Equally far: the object index orders them.
        for (const bool receives : {receiverFirst, !receiverFirst})
        {
            const std::string name = receives ? "receiver" : "unshadowed";
            auto renderer = std::make_unique<ReceiverRenderer>(name, m_Journal, m_Tracking, receives);
            renderer->materials.push_back(material->GetInstanceID());
            VisibleNode node;
            // The plain pointer is taken before the renderer is moved into the list. Moving a
            // unique_ptr does not move the object, so the pointer stays valid.
            node.renderer = renderer.get();
            node.worldAABB = AABB(Vector3f(receives ? 1.0f : -1.0f, 0, -5), Vector3f(0.5f, 0.5f, 0.5f));
            m_Results.visibleNodes.push_back(node);
            m_Renderers.push_back(std::move(renderer));
        }

        Render();

        // The order is left open; what counts is that each object is paired with its own variant
        // in both rounds.
        EXPECT_THAT(Draws(), ::testing::UnorderedElementsAre("draw receiver 0 with shadowed-vp",
                                                             "draw unshadowed 0 with plain-vp"))
            << (receiverFirst ? "receiver first" : "receiver second");
    }
}

// The main light's receivers sample the collected texture only when the
// collection ran; otherwise they sample the light's own map.
TEST_F(ForwardLoopShadowTest, ReceiversTakeTheScreenSpaceVariantOnlyAfterCollection)
{
    RenderTexture* collected = Make<RenderTexture>();
    collected->SetWidth(64);
    collected->SetHeight(64);
    m_Shadows.screenSpaceTexture = collected;
    GraphicsSettings* settings = Make<GraphicsSettings>();
    // The loop finds the settings through this table, so changing the object between renders is
    // enough to switch the mode.
    SetManagerInTable(kGraphicsSettings, settings);
    for (const bool screenSpace : {false, true})
    {
        settings->m_ShaderSettings.useScreenSpaceShadows = screenSpace;
        m_Journal.clear();
        Render();
        const auto draw = std::find(m_Journal.begin(), m_Journal.end(), "draw lit 0 with base-vp");
        ASSERT_NE(draw, m_Journal.end());
        ASSERT_NE(draw, m_Journal.begin());
        // The entry directly before the draw is the last keyword choice made for it. The check
        // above that the draw is not the first entry keeps this step back inside the journal.
        EXPECT_EQ(*(draw - 1), screenSpace ? "Shadow keywords screen-space" : "Shadow keywords")
            << (screenSpace ? "collected" : "not collected");
        EXPECT_EQ(std::count(m_Journal.begin(), m_Journal.end(), "Collect screen-space shadows"),
                  screenSpace ? 1 : 0);
        // Each frame renders its map afresh.
        m_Shadows.cache.clear();
    }
    // The table does not belong to the fixture, so the entry is removed before the settings object
    // goes away.
    SetManagerInTable(kGraphicsSettings, nullptr);
}

TEST_F(ForwardLoopShadowTest, WithoutShadowCodeNoShadowStepRuns)
{
    SetForwardShadowServices(nullptr);
    Render();
    // Leaving out the first letter matches both "Shadow keywords" and "Render shadow map".
    for (const std::string& entry : m_Journal)
        EXPECT_EQ(entry.find("hadow"), std::string::npos) << entry;
    // The double still exists but is no longer installed, so it must have received no receivers,
    // while the object itself is still drawn once.
    EXPECT_TRUE(m_Shadows.prepared.empty());
    EXPECT_EQ(std::count(m_Journal.begin(), m_Journal.end(), "draw lit 0 with base-vp"), 1);
}
} // namespace
