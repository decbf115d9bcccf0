/*
 * Sends named messages to script methods on one game object, up its ancestors or down its subtree,
 * and checks who receives them and in what order. Each Listener method adds "<game
 * object>.<method>" to one shared list, which SetUp empties and tests empty again between sends.
 * MakeListener builds the hierarchy and records instance IDs, so that Named can still ask for an
 * object after a message has destroyed it. The result of a send tells whether a method was called.
 */
#include "ScriptBehaviourTest.h"

#include "platform/brisol/ClassLibrary.h"

#include "Runtime/BaseClasses/AddComponent.h"
#include "Runtime/BaseClasses/DestroyObject.h"
#include "Runtime/Mono/SendMessageToScripts.h"
#include "Runtime/Transform/Scene.h"
#include "Runtime/Transform/Transform.h"
#include "tests/support/LogCapture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;

namespace SendMessageTest
{
// A function-local static, so the listeners and the tests reach the same list, built on first use.
std::vector<std::string>& Calls()
{
    static std::vector<std::string> calls;
    return calls;
}

// Logs "<game object>.<method>"; "Doom" destroys the game object of the
// name it is given.
class Listener : public ScriptTest::MonoBehaviour
{
    BRISOL_CLASS(Listener, ScriptTest::MonoBehaviour)

public:
    void Ping() { Calls().push_back(std::string(Native()->GetName()) + ".Ping"); }
    void Doom(brisol::Ref<brisol::String> victim)
    {
        // Recorded before the victim is destroyed, because the victim may be this listener's own
        // game object, whose name could not be read afterwards.
        Calls().push_back(std::string(Native()->GetName()) + ".Doom");
        s_Victim(brisol::StringToUTF8(victim.Get()));
    }
    void Pair(brisol::Ref<brisol::String>, brisol::Ref<brisol::String>)
    {
        Calls().push_back(std::string(Native()->GetName()) + ".Pair");
    }
    // Static because the engine creates the listeners and a test has no instance to configure.
    // Doom calls it unchecked, and an empty std::function throws, so it must be set before a Doom
    // message can get through.
    static inline std::function<void(const std::string&)> s_Victim;
};

// Scripts know the class as Game.MessageListener, and that name, not the C++ one, appears in the
// error text checked below.
BRISOL_REGISTER_NAMED(Listener, "Bilm", "Game", "MessageListener")
void Listener::Bind(brisol::ClassBuilder<Listener>& c)
{
    c.Method<&Listener::Ping>("Ping");
    c.Method<&Listener::Doom>("Doom");
    c.Method<&Listener::Pair>("Pair");
}
} // namespace SendMessageTest

namespace
{
using SendMessageTest::Calls;
using SendMessageTest::Listener;

class MessagesToScripts : public ScriptBehaviourTest
{
protected:
    void SetUp() override
    {
        brisol::RegisterClasses<Listener>();
        ScriptBehaviourTest::SetUp();
        Calls().clear();
    }

    // An active game object with a transform and a listener, under the parent.
    GameObject& MakeListener(const char* name, GameObject* parent = nullptr)
    {
        GameObject& gameObject = MakeGameObject(name, false);
        // The transform has to exist before the parent can be set, as both ends of the link are
        // transforms.
        AddComponent(gameObject, ClassID::Transform);
        if (parent != nullptr)
            gameObject.GetTransform().SetParent(&parent->GetTransform(), 0);
        gameObject.Activate();
        AddScript<Listener>(gameObject);
        named.push_back(gameObject.GetInstanceID());
        return gameObject;
    }

    // Gives the first live match in order of creation, or null when none is left. IDs of destroyed
    // objects find nothing and are skipped. The cast relies on the list holding only IDs of game
    // objects.
    GameObject* Named(const std::string& name)
    {
        for (int32_t instanceID : named)
        {
            auto* gameObject = static_cast<GameObject*>(FindLiveObject(instanceID));
            if (gameObject != nullptr && name == gameObject->GetName())
                return gameObject;
        }
        return nullptr;
    }

