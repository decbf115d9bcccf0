/*
 * Builds repeatable poses from a seed and compares poses part by part through gtest expectations.
 * SamplePose fills its frames through SampleFrame and the rest by formula, so the same seed gives
 * the same pose and a test can build it again as its own reference. ExpectAnimatedPartsNear walks
 * two poses and hands frames and translations to the smaller comparers, labelled by part and
 * index. The checks are EXPECT ones, so a run goes on after a mismatch and reports the other parts
 * that differ too.
 */
#pragma once

#include "Runtime/Animator/Halvane/HumanPose.h"
#include "Runtime/Animator/Halvane/QuaternionMath.h"

#include <gtest/gtest.h>

#include <string>

// Poses whose every animated value differs, so a part read from or written to
// the wrong place shows.
namespace human_pose_samples
{
using halvane::human::kGoalCount;
using halvane::human::kHandMuscleCount;
using halvane::human::kMuscleCount;
using halvane::human::kTDoFCount;

// The fixed 0.9 in w keeps the quaternion's length above zero whatever the seed, so normalising it
// is defined. Seed 0.4 gives t (0.4, -0.2, 0.1, 0) and s (1.4, 1, 1.6, 1), a scale unlike the rest
// scale, so a reset shows.
inline xform SampleFrame(float seed)
{
    xform x;
    x.t = float4{seed, 2.0f * seed - 1.0f, 0.5f - seed, 0.0f};
    x.q = halvane::math::QuatNormalize(float4{0.1f + seed, -0.3f, 0.2f * seed, 0.9f});
    x.s = float4{1.0f + seed, 1.0f, 2.0f - seed, 1.0f};
    return x;
}

inline HumanPose SamplePose(float seed)
{
    HumanPose pose;
    pose.m_RootX = SampleFrame(seed);
    pose.m_LookAtPosition = float4{seed, 1, 2, 0};
    pose.m_LookAtWeight = float4{0.5f, 0.25f, 0.125f, 1};
    for (uint32_t k = 0; k < kGoalCount; ++k)
    {
        HumanGoal& goal = pose.m_GoalArray[k];
        // Each goal gets its own seed: from 0.4, goal 0 uses 0.5 and goal 3 uses 0.8, so swapped
        // goals do not compare equal.
        goal.m_X = SampleFrame(seed + 0.1f * static_cast<float>(k + 1));
        goal.m_WeightT = 0.1f * static_cast<float>(k + 1);
        goal.m_WeightR = 0.2f * static_cast<float>(k + 1);
        goal.m_HintT = float4{static_cast<float>(k), 1, 0, 0};
        goal.m_HintWeightT = 0.3f;
    }
    for (uint32_t m = 0; m < kMuscleCount; ++m)
        pose.m_DoFArray[m] = seed + 0.01f * static_cast<float>(m);
    for (uint32_t m = 0; m < kHandMuscleCount; ++m)
    {
        // The hands differ in sign and offset so that exchanged hands show: with seed 0.4, finger
        // muscle 3 is -0.43 on the left and 0.93 on the right.
        pose.m_LeftHandPose.m_DoFArray[m] = -seed - 0.01f * static_cast<float>(m);
        pose.m_RightHandPose.m_DoFArray[m] = seed + 0.5f + 0.01f * static_cast<float>(m);
    }
    pose.m_LeftHandPose.m_Grab = 0.75f;
    for (uint32_t k = 0; k < kTDoFCount; ++k)
        pose.m_TDoFArray[k] = float4{seed + static_cast<float>(k), -static_cast<float>(k), 0.5f, 0};
    return pose;
}

// A tolerance of 0 demands equal values, which is how callers check that a part was copied or left
// alone.
inline void ExpectNear(const float4& actual, const float4& expected, float tolerance, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what << " x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what << " y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what << " z";
    EXPECT_NEAR(actual.w, expected.w, tolerance) << what << " w";
}

// A rotation and its negation are the same turn.
inline void ExpectSameRotation(const float4& actual, const float4& expected, float tolerance,
                               const std::string& what)
{
    // With actual (0, 0, 0, -1) and expected (0, 0, 0, 1) the dot product is -1, so actual is
    // negated and the lanes match.
    const float sign = halvane::math::Dot4(actual, expected) < 0.0f ? -1.0f : 1.0f;
    ExpectNear(halvane::math::Scale(actual, sign), expected, tolerance, what);
}

inline void ExpectNear(const xform& actual, const xform& expected, float tolerance, const std::string& what)
{
    ExpectNear(actual.t, expected.t, tolerance, what + " t");
    ExpectSameRotation(actual.q, expected.q, tolerance, what + " q");
    ExpectNear(actual.s, expected.s, tolerance, what + " s");
}

// The animated parts only: frames, muscles, fingers and translations.
inline void ExpectAnimatedPartsNear(const HumanPose& actual, const HumanPose& expected, float tolerance,
                                    bool compareScale = true)
{
    // Scale can be left out for poses filled from curve values, since those carry no goal scale.
    auto frame = [&](const xform& a, const xform& e, const std::string& what)
    {
        ExpectNear(a.t, e.t, tolerance, what + " t");
        ExpectSameRotation(a.q, e.q, tolerance, what + " q");
        if (compareScale)
            ExpectNear(a.s, e.s, tolerance, what + " s");
    };
    frame(actual.m_RootX, expected.m_RootX, "root");
    for (uint32_t k = 0; k < kGoalCount; ++k)
        frame(actual.m_GoalArray[k].m_X, expected.m_GoalArray[k].m_X, "goal " + std::to_string(k));
    for (uint32_t m = 0; m < kMuscleCount; ++m)
        EXPECT_NEAR(actual.m_DoFArray[m], expected.m_DoFArray[m], tolerance) << "muscle " << m;
    for (uint32_t m = 0; m < kHandMuscleCount; ++m)
    {
        EXPECT_NEAR(actual.m_LeftHandPose.m_DoFArray[m], expected.m_LeftHandPose.m_DoFArray[m], tolerance)
            << "left finger " << m;
        EXPECT_NEAR(actual.m_RightHandPose.m_DoFArray[m], expected.m_RightHandPose.m_DoFArray[m], tolerance)
            << "right finger " << m;
    }
    for (uint32_t k = 0; k < kTDoFCount; ++k)
        ExpectNear(actual.m_TDoFArray[k], expected.m_TDoFArray[k], tolerance, "tdof " + std::to_string(k));
}
} // namespace human_pose_samples
