/*
 * Calls the native functions behind the script-side Transform, GameObject, Component and TextAsset
 * members directly, and checks the results and the script exceptions they raise. A test builds
 * native objects through the scene fixture, turns them into script objects with ScriptOf, passes
 * those to an internal call, then compares the outcome with the native state. Failures travel as
 * C++ exceptions that RaisedBy converts into a class and message. Script strings and wrappers are
 * passed as raw pointers, so the fixture holds the matching references while a test runs.
 */
#include "BridgeTestClasses.h"
#include "Runtime/BaseClasses/FindGameObjects.h"
#include "Runtime/BaseClasses/TagManager.h"
#include "Runtime/Math/Quaternion.h"
#include "Runtime/Math/Vector3.h"
#include "Runtime/Mono/ComponentInternalCalls.h"
#include "Runtime/Mono/GameObjectInternalCalls.h"
#include "Runtime/Mono/InternalCallRegistry.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/Mono/ScriptingSupportInternalCalls.h"
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/Mono/TransformInternalCalls.h"
#include "platform/brisol/ClassLibrary.h"
#include "tests/support/ScriptedSceneFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

// A component that never joins a game object.
class LooseComponent : public Component
{
    ORVEX_DECLARE_CLASS(LooseComponent, Component, 272, false)
public:
    LooseComponent(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
};

namespace
{

// The defaults describe a call that raised nothing. The null class and "(none)" differ from an
// exception with an empty message, so a test expecting an empty message still fails when no
// exception arrives.
struct Raised
{
    const brisol::Class* klass = nullptr;
    std::string message = "(none)";
};

// Only script exceptions are turned into a result; another C++ exception type passes through and
// fails the test. The message is stored in a std::string, so it stays readable after the exception
// object is gone.
Raised RaisedBy(const std::function<void()>& call)
{
    try
    {
        call();
    }
    catch (const brisol::ScriptException& raised)
    {
        return {raised.GetException()->GetClass(), raised.GetException()->GetMessageUTF8()};
    }
    return {};
}

// The internal calls take a raw string pointer, so the owning reference is parked in keep and must
// stay there as long as the pointer is used. Passing a temporary reference's pointer instead would
// leave nothing here holding the string.
brisol::String* Text(const char* text, std::vector<ScriptingStringRef>& keep)
{
    keep.push_back(ScriptingStringNew(text));
    return keep.back().Get();
}

class CoreObjectInternalCallsTest : public ScriptedSceneTest
{
protected:
    void SetUp() override
    {
        brisol::RegisterClasses<BridgeScripts::EngineObject, BridgeScripts::OrvexException>();
        ScriptedSceneTest::SetUp();
        // Tag names are resolved through the manager table, so a freshly reset manager is
        // installed for each test. The tests add no tags of their own and rely on what Reset
        // provides, such as "Player" having the number 6.
        TagManager& tags = Produce<TagManager>();
        tags.Reset();
        SetManagerInTable(kTagManager, &tags);
    }
    // These are the engine types that the fixture and its tests create through Produce; a further
    // type made that way belongs in this list too.
    void RegisterScriptedSceneClasses() override
    {
        RegisterEngineClassOf<TagManager>();
        RegisterEngineClassOf<LooseComponent>();
        RegisterEngineClassOf<TextAsset>();
    }

    // Asking twice for the same native object must give the same script object, because several
    // tests compare the returned pointers for identity.
    brisol::Object* ScriptOf(::Object& native)
    {
        m_Keep.push_back(ScriptingWrapperFor(&native));
        return m_Keep.back().Get();
    }

