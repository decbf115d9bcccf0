/*
 * Tests MemoryLabelManager, which routes each request by its label to an allocator. Until
 * ThreadInitialize runs, and again after the main thread's ThreadExit, its fallback allocator
 * serves the built-in labels. Blocks are therefore freed and reallocated by searching for their
 * owner, and many tests cross a start-up, a label or a thread to check that search. Each test has
 * its own manager, apart from the global one behind operator new, and reads allocator counts and
 * captured log entries to see what happened.
 */
#include "Runtime/Allocator/MemoryManager.h"

#include "Runtime/Allocator/Memory.h"
#include "Runtime/Allocator/ReportText.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{
// An allocator that serves a custom label from the system heap until told to
// refuse everything.
class RefusingAllocator : public BaseAllocator
{
public:
    RefusingAllocator() : BaseAllocator("ALLOC_REFUSING") {}
    // The alignment is ignored, so blocks have just what malloc gives; the tests ask custom labels
    // for no more than 16.
    void* Allocate(size_t size, size_t) override { return m_Refuse ? nullptr : Track(malloc(size)); }
    void* Reallocate(void*, size_t, size_t) override { return nullptr; }
    void Deallocate(void* pointer) override
    {
        // The pointer must be one that Track recorded, because erasing the end iterator is
        // undefined.
        m_Blocks.erase(std::find(m_Blocks.begin(), m_Blocks.end(), pointer));
        free(pointer);
    }
    // Matches exact block starts only. The manager's ownership search depends on this answer for
    // blocks of a custom label.
    bool Contains(const void* pointer) const override
    {
        return std::find(m_Blocks.begin(), m_Blocks.end(), pointer) != m_Blocks.end();
    }
    size_t BlockSize(const void*) const override { return 0; }
    // There is no way back: once set, every later Allocate answers null, while blocks already
    // handed out can still be freed.
    void Refuse() { m_Refuse = true; }

private:
    void* Track(void* pointer)
    {
        m_Blocks.push_back(pointer);
        return pointer;
    }
    bool m_Refuse = false;
    std::vector<void*> m_Blocks;
};

class MemoryManagerTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Tests that never start the manager, or shut it down themselves, leave it inactive and
        // need no exit here. The others are shut down from the main thread, which is the one that
        // started it.
        if (m_Manager->IsActive())
            m_Manager->ThreadExit();
    }

    void* Allocate(size_t size, MemLabelId label, size_t alignment = 16,
                   uint32_t options = kAllocateOptionNone)
    {
        return m_Manager->Allocate(size, alignment, label, options, "", __LINE__);
    }
    // Passes alignment 16 and no options, so an oversized request through this helper ends the
    // process instead of returning null.
    void* Reallocate(void* pointer, size_t size, MemLabelId label)
    {
        return m_Manager->Reallocate(pointer, size, 16, label, kAllocateOptionNone, "", __LINE__);
    }
    // Finds an allocator by name among those registered. It answers null for an unknown name, and
    // since callers use the result unchecked, they must start the manager first.
    BaseAllocator* Registered(const char* name) const
    {
        for (int index = 0; index < m_Manager->GetRegisteredAllocatorCount(); ++index)
            if (strcmp(m_Manager->GetRegisteredAllocator(index)->GetName(), name) == 0)
                return m_Manager->GetRegisteredAllocator(index);
        return nullptr;
    }

    // Created anew for each test, because a manager that has been shut down cannot be started
    // again.
    std::unique_ptr<MemoryLabelManager> m_Manager = std::make_unique<MemoryLabelManager>();
};

