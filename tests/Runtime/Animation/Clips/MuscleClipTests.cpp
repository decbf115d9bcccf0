/*
 * Exercises how a clip's muscle data is read, written, limited and upgraded. Small probe structs
 * write a list followed by a marker, then read the same bytes into fixed or offset arrays; a
 * correct marker proves that the reader consumed exactly the list. The clip tests go through
 * ClipFixture, either as a plain round trip or as a safe read of an older record whose muscle clip
 * is supplied by pointer.
 */
#include "Runtime/Animation/Clips/BuiltinAnimatorNames.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "tests/Runtime/Animation/Clips/ClipFixture.h"
#include "tests/support/AnimatorConstants.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using animator_constants::ReadStreamInto;
using animator_constants::WriteStream;

class MuscleClip : public ClipFixture
{
};

std::vector<uint8_t> AsVector(const dynamic_array<uint8_t>& bytes)
{
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

struct ListThenMarker
{
    std::vector<int32_t> values;
    int32_t marker = 0;
    static const char* GetTypeString() { return "Probe"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TRANSFER(values);
        TRANSFER(marker);
    }
};

template <class Array>
struct ArrayThenMarker
{
    Array values;
    int32_t marker = 0;
    static const char* GetTypeString() { return "Probe"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        // Chosen at compile time: an array whose m_Data has a Get() is transferred as an offset
        // array, which may need an allocator, and other arrays go through the ordinary field
        // transfer.
        if constexpr (requires { values.m_Data.Get(); })
            TransferOffsetArray(values, "values", transfer);
        else
            TRANSFER(values);
        TRANSFER(marker);
    }
};

// A clip stored before its muscle clip knew the loop-time flag.
struct VersionOneMuscleClip
{
    bool m_LoopTime = false;
    // The blend flag is on while the loop-time flag is off, so a clip that loops after the upgrade
    // can owe it only to the blend flag.
    bool m_LoopBlend = true;
    static const char* GetTypeString() { return "ClipMuscleConstant"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(1);
        TRANSFER(m_LoopTime);
        TRANSFER(m_LoopBlend);
    }
};

template <class Muscle>
struct StoredClipWithMuscle
{
    uint32_t m_MuscleClipSize = 64;
    // Must be set before any transfer, since Transfer dereferences it without a check.
    Muscle* m_MuscleClip = nullptr;
    static const char* GetTypeString() { return "AnimationClip"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(6);
        TRANSFER(m_MuscleClipSize);
        transfer.Transfer(*m_MuscleClip, "m_MuscleClip");
    }
};
} // namespace

TEST_F(MuscleClip, DefaultsAreALengthOfOneWithNoAttributeCurves)
{
    AnimationClip* clip = Make<AnimationClip>();
    // Without muscle data the duration is 0; the default muscle clip read into the copy below
    // changes it to 1.
    EXPECT_EQ(clip->GetMotionDuration(), 0.0f);
    // Writing a clip without a muscle clip makes the default one.
    const std::vector<uint8_t> bytes = Written(*clip);
    AnimationClip* copy = Make<AnimationClip>();
    Read(*copy, bytes);
    // Its recorded size is 0, so it is not handed out.
    EXPECT_EQ(copy->GetMuscleClipConstant(), nullptr);
    EXPECT_EQ(copy->GetMotionDuration(), 1.0f);
    EXPECT_FALSE(copy->IsLooping());

    // Recording a size is enough for the constant that was already read to be handed out. The 16
    // is not its true size, as the 155 indices alone take more.
    copy->m_MuscleClipSize = 16;
    const ClipMuscleConstant* muscle = copy->GetMuscleClipConstant();
    ASSERT_NE(muscle, nullptr);
    EXPECT_EQ(muscle->m_IndexArray.size(), 155u);
    for (size_t i = 0; i < 155; ++i)
        ASSERT_EQ(muscle->m_IndexArray[i], -1) << i;
    EXPECT_TRUE(muscle->m_KeepOriginalPositionY);
    EXPECT_EQ(muscle->m_DeltaPose.m_DoFArray.size(), 52u);
    EXPECT_EQ(muscle->m_DeltaPose.m_RootX.q.w, 1.0f);
    // Reading or writing leaves the clip and its value table in place.
    ASSERT_FALSE(muscle->m_Clip.IsNull());
    EXPECT_FALSE(muscle->m_Clip.Get()->m_Binding.IsNull());
}

