/*
 * Checks that attaching one transform to another moves it to the parent's origin, by giving the
 * child a position, rotation and scale of its own and reading them back afterwards.
 */
#include "platform/brisol/New.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "scriptlibs/tools/SceneTools.h"
#include "tests/support/ScriptedSceneFixture.h"

#include <gtest/gtest.h>

namespace
{
using brisol::Ref;
using OrvexEngine::GameObject;
using OrvexEngine::Quaternion;
using OrvexEngine::Vector3;

class SceneToolsTest : public ScriptedSceneTest
{
protected:
    void SetUp() override
    {
        OrvexEngine::RegisterScriptAPIClasses();
        ScriptedSceneTest::SetUp();
    }
};

// Attaching resets the local position and rotation under the new parent and
// keeps the local scale.
TEST_F(SceneToolsTest, AttachToPutsTheTransformAtItsParentsOrigin)
{
    Ref<GameObject> parent = brisol::New<GameObject>(brisol::NewStringFromUTF8("Parent"));
    parent->get_transform()->set_position(Vector3(1.0f, 2.0f, 3.0f));
    Ref<GameObject> child = brisol::New<GameObject>(brisol::NewStringFromUTF8("Child"));
    child->get_transform()->set_position(Vector3(9.0f, 9.0f, 9.0f));
    // A quarter turn about the y axis, so that a rotation left in place would show.
    child->get_transform()->set_rotation(Quaternion(0.0f, 0.7071068f, 0.0f, 0.7071068f));
    child->get_transform()->set_localScale(Vector3(2.0f, 2.0f, 2.0f));
    ScriptLibs::SceneTools::AttachTo(child->get_transform(), parent->get_transform());
    EXPECT_EQ(child->get_transform()->get_parent().Get(), parent->get_transform().Get());
    // The local position is now zero, so the world position equals the parent's and the child's
    // old (9, 9, 9) is gone.
    EXPECT_TRUE(child->get_transform()->get_position() == Vector3(1.0f, 2.0f, 3.0f));
    // The parent is not rotated, so a reset local rotation reads as identity in world space too.
    EXPECT_TRUE(child->get_transform()->get_rotation() == Quaternion::identity);
    EXPECT_TRUE(child->get_transform()->get_localScale() == Vector3(2.0f, 2.0f, 2.0f));
}

} // namespace
