// Falling props on the player loop: delayed drops, landing and sinking.

#include "tests/game/gameplay/Frames/RunnerFrameFixture.h"

#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/Resources/ResourceManager.h"
#include "game/gameplay/FallingProp.h"
#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/Exception.h"
#include "tests/scriptapi/RaisedScriptException.h"

#include <gtest/gtest.h>

namespace
{
// Counts its landings.
class LandingProp : public Game::FallingProp
{
    BRISOL_CLASS(LandingProp, Game::FallingProp)

public:
    void OnLanded() override { ++landings; }
    int landings = 0;
};

BRISOL_REGISTER(LandingProp, "Bilm", "Tests")
void LandingProp::Bind(brisol::ClassBuilder<LandingProp>&) {}

class FallingPropTest : public RunnerFrameTest
{
protected:
    void SetUp() override
    {
        brisol::RegisterClasses<LandingProp>();
        RunnerFrameTest::SetUp();
        prop = Make("Crate")->AddComponent<LandingProp>();
        prop->get_transform()->set_position(Vector3(0.0f, 10.0f, 0.0f));
        prop->frozen = true;
        Step();
    }

    brisol::Ref<LandingProp> prop;
};

// Drop (2) falls two seconds later and lands once; frozen in the meantime
// it never falls.
TEST_F(FallingPropTest, ADelayedDropFallsLaterUnlessFrozenMeanwhile)
{
    for (const bool freeze : {false, true})
    {
        prop->ResetProp();
        prop->SetHeight(10.0f);
        prop->frozen = true;
        prop->frozen = false;
        prop->verticalSpeed = 0.0f;
        prop->landings = 0;
        prop->Drop(2.0f);
        prop->frozen = true;
        Step(60);
        EXPECT_FALSE(prop->falling);
        prop->frozen = freeze;
        Step(66);
        EXPECT_NEAR(prop->Height(), freeze ? 10.0f : 0.0f, 1e-4f) << freeze;
        EXPECT_EQ(prop->landings, freeze ? 0 : 1) << freeze;
    }
}

// Without the ground check the prop sinks 2 units below the ground and is
// left alone below -40; pushed under the ground while resting it is put
// back without a landing.
TEST_F(FallingPropTest, WithoutTheGroundCheckItSinks)
{
    prop->frozen = false;
    prop->groundCheck = false;
    prop->Drop(0.0f);
    Step(120);
    EXPECT_TRUE(prop->sunk);
    const float below = prop->Height();
    EXPECT_LT(below, -40.0f);
    Step(10);
    EXPECT_EQ(prop->Height(), below);
    prop->Drop(0.0f);
    EXPECT_TRUE(prop->falling) << "still falling from before";

    prop->ResetProp();
    prop->landings = 0;
    prop->SetHeight(-1.0f);
    Step(1);
    EXPECT_EQ(prop->Height(), 0.0f);
    EXPECT_EQ(prop->landings, 0);
}

// A prefab name without a resource is remembered as missing.
TEST_F(FallingPropTest, AMissingResourceIsCachedAsMissing)
{
    EXPECT_TRUE(Game::FallingProp::Spawn(Text("props/none")).IsNull());
    brisol::Ref<OrvexEngine::GameObject> cached;
    EXPECT_TRUE(Game::FallingProp::get_PrefabCache()->TryGetValue(Text("props/none"), cached));
    EXPECT_TRUE(cached.IsNull());
}

// A name under which the resources hold something that is not a prefab is
// a content fault: the spawn raises as the cast of it would, and nothing is
// remembered for the name.
TEST_F(FallingPropTest, AResourceThatIsNoPrefabRaisesAnInvalidCastAndIsNotCached)
{
    ResourceManager* resources = FrameFixture::Make<ResourceManager>();
    SetManagerInTable(kResourceManager, resources);
    const brisol::Ref<OrvexEngine::Transform> notAPrefab = Make("Marker")->get_transform();
    resources->m_Container.emplace("props/marker", PPtr<Object>(ScriptingObjectGetInstanceID(notAPrefab.Get())));
    const RaisedScriptException raised = CatchRaised([&] { Game::FallingProp::Spawn(Text("props/marker")); });
    EXPECT_EQ(raised.exceptionClass, brisol::InvalidCastException::StaticClass()) << raised.message;
    brisol::Ref<OrvexEngine::GameObject> cached;
    EXPECT_FALSE(Game::FallingProp::get_PrefabCache()->TryGetValue(Text("props/marker"), cached));
    SetManagerInTable(kResourceManager, nullptr);
}
} // namespace
