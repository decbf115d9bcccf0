/*
 * Checks how the GI visualiser steps through the mapped renderers and when it remakes the texture
 * it holds. Stepping reads the scene mapping and stores a renderer's instance ID and its system's
 * hash in the visualiser. Draw then uses that selection with the debug source, which is the
 * fixture itself. The mapping's renderers and systems refer to each other by index, so tests add
 * both in the same order.
 */
#include "DebugSourceFixture.h"

#include "Runtime/GI/Enlighten/GIDebugTextures.h"
#include "Runtime/GI/Enlighten/GIVisualiser.h"

namespace
{
using namespace debugsource;

TEST(GIVisualiserStep, TheIndexWrapsAroundBothWays)
{
    struct Case
    {
        int index, step, n, expected;
    };
    // 2 + 7 = 9 wraps to 4 and 0 - 6 = -6 wraps to 4 as well. The remainder operator alone would
    // give -1 for -6, so negative sums need care.
    const Case cases[] = {{0, -1, 5, 4}, {4, 1, 5, 0}, {2, 7, 5, 4},
                          {0, -6, 5, 4}, {3, 0, 5, 3}, {0, 1, 1, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(StepIndex(c.index, c.step, c.n), c.expected) << c.index << " + " << c.step << " of " << c.n;
}

class GIVisualiserTest : public DebugTextureTest
{
protected:
    // Stand-ins for mapped renderers: the visualiser only resolves them.
    Object& MapRenderer(int32_t systemIndex)
    {
        Object& object = *Make<Texture2D>();
        EnlightenRendererInformation info;
        info.renderer = PPtr<Object>(object.GetInstanceID());
        // An index into the mapping's systems; AddSystem stores the opposite link, an index into
        // its renderers.
        info.systemId = systemIndex;
        mapping.m_Renderers.push_back(info);
        return object;
    }
    void AddSystem(uint32_t rendererIndex, uint8_t id)
    {
        EnlightenSystemInformation system;
        system.rendererIndex = rendererIndex;
        system.inputSystemHash = HashOf(MakeId(id));
        mapping.m_Systems.push_back(system);
    }

    GIVisualiser visualiser;
};

TEST_F(GIVisualiserTest, AsMadeItAsksNothingAndHoldsNoTexture)
{
    // Counting starts here, so the two draws must not query data or counters at all. With nothing
    // selected, Draw also has to accept a null source.
    questions = 0;
    visualiser.Draw(this);
    visualiser.Draw(nullptr);
    EXPECT_EQ(questions, 0);
    EXPECT_EQ(visualiser.GetHeldTexture(), nullptr);
}

// Renderers in mapping order; the terrain's two chunk entries (systems 2 and
// 3, both of the terrain) count once.
TEST_F(GIVisualiserTest, StepsVisitEachRendererInMappingOrderAndATerrainOnce)
{
    // Removes the system the fixture has put at index 0, so that the indices used below start from
    // zero.
    mapping.m_Systems.clear();
    Object& first = MapRenderer(0);
    Object& terrain = MapRenderer(1);
    MapRenderer(2); // the terrain's second chunk entry
    // Replaces the separate object MapRenderer has just made, so that entries 1 and 2 name the
    // same renderer.
    mapping.m_Renderers[2].renderer = mapping.m_Renderers[1].renderer;
    Object& last = MapRenderer(3);
    AddSystem(0, 0x61);
    AddSystem(1, 0x62);
    AddSystem(2, 0x63);
    AddSystem(3, 0x64);
    EnlightenTerrainChunksInformation chunks;
    // The first system's index; 2 x 1 chunks from there cover indices 1 and 2.
    chunks.firstSystemId = 1;
    chunks.numChunksInX = 2;
    chunks.numChunksInY = 1;
    mapping.m_TerrainChunks.push_back(chunks);

    struct Visit
    {
        Object* object;
        uint8_t system;
    };
    // The stops are first, terrain and last. With nothing selected yet, one step forward lands on
    // the second stop, and the third step wraps to the first. The terrain shows 0x62, the system
    // of its first chunk, and never 0x63.
    const Visit visits[] = {{&terrain, 0x62}, {&last, 0x64}, {&first, 0x61}, {&terrain, 0x62}};
    for (const Visit& visit : visits)
    {
        visualiser.Step(mapping, 1);
        EXPECT_EQ(visualiser.rendererInstanceID, visit.object->GetInstanceID());
        EXPECT_EQ(visualiser.systemGuid, HashOf(MakeId(visit.system)));
    }
    // From the terrain at stop 1, two steps back give -1, which wraps to stop 2.
    visualiser.Step(mapping, -2);
    EXPECT_EQ(visualiser.rendererInstanceID, last.GetInstanceID()) << "backwards past the start to the end";
}

TEST_F(GIVisualiserTest, TheHeldTextureIsReplacedOnlyWhenItsKeyChanges)
{
    Object& renderer = MapRenderer(0);
    // The selection is written directly instead of through Step, so this test depends on Draw
    // alone.
    visualiser.rendererInstanceID = renderer.GetInstanceID();
    visualiser.systemGuid = kSystem;
    visualiser.textureKind = kGIDebugInputLighting;
    inputLighting.assign(7, 0x01FF0000u);

    visualiser.Draw(this);
    const Texture2D* made = visualiser.GetHeldTexture();
    ASSERT_NE(made, nullptr);
    // Kept as a number, because the texture behind the pointer is deleted once it is replaced.
    const int32_t madeID = made->GetInstanceID();
    ++albedoIssues;
    visualiser.Draw(this);
    EXPECT_EQ(visualiser.GetHeldTexture(), made) << "an albedo issue does not touch input lighting";
    ++textureUpdates;
    visualiser.Draw(this);
    ASSERT_NE(visualiser.GetHeldTexture(), nullptr);
    EXPECT_NE(visualiser.GetHeldTexture()->GetInstanceID(), madeID) << "an upload makes it again";
    EXPECT_EQ(FindLiveObject(madeID), nullptr) << "and the old one is gone";
}
} // namespace
