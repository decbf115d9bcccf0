/*
 * Checks the script-side mirror of native engine objects from both ends: a change made through the
 * script reference is read back on the native object, and the destruction of the native object is
 * read back through the reference. Tests make a native object with the scene fixture, fetch its
 * script object with ScriptObjectOf and then call the script members and statics on it.
 * DestroyedReference supplies the other main input, a script object that is still there although
 * its native object is gone. RaisedMessage turns a raised script exception into a string, so that
 * raised and silent calls are compared in the same way.
 */
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "scriptapi/Object.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "tests/support/ScriptedSceneFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

using OrvexEngine::Object;
using brisol::Ref;

class ScriptObjectTest : public ScriptedSceneTest
{
protected:
    void SetUp() override
    {
        // SetUp runs once per test, so this registration has to bear being repeated within one
        // process.
        OrvexEngine::RegisterScriptAPIClasses();
        ScriptedSceneTest::SetUp();
    }

    Ref<Object> ScriptObjectOf(::Object& native)
    {
        // The wrapper stays in a local while it is cast. If it is not of the script Object class,
        // the cast gives null and so does the returned reference, which callers can detect with
        // IsNull.
        ScriptingObjectRef scriptObject = ScriptingWrapperFor(&native);
        return Ref<Object>(dynamic_cast<Object*>(scriptObject.Get()));
    }

    // A script reference outliving its native object.
    Ref<Object> DestroyedReference()
    {
        GameObject& gameObject = MakeObject("Doomed", Listener::kNone);
        Ref<Object> reference = ScriptObjectOf(gameObject);
        // The immediate form is used so that the native object is already gone when the reference
        // is returned. From here on gameObject dangles and must not be touched.
        Object::DestroyImmediate(reference);
        return reference;
    }
};

std::string Text(const Ref<brisol::String>& text)
{
    return brisol::StringToUTF8(text.Get());
}

// The message of the script exception that `call` raises, or "(none)".
template <typename Call>
std::string RaisedMessage(const brisol::Class* expectedClass, Call call)
{
    try
    {
        call();
    }
    catch (const brisol::ScriptException& raised)
    {
        // A wrong class is reported without stopping, so the message is still returned and
        // compared by the caller. An exception with no text gives an empty string, which stays
        // distinct from the "(none)" of a call that raised nothing.
        EXPECT_EQ(raised.GetException()->GetClass(), expectedClass);
        return raised.GetException()->GetMessageUTF8();
    }
    return "(none)";
}

TEST_F(ScriptObjectTest, EngineObjectsAreMirroredByTheScriptObjectClass)
{
    GameObject& gameObject = MakeObject("Mirrored", Listener::kNone);
    Ref<Object> reference = ScriptObjectOf(gameObject);
    ASSERT_FALSE(reference.IsNull());
    EXPECT_EQ(reference->GetInstanceID(), gameObject.GetInstanceID());
    EXPECT_EQ(reference->GetNativeObjectPtr().value, &gameObject);
    // Looking the class up by image, namespace and name has to lead to the very same class object
    // that the C++ type reports.
    EXPECT_EQ(brisol::FindClass(brisol::GetImageByName("OrvexEngine"), "OrvexEngine", "Object"), Object::StaticClass());
}

TEST_F(ScriptObjectTest, ADestroyedReferenceEqualsNullTestsFalseAndHashesToItsClearedInstanceID)
{
    GameObject& alive = MakeObject("Alive", Listener::kNone);
    Ref<Object> live = ScriptObjectOf(alive);
    Ref<Object> dead = DestroyedReference();

    EXPECT_TRUE(Object::op_Equality(nullptr, nullptr));
    EXPECT_TRUE(Object::op_Equality(dead, dead));
    EXPECT_TRUE(Object::op_Equality(live, live));

    // The script object behind dead still exists, yet it compares equal to null from either side,
    // so neither operand may be treated specially.
    EXPECT_TRUE(Object::op_Equality(dead, nullptr));
    EXPECT_TRUE(Object::op_Equality(nullptr, dead));
    EXPECT_FALSE(Object::op_Inequality(dead, nullptr));
    EXPECT_FALSE(Object::op_Implicit(dead));
    EXPECT_TRUE(dead->Equals(nullptr));
    // The hash is the instance ID, and destruction clears that to 0. The hash of an object
    // therefore changes when it is destroyed, as the live case below shows by hashing to its own
    // ID.
    EXPECT_EQ(dead->GetHashCode(), 0);
    EXPECT_FALSE(static_cast<bool>(Ref<Object>(dead)));

    EXPECT_FALSE(Object::op_Equality(live, nullptr));
    EXPECT_TRUE(Object::op_Implicit(live));
    EXPECT_FALSE(live->Equals(nullptr));
    EXPECT_EQ(live->GetHashCode(), alive.GetInstanceID());
    EXPECT_FALSE(Object::op_Implicit(nullptr));
}

TEST_F(ScriptObjectTest, EqualityLooksAtInstanceIDsOnly)
{
    Ref<Object> first = brisol::New<Object>();
    Ref<Object> second = brisol::New<Object>();
    // Both objects are made bare and their fields set by hand, which lets the ID and the native
    // pointer vary separately. First ID 42 is shared while the pointers differ, and the objects
    // are equal; then the pointer is shared while the IDs are 42 and 43, and they are not.
    first->m_InstanceID = 42;
    second->m_InstanceID = 42;
    // This address is made up and serves for comparison only; nothing here may read through it.
    first->m_NativeObjectPtr = reinterpret_cast<::Object*>(0x10);
    EXPECT_TRUE(Object::op_Equality(first, second));
    second->m_InstanceID = 43;
    second->m_NativeObjectPtr = first->m_NativeObjectPtr;
    EXPECT_FALSE(Object::op_Equality(first, second));

    // Anything that is no engine object is taken as null.
    EXPECT_FALSE(first->Equals(brisol::NewStringFromUTF8("text")));
    // The string counts as null, and a destroyed reference equals null, so the answer is true here
    // while the object with a pointer above gives false.
    EXPECT_TRUE(DestroyedReference()->Equals(brisol::NewStringFromUTF8("text")));
}

