/*
 * Checks the searches over the hierarchy (by path, by tag and by component class), the broadcast
 * to active objects, and the texts that describe an object's place. Each test builds a small tree
 * through the fixture, runs the search and compares the returned pointer or text. Where several
 * objects match, activation and tagging decide which comes first, so the order of the Make, SetTag
 * and SetActive calls is part of the setup.
 */
#include "Runtime/BaseClasses/FindGameObjects.h"
#include "Runtime/BaseClasses/HierarchyPathText.h"
#include "tests/support/HierarchyTestFixture.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

class FindTest : public HierarchyTest
{
protected:
    GameObject& Make(const char* name, Transform* parent = nullptr)
    {
        return MakeTransform(name, parent).GetGameObject();
    }

    // Passes a miss on as null, so tests can compare the result with an object or with nullptr
    // directly.
    static GameObject* Found(std::string_view path)
    {
        Transform* transform = FindGameObjectByPath(path);
        return transform != nullptr ? transform->GetGameObjectPtr() : nullptr;
    }
};

TEST_F(FindTest, AbsolutePathsStartAtRootsAndRelativeOnesAtAnyActiveObject)
{
    GameObject& holder = Make("Holder");
    GameObject& childCam = Make("Cam", &holder.GetTransform());
    GameObject& rootCam = Make("Cam");
    GameObject& camera = Make("Camera");

    // The leading slash limits the first name to roots, so the older Cam below Holder is passed
    // over.
    EXPECT_EQ(Found("/Cam"), &rootCam);
    EXPECT_EQ(Found("Cam"), &childCam) << "the first activated";
    EXPECT_EQ(Found("Camera"), &camera);

    childCam.SetTag(3);
    rootCam.SetTag(4);
    // Back to untagged, so rootCam is the one tagged Cam left and wins although childCam was
    // activated earlier.
    childCam.SetTag(0);
    EXPECT_EQ(Found("Cam"), &rootCam) << "tagged objects are searched first";

    EXPECT_EQ(Found("/"), nullptr);
    EXPECT_EQ(Found(""), nullptr);
    EXPECT_EQ(Found("/Holder/Cam"), &childCam);
    EXPECT_EQ(Found("Holder/"), &holder);
    // Names are compared whole: "Ca" matches neither Cam nor Camera.
    EXPECT_EQ(Found("Ca"), nullptr);
}

TEST_F(FindTest, ActivityFiltersTheFirstNameAndItsChildrenOnly)
{
    GameObject& a = Make("A");
    GameObject& b = Make("B", &a.GetTransform());
    GameObject& c = Make("C", &b.GetTransform());
    c.SetActive(false);

    EXPECT_EQ(Found("A/B/C"), &c) << "an inactive last element below active ones";

    // B is a direct child of the first name, where activity counts, so it is hidden both as a step
    // and as the last element. C, one level deeper, was found above while inactive.
    b.SetActive(false);
    EXPECT_EQ(Found("A/B/C"), nullptr);
    EXPECT_EQ(Found("A/B"), nullptr);
    // With false as the last argument the same inactive objects are found.
    EXPECT_EQ(a.GetTransform().FindRelativeTransformWithPath("B/C", false), &c.GetTransform());
}

