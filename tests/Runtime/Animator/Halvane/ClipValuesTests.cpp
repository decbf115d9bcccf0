/*
 * Checks how sampled animation curves become typed animator values, and how a clip's stored
 * per-curve numbers become its loop-start, loop-stop and reference values. The fixtures own plain
 * vectors, and BindingsBlocks points a binding record at them, an entry being the index of a
 * value's first curve or -1 for none. A test edits the vectors, calls Get() for a freshly pointed
 * record, runs the conversion and reads back the value arrays and the mask. Curve indices in the
 * bindings and the layout of the sample data depend on one another and have to change together.
 */
#include "Runtime/Animator/Halvane/ClipValues.h"
#include "Runtime/Animator/Halvane/EulerRotation.h"
#include "Runtime/Math/Quaternion.h"
#include "tests/support/AnimatorConstants.h"
#include "tests/support/CountingRecordAllocator.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace
{
using namespace halvane::animation;
using animator_constants::PointAt;
using animator_constants::ValueConstantOfKinds;

constexpr float kDegrees = 0.017453292f;

// A tolerance of 0 demands equal lanes, which suits values that are copied from curves or
// defaults; converted angles need some slack.
void ExpectNear(const float4& actual, const float4& expected, float tolerance, const char* what = "")
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
    EXPECT_NEAR(actual.w, expected.w, tolerance) << what;
}

TEST(EulerDegreesToQuaternion, EachOrderTurnsItsAxesInItsSequence)
{
    // Lanes are compared one by one, so the quaternion's sign counts: 400 degrees halves to 200,
    // and wrapping it to 40 first would negate the result and fail.
    const float angles[][3] = {{0, 0, 0}, {90, 0, 0}, {30, -45, 60}, {170, 20, -100}, {400, 10, -720}};
    for (int order = 0; order < kEulerRotationOrderCount; ++order)
        for (const auto& a : angles)
        {
            const Quaternionf exact =
                EulerToQuaternion(Vector3f(a[0] * kDegrees, a[1] * kDegrees, a[2] * kDegrees),
                                  static_cast<RotationOrder>(order));
            const float4 fast = EulerDegreesToQuaternion(a[0], a[1], a[2], order);
            // The runtime's sine and cosine are good to a few 1e-4.
            ExpectNear(fast, float4{exact.x, exact.y, exact.z, exact.w}, 2e-3f,
                       ("order " + std::to_string(order)).c_str());
        }
    // Half of 90 degrees is 45, whose sine and cosine are both 0.7071, hence equal x and w lanes.
    ExpectNear(EulerDegreesToQuaternion(90, 0, 0, 0), float4{0.70710677f, 0, 0, 0.70710677f}, 1e-3f);
    // An order below the range, just past it or far past it gives the exact identity, whatever the
    // angles are.
    for (int bogus : {-1, 6, 32767})
        ExpectNear(EulerDegreesToQuaternion(90, 45, 10, bogus), float4{0, 0, 0, 1}, 0.0f);
}

// The binding record over arrays of the test's own.
class BindingsBlocks
{
public:
    std::vector<int16_t> positions, quaternions, eulers, orders, scales, floats, ints;
    std::vector<uint8_t> table;

    // Points the record at the vectors anew on each call, since assigning or resizing a vector can
    // move its storage and changes its length. Tests therefore call this after their last edit, at
    // the point of use. The same record is returned every time.
    ClipBindings& Get()
    {
        PointAt(m_Bindings->m_PositionCurveIndices, positions);
        PointAt(m_Bindings->m_QuaternionCurveIndices, quaternions);
        PointAt(m_Bindings->m_EulerCurveIndices, eulers);
        PointAt(m_Bindings->m_EulerRotationOrders, orders);
        PointAt(m_Bindings->m_ScaleCurveIndices, scales);
        PointAt(m_Bindings->m_FloatCurveIndices, floats);
        PointAt(m_Bindings->m_IntCurveIndices, ints);
        PointAt(m_Bindings->m_ObjectReferenceTable, table);
        return *m_Bindings;
    }

