/*
 * Exercises script GameObjects against the native objects behind them: construction, component
 * lookups through a hierarchy, and use after destruction. Each script object points to its native
 * one through m_NativeObjectPtr, which the tests follow to compare the two sides. The fixture
 * keeps every object it makes and destroys them before the scene goes down.
 */
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "scriptapi/Transform.h"
#include "tests/support/ScriptedSceneFixture.h"

#include <gtest/gtest.h>

namespace
{

using brisol::Ref;
using OrvexEngine::GameObject;

class ScriptGameObjectTest : public ScriptedSceneTest
{
protected:
    void SetUp() override
    {
        // The classes have to be registered before the base fixture starts.
        OrvexEngine::RegisterScriptAPIClasses();
        ScriptedSceneTest::SetUp();
    }
    void TearDown() override
    {
        // Dropping the references alone would leave the native objects in the scene, so each one
        // is destroyed explicitly, while the scene still exists.
        for (Ref<GameObject>& made : m_Made)
            OrvexEngine::Object::DestroyImmediate(made);
        m_Made.clear();
        ScriptedSceneTest::TearDown();
    }

    Ref<GameObject> Make(const char* name)
    {
        m_Made.push_back(brisol::New<GameObject>(brisol::NewStringFromUTF8(name)));
        return m_Made.back();
    }

    std::vector<Ref<GameObject>> m_Made;
};

TEST_F(ScriptGameObjectTest, AConstructedGameObjectIsANativeOneWithATransform)
{
    Ref<GameObject> named = Make("Hero");
    auto* native = static_cast<::GameObject*>(named->m_NativeObjectPtr);
    ASSERT_NE(native, nullptr);
    EXPECT_STREQ(native->GetName(), "Hero");
    Ref<OrvexEngine::Transform> transform = named->get_transform();
    ASSERT_FALSE(transform.IsNull());
    EXPECT_EQ(transform->m_NativeObjectPtr, native->QueryTransform());
    EXPECT_EQ(named->GetComponent<OrvexEngine::Transform>().Get(), transform.Get());
    EXPECT_EQ(named->get_gameObject().Get(), named.Get());

    m_Made.push_back(brisol::New<GameObject>());
    EXPECT_EQ(brisol::StringToUTF8(m_Made.back()->get_name().Get()), "New Game Object");
}

TEST_F(ScriptGameObjectTest, TypedLookupsWalkChildrenAndSkipInactiveOnesUnlessAsked)
{
    Ref<GameObject> parent = Make("Parent");
    Ref<GameObject> child = Make("Child");
    // Parents the native transforms directly, so the lookups are tested without the script-side
    // parent setter.
    static_cast<Transform*>(child->get_transform()->m_NativeObjectPtr)
        ->SetParent(static_cast<Transform*>(parent->get_transform()->m_NativeObjectPtr));
    child->SetActive(false);
    // The parent's own Transform counts, giving 1 without the inactive child and 2 with it.
    // GetComponents on the child still finds its Transform: being inactive hides it only from the
    // walk.
    EXPECT_EQ(parent->GetComponentsInChildren<OrvexEngine::Transform>()->GetLength(), 1u);
    EXPECT_EQ(parent->GetComponentsInChildren<OrvexEngine::Transform>(true)->GetLength(), 2u);
    EXPECT_EQ(child->GetComponents<OrvexEngine::Transform>()->GetLength(), 1u);
    EXPECT_EQ(parent->GetComponentInChildren<OrvexEngine::Transform>().Get(), parent->get_transform().Get());
    // The overload taking a run-time type returns an array of Component, so a caller cannot treat
    // it as a Transform array.
    EXPECT_EQ(parent->GetComponents(brisol::TypeOf<OrvexEngine::Transform>())->GetElementClass(),
              OrvexEngine::Component::StaticClass());
}

TEST_F(ScriptGameObjectTest, GetComponentOnADestroyedGameObjectRaisesAnEmptyNullReference)
{
    Ref<GameObject> doomed = Make("Doomed");
    // The reference keeps the script object alive, so the call below reaches a valid object whose
    // native side is gone.
    OrvexEngine::Object::DestroyImmediate(doomed);
    try
    {
        doomed->GetComponent<OrvexEngine::Transform>();
        // Reached only if nothing was raised; without it the test would pass silently.
        ADD_FAILURE() << "no exception";
    }
    catch (const brisol::ScriptException& raised)
    {
        EXPECT_EQ(raised.GetException()->GetClass(), brisol::NullReferenceException::StaticClass());
        EXPECT_EQ(raised.GetException()->GetMessageUTF8(), "");
    }
}

} // namespace