    // Both lists only grow during a test and are released with the fixture, after TearDown has
    // run.
    std::vector<ScriptingObjectRef> m_Keep;
    std::vector<ScriptingStringRef> m_Texts;
    // The class pointers are read while the fixture is constructed, before SetUp registers the
    // script classes. Comparing them by address relies on StaticClass giving the same pointer
    // before and after registration.
    const brisol::Class* m_OrvexException = BridgeScripts::OrvexException::StaticClass();
    const brisol::Class* m_NullReference = brisol::NullReferenceException::StaticClass();
};

TEST_F(CoreObjectInternalCallsTest, EveryCallIsRegisteredUnderItsName)
{
    // The lookup key is the whole signature: the class with its namespace, the method, and the
    // parameter types, with & marking a by-reference argument. A changed parameter type therefore
    // needs a changed key.
    for (const char* name : {"OrvexEngine.Transform::GetChild(System.Int32)", "OrvexEngine.GameObject::SetActive(System.Boolean)",
                             "OrvexEngine.GameObject::set_active(System.Boolean)",
                             "OrvexEngine.Component::CompareTag(System.String)",
                             "OrvexEngine.Transform::INTERNAL_CALL_RotateAroundInternal(OrvexEngine.Transform,OrvexEngine.Vector3&,System.Single)"})
        EXPECT_NE(ResolveInternalCall(name), nullptr) << name;
}

TEST_F(CoreObjectInternalCallsTest, GetChildOutsideTheChildrenRaises)
{
    Transform& parent = MakeTransform("Parent", nullptr, Listener::kNone);
    Transform& child = MakeTransform("Child", &parent, Listener::kNone);
    brisol::Object* self = ScriptOf(parent);
    EXPECT_EQ(ScriptingObjectGetNativePtr(TransformInternalCalls::GetChild(self, 0).Get()), &child);
    // With a single child at index 0, index 1 is the first one past the end and -1 checks the
    // lower bound.
    for (int32_t index : {1, -1})
    {
        const Raised raised = RaisedBy([&] { TransformInternalCalls::GetChild(self, index); });
        EXPECT_EQ(raised.klass, m_OrvexException);
        EXPECT_EQ(raised.message, "Transform child out of bounds");
    }
    EXPECT_EQ(TransformInternalCalls::get_childCount(self), 1);
}

TEST_F(CoreObjectInternalCallsTest, TagsAreLookedUpByNameAndAnUndefinedOneRaises)
{
    GameObject& gameObject = MakeObject("Tagged", Listener::kNone);
    brisol::Object* transform = ScriptOf(gameObject.GetTransform());
    brisol::Object* self = ScriptOf(gameObject);
    GameObjectInternalCalls::set_tag(self, Text("Player", m_Texts));
    EXPECT_EQ(gameObject.GetTag(), 6);
    EXPECT_TRUE(ComponentInternalCalls::CompareTag(transform, Text("Player", m_Texts)));
    // "Finish" is a defined tag that the object does not carry, so the answer is false; the
    // undefined "Enemy" below raises instead.
    EXPECT_FALSE(ComponentInternalCalls::CompareTag(transform, Text("Finish", m_Texts)));
    EXPECT_EQ(ScriptingStringToUTF8(GameObjectInternalCalls::get_tag(self).Get()), "Player");

    Raised raised = RaisedBy([&] { ComponentInternalCalls::CompareTag(transform, Text("Enemy", m_Texts)); });
    EXPECT_EQ(raised.klass, m_OrvexException);
    EXPECT_EQ(raised.message, "Tag: Enemy is not defined.");
    // A null name gives a null reference with its own text, unlike the empty message raised for a
    // destroyed object.
    raised = RaisedBy([&] { GameObjectInternalCalls::set_tag(self, nullptr); });
    EXPECT_EQ(raised.klass, m_NullReference);
    EXPECT_EQ(raised.message, "Tag: tag name is null.");

    // Setting the number directly bypasses the name lookup, which leaves the object with tag 4, a
    // number without a name. The error then appears only when the tag is read back as text.
    gameObject.SetTag(4);
    raised = RaisedBy([&] { GameObjectInternalCalls::get_tag(self); });
    EXPECT_EQ(raised.message, "GameObject has undefined tag!");
}

TEST_F(CoreObjectInternalCallsTest, GameObjectsAreFoundByTagInListOrder)
{
    GameObject& first = MakeObject("First", Listener::kNone);
    MakeObject("Untagged", Listener::kNone);
    GameObject& second = MakeObject("Second", Listener::kNone);
    first.SetTag(6);
    second.SetTag(6);
    ScriptingArrayRef found = GameObjectInternalCalls::FindGameObjectsWithTag(Text("Player", m_Texts));
    ASSERT_EQ(ScriptingArrayGetLength(found.Get()), 2u);
    EXPECT_EQ(ScriptingObjectGetNativePtr(found->GetObject(0).Get()), &first);
    EXPECT_EQ(ScriptingObjectGetNativePtr(found->GetObject(1).Get()), &second);
    EXPECT_EQ(ScriptingObjectGetNativePtr(GameObjectInternalCalls::Find(Text("Second", m_Texts)).Get()), &second);
    // A name that matches nothing yields a null reference, not an exception.
    EXPECT_TRUE(GameObjectInternalCalls::Find(Text("Missing", m_Texts)).IsNull());
}

TEST_F(CoreObjectInternalCallsTest, AComponentWithoutGameObjectHasNoTransform)
{
    // Produce creates the component without adding it to a game object. In that state
    // get_transform raises while get_gameObject quietly returns null.
    LooseComponent& loose = Produce<LooseComponent>();
    const Raised raised = RaisedBy([&] { ComponentInternalCalls::get_transform(ScriptOf(loose)); });
    EXPECT_EQ(raised.klass, m_OrvexException);
    EXPECT_EQ(raised.message, "The component is not attached to any game object!");
    EXPECT_TRUE(ComponentInternalCalls::get_gameObject(ScriptOf(loose)).IsNull());

    GameObject& gameObject = MakeObject("Attached", Listener::kNone);
    brisol::Object* transform = ScriptOf(gameObject.GetTransform());
    EXPECT_EQ(ComponentInternalCalls::get_transform(transform).Get(), transform);
    EXPECT_EQ(GameObjectInternalCalls::get_transform(ScriptOf(gameObject)).Get(), transform);
    EXPECT_EQ(ComponentInternalCalls::get_gameObject(transform).Get(), ScriptOf(gameObject));
}

TEST_F(CoreObjectInternalCallsTest, ALayerOutOfRangeIsLoggedAndKept)
{
    GameObject& gameObject = MakeObject("Layered", Listener::kNone);
    brisol::Object* self = ScriptOf(gameObject);
    GameObjectInternalCalls::set_layer(self, 5);
    // The capture starts after the valid call, so the single expected entry belongs to the
    // rejected layer 32. No exception is raised and the earlier layer 5 stays in place.
    LogCapture log;
    GameObjectInternalCalls::set_layer(self, 32);
    EXPECT_EQ(GameObjectInternalCalls::get_layer(self), 5);
    ASSERT_EQ(log.Take().size(), 1u);
}

TEST_F(CoreObjectInternalCallsTest, ActivationFollowsTheFlags)
{
    Transform& parent = MakeTransform("Parent", nullptr, Listener::kNone);
    Transform& child = MakeTransform("Child", &parent, Listener::kNone);
    brisol::Object* parentObject = ScriptOf(parent.GetGameObject());
    brisol::Object* childObject = ScriptOf(child.GetGameObject());
    GameObjectInternalCalls::SetActive(parentObject, 0);
    // Switching off the parent makes the child inactive in the hierarchy, yet the child's own flag
    // stays set.
    EXPECT_FALSE(GameObjectInternalCalls::get_active(childObject));
    EXPECT_TRUE(GameObjectInternalCalls::get_activeSelf(childObject));
    // The flag arrives as an integer, and 2 must count as true just as 1 would. The child can only
    // report active again if its parent was switched on as well.
    GameObjectInternalCalls::SetActiveRecursively(parentObject, 2);
    EXPECT_TRUE(GameObjectInternalCalls::get_active(childObject));
}

TEST_F(CoreObjectInternalCallsTest, ANewGameObjectIsBoundToItsScriptObject)
{
    ScriptingObjectRef created = ScriptingObjectNew(BridgeScripts::EngineObject::StaticClass());
    // A null name selects the default name checked below. The call also ties the existing script
    // object to the new native one, so the lookup works in both directions without a second
    // wrapper.
    GameObjectInternalCalls::Internal_CreateGameObject(created.Get(), nullptr);
    auto* gameObject = static_cast<GameObject*>(ScriptingObjectGetNativePtr(created.Get()));
    ASSERT_NE(gameObject, nullptr);
    EXPECT_STREQ(gameObject->GetName(), "New Game Object");
    EXPECT_NE(gameObject->QueryTransform(), nullptr);
    EXPECT_EQ(ScriptingWrapperFor(gameObject).Get(), created.Get());
    // This object came from the call under test and not from MakeObject, so the test destroys it
    // itself.
    DestroyObjectImmediate(gameObject, false);
}

TEST_F(CoreObjectInternalCallsTest, TransformsMoveTurnAndLook)
{
    Transform& parent = MakeTransform("Parent", nullptr, Listener::kNone);
    Transform& child = MakeTransform("Child", &parent, Listener::kNone);
    brisol::Object* self = ScriptOf(child);
    const Vector3f offset(1, 0, 0);
    TransformInternalCalls::INTERNAL_set_position(ScriptOf(parent), &offset);
    const Vector3f position(3, 0, 0);
    // The parent already sits at x = 1, so a world position of x = 3 is stored as local x = 3 - 1
    // = 2. Moving the parent afterwards would leave the local value at 3.
    TransformInternalCalls::INTERNAL_set_position(self, &position);
    Vector3f local;
    TransformInternalCalls::INTERNAL_get_localPosition(self, &local);
    EXPECT_EQ(local, Vector3f(2, 0, 0));

    // A zero axis leaves the rotation as it was.
    const Quaternionf before = child.GetLocalRotation();
    const Vector3f zero(0, 0, 0);
    TransformInternalCalls::INTERNAL_CALL_RotateAroundLocal(self, &zero, 1.0f);
    // Comparing w is enough to notice a turn: starting unrotated, one radian about a unit axis
    // would take w from 1 to cos(0.5), about 0.878.
    EXPECT_EQ(child.GetLocalRotation().w, before.w);

    // Looking at a point straight above with up parallel falls back to the
    // shortest turn from the forward axis.
    const Vector3f above(3, 5, 0);
    const Vector3f up(0, 1, 0);
    // The child is at (3, 0, 0), so the direction to the target is (0, 5, 0), parallel to up, and
    // the two cannot define a sideways axis. The forward axis must still end up as (0, 1, 0).
    TransformInternalCalls::INTERNAL_CALL_LookAt(self, &above, &up);
    Vector3f forward;
    const Vector3f zAxis(0, 0, 1);
    TransformInternalCalls::INTERNAL_CALL_TransformDirection(self, &zAxis, &forward);
    EXPECT_NEAR(forward.y, 1.0f, 1e-5f);

    // Looking at itself changes nothing.
    const Quaternionf looked = child.GetRotation();
    // The target equals the child's own position, giving a direction of zero length. After the
    // quarter turn above w is about 0.707, so a reset to no rotation would show up as 1.
    TransformInternalCalls::INTERNAL_CALL_LookAt(self, &position, &up);
    EXPECT_EQ(child.GetRotation().w, looked.w);
}

TEST_F(CoreObjectInternalCallsTest, TheHierarchyIsWalkedUpwardAndByPath)
{
    Transform& root = MakeTransform("Root", nullptr, Listener::kNone);
    Transform& arm = MakeTransform("Arm", &root, Listener::kNone);
    Transform& hand = MakeTransform("Hand", &arm, Listener::kNone);
    Transform& other = MakeTransform("Other", nullptr, Listener::kNone);
    EXPECT_TRUE(TransformInternalCalls::IsChildOf(ScriptOf(hand), ScriptOf(root)));
    // A transform counts as a child of itself, and the first check shows that a grandparent counts
    // too.
    EXPECT_TRUE(TransformInternalCalls::IsChildOf(ScriptOf(hand), ScriptOf(hand)));
    EXPECT_FALSE(TransformInternalCalls::IsChildOf(ScriptOf(root), ScriptOf(hand)));
    EXPECT_EQ(RaisedBy([&] { TransformInternalCalls::IsChildOf(ScriptOf(hand), nullptr); }).klass, m_NullReference);
    // The path is relative to the transform searched from, so "Root" does not appear in it.
    EXPECT_EQ(ScriptingObjectGetNativePtr(TransformInternalCalls::Find(ScriptOf(root), Text("Arm/Hand", m_Texts)).Get()),
              &hand);
    EXPECT_EQ(ScriptingObjectGetNativePtr(TransformInternalCalls::get_parentInternal(ScriptOf(hand)).Get()), &arm);

    TransformInternalCalls::set_parentInternal(ScriptOf(hand), ScriptOf(other));
    EXPECT_EQ(hand.GetParent(), &other);
    // A null parent detaches the transform and makes it a root.
    TransformInternalCalls::set_parentInternal(ScriptOf(hand), nullptr);
    EXPECT_EQ(hand.GetParent(), nullptr);
}

TEST_F(CoreObjectInternalCallsTest, CallsOnADestroyedObjectRaiseAnEmptyNullReference)
{
    GameObject& gameObject = MakeObject("Doomed", Listener::kNone);
    // Both script objects are obtained while the native ones still exist. Destroying the game
    // object takes its transform along, so calls through either must fail afterwards.
    brisol::Object* self = ScriptOf(gameObject);
    brisol::Object* transform = ScriptOf(gameObject.GetTransform());
    DestroyObjectImmediate(&gameObject, false);
    // Each lambda has its own type, so the list needs the explicit std::function element type.
    // CompareTag also receives a null tag, and the message must still be empty, not the null-name
    // text that set_tag gives.
    for (const std::function<void()>& call : std::vector<std::function<void()>>{
             [&] { GameObjectInternalCalls::get_layer(self); },
             [&] { GameObjectInternalCalls::get_transform(self); },
             [&] { ComponentInternalCalls::get_gameObject(transform); },
             [&] { TransformInternalCalls::get_childCount(transform); },
             [&] { ComponentInternalCalls::CompareTag(transform, nullptr); },
         })
    {
        const Raised raised = RaisedBy(call);
        EXPECT_EQ(raised.klass, m_NullReference);
        EXPECT_EQ(raised.message, "");
    }
}

TEST_F(CoreObjectInternalCallsTest, ATextAssetsTextEndsAtTheFirstZeroWhileItsBytesKeepEveryByte)
{
    TextAsset& asset = Produce<TextAsset>();
    // The explicit length keeps the embedded zero: 4 characters, the zero and 6 more make 11
    // bytes. Built from the literal alone, the string would stop after "line" and the test would
    // lose its point.
    asset.SetScriptText(std::string("line\0hidden", 11));
    brisol::Object* self = ScriptOf(asset);
    EXPECT_EQ(ScriptingStringToUTF8(ScriptingSupportInternalCalls::TextAsset_get_text(self).Get()), "line");
    ScriptingArrayRef bytes = ScriptingSupportInternalCalls::TextAsset_get_bytes(self);
    ASSERT_EQ(ScriptingArrayGetLength(bytes.Get()), 11u);
    EXPECT_EQ(std::string(static_cast<const char*>(ScriptingArrayGetElementAddress(bytes.Get(), 0)), 11),
              std::string("line\0hidden", 11));
}

} // namespace
