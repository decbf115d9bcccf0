// One frame of 100 particle systems of about 1,000 particles each: through
// the manager, whose jobs spread the systems over every worker, against the
// same systems prepared, stepped and finished in turn on one thread.
#include "Runtime/BaseClasses/EngineClassList.h"
#include "Runtime/BaseClasses/GameObject.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/BaseClasses/MessageIdentifier.h"
#include "Runtime/Jobs/JobSystem.h"
#include "Runtime/Particles/ParticleFrameServices.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemManager.h"
#include "Runtime/Particles/ParticlesClassList.h"
#include "Runtime/Transform/RuntimeSceneManager.h"
#include "Runtime/Transform/Transform.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
constexpr int kSystemCount = 100;
constexpr float kFrame = 1.0f / 60.0f;

ParticleFrameTime Clock()
{
    return ParticleFrameTime{kFrame, 0.02f, 0.0};
}

Object* Produce(int32_t classID)
{
    return Object::Produce(classID, 0, kMemBaseObject, kCreateObjectDefault);
}

// The systems, filled to their steady count of about 1,000 particles: 1,000
// a second living one second, thrown out of a cone under gravity.
struct ParticleWorld
{
    ParticleWorld()
    {
        InitializeObjectTables();
        RegisterEngineClasses();
        RegisterParticleClasses();
        BuildClassDerivationMatrix();
        RegisterMessageIdentifiers();
        InitializeMessageHandlers();
        RunClassInitCallbacks();
        BuildMessageHandlerTable();
        RunClassPostInitCallbacks();
        GetRuntimeSceneManager().CreateAndActivateEmptyScene();
        SetParticleFrameTimeSource(&Clock);
        JobSystem::Create("particles", "particle worker");
        for (int i = 0; i < kSystemCount; ++i)
        {
            GameObject& gameObject = *static_cast<GameObject*>(Produce(ClassID::GameObject));
            gameObject.Reset();
            Transform& transform = *static_cast<Transform*>(Produce(ClassID::Transform));
            transform.Reset();
            gameObject.AddComponentInternal(&transform);
            gameObject.Activate();
            transform.SetPosition(Vector3f(float(i % 10), 0.0f, float(i / 10)));
            ParticleSystem& system = *static_cast<ParticleSystem*>(Produce(ClassID::ParticleSystem));
            system.GetSettings().playOnAwake = false;
            system.GetSettings().randomSeed = uint32_t(i + 1);
            gameObject.AddComponentInternal(&system);
            system.GetEmissionModule().GetRate().scalar = 1000.0f;
            system.GetEmissionModule().GetRate().Rebuild();
            system.GetInitialModule().gravityModifier = 1.0f;
            system.GetInitialModule().maxNumParticles = 1000;
            system.AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
            system.Play();
            systems.push_back(&system);
        }
        for (int frame = 0; frame < 90; ++frame)
            ManagerFrame();
    }

    static void ManagerFrame()
    {
        ParticleSystemManager& manager = *GetParticleSystemManagerPtr();
        manager.BeginUpdateAll();
        manager.EndUpdateAll();
    }

    void SerialFrame()
    {
        for (ParticleSystem* system : systems)
        {
            system->GetState().deferSubEmission = true;
            system->PrepareUpdate(kFrame, false);
            system->Update(system->GetParticles(), kFrame, false, false, 0);
            system->FinishUpdate();
        }
    }

    size_t ParticleCount() const
    {
        size_t count = 0;
        for (const ParticleSystem* system : systems)
            count += system->GetParticleCount();
        return count;
    }

    std::vector<ParticleSystem*> systems;
};

ParticleWorld& World()
{
    static ParticleWorld world;
    return world;
}

void FrameUpdateOurs(benchmark::State& state)
{
    ParticleWorld& world = World();
    for (auto _ : state)
        ParticleWorld::ManagerFrame();
    state.counters["workers"] = double(GetJobWorkerCount());
    state.counters["particles"] = double(world.ParticleCount());
}

void FrameUpdateBaseline(benchmark::State& state)
{
    ParticleWorld& world = World();
    for (auto _ : state)
        world.SerialFrame();
    state.counters["workers"] = 0.0;
    state.counters["particles"] = double(world.ParticleCount());
}
} // namespace

BENCHMARK(FrameUpdateOurs)->Name("FrameUpdate/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameUpdateBaseline)->Name("FrameUpdate/baseline")->Unit(benchmark::kMicrosecond);
