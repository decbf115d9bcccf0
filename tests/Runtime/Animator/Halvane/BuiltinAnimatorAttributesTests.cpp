#include "Runtime/Animation/Clips/BuiltinAnimatorNames.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Curves on the animator bind by the hash of the attribute's whole name:
// every range's first and last name finds its index, and a name that differs
// in case, spacing, a missing axis or a prefix finds none.
TEST(BuiltinAnimatorAttributes, NamesFindTheirIndexAndNearMissesFindNone)
{
    const std::pair<std::string, int> names[] = {
        {"MotionT.x", 0},
        {"MotionQ.w", 6},
        {"RootT.x", 7},
        {"RootQ.w", 13},
        {"LeftFootT.x", 14},
        {"RightFootQ.w", 27},
        {"LeftHandT.x", 28},
        {"RightHandQ.w", 41},
        {"Spine Front-Back", 42},
        {"Jaw Close", 58},
        {"Right Hand In-Out", 93},
        {"LeftHand.Thumb.1 Stretched", 94},
        {"LeftHand.Little.3 Stretched", 113},
        {"RightHand.Thumb.1 Stretched", 114},
        {"RightHand.Little.3 Stretched", 133},
        {"SpineTDOF.x", 134},
        {"LeftUpperLegTDOF.x", 143},
        {"RightShoulderTDOF.z", 154},
        {"m_Enabled", -1},
        {"", -1},
        {"motionT.x", -1},
        {"MotionT.X", -1},
        {"MotionT", -1},
        {"MotionT.x ", -1},
        {"Spine Front Back", -1},
        {"LeftHand.Thumb.Spread.x", -1},
        {"HipsTDOF.x", -1},
        {"GravityWeight", -1},
    };
    for (const auto& [name, index] : names)
        EXPECT_EQ(GetBuiltinAnimatorAttributeIndex(HashName(name.c_str())), index) << '"' << name << '"';
}

TEST(BuiltinAnimatorAttributes, CurveNamesAreTheirHashesByIndex)
{
    const std::pair<int, const char*> names[] = {
        {0, "T"},          {11, "W"},           {12, "Result"},        {22, "RangeA"},
        {27, "WeightA"},   {32, "OutA"},        {36, "OutE"},          {43, "GravityWeight"},
        {52, "Condition"}, {64, "StateWeight"}, {65, "StabilizeFeet"}, {91, "RightFootSafeX"},
        {92, "PositionX"}, {101, "ScaleZ"},     {102, "DynamicCurve"},
    };
    for (const auto& [index, name] : names)
        EXPECT_EQ(GetBuiltinCurveNameHash(index), HashName(name)) << index;
    for (int outside : {-1, 103, 1000})
        EXPECT_EQ(GetBuiltinCurveNameHash(outside), 0u) << outside;
}
} // namespace
