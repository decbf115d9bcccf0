// Scenery effects shown ahead of the runner now and then.

#include "tests/game/gameplay/Frames/RunnerFrameFixture.h"

#include "game/gameplay/AmbientEffectSpawner.h"

#include <gtest/gtest.h>

namespace
{
class AmbientEffectSpawnerTest : public RunnerFrameTest
{
protected:
    void SetUp() override
    {
        RunnerFrameTest::SetUp();
        runner->minimumSpeed = 1.0f;
        StartOn(track[0], 1.0f);
        spawner = Make("Ambience")->AddComponent<Game::AmbientEffectSpawner>();
        spawner->parkPosition = Vector3(0.0f, -100.0f, 0.0f);
        spawner->minWait = spawner->maxWait = 0.5f;
    }

    FixtureTrack track{10, 40.0f, 8};
    brisol::Ref<Game::AmbientEffectSpawner> spawner;
};

// An effect shows 50 ahead for the wait, then goes back to its parking
// place, and the next appearance follows.
TEST_F(AmbientEffectSpawnerTest, AnEffectShowsAheadForItsWait)
{
    brisol::Ref<OrvexEngine::GameObject> cloud = Make("Cloud");
    spawner->effects->Add(cloud);
    Step(2);
    const Vector3 shown = cloud->get_transform()->get_position();
    EXPECT_GT(shown.z - runner->get_transform()->get_position().z, 45.0f);
    EXPECT_GE(shown.y, 5.0f);
    Step(25);
    EXPECT_EQ(cloud->get_transform()->get_position(), shown);
    Step(10);
    EXPECT_NE(cloud->get_transform()->get_position(), shown) << "parked, then shown somewhere else";
}

// With no effects the first routine ends and none follows until a zone
// resets the spawner.
TEST_F(AmbientEffectSpawnerTest, NoEffectsMeansNoFurtherRoutineUntilAZone)
{
    Step(3);
    EXPECT_FALSE(spawner->ready);
    runner->ZoneFlag = true;
    Step(1);
    EXPECT_TRUE(spawner->ready);
}
} // namespace