TEST_F(MuscleClip, CountsAboveACapacityKeepTheCapacityAndSkipTheSurplus)
{
    ListThenMarker stored;
    // With room for 155 of the 160 values, the reader keeps 0 to 154 and has to step over the last
    // five, 20 bytes, to find the marker.
    for (int32_t i = 0; i < 160; ++i)
        stored.values.push_back(i);
    stored.marker = 0x5EED;
    const dynamic_array<uint8_t> bytes = WriteStream(stored);

    ArrayThenMarker<StaticArray<int32_t, 155>> read;
    ReadStreamInto(read, bytes, nullptr);
    EXPECT_EQ(read.values.size(), 155u);
    EXPECT_EQ(read.values[154], 154);
    EXPECT_EQ(read.marker, 0x5EED);

    // The same bytes are read as floats, which are as wide as the stored integers, so 4 elements
    // are kept and 156 skipped. Only the count and the marker are compared, because the element
    // bits are integers.
    ArrayThenMarker<StaticArray<float, 4>> small;
    ReadStreamInto(small, bytes, nullptr);
    EXPECT_EQ(small.values.size(), 4u);
    EXPECT_EQ(small.marker, 0x5EED);
}

TEST_F(MuscleClip, OffsetArraysTakeStorageFromTheBlobAllocator)
{
    ListThenMarker stored;
    stored.values = {7, 8, 9};
    stored.marker = 42;
    const dynamic_array<uint8_t> bytes = WriteStream(stored);

    // Three 4-byte elements need 12 bytes, so a single block is expected to hold them.
    ChainedAllocator allocator(256);
    ArrayThenMarker<OffsetArray<int32_t>> read;
    ReadStreamInto(read, bytes, &allocator);
    ASSERT_EQ(read.values.size(), 3u);
    EXPECT_EQ(read.values.data()[2], 9);
    EXPECT_EQ(read.marker, 42);
    EXPECT_EQ(allocator.BlockCount(), 1u);
    // Written back in the list's form.
    EXPECT_EQ(AsVector(WriteStream(read)), AsVector(bytes));

    // Without an allocator the elements are passed over, the stream stays in step.
    ArrayThenMarker<OffsetArray<int32_t>> unplaced;
    ReadStreamInto(unplaced, bytes, nullptr);
    EXPECT_EQ(unplaced.values.size(), 0u);
    EXPECT_TRUE(unplaced.values.m_Data.IsNull());
    EXPECT_EQ(unplaced.marker, 42);
}

TEST_F(MuscleClip, ASizeBeyondTheBytesLeftFailsTheRead)
{
    AnimationClip* source = Make<AnimationClip>();
    source->SetName("broken");
    AnimationEvent event;
    event.functionName = "Never";
    // Gives the source something that must not turn up in the copy once the read has failed.
    source->m_Events.push_back(event);
    // This is 4294967280 in decimal, the number the log message must quote, and far more than the
    // stream holds.
    source->m_MuscleClipSize = 0xFFFFFFF0u;
    const std::vector<uint8_t> bytes = Written(*source);

    AnimationClip* copy = Make<AnimationClip>();
    // The capture has to exist before the read, or the message would be missed.
    LogCapture log;
    Read(*copy, bytes);
    const std::vector<std::string> messages = log.TakeMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Animation Clip broken: its muscle clip claims 4294967280 bytes"),
              std::string::npos)
        << messages[0];
    // After the failure the claimed size is reset to 0 and no constant is handed out, so callers
    // see a clip without muscle data.
    EXPECT_EQ(copy->GetMuscleClipConstant(), nullptr);
    EXPECT_EQ(copy->m_MuscleClipSize, 0u);
    EXPECT_TRUE(copy->m_Events.empty());
}

