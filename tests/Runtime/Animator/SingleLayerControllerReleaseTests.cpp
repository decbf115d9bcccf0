/*
 * Builds a one-layer controller by hand, each record and each array in its own block, and checks
 * that destroying it returns every block to the counting allocator. Make and HoldOne both allocate
 * through that allocator, so a block the release forgets stays in the live count.
 */
#include "Runtime/Animator/SingleLayerControllerRelease.h"

#include "Runtime/Animator/Halvane/BlendTreeConstant.h"
#include "Runtime/Animator/Halvane/ControllerConstant.h"
#include "Runtime/Animator/Halvane/StateMachineConstant.h"
#include "Runtime/Animator/Halvane/ValueArray.h"
#include "tests/support/CountingRecordAllocator.h"

#include <gtest/gtest.h>

#include <new>

namespace
{
using namespace halvane::animation;

template <class T>
T* Make(CountingAllocator& allocator)
{
    // Constructed in place in allocator memory; plain new would bypass the count.
    return new (allocator.Allocate(sizeof(T), alignof(T))) T();
}

// A one-slot array in a block of its own, holding `record` (which may be null).
template <class T>
void HoldOne(OffsetArray<RecordSlot<T>>& array, T* record, CountingAllocator& allocator)
{
    // The slot is a block apart from the record, so an array whose record is null still leaves one
    // block to give back.
    auto* slot = Make<RecordSlot<T>>(allocator);
    slot->m_Record.Set(record);
    array.m_Data.Set(slot);
    array.m_Count = 1;
}

TEST(SingleLayerControllerReleaseTest, EveryBlockOfTheOneLayerControllerIsGivenBack)
{
    for (const bool complete : {true, false})
    {
        SCOPED_TRACE(complete);
        CountingAllocator allocator;
        auto* constant = Make<ControllerConstant>(allocator);
        auto* machine = Make<StateMachineConstant>(allocator);
        auto* state = Make<StateConstant>(allocator);
        auto* tree = Make<BlendTreeConstant>(allocator);
        // Linked from the innermost record outwards. In the incomplete case this makes 8 blocks:
        // four records and four slots, the layer's slot holding null.
        HoldOne(state->m_BlendTreeConstantArray, tree, allocator);
        HoldOne(machine->m_StateConstantArray, state, allocator);
        HoldOne(constant->m_StateMachineArray, machine, allocator);
        // Without a layer record or parameters the rest still goes.
        HoldOne(constant->m_LayerArray, complete ? Make<LayerConstant>(allocator) : nullptr, allocator);
        if (complete)
        {
            ValueArrayConstant* parameters = CreateValueArrayConstant(kFloatValue, 2, allocator);
            constant->m_ValueArrayConstant.Set(parameters);
            // The default values are sized from the parameter table, so the table has to exist
            // first.
            constant->m_DefaultValues.Set(CreateValueArray(*parameters, allocator));
        }
        // Without this check, an allocator that counted nothing would let the zero below pass.
        ASSERT_GT(allocator.LiveBlocks(), 0u);
        DestroySingleLayerControllerConstant(constant, allocator);
        EXPECT_EQ(allocator.LiveBlocks(), 0u);
    }
    CountingAllocator allocator;
    // A null controller must simply be accepted; the test passes if the call returns.
    DestroySingleLayerControllerConstant(nullptr, allocator);
}
} // namespace
