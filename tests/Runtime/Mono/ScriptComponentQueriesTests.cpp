/*
 * Checks how component lookups by script type answer: by interface, by script class with its
 * subclasses, through the fast path that writes into a caller's slot, and into a script list. The
 * fixture registers a handful of small script classes before the base set-up runs; a test then
 * attaches them with AddScript and asks through the internal calls or FindComponentsByType. Array
 * answers hold script objects, so NativesOf turns them into native pointers that compare with what
 * AddScript returned. The order in which scripts are added matters, because the expected vectors
 * list the matches in that order.
 */
#include "ScriptBehaviourTest.h"

#include "Runtime/BaseClasses/DestroyObject.h"
#include "Runtime/Mono/ComponentInternalCalls.h"
#include "Runtime/Mono/ComponentQueries.h"
#include "Runtime/Mono/GameObjectInternalCalls.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/List.h"

#include <gtest/gtest.h>

#include <vector>

namespace ScriptQueryScripts
{

class ITarget : public brisol::Interface
{
    BRISOL_CLASS(ITarget, brisol::Interface)
};

// Two scripts that implement ITarget, one that does not, and a subclass.
class Hunter : public ScriptTest::MonoBehaviour, public ITarget
{
    BRISOL_CLASS(Hunter, ScriptTest::MonoBehaviour)
};
class Scout : public ScriptTest::MonoBehaviour, public ITarget
{
    BRISOL_CLASS(Scout, ScriptTest::MonoBehaviour)
};
class Bystander : public ScriptTest::MonoBehaviour
{
    BRISOL_CLASS(Bystander, ScriptTest::MonoBehaviour)
};
class EliteHunter : public Hunter
{
    BRISOL_CLASS(EliteHunter, Hunter)
};

BRISOL_REGISTER(ITarget, "Bilm", "Queries")
void ITarget::Bind(brisol::ClassBuilder<ITarget>&) {}
BRISOL_REGISTER(Hunter, "Bilm", "Queries")
void Hunter::Bind(brisol::ClassBuilder<Hunter>& c)
{
    // Declares ITarget in the class description, beside the C++ base. Bystander's Bind makes no
    // such call, which makes it the script an interface query has to leave out.
    c.Interface<ITarget>();
}
BRISOL_REGISTER(Scout, "Bilm", "Queries")
void Scout::Bind(brisol::ClassBuilder<Scout>& c)
{
    c.Interface<ITarget>();
}
BRISOL_REGISTER(Bystander, "Bilm", "Queries")
void Bystander::Bind(brisol::ClassBuilder<Bystander>&) {}
BRISOL_REGISTER(EliteHunter, "Bilm", "Queries")
void EliteHunter::Bind(brisol::ClassBuilder<EliteHunter>&) {}

} // namespace ScriptQueryScripts

namespace
{

using namespace ScriptQueryScripts;

class ScriptComponentQueriesTest : public ScriptBehaviourTest
{
protected:
    void SetUp() override
    {
        // Listed with the interface and base classes ahead of the classes built on them: ITarget
        // before Hunter and Scout, Hunter before EliteHunter.
        brisol::RegisterClasses<ITarget, Hunter, Scout, Bystander, EliteHunter>();
        ScriptBehaviourTest::SetUp();
    }

    static brisol::Object* TypeOf(ScriptingClassPtr klass)
    {
        return ScriptingClassGetTypeObject(klass).Get();
    }

