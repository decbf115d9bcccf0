// Reading many small objects' fields from a memory stream, against copying the
// same bytes with memcpy.
#include "Runtime/Serialize/MemoryCacheReader.h"
#include "Runtime/Serialize/MemoryCacheWriter.h"
#include "Runtime/Serialize/SerializeTraitsMath.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace
{
constexpr size_t kObjectCount = 100000;

// A component-sized record: flags, numbers, a vector and a reference.
struct SmallObject
{
    bool enabled = true;
    uint8_t layer = 3;
    int16_t order = -1;
    int32_t count = 42;
    float weight = 0.5f;
    Vector3f position{1, 2, 3};
    PPtr<Object> target;

    static const char* GetTypeString() { return "SmallObject"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(enabled);
        TRANSFER(layer);
        TRANSFER(order);
        TRANSFER(count);
        TRANSFER(weight);
        TRANSFER(position);
        TRANSFER(target);
    }
};

const dynamic_array<uint8_t>& Stream()
{
    static const dynamic_array<uint8_t> data = []
    {
        dynamic_array<uint8_t> bytes;
        MemoryCacheWriter provider(bytes);
        StreamWriteTransfer transfer;
        transfer.GetCachedWriter().InitWrite(provider);
        SmallObject object;
        for (size_t i = 0; i < kObjectCount; ++i)
        {
            object.count = static_cast<int32_t>(i);
            object.target.SetInstanceID(-12 - 2 * static_cast<int32_t>(i));
            transfer.Transfer(object, "Base");
        }
        transfer.GetCachedWriter().CompleteWriting();
        return bytes;
    }();
    return data;
}

void ReadObjectsOurs(benchmark::State& state)
{
    const dynamic_array<uint8_t>& data = Stream();
    std::vector<SmallObject> objects(kObjectCount);
    for (auto _ : state)
    {
        MemoryCacheReader provider(data);
        StreamReadTransfer transfer;
        transfer.GetCachedReader().InitRead(provider, 0, data.size());
        for (SmallObject& object : objects)
            transfer.Transfer(object, "Base");
        transfer.GetCachedReader().End();
        benchmark::DoNotOptimize(objects.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}

void ReadObjectsBaseline(benchmark::State& state)
{
    const dynamic_array<uint8_t>& data = Stream();
    std::vector<uint8_t> out(data.size());
    for (auto _ : state)
    {
        std::memcpy(out.data(), data.data(), data.size());
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * data.size()));
}
} // namespace

BENCHMARK(ReadObjectsOurs)->Name("ReadObjects/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadObjectsBaseline)->Name("ReadObjects/baseline")->Unit(benchmark::kMicrosecond);
