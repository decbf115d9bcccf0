/*
 * Takes the kinds of runtime record in a table through creation, release and each point where an
 * allocation can fail, with an allocator that counts live blocks and can be made to run dry. Each
 * row hides its record type behind void pointers, so a single loop applies the same checks to all
 * of them. The records are made from one shared layout, skeleton and clip that stay alive for the
 * whole loop. A second test covers a layout without slots, where only headers are allocated.
 */
#include "Runtime/Animator/Halvane/BlendTree.h"
#include "Runtime/Animator/Halvane/ClipSampling.h"
#include "Runtime/Animator/Halvane/SkeletonMatrices.h"
#include "Runtime/Animator/Halvane/ValueArrayBlend.h"
#include "Runtime/Animator/Halvane/ValueArrayCopies.h"
#include "tests/support/AnimatorConstants.h"
#include "tests/support/CountingRecordAllocator.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using namespace halvane::animation;
using animator_constants::ClipBlocks;
using animator_constants::ClipDescription;
using animator_constants::EncodeKeyStream;
using animator_constants::SkeletonBlocks;
using animator_constants::SkeletonDescription;
using animator_constants::ValueConstantOfKinds;
using halvane::memory::Allocator;

// What the records are made for.
struct Sources
{
    // These are references, so the objects must outlive the calls to the create functions that
    // read them.
    const ValueArrayConstant& layout;
    const Skeleton& skeleton;
    const Clip& clip;
};

// One record kind: how to make it and give it back, and how many blocks a
// complete one holds.
struct RecordCase
{
    const char* name;
    // The record type is lost here, so destroy must cast back to exactly the type its own create
    // returned. Change the two together.
    std::function<void*(const Sources&, Allocator&)> create;
    std::function<void(void*, Allocator&)> destroy;
    // This also sets how many failures are tried: a record of n blocks is refused its first,
    // second and so on up to its nth block.
    size_t blocks;
};

// Two floats, a position, a bool and a trigger: the values hold four kinds,
// the mask and the weights only the float and the position.
const std::initializer_list<uint32_t> kKinds = {kFloatValue, kPositionValue, kBoolValue, kFloatValue,
                                                kTriggerValue};

// Each count includes the record's own header. The value array has 4 blocks: the header, the
// floats, the positions, and one for the bool and the trigger. Its mask has 3, as it holds nothing
// for those last two. Changing kKinds can therefore change the counts in the rows made from the
// layout.
std::vector<RecordCase> RecordCases()
{
    return {
        {"value array constant",
         [](const Sources&, Allocator& a) -> void* { return CreateValueArrayConstant(kFloatValue, 3, a); },
         [](void* r, Allocator& a) { DestroyValueArrayConstant(static_cast<ValueArrayConstant*>(r), a); }, 2},
        {"copied constant",
         [](const Sources& s, Allocator& a) -> void* { return CopyValueArrayConstant(s.layout, 2, a); },
         [](void* r, Allocator& a) { DestroyValueArrayConstant(static_cast<ValueArrayConstant*>(r), a); }, 2},
        // The bool and the trigger share one block.
        {"value array", [](const Sources& s, Allocator& a) -> void* { return CreateValueArray(s.layout, a); },
         [](void* r, Allocator& a) { DestroyValueArray(static_cast<ValueArray*>(r), a); }, 4},
        {"value array mask",
         [](const Sources& s, Allocator& a) -> void* { return CreateValueArrayMask(s.layout, a); },
         [](void* r, Allocator& a) { DestroyValueArrayMask(static_cast<ValueArrayMask*>(r), a); }, 3},
        {"value array weights",
         [](const Sources& s, Allocator& a) -> void* { return CreateValueArrayWeight(s.layout, a); },
         [](void* r, Allocator& a) { DestroyValueArrayWeight(static_cast<ValueArrayWeight*>(r), a); }, 3},
        {"blend tree output",
         [](const Sources&, Allocator& a) -> void* { return CreateBlendTreeOutput(4, a); },
         [](void* r, Allocator& a) { DestroyBlendTreeOutput(static_cast<BlendTreeOutput*>(r), a); }, 2},
        {"blend tree workspace",
         [](const Sources&, Allocator& a) -> void* { return CreateBlendTreeWorkspace(4, a); },
         [](void* r, Allocator& a) { DestroyBlendTreeWorkspace(static_cast<BlendTreeWorkspace*>(r), a); }, 4},
        {"skeleton pose",
         [](const Sources& s, Allocator& a) -> void* { return CreateSkeletonPose(s.skeleton, a); },
         [](void* r, Allocator& a) { DestroySkeletonPose(static_cast<SkeletonPose*>(r), a); }, 2},
        {"skeleton matrices",
         [](const Sources& s, Allocator& a) -> void* { return CreateSkeletonMatrices(s.skeleton, a); },
         [](void* r, Allocator& a) { DestroySkeletonMatrices(static_cast<SkeletonMatrices*>(r), a); }, 2},
        {"clip memory",
         [](const Sources& s, Allocator& a) -> void* { return CreateClipMemory(s.clip, 3, a); },
         [](void* r, Allocator& a) { DestroyClipMemory(static_cast<ClipMemory*>(r), a); }, 2},
        {"clip output", [](const Sources& s, Allocator& a) -> void* { return CreateClipOutput(s.clip, a); },
         [](void* r, Allocator& a) { DestroyClipOutput(static_cast<ClipOutput*>(r), a); }, 2},
    };
}

