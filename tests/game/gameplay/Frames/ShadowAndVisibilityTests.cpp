// The shadow mode switcher and the visibility relay on the player loop.

#include "tests/game/gameplay/Frames/HazardFrameFixture.h"

#include "game/data/ShadowModeSwitcher.h"
#include "game/data/VisibilityRelay.h"
#include "platform/brisol/ClassLibrary.h"
#include "scriptapi/Projector.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Records the relay's messages its object receives.
class RelayListener : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(RelayListener, OrvexEngine::MonoBehaviour)

public:
    void OnRelayVisible() { heard.push_back("visible"); }
    void OnRelayInvisible() { heard.push_back("invisible"); }
    std::vector<std::string> heard;
};

BRISOL_REGISTER(RelayListener, "Bilm", "Tests")
void RelayListener::Bind(brisol::ClassBuilder<RelayListener>& c)
{
    c.Method<&RelayListener::OnRelayVisible>("OnRelayVisible");
    c.Method<&RelayListener::OnRelayInvisible>("OnRelayInvisible");
}

class ShadowAndVisibilityTest : public HazardFrameTest
{
protected:
    void SetUp() override
    {
        brisol::RegisterClasses<RelayListener>();
        HazardFrameTest::SetUp();
    }

    // A switcher with its three shadow objects, not yet started.
    brisol::Ref<Game::ShadowModeSwitcher> Switcher()
    {
        brisol::Ref<OrvexEngine::GameObject> owner = Make("Shadows");
        owner->SetActive(false);
        brisol::Ref<Game::ShadowModeSwitcher> switcher = owner->AddComponent<Game::ShadowModeSwitcher>();
        switcher->ProjectorShadow = Make("Projector")->AddComponent<OrvexEngine::Projector>();
        switcher->SecondShadow = Make("Second")->get_transform();
        switcher->SimpleShadow = Make("Blob")->get_transform();
        return switcher;
    }
};

// Without a controller the device counts as low-tier: the projector objects
// go for good, the blob is drawn, and it scales as (0.65, 1, 1) times s.
TEST_F(ShadowAndVisibilityTest, ALowTierDeviceDrawsTheBlobForGood)
{
    brisol::Ref<Game::ShadowModeSwitcher> switcher = Switcher();
    switcher->Apply(false);
    EXPECT_TRUE(switcher->LowTier);
    EXPECT_TRUE(switcher->SimpleActive);
    EXPECT_TRUE(switcher->ProjectorShadow.IsNull());
    EXPECT_TRUE(switcher->SecondShadow.IsNull());
    switcher->Apply(false);
    EXPECT_TRUE(switcher->SimpleActive) << "never projectors again";

    switcher->SetShadowScale(2.0f);
    const Vector3 scale = switcher->SimpleShadow->get_localScale();
    EXPECT_FLOAT_EQ(scale.x, 1.3f);
    EXPECT_FLOAT_EQ(scale.y, 2.0f);
    EXPECT_FLOAT_EQ(scale.z, 2.0f);

    switcher->SetShadowsOn(false);
    EXPECT_FALSE(switcher->SimpleShadow->get_gameObject()->get_activeSelf());
    switcher->SetShadowsOn(true);
    EXPECT_TRUE(switcher->SimpleShadow->get_gameObject()->get_activeSelf());
}

// In projector mode the blob neither moves nor scales.
TEST_F(ShadowAndVisibilityTest, TheBlobOnlyFollowsInSimpleMode)
{
    brisol::Ref<Game::ShadowModeSwitcher> switcher = Switcher();
    switcher->SimpleActive = false;
    switcher->SetShadowScale(2.0f);
    switcher->SetShadowPosition(1.0f, 2.0f, 3.0f);
    EXPECT_FLOAT_EQ(switcher->SimpleShadow->get_localScale().x, 1.0f);
    EXPECT_FLOAT_EQ(switcher->SimpleShadow->get_position().z, 0.0f);
}

// A relay starting off-screen tells its parent so at once, and tells it
// again when a camera first sees it; a parent without handlers is fine.
TEST_F(ShadowAndVisibilityTest, TheRelayTellsTheParentWhatTheCamerasSee)
{
    brisol::Ref<OrvexEngine::GameObject> parent = Make("Parent");
    brisol::Ref<RelayListener> listener = parent->AddComponent<RelayListener>();
    brisol::Ref<OrvexEngine::GameObject> child = Make("Look");
    child->get_transform()->set_parent(parent->get_transform());
    child->AddComponent<OrvexEngine::MeshRenderer>();
    brisol::Ref<Game::VisibilityRelay> relay = child->AddComponent<Game::VisibilityRelay>();
    Step();
    ASSERT_EQ(listener->heard, std::vector<std::string>{"invisible"});
    relay->OnBecameVisible();
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"invisible", "visible"}));

    brisol::Ref<OrvexEngine::GameObject> silent = Make("Silent");
    brisol::Ref<OrvexEngine::GameObject> other = Make("Other");
    other->get_transform()->set_parent(silent->get_transform());
    other->AddComponent<OrvexEngine::MeshRenderer>();
    other->AddComponent<Game::VisibilityRelay>();
    m_Log.Take();
    Step();
    EXPECT_TRUE(MessagesOfType(kLogTypeError).empty());
}
} // namespace
