/*
 * Checks how the reflection helpers list an object's instance fields and pick one by declared
 * type. Small script classes are registered with chosen access flags, and the tests compare the
 * names of the fields found. Order matters throughout: a class's own fields come first, then those
 * it inherits, and the first match wins.
 */
#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/New.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "scriptlibs/tools/ReflectionTools.h"
#include "tests/scriptapi/RaisedScriptException.h"
#include "tests/support/ScriptedSceneFixture.h"

#include <gtest/gtest.h>

namespace ToolsTests
{
using brisol::Ref;

class TitleScreen : public brisol::Object
{
    BRISOL_CLASS(TitleScreen, brisol::Object)
};
// Derives from TitleScreen so that a search accepting related types would give a different answer
// from an exact one.
class ShopScreen : public TitleScreen
{
    BRISOL_CLASS(ShopScreen, TitleScreen)
};

// Fields a derived class sees: its own, and its parent's non-private ones.
class ScreenTableBase : public brisol::Object
{
    BRISOL_CLASS(ScreenTableBase, brisol::Object)

public:
    Ref<TitleScreen> parentsOwnTitle;
    Ref<TitleScreen> sharedTitle;
    Ref<ShopScreen> sharedShop;
};
class ScreenTable : public ScreenTableBase
{
    BRISOL_CLASS(ScreenTable, ScreenTableBase)

public:
    Ref<ShopScreen> shop;
    Ref<brisol::Object> anything;
    int32_t count = 0;
    // Stands ahead of title and has the same type, so a search that skipped private fields would
    // return title instead.
    Ref<TitleScreen> hiddenTitle;
    Ref<TitleScreen> title;
};

BRISOL_REGISTER(TitleScreen, "Bilm", "ToolsTests")
void TitleScreen::Bind(brisol::ClassBuilder<TitleScreen>&) {}
BRISOL_REGISTER(ShopScreen, "Bilm", "ToolsTests")
void ShopScreen::Bind(brisol::ClassBuilder<ShopScreen>&) {}
BRISOL_REGISTER(ScreenTableBase, "Bilm", "ToolsTests")
void ScreenTableBase::Bind(brisol::ClassBuilder<ScreenTableBase>& c)
{
    // Private here means visible when ScreenTableBase itself is searched, but not from
    // ScreenTable.
    c.Field("parentsOwnTitle", &ScreenTableBase::parentsOwnTitle, brisol::kFieldPrivate);
    c.Field("sharedTitle", &ScreenTableBase::sharedTitle, brisol::kFieldFamily);
    c.Field("sharedShop", &ScreenTableBase::sharedShop);
}
BRISOL_REGISTER(ScreenTable, "Bilm", "ToolsTests")
void ScreenTable::Bind(brisol::ClassBuilder<ScreenTable>& c)
{
    // The lookup tests expect the fields in this order, so moving a line can change which one is
    // found first.
    c.Field("shop", &ScreenTable::shop);
    c.Field("anything", &ScreenTable::anything);
    c.Field("count", &ScreenTable::count);
    c.Field("hiddenTitle", &ScreenTable::hiddenTitle, brisol::kFieldPrivate);
    c.Field("title", &ScreenTable::title);
}

namespace
{
using ScriptLibs::ReflectionTools::FindFieldOfType;

class ReflectionToolsTest : public ScriptedSceneTest
{
protected:
    void SetUp() override
    {
        OrvexEngine::RegisterScriptAPIClasses();
        brisol::RegisterClasses<TitleScreen, ShopScreen, ScreenTableBase, ScreenTable>();
        ScriptedSceneTest::SetUp();
    }

    // Turns a null result into "none", so a failed lookup can be compared like a name.
    static std::string NameOf(const brisol::Field* field) { return field ? field->name : "none"; }
};

// The declared type must be the type itself: neither a base nor a derived
// class matches, and access does not matter.
TEST_F(ReflectionToolsTest, FindFieldOfTypeGivesTheFirstInstanceFieldDeclaredExactlyWithTheType)
{
    const Ref<brisol::Object> table = brisol::New<ScreenTable>();
    // shop comes earlier but is declared as ShopScreen, so the search passes over it, anything and
    // count before it stops at hiddenTitle.
    EXPECT_EQ(NameOf(FindFieldOfType<TitleScreen>(table)), "hiddenTitle");
    EXPECT_EQ(NameOf(FindFieldOfType<ShopScreen>(table)), "shop");
    EXPECT_EQ(NameOf(FindFieldOfType<int32_t>(table)), "count");
    // The other reference fields also hold objects, yet only this one is declared as plain Object.
    EXPECT_EQ(NameOf(FindFieldOfType<brisol::Object>(table)), "anything");
    EXPECT_EQ(NameOf(FindFieldOfType<brisol::String>(table)), "none");
}

TEST_F(ReflectionToolsTest, InheritedFieldsCountUnlessPrivate)
{
    const Ref<brisol::Object> table = brisol::New<ScreenTable>();
    const std::vector<const brisol::Field*> fields =
        ScriptLibs::ReflectionTools::InstanceFields(table->GetClass());
    std::vector<std::string> names;
    for (const brisol::Field* field : fields)
        names.push_back(field->name);
    // Five own fields, then two inherited ones; parentsOwnTitle is absent because it is private to
    // the parent.
    EXPECT_EQ(names, (std::vector<std::string>{"shop", "anything", "count", "hiddenTitle", "title",
                                               "sharedTitle", "sharedShop"}));
    // Searched on the parent itself, the same private field is an own field and comes first.
    EXPECT_EQ(NameOf(FindFieldOfType<TitleScreen>(brisol::New<ScreenTableBase>())), "parentsOwnTitle");
}

TEST_F(ReflectionToolsTest, ANullObjectRaisesNullReference)
{
    EXPECT_EQ(CatchRaised([] { FindFieldOfType<TitleScreen>(nullptr); }).exceptionClass,
              brisol::ClassOf<brisol::NullReferenceException>());
}

} // namespace
} // namespace ToolsTests
