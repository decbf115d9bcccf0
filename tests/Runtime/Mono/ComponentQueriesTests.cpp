#include "Runtime/BaseClasses/DestroyObject.h"
#include "Runtime/Mono/ComponentInternalCalls.h"
#include "Runtime/Mono/ComponentQueries.h"
#include "Runtime/Mono/GameObjectInternalCalls.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptClassIDTable.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "ScriptBehaviourTest.h"
#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/List.h"
#include "platform/brisol/Type.h"
#include "tests/support/ScriptedSceneFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

// Native components the queries look for: a probe and a class derived from it.
class QueryProbe : public Component
{
    ORVEX_DECLARE_CLASS(QueryProbe, Component, 270, false)
public:
    QueryProbe(MemLabelId label, ObjectCreationMode mode) : Component(label, mode) {}
};

class DerivedQueryProbe : public QueryProbe
{
    ORVEX_DECLARE_CLASS(DerivedQueryProbe, QueryProbe, 271, false)
public:
    DerivedQueryProbe(MemLabelId label, ObjectCreationMode mode) : QueryProbe(label, mode) {}
};

namespace QueryScripts
{

class IProbed : public brisol::Interface
{
    BRISOL_CLASS(IProbed, brisol::Interface)
};

// The element class of untyped answers.
using BridgeScripts::Component;

// Mirrors of the native probes; only the derived one implements IProbed.
class QueryProbe : public Component
{
    BRISOL_CLASS(QueryProbe, Component)
};

class DerivedQueryProbe : public QueryProbe, public IProbed
{
    BRISOL_CLASS(DerivedQueryProbe, QueryProbe)
};

BRISOL_REGISTER(IProbed, "OrvexEngine", "OrvexEngine")
void IProbed::Bind(brisol::ClassBuilder<IProbed>&) {}
BRISOL_REGISTER(QueryProbe, "OrvexEngine", "OrvexEngine")
void QueryProbe::Bind(brisol::ClassBuilder<QueryProbe>&) {}
BRISOL_REGISTER(DerivedQueryProbe, "OrvexEngine", "OrvexEngine")
void DerivedQueryProbe::Bind(brisol::ClassBuilder<DerivedQueryProbe>& c)
{
    c.Interface<IProbed>();
}

} // namespace QueryScripts

namespace
{

using brisol::Ref;

template <typename Value>
Value& ListFieldOf(brisol::Object* list, const char* name)
{
    ScriptingFieldPtr field = ScriptingClassGetFieldFromName(list->GetClass(), name);
    return *reinterpret_cast<Value*>(reinterpret_cast<char*>(list) + ScriptingFieldGetOffset(field));
}

brisol::Array* ListItems(brisol::Object* list)
{
    return ListFieldOf<ScriptingArrayRef>(list, "_items").Get();
}

// What the fast path's caller keeps on its stack: the result slot, then the
// word whose address the call is given.
struct ResultSlot
{
    ScriptingObjectRef result;
    void* end = nullptr;
};

class ComponentQueriesTest : public ScriptedSceneTest
{
protected:
    void SetUp() override
    {
        brisol::RegisterClasses<BridgeScripts::EngineObject, QueryScripts::IProbed, QueryScripts::Component,
                                QueryScripts::QueryProbe, QueryScripts::DerivedQueryProbe>();
        ScriptedSceneTest::SetUp();
    }
    void RegisterScriptedSceneClasses() override
    {
        RegisterEngineClassOf<QueryProbe>();
        RegisterEngineClassOf<DerivedQueryProbe>();
    }

    template <class T>
    T& Attach(GameObject& gameObject)
    {
        T& component = Produce<T>();
        gameObject.AddComponentInternal(&component);
        return component;
    }

    // A game object with a probe and a derived probe beside it, and another
    // with a probe alone: a lookup of the derived class finds it on the first
    // and nothing on the second, from either kind of receiver.
    struct ProbedObjects
    {
        GameObject& gameObject;
        QueryProbe& plain;
        DerivedQueryProbe& derived;
        GameObject& bare;
        QueryProbe& lone;
    };
    ProbedObjects MakeProbedObjects(const char* name, const char* bareName)
    {
        GameObject& gameObject = MakeObject(name, Listener::kNone);
        QueryProbe& plain = Attach<QueryProbe>(gameObject);
        DerivedQueryProbe& derived = Attach<DerivedQueryProbe>(gameObject);
        GameObject& bare = MakeObject(bareName, Listener::kNone);
        QueryProbe& lone = Attach<QueryProbe>(bare);
        return {gameObject, plain, derived, bare, lone};
    }