// Every allocator the manager routes to, before and after start-up, small
// blocks and blocks too large for the pools and stacks: each must come back
// aligned to the effective alignment, which is a multiple of 16 but not always
// a power of two.
TEST_F(MemoryManagerTest, EveryAllocatorAlignsEveryBlockToTheEffectiveAlignment)
{
    // Pairs of requested and effective alignment. The request is rounded up to a multiple of 16
    // with 16 as the minimum: 0 becomes 16, 17 becomes 32 and 100 becomes 112, which is not a
    // power of two.
    const std::pair<size_t, size_t> alignments[] = {{0, 16},    {1, 16},    {4, 16},    {16, 16},    {17, 32},
                                                    {24, 32},   {48, 48},   {64, 64},   {80, 80},    {96, 96},
                                                    {100, 112}, {112, 112}, {208, 208}, {4096, 4096}};
    const MemLabelId labels[] = {kMemDefault,      kMemTexture,      kMemBaseObject, kMemTempAlloc,
                                 kMemTempJobAlloc, kMemTempOverflow, kMemNewDelete};
    const size_t sizes[] = {1, 40, 3000, 700 * 1024, 3 * 1024 * 1024};
    // Phase 0 runs on the fallback allocator and phase 1 on the allocators made at start-up. Each
    // phase covers 14 alignments, 7 labels and 5 sizes, or 490 blocks.
    for (int phase = 0; phase < 2; ++phase)
    {
        for (const auto& [requested, effective] : alignments)
        {
            EXPECT_EQ(EffectiveAlignment(requested), effective) << requested;
            for (MemLabelId label : labels)
            {
                for (size_t size : sizes)
                {
                    auto* block = static_cast<unsigned char*>(Allocate(size, label, requested));
                    ASSERT_NE(block, nullptr);
                    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % effective, 0u)
                        << "phase " << phase << " label " << label << " size " << size << " alignment "
                        << requested;
                    // Filling the whole block would damage its neighbours or bookkeeping if it
                    // were shorter than requested, and it gives the reallocation below bytes to
                    // preserve.
                    memset(block, 0x5A, size);
                    auto* moved = static_cast<unsigned char*>(m_Manager->Reallocate(
                        block, size + 100, requested, label, kAllocateOptionNone, "", __LINE__));
                    ASSERT_NE(moved, nullptr);
                    EXPECT_EQ(reinterpret_cast<uintptr_t>(moved) % effective, 0u)
                        << "reallocated: phase " << phase << " label " << label << " size " << size
                        << " alignment " << requested;
                    // The last byte of the old size is the one lost first if too little is copied.
                    EXPECT_EQ(moved[size - 1], 0x5A);
                    m_Manager->Deallocate(moved, label);
                }
            }
        }
        // Every block of phase 0 has been freed by now, so start-up happens with nothing
        // outstanding.
        if (phase == 0)
            m_Manager->ThreadInitialize(0);
    }
}

TEST(MemoryManagerRules, TheLargestRequestLeavesRoomForAlignmentAndSlack)
{
    // 4294901743 + 16 is 4294901759, exactly 65536 below 4294967295, the largest 32-bit value. One
    // more byte, or 16 more of alignment, crosses the limit.
    EXPECT_FALSE(IsAllocationSizeOverflow(4294901743u, 16));
    EXPECT_TRUE(IsAllocationSizeOverflow(4294901744u, 16));
    EXPECT_TRUE(IsAllocationSizeOverflow(4294901743u, 32));
    // Adding anything to SIZE_MAX would wrap round to a small number, and the check must still
    // report an overflow.
    EXPECT_TRUE(IsAllocationSizeOverflow(SIZE_MAX, 16));
}

TEST_F(MemoryManagerTest, OverflowIsAWarningAndNullWhenTheCallMayFail)
{
    m_Manager->ThreadInitialize(0);
    LogCapture log;
    EXPECT_EQ(Allocate(4294901744u, kMemDefault, 16, kAllocateOptionMayFail), nullptr);
    void* block = Allocate(16, kMemDefault);
    // A refused reallocation leaves the old block with its owner, so it is still freed normally
    // afterwards.
    EXPECT_EQ(
        m_Manager->Reallocate(block, 4294901744u, 16, kMemDefault, kAllocateOptionMayFail, "", __LINE__),
        nullptr);
    m_Manager->Deallocate(block, kMemDefault);
    const std::vector<LogCapture::Entry> entries = log.Take();
    ASSERT_EQ(entries.size(), 2u);
    for (const LogCapture::Entry& entry : entries)
        EXPECT_EQ(entry, (LogCapture::Entry{"Overflow in memory allocator.", kLogTypeWarning}));
}

