/*
 * Builds the muscle and bone name lists from the body's names and a generated set for each hand.
 * One builder fixes the order for both lists, and each list is made on first request and then
 * shared.
 */
#include "Runtime/Animator/HumanNameLists.h"

#include "Runtime/Animator/Halvane/HumanPose.h"

namespace
{
// Each hand count covers five fingers, 5 * 4 and 5 * 3, so a count and its per-finger divisor must
// change together.
constexpr uint32_t kHandMuscleCount = 20;
constexpr uint32_t kHandBoneCount = 15;
constexpr uint32_t kDoFsPerFinger = 4;
constexpr uint32_t kPhalangesPerFinger = 3;

const char* SidePrefix(bool left)
{
    return left ? "Left " : "Right ";
}

template <class Name>
std::vector<std::string> BuildList(uint32_t bodyCount, const char* (*bodyName)(uint32_t), uint32_t handCount,
                                   Name handName)
{
    std::vector<std::string> names;
    names.reserve(bodyCount + 2 * handCount);
    for (uint32_t i = 0; i < bodyCount; ++i)
        names.emplace_back(bodyName(i));
    // This order fixes list positions: hand muscle 6 sits at 52 + 6 = 58 for the left hand and at
    // 78 for the right.
    for (const bool left : {true, false})
        for (uint32_t i = 0; i < handCount; ++i)
            names.push_back(handName(i, left));
    return names;
}
} // namespace

std::string HandMuscleName(uint32_t index, bool left)
{
    std::string name = SidePrefix(left);
    // Index 6 gives finger 1 and degree of freedom 2.
    if (index < kHandMuscleCount)
        name += std::string(halvane::human::GetFingerName(index / kDoFsPerFinger)) + " " +
                halvane::human::GetFingerDoFName(index % kDoFsPerFinger);
    return name;
}

std::string HandBoneName(uint32_t index, bool left)
{
    std::string name = SidePrefix(left);
    if (index < kHandBoneCount)
        name += std::string(halvane::human::GetFingerName(index / kPhalangesPerFinger)) + " " +
                halvane::human::GetPhalangeName(index % kPhalangesPerFinger);
    return name;
}

const std::vector<std::string>& GetHumanMuscleNames()
{
    // A function-local static is initialized once even when threads race here, and callers may
    // keep the reference while the program runs.
    static const std::vector<std::string> names =
        BuildList(halvane::human::kMuscleCount, &halvane::human::GetMuscleName, kHandMuscleCount, &HandMuscleName);
    return names;
}

const std::vector<std::string>& GetHumanBoneNames()
{
    static const std::vector<std::string> names =
        BuildList(halvane::human::kBoneCount, &halvane::human::GetBoneName, kHandBoneCount, &HandBoneName);
    return names;
}