    // The fast path registered for the receiver's kind.
    static auto FastPathFor(::Object& receiver)
    {
        return receiver.IsDerivedFrom(GameObject::kClassID) ? GameObjectInternalCalls::GetComponentFastPath
                                                            : ComponentInternalCalls::GetComponentFastPath;
    }

    // Objects: the script objects of the components a query answered, in order.
    static std::vector<::Object*> NativesOf(brisol::Array* array)
    {
        std::vector<::Object*> natives;
        for (size_t index = 0; array != nullptr && index < array->GetLength(); ++index)
            natives.push_back(ScriptingObjectGetNativePtr(array->GetObject(index).Get()));
        return natives;
    }

    static brisol::Array* AsArray(const ScriptingObjectRef& answer)
    {
        return dynamic_cast<brisol::Array*>(answer.Get());
    }

    ComponentQuery Query(GameObject& gameObject, ScriptingClassPtr type)
    {
        ComponentQuery query;
        query.gameObject = &gameObject;
        query.type = type;
        query.includeInactive = true;
        return query;
    }
};

TEST_F(ComponentQueriesTest, TypesAreClassifiedOncePerQuery)
{
    const ComponentTypeMatch native = ClassifyComponentType(QueryScripts::QueryProbe::StaticClass());
    EXPECT_EQ(native.kind, ComponentMatchKind::kNativeClass);
    EXPECT_EQ(native.classID, QueryProbe::kClassID);
    EXPECT_EQ(ClassifyComponentType(QueryScripts::IProbed::StaticClass()).kind,
              ComponentMatchKind::kInterface);
    EXPECT_EQ(ClassifyComponentType(brisol::String::StaticClass()).kind, ComponentMatchKind::kScriptClass);
}

TEST_F(ComponentQueriesTest, ANativeClassMatchesDerivedComponentsInComponentOrder)
{
    GameObject& gameObject = MakeObject("Probed", Listener::kNone);
    DerivedQueryProbe& derived = Attach<DerivedQueryProbe>(gameObject);
    QueryProbe& plain = Attach<QueryProbe>(gameObject);

    ComponentQuery query = Query(gameObject, QueryScripts::QueryProbe::StaticClass());
    query.single = true;
    EXPECT_EQ(ScriptingObjectGetNativePtr(FindComponentsByType(query).Get()), &derived);
    EXPECT_EQ(ScriptingObjectGetNativePtr(
                  GetComponentByType(gameObject, QueryScripts::QueryProbe::StaticClass()).Get()),
              &derived);

    query.single = false;
    query.typedResult = true;
    ScriptingObjectRef typed = FindComponentsByType(query);
    EXPECT_EQ(NativesOf(AsArray(typed)), (std::vector<::Object*>{&derived, &plain}));
    EXPECT_EQ(AsArray(typed)->GetElementClass(), QueryScripts::QueryProbe::StaticClass());
    query.typedResult = false;
    EXPECT_EQ(AsArray(FindComponentsByType(query))->GetElementClass(),
              QueryScripts::Component::StaticClass());

    query.type = QueryScripts::DerivedQueryProbe::StaticClass();
    EXPECT_EQ(NativesOf(AsArray(FindComponentsByType(query))), (std::vector<::Object*>{&derived}));
}

// A class nothing derives from is searched by comparing ids; one with
// subclasses through the derivation test. Either way the first component in
// order that is one answers.
TEST_F(ComponentQueriesTest, SingleNativeLookupsAnswerTheFirstMatchWhetherOrNotTheClassHasSubclasses)
{
    const MonoManager& manager = *GetMonoManager();
    EXPECT_FALSE(
        manager.NativeClassForScriptingClass(QueryScripts::QueryProbe::StaticClass()).matchesExactly);
    EXPECT_TRUE(
        manager.NativeClassForScriptingClass(QueryScripts::DerivedQueryProbe::StaticClass()).matchesExactly);

    GameObject& gameObject = MakeObject("Probed", Listener::kNone);
    QueryProbe& plain = Attach<QueryProbe>(gameObject);
    DerivedQueryProbe& derived = Attach<DerivedQueryProbe>(gameObject);
    Attach<DerivedQueryProbe>(gameObject);
    const struct
    {
        ScriptingClassPtr type;
        ::Object* expected;
    } cases[] = {
        {QueryScripts::QueryProbe::StaticClass(), &plain},
        {QueryScripts::DerivedQueryProbe::StaticClass(), &derived},
        {QueryScripts::Component::StaticClass(), gameObject.QueryComponentDerivedFrom(ClassID::Component)},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(ScriptingClassGetName(entry.type));
        EXPECT_EQ(ScriptingObjectGetNativePtr(GetComponentByType(gameObject, entry.type).Get()),
                  entry.expected);
    }
    GameObject& bare = MakeObject("Bare", Listener::kNone);
    EXPECT_TRUE(GetComponentByType(bare, QueryScripts::DerivedQueryProbe::StaticClass()).IsNull());
}

// GetComponent<T>'s fast path answers from the remembered native class
// without the table once a class was looked up: asked twice, from a game
// object and from a component, it answers as the whole lookup does, found,
// missing or through a class with subclasses.
TEST_F(ComponentQueriesTest, TheFastPathAnswersTheFirstAndTheRememberedLookupAlike)
{
    auto [gameObject, plain, derived, bare, lone] = MakeProbedObjects("Fast", "Bare");
    const struct
    {
        ::Object* receiver;
        ScriptingClassPtr type;
        ::Object* expected;
    } cases[] = {
        {&gameObject, QueryScripts::DerivedQueryProbe::StaticClass(), &derived},
        {&plain, QueryScripts::DerivedQueryProbe::StaticClass(), &derived},
        {&gameObject, QueryScripts::QueryProbe::StaticClass(), &plain},
        {&bare, QueryScripts::DerivedQueryProbe::StaticClass(), nullptr},
        {&lone, QueryScripts::DerivedQueryProbe::StaticClass(), nullptr},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(std::string(entry.receiver->GetName()) + " " + ScriptingClassGetName(entry.type));
        ScriptingObjectRef receiver = ScriptingWrapperFor(entry.receiver);
        brisol::Ref<brisol::Type> type = brisol::Type::Of(entry.type);
        const auto fastPath = FastPathFor(*entry.receiver);
        for (int ask = 0; ask < 2; ++ask)
        {
            ResultSlot slot;
            brisol::Object* answer = fastPath(receiver.Get(), type.Get(), {&slot.end});
            EXPECT_EQ(answer, slot.result.Get()) << ask;
            EXPECT_EQ(ScriptingObjectGetNativePtr(answer), entry.expected) << ask;
            if (answer != nullptr)
            {
                EXPECT_EQ(answer->GetRefCount(), 2) << "the wrapper link and the slot; ask " << ask;
            }
        }
    }
}

// The fast path's id search takes the components in steps of four and the
// rest one by one: every count around those steps (after the transform), the
// wanted class at every place, once or twice (the first answers), or not there
// at all.
TEST_F(ComponentQueriesTest, TheFastPathFindsTheFirstOfAClassAtAnyPlaceAmongAnyNumberOfComponents)
{
    const ScriptingClassPtr wanted = QueryScripts::DerivedQueryProbe::StaticClass();
    Ref<brisol::Type> type = brisol::Type::Of(wanted);
    for (int count = 0; count <= 10; ++count)
    {
        for (int place = -1; place < count; ++place)
        {
            SCOPED_TRACE("count " + std::to_string(count) + " place " + std::to_string(place));
            GameObject& gameObject = MakeObject("Many", Listener::kNone);
            std::vector<::Object*> components;
            for (int index = 0; index < count; ++index)
            {
                // After the first match every other component is one too.
                const bool match = place >= 0 && index >= place && (index - place) % 2 == 0;
                components.push_back(match ? static_cast<::Object*>(&Attach<DerivedQueryProbe>(gameObject))
                                           : &Attach<QueryProbe>(gameObject));
            }
            ::Object* expected = place < 0 ? nullptr : components[static_cast<size_t>(place)];
            ScriptingObjectRef receiver = ScriptingWrapperFor(&gameObject);
            // The first ask remembers the class's answer, the second takes it.
            for (int ask = 0; ask < 2; ++ask)
            {
                ResultSlot slot;
                brisol::Object* answer =
                    GameObjectInternalCalls::GetComponentFastPath(receiver.Get(), type.Get(), {&slot.end});
                EXPECT_EQ(answer, slot.result.Get()) << ask;
                EXPECT_EQ(ScriptingObjectGetNativePtr(answer), expected) << ask;
            }
        }
    }
}

// The fast path remembers the class's answer, never where a component sits:
// components added (the container growing and moving) or removed between
// lookups are seen by the next one, down to a game object with none at all.
TEST_F(ComponentQueriesTest, TheFastPathSeesComponentsAddedAndRemovedBetweenLookups)
{
    GameObject& gameObject = Produce<GameObject>();
    gameObject.Reset();
    gameObject.SetName("Changing");
    ScriptingObjectRef receiver = ScriptingWrapperFor(&gameObject);
    Ref<brisol::Type> type = brisol::Type::Of(QueryScripts::DerivedQueryProbe::StaticClass());
    const auto answer = [&]
    {
        ::Object* native = nullptr;
        // The first ask of each step may remember, the second takes what was.
        for (int ask = 0; ask < 2; ++ask)
        {
            ResultSlot slot;
            brisol::Object* found =
                GameObjectInternalCalls::GetComponentFastPath(receiver.Get(), type.Get(), {&slot.end});
            EXPECT_EQ(found, slot.result.Get());
            native = ScriptingObjectGetNativePtr(found);
        }
        return native;
    };
    EXPECT_EQ(answer(), nullptr) << "no components";
    DerivedQueryProbe& first = Attach<DerivedQueryProbe>(gameObject);
    EXPECT_EQ(answer(), &first);
    for (int index = 0; index < 40; ++index)
        Attach<QueryProbe>(gameObject);
    DerivedQueryProbe& last = Attach<DerivedQueryProbe>(gameObject);
    EXPECT_EQ(answer(), &first) << "after the container grew";
    gameObject.RemoveComponentAtIndex(0);
    EXPECT_EQ(answer(), &last) << "the first removed";
    gameObject.RemoveComponentAtIndex(gameObject.GetComponentCount() - 1);
    EXPECT_EQ(answer(), nullptr) << "both removed";
}

// The answer is counted on the owner's plain side while other threads take and
// drop references to the same object on the shared side: when all are done the
// object holds just the wrapper link and the test's reference.
TEST_F(ComponentQueriesTest, OtherThreadsCountingTheAnswerWhileTheOwnerLooksItUpLoseNoCount)
{
    GameObject& gameObject = MakeObject("Shared", Listener::kNone);
    DerivedQueryProbe& derived = Attach<DerivedQueryProbe>(gameObject);
    ScriptingObjectRef receiver = ScriptingWrapperFor(&gameObject);
    ScriptingObjectRef answer = ScriptingWrapperFor(&derived);
    Ref<brisol::Type> type = brisol::Type::Of(QueryScripts::DerivedQueryProbe::StaticClass());
    constexpr int kLookups = 20000;
    std::atomic<bool> done{false};
    std::vector<std::thread> counters;
    for (int thread = 0; thread < 3; ++thread)
    {
        counters.emplace_back(
            [&]
            {
                while (!done.load(std::memory_order_acquire))
                {
                    ScriptingObjectRef taken(answer.Get());
                    ScriptingObjectRef copy = taken;
                }
            });
    }
    ResultSlot slot;
    int wrong = 0;
    for (int lookup = 0; lookup < kLookups; ++lookup)
    {
        // The same slot each time: every answer releases the one before.
        if (GameObjectInternalCalls::GetComponentFastPath(receiver.Get(), type.Get(), {&slot.end}) !=
            answer.Get())
            ++wrong;
    }
    done.store(true, std::memory_order_release);
    for (std::thread& counter : counters)
        counter.join();
    EXPECT_EQ(wrong, 0);
    slot.result = nullptr;
    EXPECT_EQ(answer->GetRefCount(), 2) << "the wrapper link and this test";
}

// The fast path is an internal call any native caller reaches by name, with a
// slot that may already hold a counted reference (a slot used again, say):
// the answer, found or null, replaces it and what it held is released once,
// whether the answer comes from the whole lookup or the remembered one.
TEST_F(ComponentQueriesTest, TheFastPathReplacesAndReleasesWhatTheSlotAlreadyHeld)
{
    auto [gameObject, plain, derived, bare, lone] = MakeProbedObjects("Held", "BareHeld");
    Ref<brisol::Type> type = brisol::Type::Of(QueryScripts::DerivedQueryProbe::StaticClass());
    ScriptingObjectRef derivedObject = ScriptingWrapperFor(&derived);
    const struct
    {
        ::Object* receiver;
        ::Object* expected;
        bool heldIsTheAnswer;
    } cases[] = {
        {&gameObject, &derived, false}, {&plain, &derived, false}, {&gameObject, &derived, true},
        {&bare, nullptr, false},        {&lone, nullptr, false},
    };
    for (const auto& entry : cases)
    {
        SCOPED_TRACE(std::string(entry.receiver->GetName()) +
                     (entry.heldIsTheAnswer ? " holding the answer" : ""));
        ScriptingObjectRef receiver = ScriptingWrapperFor(entry.receiver);
        const auto fastPath = FastPathFor(*entry.receiver);
        for (int ask = 0; ask < 3; ++ask)
        {
            ScriptingObjectRef held = entry.heldIsTheAnswer
                                          ? derivedObject
                                          : ScriptingObjectRef(brisol::New<brisol::List<int32_t>>());
            const int32_t heldCount = held->GetRefCount();
            ResultSlot slot{held};
            brisol::Object* answer = fastPath(receiver.Get(), type.Get(), {&slot.end});
            EXPECT_EQ(answer, slot.result.Get()) << ask;
            EXPECT_EQ(ScriptingObjectGetNativePtr(answer), entry.expected) << ask;
            // The slot's count on what it held is given back; when that was the
            // answer, the slot counts it anew.
            EXPECT_EQ(held->GetRefCount(), heldCount + (entry.heldIsTheAnswer ? 1 : 0)) << ask;
        }
    }
    EXPECT_EQ(derivedObject->GetRefCount(), 2) << "the wrapper link and this test";
}

// The slot may hold the last count of the very receiver it is asked about: a
// destroyed component's script object, which nothing else keeps. The call
// raises with the slot null, and the receiver lives until it is done with it
// (the sanitizer builds see a use after free otherwise).
TEST_F(ComponentQueriesTest, ASlotHoldingTheLastCountOfADestroyedReceiverIsReleasedAfterTheRaise)
{
    GameObject& gameObject = MakeObject("Doomed", Listener::kNone);
    QueryProbe& probe = Attach<QueryProbe>(gameObject);
    Ref<brisol::Type> type = brisol::Type::Of(QueryScripts::DerivedQueryProbe::StaticClass());
    ResultSlot slot{ScriptingWrapperFor(&probe)};
    DestroyObjectWithChecks(&probe);
    ASSERT_EQ(slot.result->GetRefCount(), 1) << "the slot keeps the receiver alone";
    brisol::Object* receiver = slot.result.Get();
    try
    {
        ComponentInternalCalls::GetComponentFastPath(receiver, type.Get(), {&slot.end});
        ADD_FAILURE() << "no exception";
    }
    catch (const brisol::ScriptException& raised)
    {
        EXPECT_EQ(raised.GetException()->GetClass(), brisol::NullReferenceException::StaticClass());
    }
    EXPECT_TRUE(slot.result.IsNull());
}

// A class's remembered answer lets the fast path compare ids only when it is
// this table's, of its current build, and for a class nothing derives from.
TEST_F(ComponentQueriesTest, OnlyTheTableAndBuildThatRememberedAnExactAnswerUseIt)
{
    const ScriptingClassPtr exact = QueryScripts::DerivedQueryProbe::StaticClass();
    const ScriptingClassPtr withSubclasses = QueryScripts::QueryProbe::StaticClass();
    const std::vector<std::pair<ScriptingClassPtr, int32_t>> pairs = {{exact, DerivedQueryProbe::kClassID},
                                                                      {withSubclasses, QueryProbe::kClassID}};
    ScriptClassIDTable neverBuilt;
    ScriptClassIDTable first;
    ScriptClassIDTable second;
    first.Build(pairs);
    second.Build(pairs);
    int32_t classID = -1;
    EXPECT_FALSE(first.RemembersExactNativeClass(*exact, classID)) << "nothing looked up yet";

    ASSERT_TRUE(first.FindNativeClassCached(exact).matchesExactly);
    ASSERT_FALSE(first.FindNativeClassCached(withSubclasses).matchesExactly);
    EXPECT_TRUE(first.RemembersExactNativeClass(*exact, classID));
    EXPECT_EQ(classID, DerivedQueryProbe::kClassID);
    EXPECT_FALSE(first.RemembersExactNativeClass(*withSubclasses, classID));
    EXPECT_FALSE(second.RemembersExactNativeClass(*exact, classID));
    EXPECT_FALSE(neverBuilt.RemembersExactNativeClass(*exact, classID));

    first.Build(pairs);
    EXPECT_FALSE(first.RemembersExactNativeClass(*exact, classID)) << "a rebuilt table";
    ASSERT_TRUE(first.FindNativeClassCached(exact).matchesExactly);
    first.Clear();
    EXPECT_FALSE(first.RemembersExactNativeClass(*exact, classID)) << "a cleared table";
}

TEST_F(ComponentQueriesTest, AnInterfaceQueryAnswersTheFirstOrEveryImplementerInOrder)
{
    GameObject& gameObject = MakeObject("Interfaces", Listener::kNone);
    Attach<QueryProbe>(gameObject);
    DerivedQueryProbe& first = Attach<DerivedQueryProbe>(gameObject);
    DerivedQueryProbe& second = Attach<DerivedQueryProbe>(gameObject);

    ComponentQuery query = Query(gameObject, QueryScripts::IProbed::StaticClass());
    query.single = true;
    EXPECT_EQ(ScriptingObjectGetNativePtr(FindComponentsByType(query).Get()), &first);
    query.single = false;
    query.typedResult = true;
    EXPECT_EQ(NativesOf(AsArray(FindComponentsByType(query))), (std::vector<::Object*>{&first, &second}));
}

TEST_F(ComponentQueriesTest, NothingFoundIsNullOrAnEmptyArrayAndANullTypeRaises)
{
    GameObject& gameObject = MakeObject("Empty", Listener::kNone);
    ComponentQuery query = Query(gameObject, QueryScripts::IProbed::StaticClass());
    query.single = true;
    EXPECT_TRUE(FindComponentsByType(query).IsNull());
    query.single = false;
    const ScriptingObjectRef answer = FindComponentsByType(query);
    brisol::Array* none = AsArray(answer);
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->GetLength(), 0u);