TEST_F(MemoryManagerTest, ServesEveryRequestAlignedBeforeAndAfterStartUp)
{
    for (int phase = 0; phase < 2; ++phase)
    {
        // A request for zero bytes gets a real block, and the alignment of 4 is raised to 16.
        void* empty = Allocate(0, kMemDefault, 4);
        ASSERT_NE(empty, nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(empty) % 16, 0u);
        for (size_t alignment : {1u, 24u, 64u, 4096u})
        {
            void* block = Allocate(40, kMemTexture, alignment);
            EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % EffectiveAlignment(alignment), 0u) << alignment;
            m_Manager->Deallocate(block, kMemTexture);
        }
        m_Manager->Deallocate(empty, kMemDefault);
        if (phase == 0)
            m_Manager->ThreadInitialize(0);
    }
}

TEST_F(MemoryManagerTest, StartUpCreatesTheAllocatorsAndRoutesTheLabels)
{
    EXPECT_FALSE(m_Manager->IsActive());
    // Before start-up even a label with an allocator of its own later on is routed to the
    // fallback.
    EXPECT_EQ(m_Manager->AllocatorForLabel(kMemNewDelete), m_Manager->GetFallbackAllocator());
    m_Manager->ThreadInitialize(0);
    ASSERT_TRUE(m_Manager->IsActive());

    // The order is part of the check, so adding or moving an allocator in the start-up code means
    // changing this list and the count below.
    const char* const expectedOrder[] = {"ALLOC_DEFAULT",    "ALLOC_TEMP_JOB", "IOS new_delete",
                                         "ALLOC_GAMEOBJECT", "ALLOC_GFX",      "ALLOC_PROFILER",
                                         "ALLOC_TEMP_THREAD"};
    // Stops the test on a wrong count, because the loop below fetches seven allocators by index.
    ASSERT_EQ(m_Manager->GetRegisteredAllocatorCount(), 7);
    for (int index = 0; index < 7; ++index)
        EXPECT_STREQ(m_Manager->GetRegisteredAllocator(index)->GetName(), expectedOrder[index]);

    const std::pair<MemLabelId, const char*> routes[] = {
        {kMemTempAlloc, "ALLOC_TEMP_THREAD"},
        {kMemTempJobAlloc, "ALLOC_TEMP_JOB"},
        {kMemTempOverflow, "ALLOC_DEFAULT"},
        {kMemNewDelete, "IOS new_delete"},
        {kMemDynamicGeometry, "ALLOC_GFX"},
        {kMemGeometry, "ALLOC_GFX"},
        {kMemTexture, "ALLOC_GFX"},
        {kMemParticles, "ALLOC_DEFAULT"},
        {kMemBaseObject, "ALLOC_GAMEOBJECT"},
        {kMemProfiler, "ALLOC_PROFILER"},
        {kMemMemoryProfilerString, "ALLOC_PROFILER"},
        {kMemEditorMetric, "ALLOC_DEFAULT"},
    };
    for (const auto& [label, name] : routes)
        EXPECT_STREQ(m_Manager->AllocatorForLabel(label)->GetName(), name) << GetMemLabelName(label);
    // A custom label without an allocator and a label out of range both answer null; they are not
    // sent to the fallback.
    EXPECT_EQ(m_Manager->AllocatorForLabel(kFirstCustomMemLabel), nullptr);
    EXPECT_EQ(m_Manager->AllocatorForLabel(-1), nullptr);
}

