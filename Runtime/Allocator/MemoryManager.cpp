/*
 * Serves allocation, reallocation and free requests by mapping a label to an allocator, in one of
 * two modes selected by m_Active. While inactive, requests go to the fallback allocator; once the
 * main thread has run ThreadInitialize, they go through the routing table, the calling thread's
 * temporary stack or a custom slot. A block whose label does not lead to its allocator is traced
 * by an ownership search over the registered, fallback and custom allocators. Built-in allocators
 * are constructed inside the manager's own arena, so creating them needs no allocation. Failures
 * end in a report followed by abort, unless the caller passed the may-fail option.
 */
#include "Runtime/Allocator/MemoryManager.h"

#include "Runtime/Allocator/AllocatorPoisoning.h"
#include "Runtime/Allocator/DynamicHeapAllocator.h"
#include "Runtime/Allocator/IphoneNewLabelAllocator.h"
#include "Runtime/Allocator/Memory.h"
#include "Runtime/Allocator/OrvexDefaultAllocator.h"
#include "Runtime/Allocator/ReportText.h"
#include "Runtime/Allocator/StackAllocator.h"
#include "Runtime/Allocator/TLSAllocator.h"
#include "Runtime/Allocator/ThreadsafeLinearAllocator.h"
#include "Runtime/Logging/Console.h"
#include "Runtime/Logging/LogAssert.h"

#include <cstdlib>
#include <new>

namespace
{
using FallbackAllocator = DynamicHeapAllocator<LowLevelAllocator>;
using DefaultAllocator = OrvexDefaultAllocator<LowLevelAllocator>;
using ThreadTempAllocator = TLSAllocator<StackAllocator>;

// Together these allow 64 blocks of 256 KiB, 16 MiB in all, for temporary job memory.
constexpr size_t kTempJobBlockSize = 256 * 1024;
constexpr int kTempJobMaxBlocks = 64;
constexpr size_t kOutOfMemoryReportBytes = 30 * 1024;

// Upper bound for one object in the arena: rounding its start up to alignof(T) wastes at most
// alignof(T) - 1 bytes. The assertion below must gain a term whenever InitializeMainThread or the
// constructor creates another allocator.
template <class T>
constexpr size_t ArenaBytes()
{
    return sizeof(T) + alignof(T);
}
static_assert(ArenaBytes<FallbackAllocator>() + 4 * ArenaBytes<DefaultAllocator>() +
                      ArenaBytes<ThreadsafeLinearAllocator>() + ArenaBytes<IphoneNewLabelAllocator>() +
                      ArenaBytes<ThreadTempAllocator>() <=
                  MemoryLabelManager::kAllocatorArenaSize,
              "the allocator arena must hold every allocator the manager creates");

// Custom slots hold either an allocator or, as a small number, the index of the
// next free slot.
bool SlotHoldsAllocator(uintptr_t slot)
{
    // Values from 0 to kCustomMemLabelSlots are links, the highest one being the end of the free
    // list, so the comparison must be strict. Real allocator addresses lie far above that range.
    return slot > static_cast<uintptr_t>(kCustomMemLabelSlots);
}
} // namespace

MemoryLabelManager::MemoryLabelManager() : m_MainThread(pthread_self())
{
    // Chains the slots: slot 0 holds 1, slot 1 holds 2, and the last holds kCustomMemLabelSlots,
    // which AddCustomAllocator reads as "no slot left".
    for (int slot = 0; slot < kCustomMemLabelSlots; ++slot)
        m_CustomSlots[slot] = static_cast<uintptr_t>(slot + 1);
    // The fallback is never registered, so Shutdown does not destroy it and can point the routes
    // back at it.
    m_FallbackAllocator = CreateInArena<FallbackAllocator>(kFallbackPoolSize, 0, true, "ALLOC_FALLBACK");
    for (BaseAllocator*& route : m_Routing)
        route = m_FallbackAllocator;
}

MemoryLabelManager::~MemoryLabelManager()
{
    if (m_Active)
    {
        // The calling thread must be detached while the allocators still exist; Shutdown destroys
        // them and empties the list.
        for (int index = 0; index < m_RegisteredAllocatorCount; ++index)
            m_RegisteredAllocators[index]->DetachThread();
        Shutdown();
    }
    // Destroyed last, and by an explicit destructor call, because the object lives in the arena
    // and was not obtained from a heap.
    m_FallbackAllocator->~BaseAllocator();
}

