/*
 * Runs the script-side Transform against live game objects in a scripted scene and checks
 * movement, turning, hierarchy queries, raised exceptions and logged warnings. Tests get their
 * transforms from Make, which records the owning game object in m_Made; a test that needs a dead
 * transform destroys its owner by index there, and TearDown destroys what is listed before the
 * scene itself goes. Rotations pass through quaternions, so vectors are compared through
 * ExpectNear, while identity checks compare the script objects themselves. The last test looks at
 * the registered class instead of an object.
 */
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/Transform/RectTransform.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/OrvexException.h"
#include "scriptapi/ScriptCast.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "scriptapi/Transform.h"
#include "tests/scriptapi/RaisedScriptException.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScriptedSceneFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace
{

using brisol::Ref;
using OrvexEngine::Quaternion;
using OrvexEngine::Space;
using OrvexEngine::Vector3;

class ScriptTransformTest : public ScriptedSceneTest
{
protected:
    void SetUp() override
    {
        // Registration comes before the base set-up, so the script classes already exist when the
        // scene starts.
        OrvexEngine::RegisterScriptAPIClasses();
        ScriptedSceneTest::SetUp();
    }
    void TearDown() override
    {
        // The game objects go while the scene is still up. An entry that a test destroyed stays in
        // the list, so DestroyImmediate can get the same object a second time here.
        for (Ref<OrvexEngine::GameObject>& made : m_Made)
            OrvexEngine::Object::DestroyImmediate(made);
        m_Made.clear();
        ScriptedSceneTest::TearDown();
    }

    // Builds a game object and hands out just its transform; the reference that keeps the game
    // object reachable for the test is the one stored in m_Made.
    Ref<OrvexEngine::Transform> Make(const char* name)
    {
        m_Made.push_back(brisol::New<OrvexEngine::GameObject>(brisol::NewStringFromUTF8(name)));
        return m_Made.back()->get_transform();
    }

    // In order of creation, which tests rely on: in the LookAt test "Looker" is 0 and "Target" is
    // 1. A Make inserted earlier in a test shifts these indices.
    std::vector<Ref<OrvexEngine::GameObject>> m_Made;
};

void ExpectNear(Vector3 actual, Vector3 expected)
{
    // The tolerance is absolute, which suits coordinates of a few units: a quarter turn leaves
    // residues around 1e-7 where the exact answer is 0.
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

TEST_F(ScriptTransformTest, TranslateMovesAlongTheOwnAxesOrTheWorldOnes)
{
    Ref<OrvexEngine::Transform> turned = Make("Turned");
    // A quarter turn about y carries the own z axis onto world x, so the first step of (0, 0, 1)
    // lands at (1, 0, 0).
    turned->set_rotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));

    turned->Translate(Vector3(0.0f, 0.0f, 1.0f));
    ExpectNear(turned->get_position(), Vector3(1.0f, 0.0f, 0.0f));

    // With Space::World the rotation is left out and the step is added as given: (1, 0, 0) + (0,
    // 0, 1).
    turned->Translate(Vector3(0.0f, 0.0f, 1.0f), Space::World);
    ExpectNear(turned->get_position(), Vector3(1.0f, 0.0f, 1.0f));

    // The form with three numbers defaults to the own axes too; the turn about y left the own y
    // axis on world y, so the height becomes 2.
    turned->Translate(0.0f, 2.0f, 0.0f);
    ExpectNear(turned->get_position(), Vector3(1.0f, 2.0f, 1.0f));
}

TEST_F(ScriptTransformTest, RotateInWorldSpaceTurnsAboutWorldYUnderARotatedParent)
{
    Ref<OrvexEngine::Transform> parent = Make("Parent");
    Ref<OrvexEngine::Transform> child = Make("Child");
    // This pitch takes z to -y and y to z, so the parent's y axis no longer matches the world's
    // and the two spaces give different results.
    parent->set_rotation(Quaternion::Euler(90.0f, 0.0f, 0.0f));
    child->set_parent(parent);
    // Turned with the parent, so the world rotation is the parent's.
    child->set_localRotation(Quaternion::identity);

    child->Rotate(Vector3(0.0f, 90.0f, 0.0f), Space::World);
    // A world turn multiplies from the left: the pitch acts first and takes forward to -y, then
    // the turn about y leaves -y where it is.
    const Quaternion expected = Quaternion::Euler(0.0f, 90.0f, 0.0f) * Quaternion::Euler(90.0f, 0.0f, 0.0f);
    EXPECT_TRUE(child->get_rotation() == expected);
    ExpectNear(child->get_forward(), Vector3(0.0f, -1.0f, 0.0f));

    // The same turn about the own axes ends elsewhere: about the parent's y.
    Ref<OrvexEngine::Transform> other = Make("Other");
    other->set_parent(parent);
    other->set_localRotation(Quaternion::identity);
    // Here the turn multiplies from the right: forward goes from z to x first, and the parent's
    // pitch about x then leaves it there.
    other->Rotate(Vector3(0.0f, 90.0f, 0.0f));
    EXPECT_FALSE(other->get_rotation() == expected);
    ExpectNear(other->get_forward(), Vector3(1.0f, 0.0f, 0.0f));
}