TEST_F(MemoryManagerTest, BlocksFromBeforeStartUpAreFoundInTheFallbackAfterIt)
{
    BaseAllocator* fallback = m_Manager->GetFallbackAllocator();
    void* regular = Allocate(100, kMemNewDelete);
    // Counts as temporary as well as being an ordinary fallback block, which is why the
    // outstanding count is 1 while the allocation count is 2.
    void* temporary = Allocate(100, kMemTempOverflow);
    EXPECT_EQ(m_Manager->GetOutstandingTemporaryCount(), 1);
    EXPECT_EQ(fallback->AllocationCount(), 2u);

    m_Manager->ThreadInitialize(0);
    EXPECT_EQ(m_Manager->FindOwningAllocator(regular), fallback);
    // The label now routes to another allocator, so the free must go by ownership. Sent by label
    // alone, the block would reach an allocator that never made it.
    m_Manager->Deallocate(regular, kMemNewDelete);
    m_Manager->Deallocate(temporary, kMemTempOverflow);
    EXPECT_EQ(fallback->AllocationCount(), 0u);
    EXPECT_EQ(m_Manager->GetOutstandingTemporaryCount(), 0);
    // ALLOC_DEFAULT now serves kMemTempOverflow. Its unsigned count would be off if the early
    // block had been freed there.
    EXPECT_EQ(Registered("ALLOC_DEFAULT")->AllocationCount(), 0u);
}

TEST_F(MemoryManagerTest, TemporaryBlocksOfTheInactiveManagerAreCounted)
{
    void* first = Allocate(10, kMemTempAlloc);
    void* second = Allocate(10, kMemTempJobAlloc);
    void* regular = Allocate(10, kMemDefault);
    // Three blocks are live but two are counted, as kMemDefault is not a temporary label.
    EXPECT_EQ(m_Manager->GetOutstandingTemporaryCount(), 2);
    m_Manager->Deallocate(first, kMemTempAlloc);
    m_Manager->Deallocate(regular, kMemDefault);
    EXPECT_EQ(m_Manager->GetOutstandingTemporaryCount(), 1);
    m_Manager->Deallocate(second, kMemTempJobAlloc);
    EXPECT_EQ(m_Manager->GetOutstandingTemporaryCount(), 0);
    EXPECT_EQ(m_Manager->GetFallbackAllocator()->AllocationCount(), 0u);
}

TEST_F(MemoryManagerTest, ReallocationAcrossLabelsMovesTheBlockAndKeepsTheBytes)
{
    m_Manager->ThreadInitialize(0);
    BaseAllocator* gameObject = Registered("ALLOC_GAMEOBJECT");
    BaseAllocator* gfx = Registered("ALLOC_GFX");

    struct Case
    {
        size_t oldSize;
        size_t newSize;
    };
    // One case grows and one shrinks, so that copying is checked against the smaller size, 64
    // bytes in both.
    for (const Case& c : {Case{64, 1000}, Case{1000, 64}})
    {
        auto* block = static_cast<unsigned char*>(Allocate(c.oldSize, kMemBaseObject));
        for (size_t i = 0; i < c.oldSize; ++i)
            block[i] = static_cast<unsigned char>(i);
        auto* moved = static_cast<unsigned char*>(Reallocate(block, c.newSize, kMemTexture));
        ASSERT_NE(moved, nullptr);
        EXPECT_EQ(m_Manager->FindOwningAllocator(moved), gfx);
        // The old block must be freed in the allocator of its old label, although the call named
        // the new label.
        EXPECT_EQ(gameObject->AllocationCount(), 0u);
        for (size_t i = 0; i < std::min(c.oldSize, c.newSize); ++i)
            ASSERT_EQ(moved[i], static_cast<unsigned char>(i));
        m_Manager->Deallocate(moved, kMemTexture);
    }
}