template <class T, class... Arguments>
T* MemoryLabelManager::CreateInArena(Arguments&&... arguments)
{
    // Rounds the offset up to T's alignment, a power of two: with 100 bytes used and an alignment
    // of 16, the object starts at 112. Offsets are relative to m_Arena, which is itself aligned to
    // 64, so T may not need more than that. Arena space is never handed back.
    const size_t start = (m_ArenaUsed + alignof(T) - 1) & ~(alignof(T) - 1);
    if (start + sizeof(T) > kAllocatorArenaSize)
        __builtin_trap();
    m_ArenaUsed = start + sizeof(T);
    return new (m_Arena + start) T(static_cast<Arguments&&>(arguments)...);
}

bool MemoryLabelManager::IsMainThread() const
{
    return pthread_equal(pthread_self(), m_MainThread) != 0;
}

void MemoryLabelManager::RegisterAllocator(BaseAllocator* allocator)
{
    if (m_RegisteredAllocatorCount == kMaxRegisteredAllocators)
        __builtin_trap();
    // Registration order matters: it is the order in which FindOwningAllocator asks and the
    // overview prints, and Shutdown destroys in reverse.
    m_RegisteredAllocators[m_RegisteredAllocatorCount++] = allocator;
}

void MemoryLabelManager::InitializeMainThread()
{
    BaseAllocator* defaultAllocator = CreateInArena<DefaultAllocator>("ALLOC_DEFAULT");
    // Every label gets the default allocator first, and the specific routes below overwrite their
    // own entries. Running this loop later would undo them.
    for (BaseAllocator*& route : m_Routing)
        route = defaultAllocator;
    RegisterAllocator(defaultAllocator);

    BaseAllocator* tempJob =
        CreateInArena<ThreadsafeLinearAllocator>(kTempJobBlockSize, kTempJobMaxBlocks, "ALLOC_TEMP_JOB");
    m_Routing[kMemTempJobAlloc] = tempJob;
    RegisterAllocator(tempJob);

    BaseAllocator* newDelete = CreateInArena<IphoneNewLabelAllocator>("IOS new_delete");
    m_Routing[kMemNewDelete] = newDelete;
    RegisterAllocator(newDelete);

    BaseAllocator* gameObject = CreateInArena<DefaultAllocator>("ALLOC_GAMEOBJECT");
    RegisterAllocator(gameObject);
    BaseAllocator* gfx = CreateInArena<DefaultAllocator>("ALLOC_GFX");
    RegisterAllocator(gfx);
    BaseAllocator* profiler = CreateInArena<DefaultAllocator>("ALLOC_PROFILER");
    RegisterAllocator(profiler);
    for (MemLabelId label : {kMemDynamicGeometry, kMemVertexData, kMemImmediateGeometry, kMemGeometry,
                             kMemBatchedGeometry, kMemTexture})
        m_Routing[label] = gfx;
    m_Routing[kMemBaseObject] = gameObject;
    for (MemLabelId label : {kMemProfiler, kMemMemoryProfiler, kMemMemoryProfilerString})
        m_Routing[label] = profiler;

    // Kept in a member as well as in the table because threads attach their stacks through it and
    // AllocateActive uses it directly, without a null test.
    m_ThreadTempAllocator = CreateInArena<ThreadTempAllocator>("ALLOC_TEMP_THREAD");
    m_Routing[kMemTempAlloc] = m_ThreadTempAllocator;
    RegisterAllocator(m_ThreadTempAllocator);

    m_MainThreadInitialized = true;
    // Set last: from here on requests follow the routing table and the thread-temporary allocator,
    // which must both be complete.
    m_Active = true;
}

void MemoryLabelManager::Shutdown()
{
    m_ThreadTempAllocator = nullptr;
    // Cleared before any destructor runs, so that a request made during destruction takes the
    // inactive path. m_MainThreadInitialized stays true, which means a later ThreadInitialize does
    // not create the allocators again.
    m_Active = false;
    for (int index = m_RegisteredAllocatorCount - 1; index >= 0; --index)
        m_RegisteredAllocators[index]->~BaseAllocator();
    m_RegisteredAllocatorCount = 0;
    // The old entries point at destroyed objects, so each route is reset to the one allocator that
    // remains.
    for (BaseAllocator*& route : m_Routing)
        route = m_FallbackAllocator;
}

