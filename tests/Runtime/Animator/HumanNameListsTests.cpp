/*
 * Checks how finger names are put together from a flat index and a side, and how the full muscle
 * and bone lists join body, left hand and right hand.
 */
#include "Runtime/Animator/HumanNameLists.h"

#include "Runtime/Animator/Halvane/HumanPose.h"

#include <gtest/gtest.h>

namespace
{
TEST(HumanNameListsTest, HandNamesJoinSideFingerAndPart)
{
    struct Case
    {
        std::string name;
        const char* expected;
    };
    // A hand has 4 muscles per finger and 3 bones per finger. Muscle 5 is finger 1, part 1, and
    // bone 14 is finger 4, part 2. The first index past the end, 20 or 15, yields the side alone
    // with its trailing space.
    const Case cases[] = {
        {HandMuscleName(0, true), "Left Thumb 1 Stretched"},
        {HandMuscleName(5, false), "Right Index Spread"},
        {HandMuscleName(19, true), "Left Little 3 Stretched"},
        {HandMuscleName(20, true), "Left "},
        {HandBoneName(0, false), "Right Thumb Proximal"},
        {HandBoneName(4, true), "Left Index Intermediate"},
        {HandBoneName(14, false), "Right Little Distal"},
        {HandBoneName(15, false), "Right "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.name, c.expected);
}

TEST(HumanNameListsTest, TheListsHoldTheBodyThenTheLeftThenTheRightHand)
{
    const std::vector<std::string>& muscles = GetHumanMuscleNames();
    // The 52 body muscles are followed by 20 per hand, so the hands start at 52 and 72. Stopping
    // on a wrong size keeps the indexing below in range.
    ASSERT_EQ(muscles.size(), 92u);
    EXPECT_EQ(muscles[0], halvane::human::GetMuscleName(0));
    EXPECT_EQ(muscles[51], halvane::human::GetMuscleName(51));
    EXPECT_EQ(muscles[52], "Left Thumb 1 Stretched");
    EXPECT_EQ(muscles[72], "Right Thumb 1 Stretched");
    EXPECT_EQ(muscles[91], "Right Little 3 Stretched");

    const std::vector<std::string>& bones = GetHumanBoneNames();
    // Likewise 24 body bones and 15 per hand: the hands start at 24 and 39.
    ASSERT_EQ(bones.size(), 54u);
    EXPECT_EQ(bones[23], halvane::human::GetBoneName(23));
    EXPECT_EQ(bones[24], "Left Thumb Proximal");
    EXPECT_EQ(bones[39], "Right Thumb Proximal");
    EXPECT_EQ(bones[53], "Right Little Distal");
}
} // namespace