    // Rows of `stride` bytes opening with the given ids, the rest filled with
    // a pattern no row's id has.
    void SetTable(std::initializer_list<int32_t> ids, uint32_t stride)
    {
        // A stride below 4 would not hold an id. With stride 8, row 1 starts at byte 8 and bytes 4
        // to 7 are filler, so a reader that ignores the stride picks up 0xEEEEEEEE and not an id.
        table.assign(ids.size() * stride, 0xEE);
        size_t row = 0;
        for (int32_t id : ids)
            std::memcpy(table.data() + stride * row++, &id, sizeof(id));
    }

private:
    std::unique_ptr<ClipBindings> m_Bindings = std::make_unique<ClipBindings>();
};

// Three positions, three rotations, a scale, two floats, three ints and a
// bool, over twenty sampled curves.
class CurvesToValues : public testing::Test
{
protected:
    // Runs after the member initializers below, so the value arrays already exist when defaults
    // are written into them. An index of -1 marks a value without curves; rotation 2 has -1 in
    // both the quaternion and the angle list and is thus unanimated.
    CurvesToValues()
    {
        blocks.positions = {0, -1, 18}; // the third runs past the curves
        blocks.quaternions = {3, -1, -1};
        blocks.eulers = {17, 7, -1}; // the first has four curves of its own
        blocks.orders = {0, 0, 0};
        blocks.scales = {10};
        blocks.floats = {13, -1};
        // Sampled curves 14 to 16 hold row numbers into the table set up next, not the integers
        // themselves.
        blocks.ints = {14, 15, 16};
        blocks.SetTable({1001, 1002, 1003}, 8);
        // The slots without curves get defaults unlike those of a new array, so that a copied
        // default can be told from an untouched slot.
        defaults->m_PositionValues.data()[1] = float4{5, 5, 5, 0};
        defaults->m_QuaternionValues.data()[2] = float4{0, 1, 0, 0};
        defaults->m_FloatValues.data()[1] = 4.0f;
    }

    // Twenty floats, indices 0 to 19. A value's index in the bindings is its first curve, and the
    // following lanes are read from the curves after it.
    const std::vector<float> curves = {1,     2,    3,          // position 0
                                       0.1f,  0.2f, 0.3f, 0.9f, // rotation 0, as sampled
                                       90,    0,    0,          // rotation 1 in degrees
                                       2,     3,    4,          // scale 0
                                       0.75f,                   // float 0
                                       2.7f,  -3,   9,          // object-reference rows
                                       55,                      // angle curve rotation 0 ignores
                                       8,     9};               // position 2 lacks its z
    // Declared ahead of the arrays because members are initialized in declaration order and the
    // arrays are created from it.
    CountingAllocator allocator;
    ValueArrayConstant* constant = ValueConstantOfKinds(
        {kPositionValue, kPositionValue, kPositionValue, kQuaternionValue, kQuaternionValue, kQuaternionValue,
         kScaleValue, kFloatValue, kFloatValue, kIntValue, kIntValue, kIntValue, kBoolValue},
        allocator);
    ValueArray* defaults = CreateValueArray(*constant, allocator);
    ValueArray* output = CreateValueArray(*constant, allocator);
    ValueArrayMask* mask = CreateValueArrayMask(*constant, allocator);
    BindingsBlocks blocks;
};