TEST(RuntimeRecordRelease, AWholeRecordGivesEveryBlockBackAndAPartialOneIsNotLeftBehind)
{
    // The layout gets its own allocator, so its blocks stay out of the counts checked for each
    // record.
    CountingAllocator layoutBlocks;
    const ValueArrayConstant& layout = *ValueConstantOfKinds(kKinds, layoutBlocks);
    SkeletonBlocks skeleton(SkeletonDescription{{{-1, -1}, {0, -1}, {1, -1}}, {}, {}});
    // Two streamed curves with a key each, and a constant.
    ClipBlocks clip(
        ClipDescription{.streamedCurveCount = 2,
                        .keyStream = EncodeKeyStream({{0.0f, {{0, 1, 0, 0, 0}, {1, 2, 0, 0, 0}}}}),
                        .constants = {5.0f}});
    const Sources sources{layout, skeleton.Get(), clip.Get()};
    for (const RecordCase& c : RecordCases())
    {
        SCOPED_TRACE(c.name);
        CountingAllocator allocator;
        void* record = c.create(sources, allocator);
        ASSERT_NE(record, nullptr);
        // The count has to be exact: if the table gave too few blocks, the loop below would stop
        // before the last allocation and leave that failure untried.
        EXPECT_EQ(allocator.LiveBlocks(), c.blocks);
        c.destroy(record, allocator);
        EXPECT_EQ(allocator.LiveBlocks(), 0u);
        // For the 4 blocks of the value array this grants 0, 1, 2 and then 3. In the last pass
        // only the final block is refused, and creation has to give back the three it already
        // holds.
        for (int granted = 0; granted < static_cast<int>(c.blocks); ++granted)
        {
            SCOPED_TRACE(granted);
            allocator.RunDryAfter(granted);
            EXPECT_EQ(c.create(sources, allocator), nullptr);
            // A null result is not enough, since the caller then has no pointer to release
            // anything with. Creation itself must return the blocks it got before the refusal.
            EXPECT_EQ(allocator.LiveBlocks(), 0u);
        }
        // Each destroy function must accept null, so a failed creation needs no special case in
        // the caller.
        c.destroy(nullptr, allocator);
    }
}

TEST(RuntimeRecordRelease, AConstantOfNoSlotsAndTheRecordsMadeFromItHoldOnlyTheirHeaders)
{
    CountingAllocator allocator;
    // Zero slots still give a record, which keeps null for a failed allocation.
    ValueArrayConstant* empty = CreateValueArrayConstant(kFloatValue, 0, allocator);
    ASSERT_NE(empty, nullptr);
    ValueArray* values = CreateValueArray(*empty, allocator);
    ValueArrayMask* mask = CreateValueArrayMask(*empty, allocator);
    ASSERT_NE(values, nullptr);
    ASSERT_NE(mask, nullptr);
    // One block each for the constant, the values and the mask: empty arrays must not ask for a
    // block of zero length.
    EXPECT_EQ(allocator.LiveBlocks(), 3u);
    DestroyValueArrayMask(mask, allocator);
    DestroyValueArray(values, allocator);
    DestroyValueArrayConstant(empty, allocator);
    EXPECT_EQ(allocator.LiveBlocks(), 0u);
}
} // namespace
