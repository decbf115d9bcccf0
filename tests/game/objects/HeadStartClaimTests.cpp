// A claimed head start boosts the run's runner, the one that published
// itself when it woke, not whichever component of its class a search of the
// scene meets first.
#include "game/services/ItemKinds.h"
#include "tests/game/objects/PickupFrameFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace HeadStartDoubles
{
// A component of the runner's class that is not the run's runner (a
// character preview, say): it wakes without publishing itself.
class PreviewRunner : public PickupDoubles::RewardRunner
{
    BRISOL_CLASS(PreviewRunner, PickupDoubles::RewardRunner)

public:
    void Awake() {}
};
} // namespace HeadStartDoubles

BRISOL_REGISTER_NAMED(HeadStartDoubles::PreviewRunner, "Bilm", "Tests", "HeadStartPreviewRunner")
void HeadStartDoubles::PreviewRunner::Bind(brisol::ClassBuilder<PreviewRunner>& c)
{
    c.Method<&PreviewRunner::Awake>("Awake");
}

namespace
{
using testing::ElementsAre;
using testing::IsEmpty;

using HeadStartClaimTest = PickupFrameTest;

TEST_F(HeadStartClaimTest, TheBoostGoesToTheRunsRunnerNotAnotherRunnerOfTheScene)
{
    brisol::RegisterClasses<HeadStartDoubles::PreviewRunner>();
    const Ref<HeadStartDoubles::PreviewRunner> preview = Make("Preview")->AddComponent<HeadStartDoubles::PreviewRunner>();
    m_Runner->calls.clear();
    const Ref<Game::HeadStartItem> headStart = brisol::New<Game::HeadStartItem>();
    headStart->Value = 1000.0f;
    EXPECT_TRUE(headStart->Claim());
    EXPECT_THAT(m_Runner->calls, ElementsAre("StartBoost 1000"));
    EXPECT_THAT(preview->calls, IsEmpty());
}
} // namespace