void MemoryLabelManager::ThreadInitialize(size_t tempBlockSize)
{
    const bool mainThread = IsMainThread();
    if (mainThread && !m_MainThreadInitialized)
        InitializeMainThread();
    // Null before the main thread has initialised the manager and again after Shutdown; the thread
    // then simply runs without a temporary stack.
    if (m_ThreadTempAllocator == nullptr)
        return;

    size_t blockSize = tempBlockSize;
    // Only the main thread's first stack defaults to 1 MiB. If that thread attaches again with
    // size 0 it gets 64 KiB, like a worker.
    if (blockSize == 0)
        blockSize =
            mainThread && !m_MainThreadStackCreated ? kMainThreadTempBlockSize : kWorkerThreadTempBlockSize;
    if (mainThread)
        m_MainThreadStackCreated = true;

    // The stack allocator object goes through the process's labelled entry
    // points because the thread-temporary allocator frees it there.
    void* memory =
        AllocateWithLabel(sizeof(StackAllocator), 16, kMemManager, kAllocateOptionNone, "", __LINE__);
    StackAllocator* stack = new (memory)
        StackAllocator(blockSize, mainThread ? kMemTempJobAlloc : kMemTempOverflow, "ALLOC_TEMP_THREAD");
    m_ThreadTempAllocator->AttachThread(stack);
}

void MemoryLabelManager::ThreadExit()
{
    // Detaching comes before Shutdown, which resets the count to zero and would leave this loop
    // nothing to visit.
    for (int index = 0; index < m_RegisteredAllocatorCount; ++index)
        m_RegisteredAllocators[index]->DetachThread();
    if (IsMainThread() && m_Active)
        Shutdown();
}

void MemoryLabelManager::FrameHousekeeping(bool cleanup)
{
    for (int index = 0; index < m_RegisteredAllocatorCount; ++index)
        m_RegisteredAllocators[index]->FrameHousekeeping(cleanup);
}

void MemoryLabelManager::ThreadFrameHousekeeping()
{
    if (m_ThreadTempAllocator != nullptr)
        m_ThreadTempAllocator->FrameHousekeeping(false);
}

void MemoryLabelManager::ResizeThreadTempBlock(size_t size)
{
    if (m_ThreadTempAllocator == nullptr)
        return;
    // The downcast holds because InitializeMainThread stores only a ThreadTempAllocator in this
    // member. A thread with no stack attached is left alone.
    if (StackAllocator* stack =
            static_cast<ThreadTempAllocator*>(m_ThreadTempAllocator)->CurrentThreadAllocator())
        stack->ResizeBlock(size);
}

BaseAllocator* MemoryLabelManager::AllocatorForLabel(MemLabelId label) const
{
    // Built-in labels index the table directly. Others are taken as custom labels:
    // kFirstCustomMemLabel + 3 means slot 3, and anything outside the slots, or a slot that holds
    // only a link, answers null.
    if (label >= 0 && label < kMemLabelCount)
        return m_Routing[label];
    const int slot = label - kFirstCustomMemLabel;
    if (slot < 0 || slot >= kCustomMemLabelSlots || !SlotHoldsAllocator(m_CustomSlots[slot]))
        return nullptr;
    return reinterpret_cast<BaseAllocator*>(m_CustomSlots[slot]);
}

MemLabelId MemoryLabelManager::AddCustomAllocator(BaseAllocator* allocator)
{
    Mutex::AutoLock lock(m_CustomLabelMutex);
    if (allocator == nullptr || m_CustomFreeHead >= kCustomMemLabelSlots)
        return -1;
    // Pops the head of the free list: the first call takes slot 0, whose link 1 becomes the new
    // head. The link must be read before the allocator's address overwrites it.
    const int slot = m_CustomFreeHead;
    m_CustomFreeHead = static_cast<int>(m_CustomSlots[slot]);
    m_CustomSlots[slot] = reinterpret_cast<uintptr_t>(allocator);
    return kFirstCustomMemLabel + slot;
}

void MemoryLabelManager::RemoveCustomAllocator(MemLabelId label)
{
    Mutex::AutoLock lock(m_CustomLabelMutex);
    const int slot = label - kFirstCustomMemLabel;
    if (slot < 0 || slot >= kCustomMemLabelSlots || !SlotHoldsAllocator(m_CustomSlots[slot]))
        return;
    // Pushes the slot back on the free list, so it is the next one handed out. The label must not
    // be used after this, since the same number may soon stand for another allocator. The
    // allocator itself is not destroyed.
    m_CustomSlots[slot] = static_cast<uintptr_t>(m_CustomFreeHead);
    m_CustomFreeHead = slot;
}