    // By instance id: a test destroys some of them.
    std::vector<int32_t> named;
};

TEST_F(MessagesToScripts, UpwardsAndBroadcastWalkAncestorsAndTheSubtreeInOrder)
{
    GameObject& root = MakeListener("root");
    GameObject& a = MakeListener("a", &root);
    MakeListener("a1", &a);
    MakeListener("b", &root);
    EXPECT_TRUE(BroadcastMessageToScripts(root, "Ping", nullptr));
    // The walk goes depth first: a1, the child of "a", comes before "b", the sibling of "a".
    EXPECT_THAT(Calls(), ElementsAre("root.Ping", "a.Ping", "a1.Ping", "b.Ping"));
    Calls().clear();
    EXPECT_TRUE(SendMessageUpwardsToScripts(*Named("a1"), "Ping", nullptr));
    EXPECT_THAT(Calls(), ElementsAre("a1.Ping", "a.Ping", "root.Ping"));
    // No listener has a method of this name, so nothing is called and the result is false.
    EXPECT_FALSE(BroadcastMessageToScripts(root, "Nothing", nullptr));
}

TEST_F(MessagesToScripts, ABroadcastSurvivesCallsThatDestroyWhatIsStillToCome)
{
    GameObject& root = MakeListener("root");
    GameObject& a = MakeListener("a", &root);
    MakeListener("a1", &a);
    MakeListener("b", &root);
    Listener::s_Victim = [this](const std::string& victim)
    {
        // "b" receives the same argument "a" later in the walk. By then Named finds nothing, so
        // that second call destroys nothing and is only recorded.
        if (GameObject* doomed = Named(victim))
            DestroyObjectWithChecks(doomed);
    };
    // root destroys "a" (and with it a1) before the walk reaches them.
    EXPECT_TRUE(BroadcastMessageToScripts(root, "Doom", brisol::NewStringFromUTF8("a").Get()));
    EXPECT_THAT(Calls(), ElementsAre("root.Doom", "b.Doom"));
    Calls().clear();
    // A call that destroys its own game object ends the delivery to it and upwards.
    GameObject& b = *Named("b");
    // The send still reports true, as the call was made. The reference b must not be used after
    // this line, so the next check goes by name.
    EXPECT_TRUE(SendMessageToScripts(b, "Doom", brisol::NewStringFromUTF8("b").Get()));
    EXPECT_EQ(Named("b"), nullptr);
    // The lambda holds this fixture, while the static member outlives it.
    Listener::s_Victim = nullptr;
}

TEST_F(MessagesToScripts, AHierarchyAHundredThousandDeepIsWalkedWithoutRecursion)
{
    constexpr int kDepth = 100000;
    GameObject& root = MakeGameObject("chain root", false);
    AddComponent(root, ClassID::Transform);
    root.Activate();
    GameObject* parent = &root;
    for (int level = 1; level < kDepth; ++level)
    {
        // The loop runs levels 1 to 99999, which with the root makes 100000 objects; the one at
        // level 99999 is named "leaf".
        GameObject& link = MakeGameObject(level + 1 == kDepth ? "leaf" : "link", false);
        Transform& transform = *static_cast<Transform*>(AddComponent(link, ClassID::Transform));
        link.Activate();
        // Linked directly: reparenting one by one would walk the growing chain each time.
        Scene::RemoveRootTransform(transform);
        parent->GetTransform().AppendClonedChild(transform);
        parent = &link;
    }
    GameObject& leaf = *parent;
    // An inactive object gets no messages, so this makes sure the direct links left the leaf
    // active before the sends are judged.
    ASSERT_TRUE(leaf.IsActiveInHierarchy());
    AddScript<Listener>(leaf);
    EXPECT_TRUE(BroadcastMessageToScripts(root, "Ping", nullptr));
    EXPECT_TRUE(SendMessageUpwardsToScripts(leaf, "Ping", nullptr));
    // Only the leaf has a listener, so each walk must cover the whole chain to add its single
    // entry, one going down and one starting at the leaf.
    EXPECT_THAT(Calls(), ElementsAre("leaf.Ping", "leaf.Ping"));
}

TEST_F(MessagesToScripts, AnInactiveGameObjectGetsNothing)
{
    GameObject& sleeper = MakeListener("sleeper");
    sleeper.Deactivate(kNormalDeactivate);
    // The listener has a Ping method, so the false result comes from the inactive state alone.
    EXPECT_FALSE(SendMessageToScripts(sleeper, "Ping", nullptr));
    EXPECT_TRUE(Calls().empty());
}

TEST_F(MessagesToScripts, AnArgumentThatDoesNotFitTheParametersIsAnErrorAndNoCall)
{
    GameObject& target = MakeListener("target");
    struct Case
    {
        const char* method;
        bool withArgument;
        const char* reason;
    };
    const Case cases[] = {
        // A message sent without a value reaches a one-parameter method as no argument at all.
        {"Doom", false, "Calling function Doom with no parameters but the function requires 1."},
        {"Pair", false, "Calling function Pair with no parameters but the function requires 2."},
        {"Pair", true, "Calling function Pair with 1 parameter but the function requires 2."},
    };
    for (const Case& c : cases)
    {
        // A new capture for each case keeps the count of one entry from including errors of
        // earlier cases.
        LogCapture log;
        brisol::Ref<brisol::String> argument = brisol::NewStringFromUTF8("target");
        SendMessageToScripts(target, c.method, c.withArgument ? argument.Get() : nullptr);
        EXPECT_TRUE(Calls().empty()) << c.method;
        std::vector<LogCapture::Entry> entries = log.Take();
        ASSERT_EQ(entries.size(), 1u) << c.method;
        EXPECT_EQ(entries[0].type, kLogTypeError);
        // The first line names the method and class, the second the reason. For the first case
        // that is "Failed to call function Doom of class Game.MessageListener", then the text
        // saying that 1 parameter is required.
        EXPECT_EQ(entries[0].message, std::string("Failed to call function ") + c.method +
                                          " of class Game.MessageListener\n" + c.reason);
    }
    // The target is still alive, so the rejected Doom message did not reach the method.
    EXPECT_NE(Named("target"), nullptr);
}

} // namespace