TEST_F(ScriptTransformTest, AxesAndEulerAnglesFollowTheWorldRotation)
{
    Ref<OrvexEngine::Transform> turned = Make("Turned");
    turned->set_eulerAngles(Vector3(0.0f, -10.0f, 0.0f));
    // Angles read back wrapped into the positive range, so -10 becomes 350. Neighbouring floats
    // near 350 are about 3e-5 apart, hence a wider tolerance than in ExpectNear.
    EXPECT_NEAR(turned->get_eulerAngles().y, 350.0f, 1e-3f);

    turned->set_rotation(Quaternion::Euler(0.0f, 90.0f, 0.0f));
    ExpectNear(turned->get_forward(), Vector3(1.0f, 0.0f, 0.0f));
    // The same quarter turn that takes z to x takes x to -z; y is the axis and stays.
    ExpectNear(turned->get_right(), Vector3(0.0f, 0.0f, -1.0f));
    ExpectNear(turned->get_up(), Vector3(0.0f, 1.0f, 0.0f));

    turned->set_forward(Vector3(0.0f, 0.0f, -1.0f));
    ExpectNear(turned->get_forward(), Vector3(0.0f, 0.0f, -1.0f));
}

TEST_F(ScriptTransformTest, RotateAroundAPointMovesAndTurns)
{
    Ref<OrvexEngine::Transform> orbiting = Make("Orbiting");
    orbiting->set_position(Vector3(2.0f, 0.0f, 0.0f));
    // The offset from the pivot is (2, 0, 0) - (1, 0, 0) = (1, 0, 0). A quarter turn about y makes
    // it (0, 0, -1), and adding the pivot back gives (1, 0, -1). The object's own forward turns by
    // the same 90 degrees.
    orbiting->RotateAround(Vector3(1.0f, 0.0f, 0.0f), Vector3(0.0f, 1.0f, 0.0f), 90.0f);
    ExpectNear(orbiting->get_position(), Vector3(1.0f, 0.0f, -1.0f));
    ExpectNear(orbiting->get_forward(), Vector3(1.0f, 0.0f, 0.0f));
}

TEST_F(ScriptTransformTest, LookAtTurnsTowardsATargetAndIgnoresADestroyedOne)
{
    Ref<OrvexEngine::Transform> looker = Make("Looker");
    Ref<OrvexEngine::Transform> target = Make("Target");
    target->set_position(Vector3(5.0f, 0.0f, 0.0f));
    looker->LookAt(target);
    ExpectNear(looker->get_forward(), Vector3(1.0f, 0.0f, 0.0f));

    // Its own position leaves the rotation as it is.
    looker->LookAt(looker->get_position());
    ExpectNear(looker->get_forward(), Vector3(1.0f, 0.0f, 0.0f));

    // Index 1 is "Target". The variable still refers to the script object afterwards, so this is a
    // different case from the empty reference further down; both must be accepted without raising
    // and leave the rotation alone.
    OrvexEngine::Object::DestroyImmediate(m_Made[1]);
    looker->LookAt(target);
    ExpectNear(looker->get_forward(), Vector3(1.0f, 0.0f, 0.0f));
    looker->LookAt(Ref<OrvexEngine::Transform>());
    ExpectNear(looker->get_forward(), Vector3(1.0f, 0.0f, 0.0f));
}

TEST_F(ScriptTransformTest, ChildrenAreCountedFoundAndEnumeratedLive)
{
    Ref<OrvexEngine::Transform> root = Make("Root");
    Ref<OrvexEngine::Transform> first = Make("Arm");
    // The shared name is deliberate: a path lookup that stopped at the first "Arm" would not reach
    // "Hand".
    Ref<OrvexEngine::Transform> second = Make("Arm");
    Ref<OrvexEngine::Transform> hand = Make("Hand");
    first->set_parent(root);
    second->set_parent(root);
    hand->set_parent(second);

    // Only direct children count, so "Hand", which sits under the second "Arm", is left out.
    EXPECT_EQ(root->get_childCount(), 2);
    EXPECT_EQ(root->GetChildCount(), 2);
    // Indices follow the order in which the children were parented.
    EXPECT_EQ(root->GetChild(1).Get(), second.Get());
    // The later "Arm" is tried when the first has no "Hand".
    EXPECT_EQ(root->Find(brisol::NewStringFromUTF8("Arm/Hand")).Get(), hand.Get());
    EXPECT_TRUE(hand->IsChildOf(root));
    // A transform counts as its own child, and the relation reaches through any depth above it, as
    // with "Hand" and "Root".
    EXPECT_TRUE(root->IsChildOf(root));
    EXPECT_FALSE(root->IsChildOf(hand));
    EXPECT_EQ(hand->get_parent().Get(), second.Get());

    Ref<brisol::IEnumerator> children = root->GetEnumerator();
    std::vector<brisol::Object*> seen;
    // The enumerator looks at the children anew as it advances. "Late" joins the root after the
    // first step and is appended at the end, so the loop sees three objects although it began with
    // two.
    while (children->MoveNext())
    {
        seen.push_back(children->get_Current().Get());
        if (seen.size() == 1)
            Make("Late")->set_parent(root);
    }
    // Fatal on a mismatch, because the next lines index into the vector.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], first.Get());
    EXPECT_EQ(seen[1], second.Get());

    Ref<brisol::IEnumerator> leaf = hand->GetEnumerator();
    EXPECT_FALSE(leaf->MoveNext());
}