// Asks the registered allocators that serve the calling thread, then the fallback, then the custom
// slots. Answers null when none of them claims the pointer.
BaseAllocator* MemoryLabelManager::FindOwningAllocator(const void* pointer) const
{
    for (int index = 0; index < m_RegisteredAllocatorCount; ++index)
    {
        BaseAllocator* allocator = m_RegisteredAllocators[index];
        if (allocator->ServesCallingThread() && allocator->Contains(pointer))
            return allocator;
    }
    if (m_FallbackAllocator->Contains(pointer))
        return m_FallbackAllocator;
    {
        // Held for the whole scan so that no slot is added or removed between the test and the
        // call to Contains.
        Mutex::AutoLock lock(m_CustomLabelMutex);
        for (uintptr_t slot : m_CustomSlots)
        {
            BaseAllocator* allocator = reinterpret_cast<BaseAllocator*>(slot);
            // The slot test must come first: a free slot holds a small index, and calling through
            // it as a pointer would crash.
            if (SlotHoldsAllocator(slot) && allocator->Contains(pointer))
                return allocator;
        }
    }
    // The first loop passes over this allocator when it does not serve the calling thread, so it
    // is asked once more here without that condition.
    if (m_ThreadTempAllocator != nullptr && m_ThreadTempAllocator->Contains(pointer))
        return m_ThreadTempAllocator;
    return nullptr;
}

void MemoryLabelManager::FreeWithOwner(void* pointer)
{
    // A block without an owner goes to the C library's free while the manager is active; while
    // inactive it is left untouched.
    if (BaseAllocator* owner = FindOwningAllocator(pointer))
        owner->Deallocate(pointer);
    else if (m_Active)
        free(pointer);
}

void* MemoryLabelManager::Allocate(size_t size, size_t alignment, MemLabelId label, uint32_t options,
                                   const char* file, int line)
{
    // For example, an alignment of 24 becomes 32, and 0 becomes 16.
    const size_t effectiveAlignment = EffectiveAlignment(alignment);
    // A request for zero bytes is served as one byte, so null keeps its single meaning of failure.
    if (size == 0)
        size = 1;
    // Tested before any allocator sees the numbers. With an alignment of 16 the largest size
    // accepted is 4294901743 bytes, since 16 and the slack of 65536 count towards the limit.
    if (IsAllocationSizeOverflow(size, effectiveAlignment))
        return RefuseOversizedRequest(size, effectiveAlignment, label, options, file, line);

    void* pointer;
    if (!m_Active)
    {
        pointer = m_FallbackAllocator->Allocate(size, effectiveAlignment);
        // Counts temporary blocks living in the fallback, so that Deallocate knows whether it must
        // look there once routing is active.
        if (pointer != nullptr && label < kFirstRegularMemLabel)
            ++m_OutstandingTemporaryCount;
    }
    else
    {
        pointer = AllocateActive(size, effectiveAlignment, label);
    }
    if (pointer == nullptr && (options & kAllocateOptionMayFail) == 0)
        EndProcessOutOfMemory(size, effectiveAlignment, label, line, file);
    return pointer;
}

void* MemoryLabelManager::AllocateActive(size_t size, size_t alignment, MemLabelId label)
{
    // Temporary requests try the thread's stack and, when it answers null, continue under the
    // overflow label. A label with no allocator also yields null, which Allocate treats like
    // exhausted memory.
    if (label == kMemTempAlloc)
    {
        if (void* pointer = m_ThreadTempAllocator->Allocate(size, alignment))
            return pointer;
        label = kMemTempOverflow;
    }
    BaseAllocator* allocator = AllocatorForLabel(label);
    return allocator != nullptr ? allocator->Allocate(size, alignment) : nullptr;
}

