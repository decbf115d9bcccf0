// Fathers made into a cycle by the data a transform was read from, and how
// the load cuts them; and merging two transforms of one game object where one
// hangs below the other, which must not make a cycle either.
#include "Runtime/Serialize/ObjectMemoryCopy.h"
#include "tests/support/HierarchyTestFixture.h"

#include <gmock/gmock.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

using ::testing::Each;
using ::testing::ElementsAre;
using ::testing::Eq;

namespace
{
// Rewrites the father a transform's data names, as a crafted file would, and
// reads the transform back from it. The father is the data's last reference.
// A transform just read is in no scene's root list; it joins one as it awakes.
void ReadWithFather(Transform& transform, const Transform* father)
{
    Scene::RemoveRootTransform(transform);
    dynamic_array<uint8_t> bytes;
    WriteObjectToVector(transform, bytes);
    const int32_t fatherID = father != nullptr ? father->GetInstanceID() : 0;
    constexpr size_t kReferenceSize = 12;
    std::memcpy(bytes.data() + bytes.size() - kReferenceSize, &fatherID, sizeof(fatherID));
    ReadObjectFromVector(transform, bytes);
}

// How many fathers lie above, or -1 when the climb comes back to a
// transform it passed (so a test fails rather than hangs).
int DepthOrMinusOne(const Transform& transform, size_t limit)
{
    int depth = 0;
    for (const Transform* at = transform.GetParent(); at != nullptr; at = at->GetParent())
    {
        if (static_cast<size_t>(++depth) > limit)
            return -1;
    }
    return depth;
}
} // namespace

using TransformCycleTest = HierarchyTest;

TEST_F(TransformCycleTest, CuttingLeavesEveryClimbFiniteWithOneErrorPerCycle)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> names;                // the transforms, in the order the pass gets them
        std::map<std::string, std::string> fathers;    // as the data says
        std::map<std::string, std::string> fathersCut; // after the pass
    };
    const Case cases[] = {
        {"its own father", {"A"}, {{"A", "A"}}, {}},
        {"each other's father", {"A", "B"}, {{"A", "B"}, {"B", "A"}}, {{"A", "B"}}},
        {"three in a ring", {"A", "B", "C"}, {{"A", "B"}, {"B", "C"}, {"C", "A"}}, {{"A", "B"}, {"B", "C"}}},
        {"a tail climbing into a ring, tail first",
         {"T", "A", "B"},
         {{"T", "A"}, {"A", "B"}, {"B", "A"}},
         {{"T", "A"}, {"A", "B"}}},
        {"two rings and a sound chain",
         {"A", "B", "C", "D", "E"},
         {{"A", "A"}, {"B", "C"}, {"C", "B"}, {"D", "E"}},
         {{"B", "C"}, {"D", "E"}}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        std::map<std::string, Transform*> byName;
        dynamic_array<Transform*> transforms(kMemTempAlloc);
        for (const std::string& name : test.names)
        {
            byName[name] = &MakeTransform(name.c_str());
            transforms.push_back(byName[name]);
        }
        for (const auto& [child, father] : test.fathers)
            ReadWithFather(*byName[child], byName[father]);
        LogCapture log;

        Transform::CutFatherCycles(transforms);

        std::map<std::string, std::string> fathers;
        for (const auto& [name, transform] : byName)
        {
            ASSERT_NE(DepthOrMinusOne(*transform, test.names.size()), -1) << name;
            if (transform->GetParent() != nullptr)
                fathers[name] = transform->GetParent()->GetGameObject().GetName();
        }
        EXPECT_EQ(fathers, test.fathersCut);
        const std::vector<std::string> messages = log.TakeMessages();
        EXPECT_EQ(messages.size(), test.fathers.size() - test.fathersCut.size());
        EXPECT_THAT(messages, Each(Eq("CheckConsistency: Transform parent closes a cycle in the hierarchy; "
                                      "removed the link to the parent")));
    }
}

TEST_F(TransformCycleTest, ACutTransformLeavesItsFormerFathersChildren)
{
    Transform& a = MakeTransform("A");
    Transform& b = MakeTransform("B");
    ASSERT_TRUE(a.SetParent(&b, Transform::kDisableTransformMessage));
    ReadWithFather(b, &a);
    dynamic_array<Transform*> transforms(kMemTempAlloc);
    transforms.push_back(&b);
    LogCapture log;

    Transform::CutFatherCycles(transforms);

    EXPECT_EQ(a.GetParent(), nullptr) << "the link the climb from B followed last";
    EXPECT_EQ(b.GetChildrenCount(), 0u);
    EXPECT_EQ(b.GetParent(), &a);
    EXPECT_EQ(log.TakeMessages().size(), 1u);
}

TEST_F(TransformCycleTest, MergingTransformsThatHangOneBelowTheOtherMakesNoCycle)
{
    for (const bool intoBelow : {true, false})
    {
        SCOPED_TRACE(intoBelow ? "the kept transform below the merged one" : "the merged one below the kept");
        Transform& top = MakeTransform("Top");
        Transform& upper = MakeTransform("Upper", &top);
        Transform& middle = MakeTransform("Middle", &upper);
        Transform& lower = MakeTransform("Lower", &middle);
        Transform& from = intoBelow ? upper : lower;
        Transform& into = intoBelow ? lower : upper;

        MergeTransformInto(from, into, false);

        for (Transform* transform : {&top, &into, &middle})
            EXPECT_NE(DepthOrMinusOne(*transform, 8), -1) << transform->GetGameObject().GetName();
        EXPECT_EQ(from.GetParent(), nullptr);
        EXPECT_EQ(from.GetChildrenCount(), 0u);
        EXPECT_EQ(into.GetParent(), &top) << "the kept one takes the top place of the two";
        EXPECT_EQ(middle.GetParent(), &into);
        EXPECT_EQ(into.FindChildSlot(&into), into.GetChildrenCount()) << "not its own child";
    }
}
