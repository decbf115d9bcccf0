/*
 * Drives messages, component lookup, object searches and array conversion through the script
 * classes, the way a game script would. The Receiver behaviour writes each message it takes to a
 * shared log, and the tests compare that log with the order in which objects should be reached.
 * Calls expected to fail go through RaisedBy, which turns a script exception into a class and
 * message to compare. Taking the log also empties it, so each check sees just what happened since
 * the last one.
 */
#include "tests/support/FrameFixture.h"

#include "Runtime/Transform/Transform.h"
#include "platform/brisol/Boxing.h"
#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/New.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Resources.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "scriptapi/Transform.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;
using ::testing::UnorderedElementsAre;

namespace ScriptCalls
{
using brisol::Ref;

// Shared by all receivers, so entries from different objects stay in the order in which the
// messages arrived.
std::vector<std::string>& Log()
{
    static std::vector<std::string> log;
    return log;
}

std::vector<std::string> TakeLog()
{
    // Swapping with an empty vector returns the entries and clears the log in one step, without
    // copying strings.
    std::vector<std::string> taken;
    taken.swap(Log());
    return taken;
}

// Logs "<game object>:<what>" for each message it takes by name.
class Receiver : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(Receiver, OrvexEngine::MonoBehaviour)

public:
    void Ping(int32_t value) { Log().push_back(Owner() + ":" + std::to_string(value)); }
    void Hello() { Log().push_back(Owner() + ":hello"); }

private:
    // Asks for the name when the message arrives, so an entry shows which game object's component
    // was reached.
    std::string Owner() { return brisol::StringToUTF8(get_gameObject()->get_name().Get()); }
};

// The script name differs from the C++ one, so lookups by name must use "FrameReceiver".
BRISOL_REGISTER_NAMED(Receiver, "Bilm", "Game", "FrameReceiver")
void Receiver::Bind(brisol::ClassBuilder<Receiver>& c)
{
    c.Method<&Receiver::Ping>("Ping");
    c.Method<&Receiver::Hello>("Hello");
}

} // namespace ScriptCalls

namespace
{
using brisol::Ref;
using OrvexEngine::GameObject;
using OrvexEngine::SendMessageOptions;
using ScriptCalls::Receiver;
using ScriptCalls::TakeLog;

struct Raised
{
    const brisol::Class* klass = nullptr;
    // Stands for a call that raised nothing, with a null class beside it, so a failed comparison
    // prints something readable.
    std::string message = "(none)";
};

// Catches script exceptions and nothing else. Any other exception passes through and fails the
// test.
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

// A null array gives an empty vector, the same as an array of length zero, so tests that care
// about the difference ask IsNull themselves. Null elements are kept as null pointers.
std::vector<brisol::Object*> Elements(const Ref<brisol::Array>& array)
{
    std::vector<brisol::Object*> elements;
    for (size_t index = 0; !array.IsNull() && index < array->GetLength(); ++index)
        elements.push_back(array->GetObject(index).Get());
    return elements;
}

Ref<brisol::String> Text(const char* text)
{
    return brisol::NewStringFromUTF8(text);
}

class ComponentCallsFromScripts : public FrameFixture
{
protected:
    void SetUp() override
    {
        OrvexEngine::RegisterScriptAPIClasses();
        brisol::RegisterClasses<Receiver>();
        FrameFixture::SetUp();
        // Drops anything logged before the test body starts.
        TakeLog();
    }
    void TearDown() override
    {
        FrameFixture::TearDown();
        TakeLog();
    }