void MemoryLabelManager::Deallocate(void* pointer, MemLabelId label)
{
    if (pointer == nullptr)
        return;
    if (!m_Active)
    {
        // The test for a positive count keeps it from dropping below zero when a temporary label
        // is given for a block that was never counted.
        if (label < kFirstRegularMemLabel && m_OutstandingTemporaryCount > 0)
            --m_OutstandingTemporaryCount;
        // No allocator is registered while inactive, so the fallback is the
        // first the ownership search would ask: test and free it in one step.
        if (!m_FallbackAllocator->TryDeallocate(pointer))
            FreeWithOwner(pointer);
        return;
    }
    // The label is only a first guess here: if its allocator does not own the block, the ownership
    // search finds the one that does.
    if (label >= kFirstRegularMemLabel)
    {
        BaseAllocator* allocator = AllocatorForLabel(label);
        if (allocator == nullptr || !allocator->TryDeallocate(pointer))
            FreeWithOwner(pointer);
        return;
    }
    // A temporary block from before start-up is still in the fallback
    // allocator: handing it to a temporary allocator without an ownership test
    // would corrupt that allocator.
    if (m_OutstandingTemporaryCount > 0 && m_FallbackAllocator->TryDeallocate(pointer))
    {
        --m_OutstandingTemporaryCount;
        return;
    }
    if (label == kMemTempAlloc)
    {
        if (m_ThreadTempAllocator->TryDeallocate(pointer))
            return;
        // Not on this thread's stack: a block that fell through to the overflow
        // label, or one that must be found by its owner.
        if (!m_Routing[kMemTempOverflow]->TryDeallocate(pointer))
            FreeWithOwner(pointer);
        return;
    }
    // The remaining temporary labels free without an ownership test, so the label must match the
    // one used to allocate. Negative labels are treated as the overflow label.
    m_Routing[label < 0 ? kMemTempOverflow : label]->Deallocate(pointer);
}

void* MemoryLabelManager::Reallocate(void* pointer, size_t size, size_t alignment, MemLabelId label,
                                     uint32_t options, const char* file, int line)
{
    // Follows the C convention: a null pointer allocates, and a size of zero frees the block and
    // answers null without counting as a failure.
    if (pointer == nullptr)
        return Allocate(size, alignment, label, options, file, line);
    if (size == 0)
    {
        Deallocate(pointer, label);
        return nullptr;
    }
    const size_t effectiveAlignment = EffectiveAlignment(alignment);
    if (IsAllocationSizeOverflow(size, effectiveAlignment))
        return RefuseOversizedRequest(size, effectiveAlignment, label, options, file, line);

    void* moved;
    bool foreignBlock = false;
    if (!m_Active)
        moved = m_FallbackAllocator->Reallocate(pointer, size, effectiveAlignment);
    else
        moved = ReallocateActive(pointer, size, effectiveAlignment, label, options, file, line, foreignBlock);
    // A foreign block has already been reported and is the caller's mistake, not exhaustion, so it
    // answers null even where failure is not allowed.
    if (moved == nullptr && !foreignBlock && (options & kAllocateOptionMayFail) == 0)
        EndProcessOutOfMemory(size, effectiveAlignment, label, line, file);
    return moved;
}

void* MemoryLabelManager::ReallocateActive(void* pointer, size_t size, size_t alignment, MemLabelId label,
                                           uint32_t options, const char* file, int line, bool& foreignBlock)
{
    // These labels first try to resize within their own allocator. If the block is elsewhere or
    // cannot be resized there, the request goes on under the overflow label and the block moves.
    if (label == kMemTempAlloc || label == kMemTempLabels || label == kMemTempJobAlloc)
    {
        BaseAllocator* allocator = label == kMemTempAlloc ? m_ThreadTempAllocator : m_Routing[label];
        if (allocator->Contains(pointer))
        {
            if (void* moved = allocator->Reallocate(pointer, size, alignment))
                return moved;
        }
        label = kMemTempOverflow;
    }

    // The label's own allocator resizes its own blocks; anything else moves
    // into it, and the old block goes back to whoever owns it.
    BaseAllocator* allocator = AllocatorForLabel(label);
    if (allocator != nullptr && allocator->Contains(pointer))
        return allocator->Reallocate(pointer, size, alignment);
    // A block no allocator owns has no size anyone could read safely: the
    // request fails and the block is left as it was.
    const BaseAllocator* owner = FindOwningAllocator(pointer);
    if (owner == nullptr)
    {
        ReportLogMessage("Reallocation refused: no allocator owns the block.", 0, "", 0, kLogModeError);
        foreignBlock = true;
        return nullptr;
    }
    // May-fail is added so that a failure returns here with the old block intact; Reallocate then
    // decides from the caller's own options whether to end the process.
    void* fresh = Allocate(size, alignment, label, options | kAllocateOptionMayFail, file, line);
    if (fresh == nullptr)
        return nullptr;
    // The old size has to be read before the block is freed. Only the smaller size is copied: 100
    // bytes moved into 40 copy 40, and moved into 200 copy 100.
    const size_t oldSize = owner->BlockSize(pointer);
    AllocatorPoisoning::CopyMovedBlock(fresh, pointer, oldSize < size ? oldSize : size);
    FreeWithOwner(pointer);
    return fresh;
}

