// The cost of the engine calling an empty script method through invocation,
// and of a script calling an empty native function through a bound
// internal-call wrapper, each against a direct C++ virtual call.

#include "Runtime/Mono/InternalCallRegistry.h"
#include "Runtime/Mono/ScriptingAPI.h"
#include "platform/brisol/Registration.h"
#include "scriptapi/InternalCall.h"

#include <benchmark/benchmark.h>

namespace BindingsBench
{

class Target : public brisol::Object
{
    BRISOL_CLASS(Target, brisol::Object)
public:
    virtual void Empty() {}
};

BRISOL_REGISTER(Target, "BindingsBench", "BindingsBench")
void Target::Bind(brisol::ClassBuilder<Target>& c)
{
    c.Method<&Target::Empty>("Empty");
}

// A virtual call the compiler cannot see through: with a single override it
// would guess the target, compare it and inline the empty body, and the
// baseline would measure an empty loop.
class Callee
{
public:
    virtual ~Callee() = default;
    virtual void Empty(brisol::Object*) {}
};

class CountingCallee : public Callee
{
public:
    void Empty(brisol::Object*) override { ++calls; }
    int64_t calls = 0;
};

Callee* MakeCallee()
{
    static Callee callee;
    static CountingCallee counting;
    Callee* const candidates[] = {&callee, &counting};
    size_t pick = 0;
    benchmark::DoNotOptimize(pick);
    return candidates[pick];
}

void EmptyInternalCall(brisol::Object* self)
{
    benchmark::DoNotOptimize(self);
}

} // namespace BindingsBench

namespace
{

using namespace BindingsBench;

void InvokeEmptyMethodOurs(benchmark::State& state)
{
    brisol::Ref<Target> target = brisol::New<Target>();
    ScriptingMethodPtr method = brisol::FindMethod(Target::StaticClass(), "Empty", 0);
    ScriptingExceptionRef exception;
    for (auto _ : state)
    {
        ScriptingObjectRef result = ScriptingInvokeMethod(method, target.Get(), nullptr, &exception);
        benchmark::DoNotOptimize(result);
    }
}

void VirtualCallBaseline(benchmark::State& state)
{
    brisol::Ref<Target> target = brisol::New<Target>();
    Callee* callee = MakeCallee();
    for (auto _ : state)
    {
        callee->Empty(target.Get());
        benchmark::ClobberMemory();
    }
}

void InternalCallWrapperOurs(benchmark::State& state)
{
    RegisterInternalCall("BindingsBench.Target::Empty", &EmptyInternalCall);
    static OrvexEngine::InternalCall<void(brisol::Object*)> icall{"BindingsBench.Target::Empty()"};
    brisol::Ref<Target> target = brisol::New<Target>();
    icall(target.Get());
    for (auto _ : state)
    {
        icall(target.Get());
        benchmark::ClobberMemory();
    }
}

BENCHMARK(InvokeEmptyMethodOurs)->Name("InvokeEmptyMethod/ours");
BENCHMARK(VirtualCallBaseline)->Name("InvokeEmptyMethod/baseline");
BENCHMARK(InternalCallWrapperOurs)->Name("InternalCallWrapper/ours");
BENCHMARK(VirtualCallBaseline)->Name("InternalCallWrapper/baseline");

} // namespace
