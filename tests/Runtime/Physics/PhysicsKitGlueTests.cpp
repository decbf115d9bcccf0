/*
 * Tests the pieces that the engine hands to the physics kit: the error stream, the allocator and
 * the job dispatcher with its completion task. The first two are called directly. The dispatcher
 * is tested by simulating the same pile of boxes without workers and with several, then comparing
 * the final poses bit by bit.
 */
#include "tests/Runtime/Physics/KitSceneFixture.h"

#include "Runtime/Jobs/JobSystem.h"
#include "tests/support/LogCapture.h"

#include <cstring>

namespace
{
TEST(PhysicsKitErrorStream, WarningsVanishAndDebugInformationIsLoggedTwice)
{
    LogCapture log;
    PhysicsKitErrorStream& errors = GetPhysicsKitErrorStream();
    errors.ReportError(physicskit::kErrorPerfWarning, "slow", "kit.cpp", 10);
    errors.ReportError(physicskit::kErrorDebugWarning, "odd", "kit.cpp", 11);
    EXPECT_TRUE(log.Take().empty());

    // One debug report gives two entries, a plain log and then an error, whereas the invalid
    // parameter below gives a single error. Take empties the capture, so each count starts afresh.
    errors.ReportError(physicskit::kErrorDebugInfo, "note", "kit.cpp", 12);
    std::vector<LogCapture::Entry> entries = log.Take();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].type, kLogTypeLog);
    EXPECT_EQ(entries[1].type, kLogTypeError);

    errors.ReportError(physicskit::kErrorInvalidParameter, "bad", "kit.cpp", 13);
    entries = log.Take();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].type, kLogTypeError);
}

TEST(PhysicsKitAllocator, BlocksAreSixteenByteAligned)
{
    void* block = GetPhysicsKitAllocator().Allocate(40, "test", "", 0);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % 16, 0u);
    GetPhysicsKitAllocator().Deallocate(block);
}

// A pile of boxes stepped through the completion protocol on the engine's
// job system with the given number of workers; the poses' bits after.
class KitStepTest : public KitSceneFixture, public ::testing::WithParamInterface<int>
{
protected:
    // Left empty because the kit's dispatcher needs the job system, which RunPile creates first
    // with its own worker count.
    void SetUp() override {}

    std::vector<uint32_t> RunPile(int workers)
    {
        JobSystem::Create("Orvex Job System", "Worker Thread", workers);
        StartKit(&GetPhysicsJobDispatcher());
        EXPECT_EQ(GetPhysicsJobDispatcher().GetWorkerCount(), static_cast<uint32_t>(workers));
        StaticBox(At(0, -0.5f, 0), physicskit::Vec3{10, 0.5f, 10});
        std::vector<physicskit::RigidDynamic*> boxes;
        // Boxes 1 high start 1.05 apart, the lowest with its underside 0.1 above the ground, and
        // are shifted sideways in turn, so they fall and collide off centre.
        for (int i = 0; i < 12; ++i)
            boxes.push_back(DynamicBox(At(0.3f * float(i % 3), 0.6f + 1.05f * float(i), 0.2f * float(i % 2)),
                                       physicskit::Vec3{0.5f, 0.5f, 0.5f}));
        for (int step = 0; step < 100; ++step)
            StepKitScene(*scene, 0.02f, GetSimulationCompletionTask());
        EXPECT_TRUE(GetSimulationCompletionTask().IsDone());
        std::vector<uint32_t> bits;
        for (physicskit::RigidDynamic* box : boxes)
        {
            physicskit::Pose pose = box->GetGlobalPose();
            float values[7] = {pose.p.x, pose.p.y, pose.p.z, pose.q.x, pose.q.y, pose.q.z, pose.q.w};
            for (float value : values)
            {
                uint32_t word;
                // Comparing bits is stricter than comparing floats, where 0.0 and -0.0 are equal.
                std::memcpy(&word, &value, sizeof(word));
                bits.push_back(word);
            }
        }
        // The kit goes first, since its dispatcher runs on the job system destroyed next.
        StopKit();
        DestroyJobSystem();
        return bits;
    }
};

TEST_F(KitStepTest, HundredStepsAreBitIdenticalWithNoWorkersAndWithAll)
{
    std::vector<uint32_t> none = RunPile(0);
    std::vector<uint32_t> all = RunPile(JobSystem::kMaxWorkers < 4 ? JobSystem::kMaxWorkers : 4);
    ASSERT_FALSE(none.empty());
    EXPECT_EQ(none, all);
    // RunPile has already stopped the kit, and StopKit does not reset the pointers, so TearDown
    // needs a live kit to release. The job system is gone by now, hence the null dispatcher.
    StartKit(nullptr); // for TearDown
}
} // namespace