    // Gives an empty vector both for a null answer and for one that is no array: the failed cast
    // leaves array null and the loop ends before its first step. A wrong kind of answer therefore
    // shows as a mismatch in the caller's comparison.
    static std::vector<::Object*> NativesOf(const ScriptingObjectRef& answer)
    {
        std::vector<::Object*> natives;
        auto* array = dynamic_cast<brisol::Array*>(answer.Get());
        for (size_t index = 0; array != nullptr && index < array->GetLength(); ++index)
            natives.push_back(ScriptingObjectGetNativePtr(array->GetObject(index).Get()));
        return natives;
    }
};

TEST_F(ScriptComponentQueriesTest, AnInterfaceQueryAnswersTheFirstOrBothImplementingScriptsInComponentOrder)
{
    GameObject& gameObject = MakeGameObject("Pack");
    // Bystander goes first, so taking the first component regardless of type would fail. Scout
    // precedes Hunter, the reverse of their registration, so {scout, hunter} shows component order
    // and not class order.
    AddScript<Bystander>(gameObject);
    MonoBehaviour* scout = AddScript<Scout>(gameObject);
    MonoBehaviour* hunter = AddScript<Hunter>(gameObject);
    brisol::Object* self = ScriptingWrapperFor(&gameObject).Get();

    EXPECT_EQ(ScriptingObjectGetNativePtr(GameObjectInternalCalls::GetComponent(self, TypeOf(ITarget::StaticClass())).Get()),
              scout);
    EXPECT_EQ(NativesOf(GameObjectInternalCalls::GetComponentsInternal(self, TypeOf(ITarget::StaticClass()), 1, 0, 1,
                                                                       0, nullptr)),
              (std::vector<::Object*>{scout, hunter}));
}

TEST_F(ScriptComponentQueriesTest, AScriptClassMatchesItselfAndItsSubclassesOnly)
{
    GameObject& gameObject = MakeGameObject("Hunters");
    MonoBehaviour* elite = AddScript<EliteHunter>(gameObject);
    AddScript<Scout>(gameObject);
    MonoBehaviour* hunter = AddScript<Hunter>(gameObject);
    EXPECT_EQ(ClassifyComponentType(Hunter::StaticClass()).kind, ComponentMatchKind::kScriptClass);

    ComponentQuery query;
    query.gameObject = &gameObject;
    query.type = Hunter::StaticClass();
    query.includeInactive = true;
    query.typedResult = true;
    // The components stand as elite, scout, hunter. Elite matches through its base class and
    // hunter by its own; Scout shares only ITarget and MonoBehaviour with Hunter and drops out.
    EXPECT_EQ(NativesOf(FindComponentsByType(query)), (std::vector<::Object*>{elite, hunter}));
    // The script base class mirrors class 114: every behaviour matches.
    query.type = ScriptTest::MonoBehaviour::StaticClass();
    EXPECT_EQ(NativesOf(FindComponentsByType(query)).size(), 3u);
}

TEST_F(ScriptComponentQueriesTest, TheFastPathWritesItsAnswerIntoTheSlotAndRaisesForADestroyedComponent)
{
    GameObject& gameObject = MakeGameObject("Fast");
    MonoBehaviour* hunter = AddScript<Hunter>(gameObject);
    MonoBehaviour* scout = AddScript<Scout>(gameObject);
    ScriptingObjectRef hunterObject = ScriptingWrapperFor(hunter);

    // The call gets only the address of end, yet the answer is expected in result, the member
    // declared just before it. The order of these two members is part of what is tested, so
    // nothing may be put between them.
    struct
    {
        ScriptingObjectRef result;
        void* end = nullptr;
    } slot;
    brisol::Object* answer =
        ComponentInternalCalls::GetComponentFastPath(hunterObject.Get(), TypeOf(Scout::StaticClass()), {&slot.end});
    EXPECT_EQ(answer, scout->GetInstance());
    EXPECT_EQ(slot.result.Get(), answer);

    // hunterObject keeps the wrapper alive past the destruction, so the next call receives a
    // script object whose native component is gone.
    DestroyObjectWithChecks(hunter);
    try
    {
        ComponentInternalCalls::GetComponentFastPath(hunterObject.Get(), TypeOf(Scout::StaticClass()), {&slot.end});
        // Reached only if the call returns. ADD_FAILURE records the failure without leaving the
        // test, so the slot is still checked below.
        ADD_FAILURE() << "no exception";
    }
    catch (const brisol::ScriptException& raised)
    {
        EXPECT_EQ(raised.GetException()->GetClass(), brisol::NullReferenceException::StaticClass());
        EXPECT_EQ(raised.GetException()->GetMessageUTF8(), "");
    }
    // The slot held scout's object from the first call; null here shows that the raising call left
    // no stale answer behind.
    EXPECT_TRUE(slot.result.IsNull());
}

TEST_F(ScriptComponentQueriesTest, AListQueryFillsTheListWithTheMatchingScripts)
{
    GameObject& gameObject = MakeGameObject("Listed");
    AddScript<Scout>(gameObject);
    MonoBehaviour* own = AddScript<Hunter>(gameObject);
    auto list = brisol::New<brisol::List<brisol::Ref<Hunter>>>();
    ScriptingObjectRef ownObject = ScriptingWrapperFor(own);
    ComponentInternalCalls::GetComponentsForListInternal(ownObject.Get(), TypeOf(Hunter::StaticClass()), list.Get());
    // An ASSERT, since reading item 0 makes sense only when the list holds the one Hunter.
    ASSERT_EQ(list->get_Count(), 1);
    EXPECT_EQ(list->get_Item(0).Get(), own->GetInstance());
}

} // namespace