TEST_F(CurvesToValues, AnimatedValuesComeFromTheirCurvesWithFixedLastLanes)
{
    // The bindings have no list for bools, so the conversion must leave this value as set; the
    // last check relies on it.
    output->m_BoolValues.data()[0] = true;
    ClipCurvesToValues(*defaults, curves, blocks.Get(), 8, *output, *mask, false);
    const float4* p = output->m_PositionValues.data();
    // The curve after position 0 holds 0.1, which would show up in w if four lanes were copied.
    ExpectNear(p[0], float4{1, 2, 3, 0}, 0.0f, "position w is 0 whatever follows");
    // Position 2 starts at curve 18, so its lanes are curves 18, 19 and 20; the last is one past
    // the end and reads 0.
    ExpectNear(p[2], float4{8, 9, 0, 0}, 0.0f, "a curve past the sampled ones reads 0");
    const float4* q = output->m_QuaternionValues.data();
    ExpectNear(q[0], float4{0.1f, 0.2f, 0.3f, 0.9f}, 0.0f, "own curves win over angle curves");
    ExpectNear(q[1], float4{0.70710677f, 0, 0, 0.70710677f}, 1e-3f, "angle curves");
    ExpectNear(output->m_ScaleValues.data()[0], float4{2, 3, 4, 1}, 0.0f, "scale w is 1");
    EXPECT_EQ(output->m_FloatValues.data()[0], 0.75f);
    EXPECT_TRUE(output->m_BoolValues.data()[0]);
}

TEST_F(CurvesToValues, ObjectReferencesReadTheRowTheirValueNamesAndNothingPastTheTable)
{
    struct Case
    {
        float sampled;
        int32_t id;
    };
    // The sample is truncated to a row: 2.7 gives row 2 and 0.99 row 0. Negative numbers and NaN
    // end up on row 0, while 3 and above lie past the three rows and give id 0, even 1e30, which
    // no int32_t could hold.
    const Case cases[] = {{2.7f, 1003}, {0.99f, 1001}, {-3, 1001}, {3, 0}, {9, 0}, {1e30f, 0}, {NAN, 1001}};
    for (const Case& c : cases)
    {
        std::vector<float> sampled = curves;
        // Curve 14 belongs to the first int value.
        sampled[14] = c.sampled;
        ClipCurvesToValues(*defaults, sampled, blocks.Get(), 8, *output, *mask, false);
        EXPECT_EQ(output->m_IntValues.data()[0], c.id) << c.sampled;
        // A row past the table still counts as animated: the mask follows the binding, not whether
        // an id was found.
        EXPECT_EQ(mask->m_IntValues.data()[0], 1) << c.sampled;
    }
    // Row 1 of rows 8 bytes apart, not the bytes 4 into the table.
    std::vector<float> sampled = curves;
    sampled[14] = 1.0f;
    ClipCurvesToValues(*defaults, sampled, blocks.Get(), 8, *output, *mask, false);
    EXPECT_EQ(output->m_IntValues.data()[0], 1002);
}

TEST_F(CurvesToValues, UnanimatedValuesTakeTheirDefaultsAndTheGivenMark)
{
    for (bool unanimatedMark : {false, true})
    {
        // Spoiled again in each pass, so the default has to be written whichever mark is asked
        // for.
        output->m_PositionValues.data()[1] = float4{-9, -9, -9, -9};
        output->m_FloatValues.data()[1] = -9.0f;
        ClipCurvesToValues(*defaults, curves, blocks.Get(), 8, *output, *mask, unanimatedMark);
        ExpectNear(output->m_PositionValues.data()[1], float4{5, 5, 5, 0}, 0.0f);
        ExpectNear(output->m_QuaternionValues.data()[2], float4{0, 1, 0, 0}, 0.0f);
        EXPECT_EQ(output->m_FloatValues.data()[1], 4.0f);
        const uint8_t m = unanimatedMark;
        const uint8_t* positions = mask->m_PositionValues.data();
        const uint8_t* rotations = mask->m_QuaternionValues.data();
        // Position 2 is marked 1 although its z curve is missing; having a first curve is enough.
        // The slots with no curve carry the caller's mark.
        EXPECT_EQ(std::vector<uint8_t>(positions, positions + 3), (std::vector<uint8_t>{1, m, 1}));
        EXPECT_EQ(std::vector<uint8_t>(rotations, rotations + 3), (std::vector<uint8_t>{1, 1, m}));
        EXPECT_EQ(mask->m_FloatValues.data()[1], unanimatedMark);
        EXPECT_EQ(mask->m_ScaleValues.data()[0], 1);
    }
}

