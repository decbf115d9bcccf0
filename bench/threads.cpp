// The lock-free stack and queue under contention, against the same work done
// with a mutex around a standard container. Each iteration takes one entry out
// and puts one back, as the job system does with its nodes.
#include "Runtime/Threads/AtomicNodePool.h"
#include "Runtime/Threads/AtomicQueue.h"
#include "Runtime/Threads/AtomicStack.h"

#include <benchmark/benchmark.h>

#include <deque>
#include <mutex>
#include <vector>

namespace
{
// Has up to eight threads take an entry from a shared container and put it back, which keeps the
// container's size steady. Each thread holds at most one entry at a time, so with 64 prefilled at
// least 56 remain and the empty case is only a guard. The containers are created by whichever
// thread arrives first and are never deleted, so later runs with other thread counts reuse them.
constexpr int kPrefilledEntries = 64;

// Shared by every benchmark thread and kept for the life of the program.
struct SharedStack
{
    // Declared before the stack because members are constructed in this order and the stack is
    // built on the pool.
    AtomicNodePool pool = AtomicNodePool::Of<AtomicNode>();
    AtomicStack stack{pool};

    SharedStack()
    {
        for (int i = 0; i < kPrefilledEntries; ++i)
            stack.Push(pool.Allocate());
    }
};

void StackPopPushOurs(benchmark::State& state)
{
    static SharedStack* shared = new SharedStack;
    for (auto _ : state)
    {
        AtomicNode* node = shared->stack.Pop();
        benchmark::DoNotOptimize(node);
        if (node != nullptr)
            shared->stack.Push(node);
    }
}

void StackPopPushBaseline(benchmark::State& state)
{
    static std::mutex* mutex = new std::mutex;
    // Every entry is 1, so 0 can stand for "nothing was taken".
    static std::vector<int>* stack = new std::vector<int>(kPrefilledEntries, 1);
    for (auto _ : state)
    {
        int entry = 0;
        {
            std::lock_guard<std::mutex> lock(*mutex);
            if (!stack->empty())
            {
                entry = stack->back();
                stack->pop_back();
            }
        }
        benchmark::DoNotOptimize(entry);
        if (entry != 0)
        {
            // The lock is taken a second time rather than held across both steps, so other threads
            // can get in between, as they can between Pop and Push.
            std::lock_guard<std::mutex> lock(*mutex);
            stack->push_back(entry);
        }
    }
}

struct SharedQueue
{
    AtomicNodePool pool = AtomicNodePool::Of<AtomicQueueNode>();
    // Needs the pool above to be constructed already, so the order of the two members matters.
    AtomicQueue* queue = CreateAtomicQueue(pool);

    SharedQueue()
    {
        for (int i = 0; i < kPrefilledEntries; ++i)
            queue->Enqueue(static_cast<AtomicQueueNode*>(pool.Allocate()));
    }
};

void QueueDequeueEnqueueOurs(benchmark::State& state)
{
    static SharedQueue* shared = new SharedQueue;
    for (auto _ : state)
    {
        AtomicQueueNode* node = shared->queue->Dequeue();
        benchmark::DoNotOptimize(node);
        if (node != nullptr)
            shared->queue->Enqueue(node);
    }
}

struct Payload
{
    // As many words as a queue node carries, so the baseline copies a payload of the same size.
    void* words[AtomicQueueNode::kPayloadWords];
};

void QueueDequeueEnqueueBaseline(benchmark::State& state)
{
    static std::mutex* mutex = new std::mutex;
    static std::deque<Payload>* queue = new std::deque<Payload>(kPrefilledEntries);
    for (auto _ : state)
    {
        Payload entry = {};
        // A separate flag is needed because the prefilled payloads are all null and look just like
        // an untouched entry.
        bool taken = false;
        {
            std::lock_guard<std::mutex> lock(*mutex);
            if (!queue->empty())
            {
                entry = queue->front();
                queue->pop_front();
                taken = true;
            }
        }
        benchmark::DoNotOptimize(entry);
        if (taken)
        {
            std::lock_guard<std::mutex> lock(*mutex);
            queue->push_back(entry);
        }
    }
}
} // namespace

// ThreadRange doubles the count, giving runs with 1, 2, 4 and 8 threads. Wall time shows the
// waiting that CPU time would hide.
BENCHMARK(StackPopPushOurs)->Name("StackPopPush/ours")->ThreadRange(1, 8)->UseRealTime();
BENCHMARK(StackPopPushBaseline)->Name("StackPopPush/baseline")->ThreadRange(1, 8)->UseRealTime();
BENCHMARK(QueueDequeueEnqueueOurs)->Name("QueueDequeueEnqueue/ours")->ThreadRange(1, 8)->UseRealTime();
BENCHMARK(QueueDequeueEnqueueBaseline)
    ->Name("QueueDequeueEnqueue/baseline")
    ->ThreadRange(1, 8)
    ->UseRealTime();