TEST_F(FindTest, RelativeSearchHandlesParentStepsAndEmptyPaths)
{
    Transform& root = MakeTransform("Root");
    Transform& a = MakeTransform("A", &root);
    Transform& b = MakeTransform("B", &a);
    Transform& named = MakeTransform("..x", &root);

    struct Case
    {
        Transform* from;
        const char* path;
        Transform* expected;
    };
    // "A/../A" goes down to A, up to Root and down again; "../../A/B" from B climbs two levels and
    // returns to B. A step above Root gives null, an empty path gives the start itself. "..x" is
    // an ordinary name despite its dots, a leading slash starts from the root instead of B, and
    // "a" fails because case matters.
    const Case cases[] = {
        {&root, "A/../A", &a}, {&root, "", &root},   {&root, "..", nullptr}, {&root, "../A", nullptr},
        {&b, "..", &a},        {&b, "../..", &root}, {&b, "../../A/B", &b},  {&root, "..x", &named},
        {&b, "/Root/A", &a},   {&root, "A/B/", &b},  {&root, "a", nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.from->FindRelativeTransformWithPath(c.path, false), c.expected)
            << "path \"" << c.path << '"';
}

TEST_F(FindTest, NestingBeyondTheLimitFindsNothing)
{
    Transform& root = MakeTransform("Root");
    MakeTransform("A", &root);
    // Builds a path that ends where it began: two repeats give "A/../A/..", down and up twice.
    auto climbing = [](int repeats)
    {
        std::string path;
        for (int i = 0; i < repeats; ++i)
            path += i == 0 ? "A/.." : "/A/..";
        return path;
    };
    // Each "A/.." nests two searches.
    EXPECT_EQ(root.FindRelativeTransformWithPath(climbing(990), false), &root);
    // 990 repeats nest 1980 searches and succeed, 1001 repeats nest 2002 and fail, so the limit
    // lies between them.
    EXPECT_EQ(root.FindRelativeTransformWithPath(climbing(1001), false), nullptr);
    // If the failed search left its depth behind, even this single step would be refused.
    EXPECT_EQ(root.FindRelativeTransformWithPath("A", false), &root.GetChild(0)) << "the counter unwinds";
}

TEST_F(FindTest, TagSearchListsActiveTaggedObjectsInActivationOrder)
{
    GameObject& first = Make("First");
    GameObject& untagged = Make("Untagged");
    GameObject& second = Make("Second");
    GameObject& inactive = Make("Inactive");
    GameObject& other = Make("Other");
    // Tagged in the reverse of creation order; the expected result follows the tagging, second
    // before first.
    second.SetTag(7);
    first.SetTag(7);
    inactive.SetTag(7);
    inactive.SetActive(false);
    other.SetTag(8);

    dynamic_array<GameObject*> found;
    FindGameObjectsWithTag(7, found);
    EXPECT_THAT(std::vector<GameObject*>(found.begin(), found.end()), ElementsAre(&second, &first));

    dynamic_array<GameObject*> none;
    // Tag 0 stands for untagged and must yield nothing, even though active objects carry it.
    FindGameObjectsWithTag(0, none);
    EXPECT_TRUE(none.empty()) << untagged.GetName() << " is untagged";
}

TEST_F(FindTest, BroadcastReachesOnlyActiveGameObjects)
{
    GameObject& parent = Make("Parent");
    Make("Child", &parent.GetTransform());
    GameObject& inactive = Make("Inactive");
    Make("UnderInactive", &inactive.GetTransform());
    inactive.SetActive(false);
    // Drops the messages caused by building the tree, so the broadcast alone is compared.
    TakeMessages();

    MessageData data;
    SendMessageToAllActiveGameObjects(kOnTransformChildrenChanged, data);

    // UnderInactive was never switched off itself, but it is skipped because its parent is
    // inactive.
    EXPECT_THAT(TakeMessages(), UnorderedElementsAre("OnTransformChildrenChanged Parent",
                                                     "OnTransformChildrenChanged Child"));
}

TEST_F(FindTest, ComponentSearchesUpTheHierarchyAndByDerivation)
{
    GameObject& root = Make("Root");
    // Made without a recorder, so the upward search has to leave the child to find one.
    GameObject& child = MakeObject("Child", Listener::kNone);
    child.GetTransform().SetParent(&root.GetTransform(), 0);

    Component* rootRecorder = root.QueryComponentByExactClassID(TransformMessageRecorder::kClassID);
    ASSERT_NE(rootRecorder, nullptr);
    EXPECT_EQ(FindComponentInParents(child, TransformMessageRecorder::kClassID), rootRecorder);
    // The search begins at the object itself, so the child's own Transform wins over Root's.
    EXPECT_EQ(FindComponentInParents(child, ClassID::Transform), &child.GetTransform());
    EXPECT_EQ(FindComponentInParents(child, ParentMessageRecorder::kClassID), nullptr);

    // Component is a base class here, and the Transform is the first component derived from it.
    EXPECT_EQ(FindComponentOfType(root, ClassID::Component), &root.GetTransform());
    EXPECT_EQ(FindComponentOfType(root, TransformMessageRecorder::kClassID), rootRecorder);
    // This search stays on the given object; the recorder on Root doesn't count.
    EXPECT_EQ(FindComponentOfType(child, TransformMessageRecorder::kClassID), nullptr);
}

TEST_F(FindTest, PathTextsNameTheChainFromTheRoot)
{
    Transform& root = MakeTransform("Root");
    Transform& arm = MakeTransform("Arm", &root);
    Transform& hand = MakeTransform("Hand", &arm);
    Transform& unnamed = MakeTransform("", &hand);

    EXPECT_EQ(CalculateTransformPath(hand, nullptr), "Root/Arm/Hand");
    // The given ancestor is left out of the text, which is why a transform relative to itself
    // gives an empty path.
    EXPECT_EQ(CalculateTransformPath(hand, &root), "Arm/Hand");
    EXPECT_EQ(CalculateTransformPath(hand, &hand), "");
    // An empty name still gets its separator, hence the trailing slash.
    EXPECT_EQ(CalculateTransformPath(unnamed, &arm), "Hand/");
    EXPECT_EQ(GetHierarchyPath(&hand.GetGameObject()), "Root/Arm/Hand");
    EXPECT_EQ(GetHierarchyPath(&hand), "Root/Arm/Hand");
    EXPECT_EQ(GetHierarchyPath(nullptr), "");
    EXPECT_EQ(GetSceneHierarchyPathText(&arm), "Scene hierarchy path \"Root/Arm\"");
    EXPECT_EQ(GetSceneHierarchyPathText(&Produce<GameObject>()), "") << "no transform";
}

TEST_F(FindTest, APathAcrossAHundredThousandLevelsJoinsEveryNameRootFirst)
{
    constexpr int kDepth = 100000;
    const std::vector<GameObject*> chain = MakeChain(kDepth);
    chain[0]->SetName("Root");
    chain[1]->SetName("Top");
    chain[kDepth - 1]->SetName("Leaf");
    const Transform& leaf = chain.back()->GetTransform();

    const std::string path = CalculateTransformPath(leaf, nullptr);
    // The levels between Top and Leaf have empty names. Of the 99999 separators one stands between
    // Root and Top, which leaves kDepth - 2 before Leaf; starting below Top drops one more.
    EXPECT_EQ(path, "Root/Top" + std::string(kDepth - 2, '/') + "Leaf");
    EXPECT_EQ(CalculateTransformPath(leaf, &chain[1]->GetTransform()), std::string(kDepth - 3, '/') + "Leaf");
}

TEST_F(FindTest, ObjectDescriptionNamesTheEngineType)
{
    GameObject& sun = Make("Sun");
    EXPECT_EQ(GetObjectDescription(nullptr), "null");
    // A component is described by the name of its game object, followed by its own type.
    EXPECT_EQ(GetObjectDescription(&sun.GetTransform()), "Sun (OrvexEngine.Transform)");
    EXPECT_EQ(GetObjectDescription(&sun), "Sun (OrvexEngine.GameObject)");
}