TEST_F(MemoryManagerTest, ReallocatingABlockNoAllocatorOwnsIsRefusedAndLeavesItAlone)
{
    m_Manager->ThreadInitialize(0);
    // A static buffer belongs to no allocator. The pointer passed lies 16 bytes in, so it is
    // aligned like a real block and has readable bytes before it.
    alignas(16) static unsigned char notFromAnyHeap[64];
    memset(notFromAnyHeap, 0x33, sizeof(notFromAnyHeap));
    LogCapture log;
    for (MemLabelId label : {kMemDefault, kMemTexture, kMemNewDelete})
    {
        // The answer is null with one log entry, even without kAllocateOptionMayFail. Copying 4096
        // bytes out of the 64-byte buffer would read far past its end, so no move may be tried.
        EXPECT_EQ(Reallocate(notFromAnyHeap + 16, 4096, label), nullptr) << label;
        EXPECT_EQ(log.Take().size(), 1u) << label;
    }
    EXPECT_EQ(notFromAnyHeap[63], 0x33);
}

TEST_F(MemoryManagerTest, ReallocateOfNullAllocatesAndToZeroFrees)
{
    m_Manager->ThreadInitialize(0);
    BaseAllocator* defaultAllocator = Registered("ALLOC_DEFAULT");
    // A null pointer turns the call into a plain allocation, and a size of zero below turns it
    // into a free that returns null.
    void* block = Reallocate(nullptr, 48, kMemDefault);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(defaultAllocator->AllocationCount(), 1u);
    EXPECT_EQ(Reallocate(block, 0, kMemDefault), nullptr);
    EXPECT_EQ(defaultAllocator->AllocationCount(), 0u);
}

TEST_F(MemoryManagerTest, FallbackBlocksReallocatedAfterStartUpMoveIntoTheLabel)
{
    auto* early = static_cast<char*>(Allocate(32, kMemDefault));
    strcpy(early, "from the fallback");
    m_Manager->ThreadInitialize(0);
    // The block is owned by the fallback while its label now means ALLOC_DEFAULT, so the
    // reallocation has to copy the text over and free the early block.
    auto* moved = static_cast<char*>(Reallocate(early, 4000, kMemDefault));
    EXPECT_STREQ(moved, "from the fallback");
    EXPECT_EQ(m_Manager->FindOwningAllocator(moved), Registered("ALLOC_DEFAULT"));
    EXPECT_EQ(m_Manager->GetFallbackAllocator()->AllocationCount(), 0u);
    m_Manager->Deallocate(moved, kMemDefault);
}

TEST_F(MemoryManagerTest, TempAllocUsesTheThreadStackAndFallsBackToTempOverflow)
{
    m_Manager->ThreadInitialize(0);
    BaseAllocator* threadTemp = Registered("ALLOC_TEMP_THREAD");
    BaseAllocator* defaultAllocator = Registered("ALLOC_DEFAULT");

    void* onStack = Allocate(100, kMemTempAlloc);
    EXPECT_TRUE(threadTemp->Contains(onStack));
    m_Manager->Deallocate(onStack, kMemTempAlloc);
    // The free is visible at once in the stack's total, not at the end of a frame.
    EXPECT_EQ(threadTemp->AllocatedBytes(), 0u);

    // A thread without a temporary stack is served by TempOverflow, and its
    // block is freed there again.
    std::thread(
        [&]
        {
            // This thread never called ThreadInitialize, so it has no stack and the request ends
            // in ALLOC_DEFAULT, where kMemTempOverflow leads. The free below names kMemTempAlloc
            // and must follow the same detour.
            void* block = Allocate(100, kMemTempAlloc);
            EXPECT_EQ(defaultAllocator->AllocationCount(), 1u);
            EXPECT_FALSE(threadTemp->ServesCallingThread());
            m_Manager->Deallocate(block, kMemTempAlloc);
            EXPECT_EQ(defaultAllocator->AllocationCount(), 0u);
        })
        .join();
}