TEST_F(CurvesToValues, BindingsShorterThanTheValuesLeaveTheRestUnanimated)
{
    // A value with no entry in its list is treated like one whose entry is -1. Here positions 1
    // and 2 and all the rotations and ints lose their entries.
    blocks.positions = {0};
    blocks.quaternions.clear();
    blocks.eulers.clear();
    blocks.ints.clear();
    ClipCurvesToValues(*defaults, curves, blocks.Get(), 8, *output, *mask, false);
    ExpectNear(output->m_PositionValues.data()[0], float4{1, 2, 3, 0}, 0.0f);
    // Falls back to the untouched default of 0, where the full bindings would have given 8, 9, 0.
    ExpectNear(output->m_PositionValues.data()[2], float4{0, 0, 0, 0}, 0.0f);
    EXPECT_EQ(mask->m_PositionValues.data()[2], 0);
    // Rotation defaults of a new array are the identity, not zeros.
    ExpectNear(output->m_QuaternionValues.data()[1], float4{0, 0, 0, 1}, 0.0f);
    EXPECT_EQ(output->m_IntValues.data()[0], 0);
    EXPECT_EQ(mask->m_IntValues.data()[0], 0);
}

// A clip's loop-point and reference values for a position (curves 0-2), a
// rotation on its own curves (3-6), one on angle curves only (7-9) and two
// floats (10, 11).
class ReferenceValues : public testing::Test
{
protected:
    // Each delta pairs a curve's loop-start value with its loop-stop value, and the pose holds one
    // reference value per curve, so both are indexed by curve number. Curve 10, for instance, has
    // 0.5 at the start, 1.5 at the stop and -1 in the pose.
    ReferenceValues()
    {
        blocks.positions = {0};
        blocks.quaternions = {3, -1};
        blocks.eulers = {-1, 7};
        blocks.orders = {0, 0};
        blocks.scales = {-1};
        blocks.floats = {10, 11};
        deltas = {{1, 4},       {2, 5},  {3, 6},            // position
                  {0, 0.6f},    {0, 0},  {0, 0}, {1, 0.8f}, // own rotation
                  {90, 0},      {0, 90}, {0, 0},            // angles
                  {0.5f, 1.5f}, {7, 8}};
        pose = {10, 20, 30, 0, 1, 0, 0, 0, 0, 90, -1, -2};
        PointAt(constant->m_ValueArrayDelta, deltas);
        SetValueArrayMask(*mask, 1);
        // Float 1 has a curve with nonzero data but is masked out, while the scale is masked in
        // but has no curve. Together they cover both reasons for skipping a value.
        mask->m_FloatValues.data()[1] = 0;
        loopStart->m_ScaleValues.data()[0] = float4{3, 3, 3, 3};
    }

    // Without a pose, the reference is expected to fall back to the loop-start values.
    void UsePose(bool present)
    {
        if (present)
            PointAt(constant->m_ValueArrayReferencePose, pose);
        else
            constant->m_ValueArrayReferencePose.m_Data.Set(nullptr);
    }

    std::vector<ValueDelta> deltas;
    std::vector<float> pose;
    std::unique_ptr<ClipMuscleConstant> constant = std::make_unique<ClipMuscleConstant>();
    CountingAllocator allocator;
    ValueArrayConstant* valueConstant = ValueConstantOfKinds(
        {kPositionValue, kQuaternionValue, kQuaternionValue, kScaleValue, kFloatValue, kFloatValue},
        allocator);
    ValueArray* loopStart = CreateValueArray(*valueConstant, allocator);
    ValueArray* loopStop = CreateValueArray(*valueConstant, allocator);
    ValueArray* reference = CreateValueArray(*valueConstant, allocator);
    ValueArrayMask* mask = CreateValueArrayMask(*valueConstant, allocator);
    BindingsBlocks blocks;
};