    query.type = nullptr;
    try
    {
        FindComponentsByType(query);
        ADD_FAILURE() << "no exception";
    }
    catch (const brisol::ScriptException& raised)
    {
        EXPECT_EQ(raised.GetException()->GetClass(), brisol::ArgumentException::StaticClass());
        EXPECT_EQ(raised.GetException()->GetMessageUTF8(), "Type cannot be null.");
    }
}

TEST_F(ComponentQueriesTest, ADescendantSearchWithoutInactiveObjectsSkipsAnInactiveChildsSubtree)
{
    // root (inactive) -> [hidden (inactive) -> grandchild, shown -> leaf]
    Transform& root = MakeTransform("Root", nullptr, Listener::kNone);
    Transform& hidden = MakeTransform("Hidden", &root, Listener::kNone);
    Transform& grandchild = MakeTransform("Grandchild", &hidden, Listener::kNone);
    Transform& shown = MakeTransform("Shown", &root, Listener::kNone);
    Transform& leaf = MakeTransform("Leaf", &shown, Listener::kNone);
    std::vector<::Object*> probes;
    for (Transform* transform : {&root, &hidden, &grandchild, &shown, &leaf})
        probes.push_back(&Attach<QueryProbe>(transform->GetGameObject()));
    hidden.GetGameObject().Deactivate(kNormalDeactivate);
    root.GetGameObject().Deactivate(kNormalDeactivate);

    ComponentQuery query = Query(root.GetGameObject(), QueryScripts::QueryProbe::StaticClass());
    query.recursive = true;
    query.typedResult = true;
    EXPECT_EQ(NativesOf(AsArray(FindComponentsByType(query))), probes);
    query.includeInactive = false;
    EXPECT_EQ(NativesOf(AsArray(FindComponentsByType(query))),
              (std::vector<::Object*>{probes[0], probes[3], probes[4]}));
}