TEST_F(MemoryManagerTest, ShutdownLeavesTheFallbackServing)
{
    m_Manager->ThreadInitialize(0);
    m_Manager->FrameHousekeeping(false);
    m_Manager->FrameHousekeeping(true);
    // Called on the thread that started the manager, this shuts it down as a whole and not just
    // for the thread.
    m_Manager->ThreadExit();
    EXPECT_FALSE(m_Manager->IsActive());
    EXPECT_EQ(m_Manager->GetRegisteredAllocatorCount(), 0);
    for (MemLabelId label : {kMemTempAlloc, kMemDefault, kMemNewDelete, kMemTexture})
        EXPECT_EQ(m_Manager->AllocatorForLabel(label), m_Manager->GetFallbackAllocator());

    void* block = Allocate(256, kMemDefault);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(m_Manager->FindOwningAllocator(block), m_Manager->GetFallbackAllocator());
    m_Manager->Deallocate(block, kMemDefault);

    // Start-up happens once per manager.
    m_Manager->ThreadInitialize(0);
    // Since the manager stays inactive, TearDown does not call ThreadExit a second time.
    EXPECT_FALSE(m_Manager->IsActive());
}

TEST_F(MemoryManagerTest, WorkerThreadsGetAndReleaseTheirOwnTemporaryStack)
{
    m_Manager->ThreadInitialize(0);
    BaseAllocator* threadTemp = Registered("ALLOC_TEMP_THREAD");
    // Read before the worker starts, so that its stack shows up as the difference from this value.
    const size_t mainReserved = threadTemp->ReservedBytes();
    EXPECT_EQ(mainReserved, MemoryLabelManager::kMainThreadTempBlockSize);

    std::thread(
        [&]
        {
            m_Manager->ThreadInitialize(0);
            EXPECT_EQ(threadTemp->ReservedBytes(),
                      mainReserved + MemoryLabelManager::kWorkerThreadTempBlockSize);
            // Served by the worker's own stack, in contrast to a thread that skips
            // ThreadInitialize.
            void* block = Allocate(64, kMemTempAlloc);
            EXPECT_TRUE(threadTemp->Contains(block));
            m_Manager->Deallocate(block, kMemTempAlloc);
            m_Manager->ThreadExit();
            EXPECT_TRUE(m_Manager->IsActive()) << "only the main thread shuts the manager down";
        })
        .join();
    // The worker's ThreadExit has given its stack back, so just the main thread's remains
    // reserved.
    EXPECT_EQ(threadTemp->ReservedBytes(), mainReserved);
}

TEST_F(MemoryManagerTest, CustomSlotsAreHandedOutAndRecycled)
{
    // One allocator more than there are slots, to show that a full table answers -1 and to fill
    // the slot freed later.
    RefusingAllocator allocators[kCustomMemLabelSlots + 1];
    std::vector<MemLabelId> labels;
    for (int slot = 0; slot < kCustomMemLabelSlots; ++slot)
        labels.push_back(m_Manager->AddCustomAllocator(&allocators[slot]));
    EXPECT_EQ(labels.front(), kFirstCustomMemLabel);
    EXPECT_EQ(labels.back(), kFirstCustomMemLabel + kCustomMemLabelSlots - 1);
    EXPECT_EQ(m_Manager->AddCustomAllocator(&allocators[kCustomMemLabelSlots]), -1);

    m_Manager->RemoveCustomAllocator(labels[7]);
    EXPECT_EQ(m_Manager->AllocatorForLabel(labels[7]), nullptr);
    // Every other slot is taken, so the new allocator can receive no label but the one just
    // released.
    EXPECT_EQ(m_Manager->AddCustomAllocator(&allocators[kCustomMemLabelSlots]), labels[7]);
    EXPECT_EQ(m_Manager->AllocatorForLabel(labels[7]), &allocators[kCustomMemLabelSlots]);
}

TEST_F(MemoryManagerTest, CustomLabelBlocksAreFoundByTheOwnershipSearch)
{
    m_Manager->ThreadInitialize(0);
    RefusingAllocator custom;
    const MemLabelId label = m_Manager->AddCustomAllocator(&custom);
    void* block = Allocate(40, label);
    EXPECT_EQ(m_Manager->FindOwningAllocator(block), &custom);
    m_Manager->Deallocate(block, kMemDefault); // the wrong label still finds the owner
    EXPECT_FALSE(custom.Contains(block));
    int onTheStack = 0;
    // An address on the stack lies in no allocator, and the search answers null instead of
    // guessing the fallback.
    EXPECT_EQ(m_Manager->FindOwningAllocator(&onTheStack), nullptr);
}

