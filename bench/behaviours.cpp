// Ticking behaviours through the Update manager against a plain loop of
// virtual calls over the same objects.
#include "Runtime/GameCode/Behaviour.h"
#include "Runtime/GameCode/BehaviourManager.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace
{
constexpr int kBehaviourCount = 10000;

class CountingBehaviour final : public Behaviour
{
public:
    CountingBehaviour() : Behaviour(kMemBaseObject, kCreateObjectDefault), m_Node(this) {}

    void Update() override { ++m_Updates; }
    void AddToManager() override {}
    void RemoveFromManager() override { m_Node.RemoveFromList(); }

    BehaviourListNode& GetNode() { return m_Node; }
    int64_t GetUpdates() const { return m_Updates; }

private:
    BehaviourListNode m_Node;
    int64_t m_Updates = 0;
};

std::vector<std::unique_ptr<CountingBehaviour>> MakeBehaviours()
{
    std::vector<std::unique_ptr<CountingBehaviour>> behaviours;
    behaviours.reserve(kBehaviourCount);
    for (int index = 0; index < kBehaviourCount; ++index)
        behaviours.push_back(std::make_unique<CountingBehaviour>());
    return behaviours;
}

// Three execution orders, as a scene with a few ordered scripts has.
int32_t ExecutionOrder(int index)
{
    return (index % 3 - 1) * 100;
}

void Tick_ours(benchmark::State& state)
{
    std::vector<std::unique_ptr<CountingBehaviour>> behaviours = MakeBehaviours();
    BehaviourManager manager;
    for (int index = 0; index < kBehaviourCount; ++index)
        manager.AddBehaviour(behaviours[index]->GetNode(), ExecutionOrder(index));
    for (auto _ : state)
        manager.Tick();
    benchmark::DoNotOptimize(behaviours.front()->GetUpdates());
    state.SetItemsProcessed(state.iterations() * kBehaviourCount);
    for (auto& behaviour : behaviours)
        behaviour->GetNode().RemoveFromList();
}

void Tick_baseline(benchmark::State& state)
{
    std::vector<std::unique_ptr<CountingBehaviour>> behaviours = MakeBehaviours();
    // The same calls in the same order: an array sorted by execution order.
    std::vector<Behaviour*> live;
    for (int32_t order = -100; order <= 100; order += 100)
    {
        for (int index = 0; index < kBehaviourCount; ++index)
        {
            if (ExecutionOrder(index) == order)
                live.push_back(behaviours[index].get());
        }
    }
    for (auto _ : state)
    {
        for (Behaviour* behaviour : live)
            behaviour->Update();
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(behaviours.front()->GetUpdates());
    state.SetItemsProcessed(state.iterations() * kBehaviourCount);
}
} // namespace

BENCHMARK(Tick_ours)->Name("Tick/ours");
BENCHMARK(Tick_baseline)->Name("Tick/baseline");
