/*
 * Builds small chains of script classes whose Bind methods attach attributes, then checks what
 * AttributeHelperEngine reads back from them. Each chain ends at MonoBehaviour, and the queries
 * look from the given type up towards that base. A helper turns the returned array of types into
 * class pointers, so order and empty slots can be compared directly. The chains differ in the
 * level at which an attribute sits, so editing one Bind can change the expected results for the
 * classes derived from it too.
 */
#include "scriptapi/AttributeHelperEngine.h"
#include "scriptapi/Attributes.h"
#include "scriptapi/MonoBehaviour.h"
#include "scriptapi/Transform.h"

#include <gtest/gtest.h>

#include <vector>

namespace AttributeScripts
{

using OrvexEngine::MonoBehaviour;
using OrvexEngine::RequireComponents;

class Mover : public MonoBehaviour
{
    BRISOL_CLASS(Mover, MonoBehaviour)
};
class Runner : public Mover
{
    BRISOL_CLASS(Runner, Mover)
};
class Plain : public MonoBehaviour
{
    BRISOL_CLASS(Plain, MonoBehaviour)
};
class Deep : public Plain
{
    BRISOL_CLASS(Deep, Plain)
};
class Unique : public MonoBehaviour
{
    BRISOL_CLASS(Unique, MonoBehaviour)
};
class StillUnique : public Unique
{
    BRISOL_CLASS(StillUnique, Unique)
};

BRISOL_REGISTER(Mover, "AttributeFixture", "Fixture")
void Mover::Bind(brisol::ClassBuilder<Mover>& c)
{
    // One named type still gives three slots, Transform and two nulls, because Mover sits directly
    // below MonoBehaviour.
    c.Attribute<RequireComponents<OrvexEngine::Transform>>();
    c.Attribute<OrvexEngine::EditModeAttribute>();
}
BRISOL_REGISTER(Runner, "AttributeFixture", "Fixture")
void Runner::Bind(brisol::ClassBuilder<Runner>& c)
{
    // Transform is not named here. It reaches Runner's result through Mover, whose two empty slots
    // are dropped on the way.
    c.Attribute<RequireComponents<OrvexEngine::Component, OrvexEngine::Behaviour>>();
}
BRISOL_REGISTER(Plain, "AttributeFixture", "Fixture")
void Plain::Bind(brisol::ClassBuilder<Plain>&) {}
BRISOL_REGISTER(Deep, "AttributeFixture", "Fixture")
void Deep::Bind(brisol::ClassBuilder<Deep>& c)
{
    // The same attribute as Mover's, but one level further from MonoBehaviour, so the result is a
    // single entry with no null slots.
    c.Attribute<RequireComponents<OrvexEngine::Transform>>();
}
BRISOL_REGISTER(Unique, "AttributeFixture", "Fixture")
void Unique::Bind(brisol::ClassBuilder<Unique>& c)
{
    c.Attribute<OrvexEngine::SingleComponentAttribute>();
}
BRISOL_REGISTER(StillUnique, "AttributeFixture", "Fixture")
void StillUnique::Bind(brisol::ClassBuilder<StillUnique>& c)
{
    // Repeats the base's attribute on purpose: a search that stopped at the first match would
    // answer StillUnique instead of Unique.
    c.Attribute<OrvexEngine::SingleComponentAttribute>();
}

} // namespace AttributeScripts

namespace
{

using namespace AttributeScripts;
using OrvexEngine::AttributeHelperEngine;

// A null array and an empty one both become an empty vector here, so the test for Plain asks the
// engine directly to tell them apart.
std::vector<const brisol::Class*> Required(const brisol::Class* klass)
{
    brisol::Ref<brisol::Array> types = AttributeHelperEngine::GetRequiredComponents(brisol::Type::Of(klass));
    std::vector<const brisol::Class*> classes;
    for (size_t index = 0; !types.IsNull() && index < types->GetLength(); ++index)
    {
        brisol::Ref<brisol::Object> type = types->GetObject(index);
        // An empty slot is kept as nullptr rather than skipped, since the tests compare positions
        // as well as classes.
        classes.push_back(type.IsNull() ? nullptr
                                        : static_cast<brisol::Type*>(type.Get())->GetRepresentedClass());
    }
    return classes;
}

TEST(AttributeHelperEngineTest, RequiredComponentsKeepTheirSlotsRightBelowTheBaseAndSkipNullsFurtherDown)
{
    EXPECT_EQ(Required(Mover::StaticClass()),
              (std::vector<const brisol::Class*>{OrvexEngine::Transform::StaticClass(), nullptr, nullptr}));
    EXPECT_EQ(Required(Deep::StaticClass()),
              (std::vector<const brisol::Class*>{OrvexEngine::Transform::StaticClass()}));
    // The class's own types first, then its base's.
    EXPECT_EQ(Required(Runner::StaticClass()),
              (std::vector<const brisol::Class*>{OrvexEngine::Component::StaticClass(),
                                                 OrvexEngine::Behaviour::StaticClass(),
                                                 OrvexEngine::Transform::StaticClass()}));
    EXPECT_TRUE(AttributeHelperEngine::GetRequiredComponents(brisol::Type::Of(Plain::StaticClass())).IsNull());
}

TEST(AttributeHelperEngineTest, TheMostBasicSingleComponentClassAndEditModeAreFoundUpTheChain)
{
    EXPECT_EQ(AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion(
                  brisol::Type::Of(StillUnique::StaticClass()))
                  ->GetRepresentedClass(),
              Unique::StaticClass());
    EXPECT_TRUE(AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion(
                    brisol::Type::Of(Plain::StaticClass()))
                    .IsNull());
    // Runner has no edit mode attribute of its own and gets its answer from Mover. Neither Deep
    // nor Plain has one.
    EXPECT_TRUE(AttributeHelperEngine::CheckIsEditorScript(brisol::Type::Of(Runner::StaticClass())));
    EXPECT_FALSE(AttributeHelperEngine::CheckIsEditorScript(brisol::Type::Of(Deep::StaticClass())));
}

TEST(AttributeHelperEngineTest, TheScriptBehaviourBaseIsNeverExamined)
{
    // Starting at the base itself leaves nothing to walk, so the queries give null, null and
    // false.
    brisol::Ref<brisol::Type> stop = brisol::Type::Of(OrvexEngine::MonoBehaviour::StaticClass());
    EXPECT_TRUE(AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion(stop).IsNull());
    EXPECT_TRUE(AttributeHelperEngine::GetRequiredComponents(stop).IsNull());
    EXPECT_FALSE(AttributeHelperEngine::CheckIsEditorScript(stop));
}

} // namespace