TEST_F(MemoryManagerTest, AnExhaustedAllocatorThatMayFailAnswersNull)
{
    m_Manager->ThreadInitialize(0);
    RefusingAllocator custom;
    custom.Refuse();
    const MemLabelId label = m_Manager->AddCustomAllocator(&custom);
    LogCapture log;
    EXPECT_EQ(Allocate(64, label, 16, kAllocateOptionMayFail), nullptr);
    // Running out of memory is silent when the call may fail, unlike an oversized request, which
    // logs a warning even then.
    EXPECT_TRUE(log.Take().empty());
}

TEST_F(MemoryManagerTest, TheOutOfMemoryReportNamesTheRequestAndEveryAllocator)
{
    m_Manager->ThreadInitialize(0);
    // Gives ALLOC_GAMEOBJECT figures other than zero, so the line compared below is specific to
    // this state.
    void* block = Allocate(1000, kMemBaseObject);
    LogCapture log;
    m_Manager->ReportOutOfMemory(123456, 32, kMemTexture, 77, "Mesh.cpp");
    // ReportOutOfMemory only writes the report and returns, so it can be called twice here. This
    // custom slot has no allocator, and the report must still name the label, as Custom.
    m_Manager->ReportOutOfMemory(1, 16, kFirstCustomMemLabel + 3, 1, "");
    const std::vector<LogCapture::Entry> entries = log.Take();
    ASSERT_EQ(entries.size(), 2u);
    const std::string& report = entries[0].message;
    EXPECT_EQ(entries[0].type, kLogTypeError);

    // Compared character by character, so any change to the report's wording has to be made here
    // as well.
    const std::string expectedStart = "Could not allocate memory: System out of memory!\n"
                                      "Trying to allocate: 123456B with 32 alignment. MemoryLabel: Texture\n"
                                      "Allocation happend at: Line:77 in Mesh.cpp\n"
                                      "Memory overview\n\n"
                                      "[ ALLOC_DEFAULT ] used: ";
    EXPECT_EQ(report.substr(0, expectedStart.size()), expectedStart);
    const BaseAllocator* gameObject = Registered("ALLOC_GAMEOBJECT");
    char line[160];
    // The expected line is built from the allocator's current figures. They match the report
    // because this test does not touch that allocator in between.
    snprintf(line, sizeof(line), "[ ALLOC_GAMEOBJECT ] used: %zuB | peak: %zuB | reserved: %zuB \n",
             gameObject->AllocatedBytes(), gameObject->PeakAllocatedBytes(), gameObject->ReservedBytes());
    EXPECT_NE(report.find(line), std::string::npos) << report;
    EXPECT_NE(report.find("[ ALLOC_TEMP_THREAD ]"), std::string::npos);
    EXPECT_NE(entries[1].message.find("MemoryLabel: Custom\n"), std::string::npos);
    m_Manager->Deallocate(block, kMemBaseObject);
}

using MemoryManagerDeathTest = MemoryManagerTest;

// GoogleTest runs suites whose names end in DeathTest before the others, which is the reason for
// the fixture's second name.
TEST_F(MemoryManagerDeathTest, AnExhaustedAllocatorThatMayNotFailEndsTheProcess)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child process must print "allocating" before it aborts, so an abort during the set-up
    // does not pass. If Allocate returned, the child would not die from SIGABRT and the test would
    // fail.
    EXPECT_EXIT(
        {
            m_Manager->ThreadInitialize(0);
            RefusingAllocator custom;
            custom.Refuse();
            const MemLabelId label = m_Manager->AddCustomAllocator(&custom);
            fprintf(stderr, "allocating\n");
            Allocate(64, label);
            fprintf(stderr, "survived\n");
        },
        testing::KilledBySignal(SIGABRT), "allocating");
}