TEST_F(ComponentQueriesTest, AnAncestorSearchWithoutInactiveObjectsPassesOverAnInactiveParent)
{
    Transform& grandparent = MakeTransform("Grandparent", nullptr, Listener::kNone);
    Transform& parent = MakeTransform("Parent", &grandparent, Listener::kNone);
    Transform& child = MakeTransform("Child", &parent, Listener::kNone);
    QueryProbe& top = Attach<QueryProbe>(grandparent.GetGameObject());
    QueryProbe& middle = Attach<QueryProbe>(parent.GetGameObject());
    parent.GetGameObject().Deactivate(kNormalDeactivate);

    ComponentQuery query = Query(child.GetGameObject(), QueryScripts::QueryProbe::StaticClass());
    query.recursive = true;
    query.direction = kComponentQueryAncestors;
    query.typedResult = true;
    EXPECT_EQ(NativesOf(AsArray(FindComponentsByType(query))), (std::vector<::Object*>{&middle, &top}));
    query.includeInactive = false;
    query.single = true;
    EXPECT_EQ(ScriptingObjectGetNativePtr(FindComponentsByType(query).Get()), &top);
}

TEST_F(ComponentQueriesTest, AListWithRoomKeepsItsArrayAndNullsTheRest)
{
    GameObject& gameObject = MakeObject("Listed", Listener::kNone);
    for (int index = 0; index < 3; ++index)
        Attach<QueryProbe>(gameObject);
    auto list = brisol::New<brisol::List<Ref<QueryScripts::Component>>>(16);
    for (int index = 0; index < 5; ++index)
        list->Add(brisol::New<QueryScripts::Component>());
    brisol::Array* before = ListItems(list.Get());
    const int32_t version = ListFieldOf<int32_t>(list.Get(), "_version");

    ComponentQuery query = Query(gameObject, QueryScripts::QueryProbe::StaticClass());
    query.resultList = list.Get();
    EXPECT_TRUE(FindComponentsByType(query).IsNull());
    EXPECT_EQ(ListItems(list.Get()), before);
    EXPECT_EQ(list->get_Count(), 3);
    EXPECT_EQ(ListFieldOf<int32_t>(list.Get(), "_version"), version + 1);
    for (size_t index = 0; index < 16; ++index)
        EXPECT_EQ(before->GetObject(index).IsNull(), index >= 3) << index;

    // A list too short for the matches gets a new array of exactly their number.
    auto shortList = brisol::New<brisol::List<Ref<QueryScripts::Component>>>(1);
    query.resultList = shortList.Get();
    FindComponentsByType(query);
    EXPECT_EQ(shortList->get_Capacity(), 3);
    EXPECT_EQ(shortList->get_Count(), 3);
    EXPECT_EQ(ScriptingObjectGetNativePtr(shortList->get_Item(2).Get()), &gameObject.GetComponentAtIndex(3));
}

