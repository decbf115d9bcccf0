// PickupStep: one fixed step of 500 live coins lying ahead of the runner,
// out of its reach and with no magnet. ours: the fixed-step behaviour
// manager's tick, each coin's FixedUpdate reading the runner's step state
// and its own position and testing the squared distance. baseline: the same
// transform reads and squared-distance tests over plain records in one loop.

#include "Runtime/GameCode/BehaviourManager.h"
#include "game/common/GameClasses.h"
#include "game/data/GameConfig.h"
#include "game/gameplay/PooledPickup.h"
#include "game/gameplay/RunnerState.h"
#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/New.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "scriptlibs/pool/PoolManager.h"
#include "scriptlibs/pool/SpawnPool.h"
#include "tests/support/FrameFixture.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace Game
{
// The runner's power-up query, which the runner's power-up code answers.
class BenchRunner : public PlayerCharacter
{
    BRISOL_CLASS(BenchRunner, PlayerCharacter)

public:
    // Answers no for every kind, which keeps the magnet out of the measured step. Bind below
    // registers it under its name.
    bool IsPowerUpActive(int32_t) { return false; }
};
BRISOL_REGISTER(BenchRunner, "Bilm", "Game")
void BenchRunner::Bind(brisol::ClassBuilder<BenchRunner>& c)
{
    c.Method<&BenchRunner::IsPowerUpActive>("IsPowerUpActive");
}
} // namespace Game

namespace
{
using brisol::Ref;

constexpr int kCoins = 500;

class PickupScene : public FrameFixture
{
public:
    // Classes are registered and the config is loaded before any object is made. The pool and its
    // prefab are then set up ahead of the Spawn calls that fill the scene.
    PickupScene()
    {
        brisol::RegisterClasses<Game::BenchRunner>();
        OrvexEngine::RegisterScriptAPIClasses();
        ScriptLibs::RegisterPoolClasses();
        Game::RegisterGameClasses();
        SetUp();
        Game::GameConfig::Sources sources;
        sources.baseText = "";
        sources.jsonAssetText = "{}";
        Game::GameConfig::LoadFrom(sources);
        Ref<OrvexEngine::GameObject> runner = New("Runner");
        runner->AddComponent<Game::BenchRunner>()->IsWaitingToStart = true;
        Ref<ScriptLibs::SpawnPool> pool =
            (*ScriptLibs::PoolManager::Pools)->Create(brisol::NewStringFromUTF8(Game::PooledPickup::kPickupPoolName));
        Ref<OrvexEngine::GameObject> prefab = New("Pickup0");
        prefab->AddComponent<Game::PooledPickup>();
        Ref<ScriptLibs::PrefabPool> prefabPool = brisol::New<ScriptLibs::PrefabPool>(prefab->get_transform());
        prefabPool->preloadCount = 0;
        pool->CreatePrefabPool(prefabPool);
        // Switched off once the pool has it, so that the prefab's own pickup does not join the 500
        // coins in the fixed step.
        prefab->SetActive(false);
        for (int i = 0; i < kCoins; ++i)
        {
            Ref<Game::PooledPickup> coin = Game::PooledPickup::Spawn(0);
            // Three columns at x = -1, 0 and 1, one unit further ahead per coin: i = 4 lands at x
            // = 0, z = 64. With the runner at the origin, the nearest coin is 60 units ahead, far
            // outside the pickup limits.
            coin->get_transform()->set_position(
                OrvexEngine::Vector3(static_cast<float>(i % 3) - 1.0f, 0.5f, 60.0f + static_cast<float>(i)));
            coin->SetActiveState(true);
            coins.push_back(coin);
        }
        // One frame before measuring, so that waking and starting the new objects is not timed.
        Frame(0.02);
    }
    ~PickupScene() override
    {
        // The coins are released first; as a member the vector would otherwise hold them until
        // after TearDown.
        coins.clear();
        brisol::ResetClassStatics();
        TearDown();
    }

    void TestBody() override {}

    static Ref<OrvexEngine::GameObject> New(const char* name)
    {
        return brisol::New<OrvexEngine::GameObject>(brisol::NewStringFromUTF8(name));
    }

    // Keeps the spawned coins at hand for the check in PickupStepOurs and for the baseline's
    // records.
    std::vector<Ref<Game::PooledPickup>> coins;
};

void PickupStepOurs(benchmark::State& state)
{
    PickupScene scene;
    // One iteration is one fixed step over all the coins.
    for (auto _ : state)
        GetFixedBehaviourManager().Tick();
    // Checked after the timed loop, so it costs the measurement nothing. A collected coin would
    // mean the steps did not all do the same work.
    int collected = 0;
    for (const Ref<Game::PooledPickup>& coin : scene.coins)
        collected += coin->IsCollected ? 1 : 0;
    if (collected != 0)
        state.SkipWithError("a coin out of reach was collected");
}

// What the baseline needs of a coin. It shares the live coin's Transform, so both sides read
// positions the same way, while kind is copied once up front.
struct CoinRecord
{
    Ref<OrvexEngine::Transform> transform;
    int32_t kind;
    bool collected;
};

void PickupStepBaseline(benchmark::State& state)
{
    PickupScene scene;
    std::vector<CoinRecord> records;
    for (const Ref<Game::PooledPickup>& coin : scene.coins)
        records.push_back({coin->get_transform(), coin->Kind, false});
    const Ref<Game::PlayerCharacter> runner = Game::PlayerCharacter::get_Instance();
    for (auto _ : state)
    {
        // The target is half a unit above the runner's position, the height the coins are placed
        // at, and is read once per step instead of once per coin.
        const OrvexEngine::Vector3 target = runner->get_transform()->get_position() + OrvexEngine::Vector3(0, 0.5f, 0);
        for (CoinRecord& record : records)
        {
            const float squared = (target - record.transform->get_position()).get_sqrMagnitude();
            // The limit is compared with a squared distance, which saves a square root: 0.5 is
            // reached at about 0.71 units and 1.5 at about 1.22.
            const float radius = record.kind <= 2 ? 0.5f : 1.5f;
            if (squared <= radius)
                record.collected = true;
        }
        // Makes the records count as used, so the compiler cannot drop the loop that fills in
        // collected.
        benchmark::DoNotOptimize(records.data());
    }
}
} // namespace

BENCHMARK(PickupStepOurs)->Name("PickupStep/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(PickupStepBaseline)->Name("PickupStep/baseline")->Unit(benchmark::kMicrosecond);
