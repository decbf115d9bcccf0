#include "Runtime/Allocator/ChainedAllocator.h"
#include "Runtime/Animator/Halvane/ControllerRecords.h"
#include "Runtime/Animator/Halvane/HalvaneAllocator.h"
#include "tests/support/AnimatorConstants.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace
{
using namespace halvane::animation;
using animator_constants::ControllerBlocks;
using animator_constants::ControllerDescription;
using animator_constants::StateMachineDescription;

// Two layers playing one machine, as a synced layer does.
ControllerDescription OneMachineTwoLayers()
{
    StateMachineDescription machine;
    machine.states = {{}, {}};
    machine.motionSetCount = 2;
    ControllerDescription d;
    d.layers = {{0, 0, 0, 1.0f}, {0, 1, 0, 1.0f}};
    d.machines = {machine};
    return d;
}

// A loaded controller's motion-set count is a bare number beside its
// arrays: the records made for it follow the layers really stored, however
// many sets the bytes claim.
TEST(StoredControllerCountsTest, AClaimOfMoreMotionSetsThanLayersCostsNoMoreThanTheLayers)
{
    const struct
    {
        uint32_t claimed;
        uint32_t kept;
    } cases[] = {
        {2, 2},          // as built
        {0, 0},          // no sets: nothing to weigh
        {3, 2},          // one beyond the layers
        {0x7fffffffu, 2},
        {0xffffffffu, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.claimed);
        ControllerBlocks built(OneMachineTwoLayers());
        built.Machine(0).m_MotionSetCount = c.claimed;
        const dynamic_array<uint8_t> bytes = animator_constants::WriteStream(built.Get());

        ChainedAllocator blocks(4096);
        ControllerConstant* loaded = animator_constants::ReadStream<ControllerConstant>(bytes, blocks);
        ASSERT_NE(loaded, nullptr);
        ASSERT_EQ(loaded->m_LayerArray.size(), 2u);
        const StateMachineConstant* machine = RecordAt(loaded->m_StateMachineArray, 0);
        ASSERT_NE(machine, nullptr);
        // Checked before any record is made: the claim alone must not size them.
        ASSERT_EQ(machine->m_MotionSetCount, c.kept);

        halvane::memory::HalvaneAllocator records(kMemAnimation);
        ControllerMemory* memory = CreateControllerMemory(*loaded, records);
        ControllerWorkspace* workspace = CreateControllerWorkspace(*loaded, records);
        ASSERT_NE(memory, nullptr);
        ASSERT_NE(workspace, nullptr);
        EXPECT_EQ(StateMachineMemoryAt(*memory, 0)->m_MotionSetAutoWeightArray.size(), c.kept);
        DestroyControllerWorkspace(workspace, records);
        DestroyControllerMemory(memory, records);
    }
}
} // namespace
