/*
 * Checks the search for a named descendant, the text paths of objects, and the starting behaviour
 * of a few small track components. The search tests build small hierarchies with Child and compare
 * results as paths, so a failure shows which of several equally named objects was found. The
 * component tests step frames first, because the components act during the frame loop.
 */
#include "game/services/SceneSearch.h"
#include "game/services/TrackObjectComponents.h"
#include "tests/game/data/Frames/GameFrameFixture.h"

#include <gtest/gtest.h>

namespace
{
using brisol::Ref;
using Game::SceneSearch;
using OrvexEngine::GameObject;

class SceneUtilityTest : public GameFrameTest
{
protected:
    // Children are added in call order, so one made earlier under the same parent has the lower
    // index. The search test relies on this.
    Ref<GameObject> Child(const Ref<GameObject>& parent, const char* name)
    {
        Ref<GameObject> child = Make(name);
        child->get_transform()->set_parent(parent->get_transform());
        return child;
    }

    // A dash stands for nothing found; it cannot be mistaken for a path, as those begin with a
    // slash in this form.
    static std::string PathOf(const Ref<OrvexEngine::Transform>& found)
    {
        return found.IsNull() ? "-" : SceneSearch::GetTransformPath(found, true)->ToUTF8();
    }
};

TEST_F(SceneUtilityTest, ADirectChildWinsThenTheMatchUnderTheLowerChildIndex)
{
    Ref<GameObject> root = Make("Root");
    Ref<GameObject> first = Child(root, "First");
    Ref<GameObject> second = Child(root, "Second");
    // The first Target lies two levels below First, the other directly below Second. The deeper
    // one wins, so First's whole subtree is searched before Second's. Each Target added afterwards
    // sits closer to the root on the winning side and takes over.
    Child(Child(first, "Deep"), "Target");
    Child(second, "Target");
    EXPECT_EQ(PathOf(SceneSearch::FindChildRecursive(root, Text("Target"))), "/Root/First/Deep/Target");
    Child(first, "Target");
    EXPECT_EQ(PathOf(SceneSearch::FindChildRecursive(root, Text("Target"))), "/Root/First/Target");
    Child(root, "Target");
    EXPECT_EQ(PathOf(SceneSearch::FindChildRecursive(root, Text("Target"))), "/Root/Target");
    EXPECT_EQ(PathOf(SceneSearch::FindChildRecursive(root, Text("None"))), "-");
    // A missing root raises an exception, unlike a missing name, which gives a null result.
    EXPECT_THROW(SceneSearch::FindChildRecursive(nullptr, Text("Target")), brisol::ScriptException);
}

TEST_F(SceneUtilityTest, PathsNameTheParentsFirstOrTheObjectFirst)
{
    Ref<GameObject> root = Make("r");
    Ref<GameObject> child = Child(root, "c");
    EXPECT_EQ(SceneSearch::GetTransformPath(root->get_transform(), true)->ToUTF8(), "/r");
    EXPECT_EQ(SceneSearch::GetTransformPath(child->get_transform(), true)->ToUTF8(), "/r/c");
    // With the object first there is no leading slash, and two slashes stand between the object
    // and the root.
    EXPECT_EQ(SceneSearch::GetTransformPath(child->get_transform(), false)->ToUTF8(), "c//r");
    EXPECT_EQ(SceneSearch::GetObjectPath(child)->ToUTF8(), "/r/c");
    EXPECT_EQ(SceneSearch::GetObjectPath(nullptr)->ToUTF8(), "");
    EXPECT_EQ(SceneSearch::GetTransformPath(nullptr, true)->ToUTF8(), "");
}

TEST_F(SceneUtilityTest, AVeryDeepHierarchyIsSearchedWithoutExhaustingTheStack)
{
    Ref<GameObject> root = Make("Root");
    Ref<GameObject> node = root;
    // Each object hangs under the one before, which puts Bottom 5001 levels below Root. A search
    // that used a call per level would need as many nested calls.
    for (int depth = 0; depth < 5000; ++depth)
        node = Child(node, "Level");
    Child(node, "Bottom");
    const Ref<OrvexEngine::Transform> found = SceneSearch::FindChildRecursive(root, Text("Bottom"));
    ASSERT_FALSE(found.IsNull());
    EXPECT_EQ(found->get_name()->ToUTF8(), "Bottom");
}

TEST_F(SceneUtilityTest, AGroundSnapWithoutReferenceRemovesItsObject)
{
    Ref<GameObject> holder = Make("Snap");
    holder->AddComponent<Game::GroundSnap>();
    Frame(1.0 / 30);
    Frame(1.0 / 30);
    // The Ref still points to the script object after the engine's object is destroyed, so a null
    // check would not notice; the conversion to bool does.
    EXPECT_FALSE(OrvexEngine::Object::op_Implicit(Ref<OrvexEngine::Object>(holder.Get())));
}

TEST_F(SceneUtilityTest, ThePoseAndTheScreenPairStartAsTheyShould)
{
    Ref<GameObject> holder = Make("Pose");
    // Set before the component is added, so that the pose finds this position when it starts; y is
    // the 2 checked below.
    holder->get_transform()->set_localPosition({1, 2, 3});
    Ref<Game::PoseSnapshot> pose = holder->AddComponent<Game::PoseSnapshot>();
    Frame(1.0 / 30);
    EXPECT_EQ(pose->RestPosition.y, 2.0f);
    EXPECT_EQ(pose->FixedVector.x, 95.0f);
    // The pair is a plain object outside the scene, so its values are there on construction,
    // without a frame.
    Ref<Game::ScreenValuePair> pair = brisol::New<Game::ScreenValuePair>();
    EXPECT_EQ(pair->Count, 1);
    EXPECT_TRUE(pair->Flag);
}
} // namespace
