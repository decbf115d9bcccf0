// Allocation and free of small blocks (16 to 256 bytes) through the memory
// manager, against the system heap. Each iteration allocates a batch of blocks
// of mixed sizes and frees them again, as engine code does within a frame.
#include "Runtime/Allocator/Memory.h"
#include "Runtime/Allocator/MemoryManager.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>

namespace
{
constexpr int kBatch = 64;

size_t SizeOf(int index)
{
    return 16 + (index * 40) % 241;
}

// Runs as the player does: with the manager started on the main thread.
void StartManager()
{
    static const bool started = (InitializeMemoryManager(), true);
    (void)started;
}

void SmallBlocksOurs(benchmark::State& state)
{
    StartManager();
    void* blocks[kBatch];
    for (auto _ : state)
    {
        for (int index = 0; index < kBatch; ++index)
            blocks[index] =
                AllocateWithLabel(SizeOf(index), 16, kMemDefault, kAllocateOptionNone, "", __LINE__);
        benchmark::DoNotOptimize(blocks);
        for (int index = 0; index < kBatch; ++index)
            FreeWithLabel(blocks[index], kMemDefault);
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

void NewDeleteOurs(benchmark::State& state)
{
    StartManager();
    void* blocks[kBatch];
    for (auto _ : state)
    {
        for (int index = 0; index < kBatch; ++index)
            blocks[index] = ::operator new(SizeOf(index));
        benchmark::DoNotOptimize(blocks);
        for (int index = 0; index < kBatch; ++index)
            ::operator delete(blocks[index]);
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

void FallbackOurs(benchmark::State& state)
{
    // Before start-up every label is served by the fallback heap.
    MemoryLabelManager manager;
    void* blocks[kBatch];
    for (auto _ : state)
    {
        for (int index = 0; index < kBatch; ++index)
            blocks[index] =
                manager.Allocate(SizeOf(index), 16, kMemDefault, kAllocateOptionNone, "", __LINE__);
        benchmark::DoNotOptimize(blocks);
        for (int index = 0; index < kBatch; ++index)
            manager.Deallocate(blocks[index], kMemDefault);
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

void MallocBaseline(benchmark::State& state)
{
    void* blocks[kBatch];
    for (auto _ : state)
    {
        for (int index = 0; index < kBatch; ++index)
            blocks[index] = malloc(SizeOf(index));
        benchmark::DoNotOptimize(blocks);
        for (int index = 0; index < kBatch; ++index)
            free(blocks[index]);
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}
} // namespace

BENCHMARK(SmallBlocksOurs)->Name("SmallBlocks/ours");
BENCHMARK(MallocBaseline)->Name("SmallBlocks/baseline");
BENCHMARK(NewDeleteOurs)->Name("NewDelete/ours");
BENCHMARK(MallocBaseline)->Name("NewDelete/baseline");
BENCHMARK(FallbackOurs)->Name("Fallback/ours");
BENCHMARK(MallocBaseline)->Name("Fallback/baseline");
