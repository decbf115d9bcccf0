/*
 * Checks adding script components by class, by type object and by name: required scripts come
 * along, single-instance families refuse a second member, and unsuitable types are reported in the
 * log. The AttributeHelperEngine defined here answers questions about a class from the Rules()
 * table. A test therefore fills the table before the add it should affect, and TearDown empties
 * it. The scripts deriving from ScriptTest::Recorder leave their calls for TakeCalls, which shows
 * the order in which they woke.
 */
#include "ScriptBehaviourTest.h"

#include "Runtime/BaseClasses/AddComponent.h"
#include "Runtime/BaseClasses/FindGameObjects.h"
#include "Runtime/BaseClasses/HierarchyPathText.h"
#include "Runtime/Mono/AddComponentWithType.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "platform/brisol/Type.h"

#include <gmock/gmock.h>

#include <map>

namespace AddScripts
{
using ScriptTest::MonoBehaviour;

// The engine script side's answers about a class: what it requires and which
// base forbids a second instance. The tests fill the tables.
struct ClassRules
{
    std::vector<ScriptingClassPtr> required;
    ScriptingClassPtr singleFamily = nullptr;
};
// Asking for a class with operator[] creates its entry, with nothing required and no family. A
// test thus sets rules just for the classes it cares about.
std::map<ScriptingClassPtr, ClassRules>& Rules()
{
    static std::map<ScriptingClassPtr, ClassRules> rules;
    return rules;
}

class AttributeHelperEngine : public brisol::Object
{
    BRISOL_CLASS(AttributeHelperEngine, brisol::Object)

public:
    static brisol::Ref<brisol::Array> GetRequiredComponents(brisol::Ref<brisol::Type> type)
    {
        const std::vector<ScriptingClassPtr>& required = Rules()[type->GetRepresentedClass()].required;
        // A class that requires nothing answers null rather than an empty array.
        if (required.empty())
            return nullptr;
        brisol::Ref<brisol::Array> types = brisol::NewArray(brisol::Type::StaticClass(), required.size());
        for (size_t index = 0; index < required.size(); ++index)
            types->SetObject(index, brisol::Type::Of(required[index]).Get());
        return types;
    }
    static brisol::Ref<brisol::Type> GetParentTypeDisallowingMultipleInclusion(brisol::Ref<brisol::Type> type)
    {
        // Answers with the base that forbids the second instance, not with the class asked about:
        // with the family set to Weapon for both, Sword and Bow each give Weapon.
        return brisol::Type::Of(Rules()[type->GetRepresentedClass()].singleFamily);
    }
};

// The shared base of Sword and Bow, used both as a single-instance family and for finding a script
// through its base class.
class Weapon : public ScriptTest::Recorder
{
    BRISOL_CLASS(Weapon, ScriptTest::Recorder)
};
class Sword : public Weapon
{
    BRISOL_CLASS(Sword, Weapon)
};
class Bow : public Weapon
{
    BRISOL_CLASS(Bow, Weapon)
};
class Quiver : public ScriptTest::Recorder
{
    BRISOL_CLASS(Quiver, ScriptTest::Recorder)
};
// Abstract through the flag set in Bind; the C++ class declares no pure virtual function of its
// own.
class Unfinished : public MonoBehaviour
{
    BRISOL_CLASS(Unfinished, MonoBehaviour)
};
// Derives straight from the engine's base object and not from Component, so it is a valid class
// that still can't be added.
class Plain : public BridgeScripts::EngineObject
{
    BRISOL_CLASS(Plain, BridgeScripts::EngineObject)
};

BRISOL_REGISTER(AttributeHelperEngine, "OrvexEngine", "OrvexEngine")
void AttributeHelperEngine::Bind(brisol::ClassBuilder<AttributeHelperEngine>& c)
{
    // The name strings are what the script side knows these methods by, so they must stay as they
    // are even if the C++ methods are renamed.
    c.Method<&AttributeHelperEngine::GetRequiredComponents>("GetRequiredComponents");
    c.Method<&AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion>(
        "GetParentTypeDisallowingMultipleInclusion");
}

// The first string is the assembly and the second the namespace, which is why a Quiver is
// described as "Game.Quiver" further down.
BRISOL_REGISTER(Weapon, "Bilm", "Game")
void Weapon::Bind(brisol::ClassBuilder<Weapon>&) {}
BRISOL_REGISTER(Sword, "Bilm", "Game")
void Sword::Bind(brisol::ClassBuilder<Sword>&) {}
BRISOL_REGISTER(Bow, "Bilm", "Game")
void Bow::Bind(brisol::ClassBuilder<Bow>&) {}
BRISOL_REGISTER(Quiver, "Bilm", "Game")
void Quiver::Bind(brisol::ClassBuilder<Quiver>&) {}
BRISOL_REGISTER(Unfinished, "Bilm", "Game")
void Unfinished::Bind(brisol::ClassBuilder<Unfinished>& c)
{
    c.Flags(brisol::kClassAbstract);
}
BRISOL_REGISTER(Plain, "Bilm", "Game")
void Plain::Bind(brisol::ClassBuilder<Plain>&) {}

} // namespace AddScripts