TEST_F(ReferenceValues, LoopPointsAndTheReferenceComeFromTheClipsPerCurveValues)
{
    // The pass without a pose comes second, so reference values left over from the first pass,
    // such as 10, 20, 30, would fail.
    for (bool withPose : {true, false})
    {
        UsePose(withPose);
        ClipReferenceValues(*constant, blocks.Get(), *mask, *loopStart, *loopStop, *reference);
        ExpectNear(loopStart->m_PositionValues.data()[0], float4{1, 2, 3, 0}, 0.0f);
        ExpectNear(loopStop->m_PositionValues.data()[0], float4{4, 5, 6, 0}, 0.0f);
        ExpectNear(reference->m_PositionValues.data()[0],
                   withPose ? float4{10, 20, 30, 0} : float4{1, 2, 3, 0}, 0.0f);
        ExpectNear(loopStop->m_QuaternionValues.data()[0], float4{0.6f, 0, 0, 0.8f}, 0.0f);
        ExpectNear(reference->m_QuaternionValues.data()[0],
                   withPose ? float4{0, 1, 0, 0} : float4{0, 0, 0, 1}, 0.0f);
        EXPECT_EQ(loopStop->m_FloatValues.data()[0], 1.5f);
        EXPECT_EQ(reference->m_FloatValues.data()[0], withPose ? -1.0f : 0.5f);
    }
}

TEST_F(ReferenceValues, RotationsOnAngleCurvesOnlyAreConvertedAsWhenSampled)
{
    const float h = 0.70710677f;
    UsePose(true);
    ClipReferenceValues(*constant, blocks.Get(), *mask, *loopStart, *loopStop, *reference);
    // The three angle triples turn about x, y and z in turn, so swapped sources or swapped axes
    // would put 0.7071 in the wrong lane.
    ExpectNear(loopStart->m_QuaternionValues.data()[1], float4{h, 0, 0, h}, 1e-3f, "start (90, 0, 0)");
    ExpectNear(loopStop->m_QuaternionValues.data()[1], float4{0, h, 0, h}, 1e-3f, "stop (0, 90, 0)");
    ExpectNear(reference->m_QuaternionValues.data()[1], float4{0, 0, h, h}, 1e-3f, "reference (0, 0, 90)");
}

TEST_F(ReferenceValues, UnmaskedAndUnboundValuesAreLeftAsTheyAre)
{
    UsePose(true);
    ClipReferenceValues(*constant, blocks.Get(), *mask, *loopStart, *loopStop, *reference);
    // Curve 11 would have given 7 here had the mask been ignored.
    EXPECT_EQ(loopStart->m_FloatValues.data()[1], 0.0f);
    EXPECT_EQ(reference->m_FloatValues.data()[1], 0.0f);
    ExpectNear(loopStart->m_ScaleValues.data()[0], float4{3, 3, 3, 3}, 0.0f);

    // A clip keeping fewer per-curve values than its bindings name reads 0
    // for the missing ones.
    deltas.resize(11);
    // Pointed again so that the record takes the shortened length. Eleven deltas still include
    // curve 10, whose stop value 1.5 survives.
    PointAt(constant->m_ValueArrayDelta, deltas);
    pose.resize(9);
    PointAt(constant->m_ValueArrayReferencePose, pose);
    ClipReferenceValues(*constant, blocks.Get(), *mask, *loopStart, *loopStop, *reference);
    EXPECT_EQ(loopStop->m_FloatValues.data()[0], 1.5f);
    // A pose of nine values ends at curve 8. Curve 10 now reads 0 where it read -1, and the lost
    // 90 in curve 9 turns the angles into 0, 0, 0, the identity.
    EXPECT_EQ(reference->m_FloatValues.data()[0], 0.0f);
    ExpectNear(reference->m_QuaternionValues.data()[1], float4{0, 0, 0, 1}, 1e-3f);
}
} // namespace
