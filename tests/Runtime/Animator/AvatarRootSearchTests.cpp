#include "Runtime/Animator/AvatarRootSearch.h"

#include "Runtime/Animator/AnimatorNameHash.h"
#include "Runtime/Animator/Halvane/Skeleton.h"
#include "tests/support/AnimatorConstants.h"
#include "tests/support/HierarchyTestFixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using animator_constants::SkeletonBlocks;

// hips (1) above spine (2) above head (3), and leg (4) under the hips.
SkeletonBlocks Body()
{
    return SkeletonBlocks({{{-1, -1}, {0, -1}, {1, -1}, {2, -1}, {1, -1}}, {}, {}});
}

std::vector<uint32_t> Hashes(std::initializer_list<const char*> names)
{
    std::vector<uint32_t> hashes;
    for (const char* name : names)
        hashes.push_back(AnimatorStringToHash(name));
    return hashes;
}

class AvatarRootSearchTest : public HierarchyTest
{
protected:
    // character / model / hips / {leg, spine / head}, and a prop holding a
    // lone "hips". The hips' children come in the other order than the
    // skeleton's nodes.
    void SetUp() override
    {
        HierarchyTest::SetUp();
        character = &MakeTransform("character", nullptr, Listener::kNone);
        model = &MakeTransform("model", character, Listener::kNone);
        hips = &MakeTransform("hips", model, Listener::kNone);
        MakeTransform("leg", hips, Listener::kNone);
        Transform& spine = MakeTransform("spine", hips, Listener::kNone);
        MakeTransform("head", &spine, Listener::kNone);
        Transform& prop = MakeTransform("prop", character, Listener::kNone);
        MakeTransform("hips", &prop, Listener::kNone);
    }

    Transform* character = nullptr;
    Transform* model = nullptr;
    Transform* hips = nullptr;
};

TEST_F(AvatarRootSearchTest, PathsBelowTheRootMatchTheSkeletonTreeInAnyChildOrder)
{
    SkeletonBlocks body = Body();
    // Paths relative to the root: its child's hash is its bare name's.
    const std::vector<uint32_t> ids = Hashes({"", "hips", "hips/spine", "hips/spine/head", "hips/leg"});
    EXPECT_EQ(FindAvatarRoot(body.Get(), ids, *character, AvatarRootMatch::kSkeletonPaths), model);

    const std::vector<uint32_t> leading =
        Hashes({"", "/hips", "/hips/spine", "/hips/spine/head", "/hips/leg"});
    EXPECT_EQ(FindAvatarRoot(body.Get(), leading, *character, AvatarRootMatch::kSkeletonPaths), nullptr);
}

TEST_F(AvatarRootSearchTest, ChildNamesScoreTheTransformWhoseChildrenAreNodes)
{
    SkeletonBlocks body = Body();
    const std::vector<uint32_t> ids = Hashes({"root", "hips", "spine", "head", "leg"});
    // hips holds two nodes (leg, spine); model and the prop one each.
    EXPECT_EQ(FindAvatarRoot(body.Get(), ids, *character, AvatarRootMatch::kChildNames), hips);
    EXPECT_EQ(FindAvatarRoot(body.Get(), Hashes({"a", "b", "c", "d", "e"}), *character,
                             AvatarRootMatch::kChildNames),
              nullptr);
}

TEST_F(AvatarRootSearchTest, OfEqualScoresTheFirstInPreOrderWins)
{
    SkeletonBlocks single({{{-1, -1}, {0, -1}}, {}, {}});
    // The model and the prop each hold one "hips".
    const std::vector<uint32_t> ids = Hashes({"", "hips"});
    for (const AvatarRootMatch match : {AvatarRootMatch::kChildNames, AvatarRootMatch::kSkeletonPaths})
    {
        SCOPED_TRACE(static_cast<int>(match));
        EXPECT_EQ(FindAvatarRoot(single.Get(), ids, *character, match), model);
    }
}
} // namespace