TEST_F(MuscleClip, LoopBlendOfVersionOneDataMakesTheClipLoop)
{
    VersionOneMuscleClip old;
    StoredClipWithMuscle<VersionOneMuscleClip> stored;
    // Non-zero so that the constant is handed out after the read; the record stores two one-byte
    // flags.
    stored.m_MuscleClipSize = 2;
    stored.m_MuscleClip = &old;
    AnimationClip* clip = Make<AnimationClip>();
    SafeRead(stored, *clip);
    ASSERT_NE(clip->GetMuscleClipConstant(), nullptr);
    EXPECT_TRUE(clip->IsLooping());
    EXPECT_TRUE(clip->GetMuscleClipConstant()->m_LoopBlend);
}

TEST_F(MuscleClip, OlderDataGainsBindingsFromTheValueTable)
{
    // A muscle clip whose value table lists a position, a rotation, a scale
    // and a plain value, laid out in an allocator of the test's own.
    ChainedAllocator allocator(4096);
    auto* muscle = new (allocator.Allocate(sizeof(ClipMuscleConstant), 16)) ClipMuscleConstant();
    auto* clipData = new (allocator.Allocate(sizeof(Clip), 16)) Clip();
    auto* table = new (allocator.Allocate(sizeof(ValueArrayConstant), 16)) ValueArrayConstant();
    muscle->m_Clip.Set(clipData);
    clipData->m_Binding.Set(table);
    // Only the first component of each group carries a kind; the rest stay 0. Position fills
    // entries 0 to 2, rotation 3 to 6, scale 7 to 9, and the plain value is entry 10.
    const uint32_t kinds[] = {GetBuiltinCurveNameHash(kBuiltinCurvePositionX), 0, 0,
                              GetBuiltinCurveNameHash(kBuiltinCurveQuaternionX), 0, 0, 0,
                              GetBuiltinCurveNameHash(kBuiltinCurveScaleX), 0, 0,
                              HashName("Speed")};
    const size_t count = sizeof(kinds) / sizeof(kinds[0]);
    auto* values = static_cast<ValueConstant*>(allocator.Allocate(sizeof(ValueConstant) * count, 4));
    for (size_t i = 0; i < count; ++i)
    {
        new (values + i) ValueConstant();
        // IDs run from 100 to 110, so each expected binding below can be traced to the entry it
        // came from.
        values[i].m_ID = 100 + static_cast<uint32_t>(i);
        values[i].m_TypeID = kinds[i];
    }
    table->m_ValueArray.m_Count = static_cast<uint32_t>(count);
    table->m_ValueArray.m_Data.Set(values);

    StoredClipWithMuscle<ClipMuscleConstant> stored;
    stored.m_MuscleClip = muscle;
    AnimationClip* clip = Make<AnimationClip>();
    SafeRead(stored, *clip);

    const std::vector<GenericBindingRecord>& bindings = clip->m_ClipBindingConstant.genericBindings;
    ASSERT_EQ(bindings.size(), 4u);
    // Eleven values shrink to four bindings. The groups begin at entries 0, 3 and 7, which gives
    // paths 100, 103 and 107. The plain value has no path; its ID 110 becomes the attribute
    // instead.
    const uint32_t expected[4][3] = {{100, 1, 4}, {103, 2, 4}, {107, 3, 4}, {0, 110, 95}};
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_EQ(bindings[i].path, expected[i][0]) << i;
        EXPECT_EQ(bindings[i].attribute, expected[i][1]) << i;
        EXPECT_EQ(bindings[i].classID, expected[i][2]) << i;
    }
    // A generic binding on the animator makes the clip a human motion.
    EXPECT_TRUE(clip->IsHumanMotion());
}