TEST_F(ScriptTransformTest, OutOfRangeChildrenAndDestroyedTransformsRaise)
{
    Ref<OrvexEngine::Transform> lonely = Make("Lonely");
    // Current before the first MoveNext asks for child -1.
    Ref<brisol::IEnumerator> early = lonely->GetEnumerator();
    // The valid range is 0 to count - 1. A childless transform has a count of 0, so even index 0,
    // passed here as the count, is outside.
    for (auto call :
         std::vector<std::function<void()>>{[&] { lonely->GetChild(lonely->get_childCount()); },
                                            [&] { lonely->GetChild(-1); }, [&] { early->get_Current(); }})
    {
        const RaisedScriptException raised = CatchRaised(call);
        // The class is compared for identity, so an exception of a derived class would not satisfy
        // this.
        EXPECT_EQ(raised.exceptionClass, OrvexEngine::OrvexException::StaticClass());
        EXPECT_EQ(raised.message, "Transform child out of bounds");
    }

    // The script reference outlives the engine object; from here on reads and changes alike must
    // raise the null reference exception.
    OrvexEngine::Object::DestroyImmediate(m_Made[0]);
    for (auto call : std::vector<std::function<void()>>{[&] { lonely->get_position(); },
                                                        [&] { lonely->Translate(Vector3(1.0f, 0.0f, 0.0f)); },
                                                        [&] { lonely->Rotate(Vector3(0.0f, 1.0f, 0.0f)); },
                                                        [&] { lonely->get_childCount(); }})
        EXPECT_EQ(CatchRaised(call).exceptionClass, brisol::NullReferenceException::StaticClass());
}

// A rect transform re-parented through the property keeps its world values,
// which rarely suits a layout: the parent is set all the same, after a
// warning naming the rect transform; a plain transform is set silently.
TEST_F(ScriptTransformTest, ParentingARectTransformThroughThePropertyWarnsAndStillSetsIt)
{
    Ref<OrvexEngine::Transform> parent = Make("Parent");
    Ref<OrvexEngine::Transform> plain = Make("Plain");
    // Made through the scene fixture rather than Make, so it is not in m_Made. The downcast holds
    // because RectTransform was the class asked for.
    auto& native = static_cast<RectTransform&>(MakeObject("Panel", Listener::kNone, ClassID::RectTransform).GetTransform());
    Ref<OrvexEngine::Transform> rect = OrvexEngine::CastTo<OrvexEngine::Transform>(ScriptingWrapperFor(&native));
    ASSERT_FALSE(rect.IsNull());

    LogCapture log;
    // The plain transform goes first: an empty log here shows that the single entry below comes
    // from the rect transform.
    plain->set_parent(parent);
    EXPECT_TRUE(log.Take().empty());

    rect->set_parent(parent);
    EXPECT_TRUE(rect->get_parent() == parent);
    const std::vector<LogCapture::Entry> logged = log.Take();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].type, kLogTypeWarning);
    // The search is case-sensitive, so the object name "Parent" alone would not match; the rest of
    // the wording is left free.
    EXPECT_NE(logged[0].message.find("parent"), std::string::npos) << logged[0].message;
}

// Scripts reach every form of Translate and Rotate by name: the vector with
// and without a space, and the three numbers with and without one.
TEST_F(ScriptTransformTest, TranslateAndRotateAreRegisteredInAllTheirForms)
{
    for (const char* name : {"Translate", "Rotate"})
    {
        std::vector<int> forms;
        for (const brisol::Method& method : OrvexEngine::Transform::StaticClass()->GetMethods())
            if (std::string(method.name) == name)
                forms.push_back(method.GetParameterCount());
        // Registration order does not matter, but the exact comparison also fails on an extra or a
        // repeated form.
        std::sort(forms.begin(), forms.end());
        EXPECT_EQ(forms, (std::vector<int>{1, 2, 3, 4})) << name;
    }
}

} // namespace