    // Makes a script game object and, when a parent is given, attaches it through the native
    // transforms. Without one the object stays at the root.
    Ref<GameObject> Make(const char* name, Ref<GameObject> parent = nullptr)
    {
        Ref<GameObject> made = brisol::New<GameObject>(Text(name));
        if (!parent.IsNull())
            static_cast<::Transform*>(made->get_transform()->m_NativeObjectPtr)
                ->SetParent(static_cast<::Transform*>(parent->get_transform()->m_NativeObjectPtr));
        return made;
    }
};

TEST_F(ComponentCallsFromScripts, MessagesByNameReachTheObjectItsAncestorsOrItsSubtree)
{
    Ref<GameObject> root = Make("Root");
    Ref<GameObject> child = Make("Child", root);
    Ref<Receiver> atRoot = root->AddComponent<Receiver>();
    Ref<Receiver> atChild = child->AddComponent<Receiver>();

    // Upwards starts at the child and then goes to its parent, giving "Child:1", "Root:1". The
    // broadcast below runs the other way, from the root down. The values 1 to 5 tie each log entry
    // to its call.
    atChild->SendMessageUpwards(Text("Ping"), brisol::Box<int32_t>(1));
    root->BroadcastMessage(Text("Ping"), brisol::Box<int32_t>(2), SendMessageOptions::RequireReceiver);
    atRoot->BroadcastMessage(Text("Ping"), brisol::Box<int32_t>(3));
    child->SendMessage(Text("Ping"), brisol::Box<int32_t>(4));
    atChild->SendMessage(Text("Hello"));
    atRoot->SendMessage(Text("Ping"), brisol::Box<int32_t>(5), SendMessageOptions::DontRequireReceiver);
    EXPECT_THAT(TakeLog(), ElementsAre("Child:1", "Root:1", "Root:2", "Child:2", "Root:3", "Child:3",
                                       "Child:4", "Child:hello", "Root:5"));

    // No receiver is no error, whatever the options say.
    LogCapture log;
    root->SendMessage(Text("Nobody"));
    // A null message name is treated like a name that nobody takes: no exception and no log line.
    root->SendMessage(nullptr);
    atRoot->BroadcastMessage(Text("Nobody"), SendMessageOptions::RequireReceiver);
    EXPECT_THAT(TakeLog(), IsEmpty());
    EXPECT_THAT(log.TakeMessages(), IsEmpty());

    OrvexEngine::Object::DestroyImmediate(atChild);
    // The script reference still points to an object after the destruction, but its engine side is
    // gone, so the call raises and the message 6 is not delivered.
    const Raised raised = RaisedBy([&] { atChild->SendMessage(Text("Ping"), brisol::Box<int32_t>(6)); });
    EXPECT_EQ(raised.klass, brisol::NullReferenceException::StaticClass());
    EXPECT_THAT(TakeLog(), IsEmpty());
}

TEST_F(ComponentCallsFromScripts, AComponentFindsItsNeighboursByClassName)
{
    Ref<GameObject> holder = Make("Holder");
    Ref<Receiver> receiver = holder->AddComponent<Receiver>();
    Ref<OrvexEngine::Transform> transform = holder->get_transform();
    // Found from the transform, a different component on the same game object, by the registered
    // script name.
    EXPECT_EQ(transform->GetComponent(Text("FrameReceiver")).Get(), receiver.Get());
    // A base class name also matches, and it returns the derived component.
    EXPECT_EQ(receiver->GetComponent(Text("MonoBehaviour")).Get(), receiver.Get());
    EXPECT_EQ(receiver->GetComponent(Text("Transform")).Get(), transform.Get());
    // A real component class that the object lacks and a name that belongs to no class give the
    // same null.
    EXPECT_TRUE(receiver->GetComponent(Text("Camera")).IsNull());
    EXPECT_TRUE(receiver->GetComponent(Text("NoSuchThing")).IsNull());
}

TEST_F(ComponentCallsFromScripts, FindingObjectsByTypeSkipsInactiveOnesUnlessAssetsAreAskedFor)
{
    EXPECT_EQ(OrvexEngine::Object::FindObjectsOfType<Receiver>()->GetLength(), 0u);
    EXPECT_TRUE(OrvexEngine::Object::FindObjectOfType<Receiver>().IsNull());

    Ref<Receiver> first = Make("First")->AddComponent<Receiver>();
    Ref<Receiver> second = Make("Second")->AddComponent<Receiver>();
    Ref<GameObject> resting = Make("Resting");
    Ref<Receiver> inactive = resting->AddComponent<Receiver>();
    // Deactivates the game object, not the component, which is enough to take the receiver out of
    // the ordinary search.
    resting->SetActive(false);

    Ref<brisol::Array> found = OrvexEngine::Object::FindObjectsOfType<Receiver>();
    EXPECT_EQ(found->GetElementClass(), Receiver::StaticClass());
    // The search promises no order, so the elements are compared as a set.
    EXPECT_THAT(Elements(found), UnorderedElementsAre(first.Get(), second.Get()));
    // The single-object form must agree with the first element of the array form.
    EXPECT_EQ(OrvexEngine::Object::FindObjectOfType<Receiver>().Get(), found->GetObject(0).Get());
    EXPECT_THAT(Elements(OrvexEngine::Object::FindSceneObjectsOfType(brisol::TypeOf<Receiver>())),
                UnorderedElementsAre(first.Get(), second.Get()));
    EXPECT_THAT(Elements(OrvexEngine::Object::FindObjectsOfTypeIncludingAssets(brisol::TypeOf<Receiver>())),
                UnorderedElementsAre(first.Get(), second.Get(), inactive.Get()));
    // Every game object, through the base class.
    EXPECT_EQ(OrvexEngine::Object::FindObjectsOfType(brisol::TypeOf<GameObject>())->GetLength(), 2u);
}

TEST_F(ComponentCallsFromScripts, AFindWithATypeThatIsNoEngineObjectRaisesAfterTheError)
{
    LogCapture log;
    // A string is a valid script type but not an engine one. The search logs its error first, and
    // the caller then gets a null reference exception.
    const Raised raised =
        RaisedBy([] { OrvexEngine::Object::FindObjectOfType(brisol::TypeOf<brisol::String>()); });
    EXPECT_EQ(raised.klass, brisol::NullReferenceException::StaticClass());
    EXPECT_THAT(log.TakeMessages(),
                ElementsAre(StartsWith("FindAllObjectsOfType: The type has to be derived from "
                                       "OrvexEngine.Object.")));
    // A null type gives a null array and raises nothing, unlike the wrong type above.
    EXPECT_TRUE(OrvexEngine::Object::FindObjectsOfType(nullptr).IsNull());
}

TEST_F(ComponentCallsFromScripts, ConvertingObjectsChecksEveryElementAndKeepsNulls)
{
    Ref<GameObject> holder = Make("Holder");
    Ref<Receiver> receiver = holder->AddComponent<Receiver>();
    Ref<brisol::Array> raw = brisol::NewArray(OrvexEngine::Object::StaticClass(), 3);
    // Slots 1 and 2 stay null, and the conversion has to keep them so that the length remains 3.
    raw->SetObject(0, receiver.Get());
    Ref<brisol::Array> converted = OrvexEngine::Resources::ConvertObjects<Receiver>(raw);
    ASSERT_EQ(converted->GetLength(), 3u);
    EXPECT_EQ(converted->GetElementClass(), Receiver::StaticClass());
    EXPECT_EQ(converted->GetObject(0).Get(), receiver.Get());
    EXPECT_TRUE(converted->GetObject(1).IsNull());
    EXPECT_TRUE(OrvexEngine::Resources::ConvertObjects<Receiver>(nullptr).IsNull());

    // The wrong element sits in the last slot, after a valid one and a null, so a conversion that
    // checked just the first element would miss it.
    raw->SetObject(2, holder->get_transform().Get());
    const Raised raised = RaisedBy([&] { OrvexEngine::Resources::ConvertObjects<Receiver>(raw); });
    EXPECT_EQ(raised.klass, brisol::InvalidCastException::StaticClass());
    EXPECT_THAT(raised.message, StartsWith("Unable to cast object of type 'OrvexEngine.Transform'"));
}

} // namespace
