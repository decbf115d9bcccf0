// Script invocation and reference counting against their plain C++ forms.

#include "platform/brisol/Invoke.h"
#include "platform/brisol/Registration.h"

#include <benchmark/benchmark.h>

// Outside an anonymous namespace and with a second override: the compiler
// can neither prove nor guess the one Tick a call reaches, so the baseline
// stays a real virtual call instead of being inlined into an empty loop.
namespace bench
{

class EmptyScript : public brisol::Object
{
    BRISOL_CLASS(EmptyScript, brisol::Object)

public:
    virtual void Tick() { benchmark::ClobberMemory(); }
};

class CountingScript : public EmptyScript
{
    BRISOL_CLASS(CountingScript, EmptyScript)

public:
    void Tick() override { ++ticks; }
    int64_t ticks = 0;
};

BRISOL_REGISTER(EmptyScript, "Benchmarks", "Bench")
void EmptyScript::Bind(brisol::ClassBuilder<EmptyScript>& c)
{
    c.Method<&EmptyScript::Tick>("Tick");
}

BRISOL_REGISTER(CountingScript, "Benchmarks", "Bench")
void CountingScript::Bind(brisol::ClassBuilder<CountingScript>& c)
{
    c.Method<&CountingScript::Tick>("Tick");
}

} // namespace bench

namespace
{

using bench::EmptyScript;

void InvokeEmptyMethod_ours(benchmark::State& state)
{
    brisol::Ref<EmptyScript> script = brisol::New<EmptyScript>();
    const brisol::Method* tick = brisol::FindMethod(EmptyScript::StaticClass(), "Tick", 0);
    brisol::Ref<brisol::Exception> exception;
    for (auto _ : state)
        benchmark::DoNotOptimize(brisol::Invoke(tick, script.Get(), nullptr, &exception));
}
BENCHMARK(InvokeEmptyMethod_ours)->Name("InvokeEmptyMethod/ours");

void InvokeEmptyMethod_baseline(benchmark::State& state)
{
    brisol::Ref<EmptyScript> script = brisol::New<EmptyScript>();
    EmptyScript* target = script.Get();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(target);
        target->Tick();
    }
}
BENCHMARK(InvokeEmptyMethod_baseline)->Name("InvokeEmptyMethod/baseline");

void RefCopyRelease_ours(benchmark::State& state)
{
    brisol::Ref<EmptyScript> script = brisol::New<EmptyScript>();
    for (auto _ : state)
    {
        brisol::Ref<EmptyScript> copy = script;
        benchmark::DoNotOptimize(copy.Get());
    }
}
BENCHMARK(RefCopyRelease_ours)->Name("RefCopyRelease/ours");

void RefCopyRelease_baseline(benchmark::State& state)
{
    brisol::Ref<EmptyScript> script = brisol::New<EmptyScript>();
    EmptyScript* raw = script.Get();
    for (auto _ : state)
    {
        EmptyScript* copy = raw;
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(RefCopyRelease_baseline)->Name("RefCopyRelease/baseline");

} // namespace