TEST_F(ComponentQueriesTest, OnlyAListOfReferencesThatAcceptTheMatchesIsWritten)
{
    GameObject& gameObject = MakeObject("Guarded", Listener::kNone);
    Attach<QueryProbe>(gameObject);
    ComponentQuery query = Query(gameObject, QueryScripts::QueryProbe::StaticClass());

    auto numbers = brisol::New<brisol::List<int32_t>>(4);
    auto strings = brisol::New<brisol::List<Ref<brisol::String>>>(4);
    auto notAList = brisol::New<QueryScripts::Component>();
    for (brisol::Object* target :
         std::initializer_list<brisol::Object*>{numbers.Get(), strings.Get(), notAList.Get()})
    {
        query.resultList = target;
        EXPECT_THROW(FindComponentsByType(query), brisol::ScriptException);
    }
    EXPECT_EQ(numbers->get_Count(), 0);
    EXPECT_EQ(strings->get_Count(), 0);
}

TEST_F(ComponentQueriesTest, SearchesOverAHundredThousandLevelsKeepToTheHeap)
{
    std::vector<GameObject*> chain = MakeChain(100000);
    QueryProbe& bottom = Attach<QueryProbe>(*chain.back());
    QueryProbe& top = Attach<QueryProbe>(*chain.front());

    ComponentQuery query = Query(*chain.front(), QueryScripts::QueryProbe::StaticClass());
    query.recursive = true;
    query.typedResult = true;
    EXPECT_EQ(NativesOf(AsArray(FindComponentsByType(query))), (std::vector<::Object*>{&top, &bottom}));

    query.gameObject = chain.back();
    query.direction = kComponentQueryAncestors;
    EXPECT_EQ(NativesOf(AsArray(FindComponentsByType(query))), (std::vector<::Object*>{&bottom, &top}));
    // Only the root is active: the walk passes over every other level.
    chain.front()->Activate();
    query.includeInactive = false;
    EXPECT_EQ(NativesOf(AsArray(FindComponentsByType(query))), (std::vector<::Object*>{&top}));
}

} // namespace