TEST_F(MemoryManagerDeathTest, AnOversizedRequestThatMayNotFailEndsTheProcess)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // In the threadsafe style the child runs the test again from its beginning, so it has a
    // started manager of its own when it reaches the statement.
    m_Manager->ThreadInitialize(0);
    // The size is one byte above the limit for alignment 16, the same value that gives null when
    // the call may fail.
    EXPECT_EXIT(
        {
            Allocate(4294901744u, kMemDefault);
            fprintf(stderr, "survived\n");
        },
        testing::KilledBySignal(SIGABRT), "");
    void* block = Allocate(16, kMemDefault);
    EXPECT_EXIT(
        {
            Reallocate(block, size_t(1) << 40, kMemDefault);
            fprintf(stderr, "survived\n");
        },
        testing::KilledBySignal(SIGABRT), "");
    // The parent never ran the failing calls, so its block is intact and is freed as usual.
    m_Manager->Deallocate(block, kMemDefault);
}

TEST_F(MemoryManagerTest, ThreadsAllocateAndFreeAcrossLabelsConcurrently)
{
    m_Manager->ThreadInitialize(0);
    const MemLabelId labels[] = {kMemDefault, kMemTexture, kMemBaseObject, kMemNewDelete, kMemTempJobAlloc};
    // Sized before the threads start, so each thread appends to its own inner vector without a
    // lock.
    std::vector<std::vector<void*>> handedOver(4);
    std::vector<std::thread> threads;
    for (int thread = 0; thread < 4; ++thread)
    {
        threads.emplace_back(
            [&, thread]
            {
                // Gives the worker its own temporary stack, which serves the 64-byte blocks below;
                // ThreadExit at the end returns it.
                m_Manager->ThreadInitialize(0);
                for (int round = 0; round < 3000; ++round)
                {
                    // The offset by thread number makes the four threads use different labels in
                    // the same round, and each walks through all five in turn.
                    const MemLabelId label = labels[(round + thread) % 5];
                    auto* block = static_cast<unsigned char*>(Allocate(16 + round % 300, label));
                    block[0] = 1;
                    void* temporary = Allocate(64, kMemTempAlloc);
                    m_Manager->Deallocate(temporary, kMemTempAlloc);
                    // Every third round the block is kept for another thread to free. Blocks of
                    // kMemTempJobAlloc are left out, so they are freed in the round that made
                    // them.
                    if (round % 3 == 0 && label != kMemTempJobAlloc)
                        handedOver[thread].push_back(block); // freed later by another thread
                    else
                        m_Manager->Deallocate(block, label);
                }
                m_Manager->ThreadExit();
            });
    }
    // The memory overview reads every allocator's statistics while they change.
    std::atomic<bool> done{false};
    // Runs beside the workers and writes into a buffer on its own stack. It is stopped after the
    // workers have been joined, so it reads the statistics during all of their work.
    std::thread overview(
        [&]
        {
            while (!done.load())
            {
                char buffer[4096];
                ReportText text(buffer, sizeof(buffer));
                m_Manager->AppendMemoryOverview(text);
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    done.store(true);
    overview.join();
    // Frees from a thread that neither made the blocks nor called ThreadInitialize. It starts
    // after the workers are joined, so the vectors no longer change.
    std::thread(
        [&]
        {
            for (auto& blocks : handedOver)
                for (void* block : blocks)
                    m_Manager->Deallocate(block, kMemDefault); // any regular label finds the owner
        })
        .join();
    // "IOS new_delete" is missing from the list although kMemNewDelete was used, because that
    // allocator keeps no statistics to check.
    for (const char* name : {"ALLOC_DEFAULT", "ALLOC_GFX", "ALLOC_GAMEOBJECT"})
    {
        EXPECT_EQ(Registered(name)->AllocationCount(), 0u) << name;
        EXPECT_EQ(Registered(name)->BookkeepingBytes(), 0u) << name;
    }
}
} // namespace
