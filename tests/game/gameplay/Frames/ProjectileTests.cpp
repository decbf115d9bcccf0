// A pooled projectile on its flight: it strikes its target once and goes
// back to its pool once.

#include "tests/game/gameplay/Frames/RunnerFrameFixture.h"

#include "game/services/Projectile.h"
#include "game/services/TapShooter.h"
#include "platform/brisol/ClassLibrary.h"
#include "scriptlibs/pool/SpawnPool.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using Game::Projectile;

// Counts the shots its object takes.
class ShotCounter : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(ShotCounter, OrvexEngine::MonoBehaviour)

public:
    void OnShot() { ++shots; }
    int shots = 0;
};

BRISOL_REGISTER(ShotCounter, "Bilm", "Tests")
void ShotCounter::Bind(brisol::ClassBuilder<ShotCounter>& c)
{
    c.Method<&ShotCounter::OnShot>("OnShot");
}

class ProjectileTest : public RunnerFrameTest
{
protected:
    void SetUp() override
    {
        brisol::RegisterClasses<ShotCounter>();
        RunnerFrameTest::SetUp();
        pool = Make(Game::kProjectilePoolName)->AddComponent<ScriptLibs::SpawnPool>();
        brisol::Ref<OrvexEngine::GameObject> prefab = Make("Shot");
        shooter = Make("Shooter")->AddComponent<Game::TapShooter>();
        shooter->projectilePrefab = prefab->AddComponent<Projectile>();
        prefab->SetActive(false);
        brisol::Ref<OrvexEngine::GameObject> aimed = Make("Target");
        aimed->get_transform()->set_position(Vector3(0.0f, 4.0f, 100.0f));
        target = aimed->AddComponent<Game::ShootableTarget>();
        counter = aimed->AddComponent<ShotCounter>();
        Step();
    }

    brisol::Ref<ScriptLibs::SpawnPool> pool;
    brisol::Ref<Game::TapShooter> shooter;
    brisol::Ref<Game::ShootableTarget> target;
    brisol::Ref<ShotCounter> counter;
};

// Struck at 0.2 s and its lifetime over at 1 s, the shot hits once and the
// pool takes it back once: two later shots are two instances.
TEST_F(ProjectileTest, AShotStrikesOnceAndReturnsToItsPoolOnce)
{
    brisol::Ref<Projectile> shot = Projectile::Spawn();
    ASSERT_FALSE(shot.IsNull());
    shot->LaunchAtTarget(target);
    EXPECT_TRUE(target->targeted);
    EXPECT_NEAR(shot->flightTime, 0.2f, 1e-4f);
    for (int frame = 0; frame < 90; ++frame)
    {
        Step();
        // Frame by frame as if it still flew after the pool took it.
        if (!shot->get_gameObject()->get_activeSelf())
            shot->Update();
    }
    EXPECT_EQ(counter->shots, 1);
    EXPECT_FALSE(target->targeted);
    EXPECT_FALSE(pool->IsSpawned(shot->get_transform()));
    brisol::Ref<Projectile> first = Projectile::Spawn();
    brisol::Ref<Projectile> second = Projectile::Spawn();
    ASSERT_FALSE(first.IsNull());
    ASSERT_FALSE(second.IsNull());
    EXPECT_NE(first.Get(), second.Get());
}
// A shot without speed never reaches its target: only its lifetime ends it.
TEST_F(ProjectileTest, AShotWithoutSpeedNeverStrikes)
{
    brisol::Ref<Projectile> shot = Projectile::Spawn();
    ASSERT_FALSE(shot.IsNull());
    shot->speed = 0.0f;
    shot->LaunchAtTarget(target);
    EXPECT_FALSE(std::isfinite(shot->flightTime) && shot->flightTime <= shot->lifetime);
    Step(90);
    EXPECT_EQ(counter->shots, 0);
    EXPECT_FALSE(target->targeted);
    EXPECT_FALSE(pool->IsSpawned(shot->get_transform()));
}
} // namespace