void MemoryLabelManager::AppendMemoryOverview(ReportText& text) const
{
    text.Append("Memory overview\n\n");
    // Lists registered allocators only, so the fallback and custom allocators do not appear, and
    // after Shutdown just the heading is left.
    for (int index = 0; index < m_RegisteredAllocatorCount; ++index)
    {
        const BaseAllocator* allocator = m_RegisteredAllocators[index];
        text.AppendFormat("[ %s ] used: %zuB | peak: %zuB | reserved: %zuB \n", allocator->GetName(),
                          allocator->AllocatedBytes(), allocator->PeakAllocatedBytes(),
                          allocator->ReservedBytes());
    }
}

void MemoryLabelManager::ReportOutOfMemory(size_t size, size_t alignment, MemLabelId label, int line,
                                           const char* file)
{
    // The report's own room comes from the temporary stack when it can; when
    // even that fails, a smaller buffer on the call stack still carries it.
    char fallbackBuffer[4096];
    // Must be allowed to fail: otherwise a failure here would enter EndProcessOutOfMemory, which
    // calls this method again, without end.
    char* buffer = static_cast<char*>(
        Allocate(kOutOfMemoryReportBytes, 16, kMemTempAlloc, kAllocateOptionMayFail, "", line));
    ReportText text(buffer != nullptr ? buffer : fallbackBuffer,
                    buffer != nullptr ? kOutOfMemoryReportBytes : sizeof(fallbackBuffer));
    text.Append("Could not allocate memory: System out of memory!\n");
    text.AppendFormat("Trying to allocate: %zuB with %d alignment. MemoryLabel: %s\n", size,
                      static_cast<int>(alignment), GetMemLabelName(label));
    text.AppendFormat("Allocation happend at: Line:%d in %s\n", line, file != nullptr ? file : "");
    AppendMemoryOverview(text);
    PrintConsole("%s", text.c_str());
    ReportLogMessage(text.c_str(), 0, "", 0, kLogModeOutOfMemory);
    if (buffer != nullptr)
        Deallocate(buffer, kMemTempAlloc);
}

void* MemoryLabelManager::RefuseOversizedRequest(size_t size, size_t effectiveAlignment, MemLabelId label,
                                                 uint32_t options, const char* file, int line)
{
    const bool mayFail = (options & kAllocateOptionMayFail) != 0;
    // The message is logged in both cases, but only the may-fail case gets past the next test and
    // returns null.
    ReportLogMessage("Overflow in memory allocator.", 0, "", 0, mayFail ? kLogModeWarning : kLogModeRegistryError);
    if (!mayFail)
        EndProcessOutOfMemory(size, effectiveAlignment, label, line, file);
    return nullptr;
}

void MemoryLabelManager::EndProcessOutOfMemory(size_t size, size_t alignment, MemLabelId label, int line,
                                               const char* file)
{
    // Callers of allocations that may not fail never test the result: going on
    // with null would only move the failure somewhere harder to read.
    ReportOutOfMemory(size, alignment, label, line, file);
    abort();
}

namespace MemoryManagerDetail
{
// Constant-initialised, so allocations made by static constructors, in whatever order those run,
// already read a valid null and create the manager.
std::atomic<MemoryLabelManager*> g_ProcessManager{nullptr};

MemoryLabelManager& CreateProcessManager()
{
    // Never destroyed: blocks are freed through it until the very end of the
    // process, after every static destructor has run.
    alignas(MemoryLabelManager) static unsigned char storage[sizeof(MemoryLabelManager)];
    // Initialisation of a local static runs once even if several threads arrive together; the
    // others wait and then store the same address.
    static MemoryLabelManager* const manager = new (storage) MemoryLabelManager();
    // Release pairs with the acquire load in GetMemoryLabelManager, so a thread that sees the
    // pointer also sees a fully constructed manager.
    g_ProcessManager.store(manager, std::memory_order_release);
    return *manager;
}
} // namespace MemoryManagerDetail