TEST_F(ScriptObjectTest, CallsOnADestroyedObjectRaiseAnEmptyNullReference)
{
    Ref<Object> dead = DestroyedReference();
    const brisol::Class* nullReference = brisol::NullReferenceException::StaticClass();
    // The expected empty string means that an exception was raised with an empty message; a call
    // that returned normally would give "(none)".
    EXPECT_EQ(RaisedMessage(nullReference, [&] { dead->get_name(); }), "");
    EXPECT_EQ(RaisedMessage(nullReference, [&] { dead->get_hideFlags(); }), "");
    // Unlike the name and the hide flags, the description can be asked of a destroyed object and
    // raises nothing.
    EXPECT_EQ(Text(dead->ToString()), "null");
    // Destroying and keeping null or destroyed objects does nothing.
    Object::Destroy(nullptr);
    Object::DestroyObject(dead, 1.0f);
    Object::DestroyImmediate(dead);
    Object::DestroyImmediate(nullptr);
    Object::DontDestroyOnLoad(dead);
}

TEST_F(ScriptObjectTest, NamesHideFlagsAndDescriptionsReachTheNativeObject)
{
    GameObject& gameObject = MakeObject("Before", Listener::kNone);
    Ref<Object> reference = ScriptObjectOf(gameObject);
    reference->set_name(brisol::NewStringFromUTF8("After"));
    EXPECT_STREQ(gameObject.GetName(), "After");
    EXPECT_EQ(Text(reference->get_name()), "After");
    // The description is the object's name followed by its full script class name in parentheses,
    // so it follows the rename.
    EXPECT_EQ(Text(reference->ToString()), "After (OrvexEngine.GameObject)");

    reference->set_hideFlags(4);
    EXPECT_EQ(reference->get_hideFlags(), 4);
    // Flags set on the game object also reach its transform, which is a separate native object.
    EXPECT_EQ(gameObject.GetTransform().GetHideFlags(), 4u);
}

TEST_F(ScriptObjectTest, InstantiateCopiesTheObjectAndRefusesNull)
{
    EXPECT_EQ(RaisedMessage(brisol::ArgumentException::StaticClass(), [] { Object::Instantiate(nullptr); }),
              "The Object you want to instantiate is null.");

    GameObject& original = MakeObject("Crate", Listener::kNone);
    Ref<Object> copy = Object::Instantiate(ScriptObjectOf(original));
    ASSERT_TRUE(Object::op_Implicit(copy));
    EXPECT_NE(copy->GetInstanceID(), original.GetInstanceID());
    EXPECT_EQ(Text(copy->get_name()), "Crate(Clone)");

    Ref<Object> placed = Object::Instantiate(ScriptObjectOf(original), OrvexEngine::Vector3{1, 2, 3},
                                             OrvexEngine::Quaternion{0, 0, 0, 1});
    // The copy of a game object is itself a game object, which is what makes this downcast valid.
    auto* placedObject = static_cast<GameObject*>(placed->m_NativeObjectPtr);
    EXPECT_EQ(placedObject->GetTransform().GetPosition().y, 2.0f);
    // These two came from Instantiate rather than from the fixture's MakeObject, so the test
    // destroys them itself.
    Object::DestroyImmediate(copy);
    Object::DestroyImmediate(placed);
}

TEST_F(ScriptObjectTest, OnlyRootsAreKeptAcrossLoads)
{
    Transform& root = MakeTransform("Root", nullptr, Listener::kNone);
    Transform& child = MakeTransform("Child", &root, Listener::kNone);
    LogCapture log;
    // The reference is to a transform, not to a game object. What counts is whether the game
    // object that owns the component is a root; this one has a parent, so the call only logs a
    // warning.
    Object::DontDestroyOnLoad(ScriptObjectOf(child));
    EXPECT_EQ(log.Take(), (std::vector<LogCapture::Entry>{
                              {"DontDestroyOnLoad only work for root GameObjects or components on root GameObjects.",
                               kLogTypeWarning}}));
    Object::DontDestroyOnLoad(ScriptObjectOf(root));
    // Take above has to empty the capture, or the child's warning would still be found here.
    EXPECT_TRUE(log.Take().empty());
    // The manager records the ID of the owning game object, although the transform was what the
    // script passed in.
    EXPECT_TRUE(GetRuntimeSceneManager().IsKeptAcrossLoads(root.GetGameObject().GetInstanceID()));
    EXPECT_FALSE(GetRuntimeSceneManager().IsKeptAcrossLoads(child.GetGameObject().GetInstanceID()));
}

TEST_F(ScriptObjectTest, AnInstanceIDExistsWhileItsObjectLives)
{
    GameObject& gameObject = MakeObject("Present", Listener::kNone);
    // The ID is copied out now because gameObject can no longer be read once it has been
    // destroyed.
    const int32_t instanceID = gameObject.GetInstanceID();
    EXPECT_TRUE(Object::DoesObjectWithInstanceIDExist(instanceID));
    // Zero is the ID a destroyed reference carries, so it must never count as an existing object.
    EXPECT_FALSE(Object::DoesObjectWithInstanceIDExist(0));
    Object::DestroyImmediate(ScriptObjectOf(gameObject));
    EXPECT_FALSE(Object::DoesObjectWithInstanceIDExist(instanceID));
}

} // namespace