namespace
{
using namespace AddScripts;
using ScriptTest::TakeCalls;
using ::testing::ElementsAre;

class AddScriptComponentTest : public ScriptBehaviourTest
{
protected:
    void TearDown() override
    {
        // The table is a static that outlives the fixture. Left filled, a rule such as Sword's
        // family would refuse adds in later tests.
        Rules().clear();
        ScriptBehaviourTest::TearDown();
    }

    static ScriptingObjectRef TypeOf(ScriptingClassPtr klass) { return ScriptingClassGetTypeObject(klass); }
};

TEST_F(AddScriptComponentTest, AScriptsRequiredScriptIsAddedFirstAndNotTwice)
{
    Rules()[Bow::StaticClass()].required = {Quiver::StaticClass()};
    ScriptFor(Quiver::StaticClass());
    GameObject& archer = MakeGameObject("Archer");
    ASSERT_NE(AddScript<Bow>(archer), nullptr);
    // The required Quiver is awake and enabled before Bow's own Awake, so a script can rely on
    // what it requires from its first call.
    EXPECT_THAT(TakeCalls(), ElementsAre("Quiver.Awake", "Quiver.OnEnable", "Bow.Awake", "Bow.OnEnable"));
    ASSERT_NE(AddScript<Sword>(archer), nullptr);
    // The rule comes after the first Sword, so it is the second one that asks for a Quiver. The
    // one Bow brought satisfies it, which leaves Quiver, Bow and two Swords: four components, not
    // five.
    Rules()[Sword::StaticClass()].required = {Quiver::StaticClass()};
    ASSERT_NE(AddScript<Sword>(archer), nullptr);
    EXPECT_EQ(archer.GetComponentCount(), 4);
}

TEST_F(AddScriptComponentTest, ASingleInstanceFamilyRefusesASecondMember)
{
    BridgeLogCapture log;
    Rules()[Sword::StaticClass()].singleFamily = Weapon::StaticClass();
    Rules()[Bow::StaticClass()].singleFamily = Weapon::StaticClass();
    GameObject& knight = MakeGameObject("Knight");
    ASSERT_NE(AddScript<Sword>(knight), nullptr);
    // Bow and Sword are different classes, yet Bow is refused because both name Weapon as their
    // family. The second Sword is refused by the same rule.
    EXPECT_EQ(AddScript<Bow>(knight), nullptr);
    EXPECT_EQ(AddScript<Sword>(knight), nullptr);
    // Count compares whole messages, so this one, which names Bow, is expected from the first
    // refusal alone.
    EXPECT_EQ(log.Count("Can't add 'Bow' to Knight because a 'Sword' is already added to the game object!\n"
                        "A GameObject can only contain one 'Weapon' component."),
              1u);
    EXPECT_EQ(knight.GetComponentCount(), 1);
}

TEST_F(AddScriptComponentTest, TypesThatCannotBeAddedAreReported)
{
    BridgeLogCapture log;
    GameObject& target = MakeGameObject("Target");
    EXPECT_TRUE(AddComponentWithType(target, nullptr).IsNull());
    EXPECT_TRUE(AddComponentWithType(target, TypeOf(Plain::StaticClass()).Get()).IsNull());
    EXPECT_TRUE(AddComponentWithType(target, TypeOf(Unfinished::StaticClass()).Get()).IsNull());
    EXPECT_EQ(target.GetComponentCount(), 0);
    // One message for each refused add, in the order of the calls: null, not a component,
    // abstract. The whole list is compared, so an extra message would fail too.
    EXPECT_THAT(log.messages(),
                ElementsAre("AddComponent asking for invalid type",
                            "AddComponent asking for \"Plain\" which is not a Orvex engine type.",
                            "Can't add script behaviour Unfinished. The script class can't be abstract!"));
}

TEST_F(AddScriptComponentTest, ScriptsAreAddedByClassNameFoundByScriptAndDescribedByClass)
{
    ScriptFor(Quiver::StaticClass());
    GameObject& archer = MakeGameObject("Archer");
    std::string error;
    Component* quiver = AddComponentByName(archer, "Quiver", &error);
    ASSERT_NE(quiver, nullptr) << error;
    ASSERT_NE(AddScript<Sword>(archer), nullptr);

    // A script lookup matches the class or one derived from it: Quiver finds itself, Bow finds
    // nothing, and Weapon finds the Sword.
    EXPECT_EQ(FindComponentOfType(archer, ClassID::MonoBehaviour, &ScriptFor(Quiver::StaticClass())), quiver);
    EXPECT_EQ(FindComponentOfType(archer, ClassID::MonoBehaviour, &ScriptFor(Bow::StaticClass())), nullptr);
    EXPECT_NE(FindComponentOfType(archer, ClassID::MonoBehaviour, &ScriptFor(Weapon::StaticClass())),
              nullptr);
    // A null script does not stand for "any script": two are attached, and still none is found.
    EXPECT_EQ(FindComponentOfType(archer, ClassID::MonoBehaviour, nullptr), nullptr);
    EXPECT_EQ(GetObjectDescription(quiver), "Archer (Game.Quiver)");
}

} // namespace
