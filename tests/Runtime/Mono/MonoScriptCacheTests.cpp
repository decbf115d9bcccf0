/*
 * Checks how a script class is turned into a cache: what kind of script it is, which of its
 * methods fill the message slots, and how long the cache lives. The classes in the first half are
 * the inputs, each with a trait that the classification or the method check has to accept or
 * refuse; some traits, such as being abstract or nested, exist only through Bind. The fixture
 * retains the caches it hands out until TearDown. The lifetime tests avoid that helper and go
 * through MonoScript objects, whose creation and deletion hold and release the shared cache.
 */
#include "ScriptBehaviourTest.h"

#include "Runtime/BaseClasses/EngineMessages.h"
#include "Runtime/BaseClasses/MessageHandler.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingMethodSearch.h"
#include "platform/brisol/GenericClass.h"

#include <gmock/gmock.h>

namespace CacheScripts
{
using ScriptTest::MonoBehaviour;

// Message methods of the wrong form: each is reported once and left out.
class UpdateWithInt : public MonoBehaviour
{
    BRISOL_CLASS(UpdateWithInt, MonoBehaviour)

public:
    // The body logs so that a call made in spite of the parameter would be seen.
    void Update(int32_t) { ScriptTest::CallLog().push_back("UpdateWithInt.Update"); }
};

class Coroutines : public MonoBehaviour
{
    BRISOL_CLASS(Coroutines, MonoBehaviour)

public:
    // An enumerator is allowed for Start but not for Update, so this one class covers both
    // outcomes.
    brisol::Ref<brisol::IEnumerator> Start() { co_yield nullptr; }
    brisol::Ref<brisol::IEnumerator> Update() { co_yield nullptr; }
};

class StaticUpdate : public MonoBehaviour
{
    BRISOL_CLASS(StaticUpdate, MonoBehaviour)

public:
    static void Update() {}
};

class Hiding : public ScriptTest::Recorder
{
    BRISOL_CLASS(Hiding, ScriptTest::Recorder)

public:
    // Recorder has an Update as well. The lookup meets both names on its way through the hierarchy
    // and has to settle on this one.
    void Update() { ScriptTest::CallLog().push_back("Hiding.Update"); }
};

class Abstract : public MonoBehaviour
{
    BRISOL_CLASS(Abstract, MonoBehaviour)
};

// A behaviour template: each instantiation is generic and no script; a
// class deriving from one is.
template <typename T>
class Spawner : public MonoBehaviour
{
    // Nothing in the cache test uses a Spawner directly as a working script; it serves to show
    // that being generic rules a class out, whatever its type argument.
    BRISOL_CLASS(Spawner, MonoBehaviour)

public:
    T prototype{};
};
// The registered name is shared by the instantiations: Spawner<float> also reports "Spawner`1", so
// the name alone does not tell them apart.
BRISOL_REGISTER_GENERIC(Spawner, "Bilm", "Game", "Spawner`1")
template <typename T>
void Spawner<T>::Bind(brisol::ClassBuilder<Spawner>& c)
{
    // The field's type follows T, so Spawner<float> lists a float field and Spawner<int32_t> an
    // int one.
    c.Field("prototype", &Spawner::prototype);
}

// Fixes the type argument and is not generic itself, which makes it usable although its base is
// refused.
class CountSpawner : public Spawner<int32_t>
{
    BRISOL_CLASS(CountSpawner, Spawner<int32_t>)
};

class Settings : public ScriptTest::ScriptableObject
{
    BRISOL_CLASS(Settings, ScriptTest::ScriptableObject)
};

// Derives from the engine's object class but from neither MonoBehaviour nor ScriptableObject,
// which is what makes it unusable.
class NotAScript : public BridgeScripts::EngineObject
{
    BRISOL_CLASS(NotAScript, BridgeScripts::EngineObject)
};

class Outer : public MonoBehaviour
{
    BRISOL_CLASS(Outer, MonoBehaviour)
};
// Not nested in C++: Outer becomes its enclosing class only through Bind.
class Inner : public MonoBehaviour
{
    BRISOL_CLASS(Inner, MonoBehaviour)
};

// Engine messages: by any object, by the right and the wrong types, and
// with more parameters than a message carries.
class MessageForms : public MonoBehaviour
{
    BRISOL_CLASS(MessageForms, MonoBehaviour)

public:
    void OnApplicationPause(brisol::Ref<brisol::Object>) {}
    void OnLevelWasLoaded(int32_t) {}
    void OnJointBreak(int32_t) {}
    void OnApplicationQuit(bool) {}
    void OnApplicationFocus(bool, bool) {}
    void OnTransformParentChanged() {}
};

BRISOL_REGISTER(UpdateWithInt, "Bilm", "Game")
void UpdateWithInt::Bind(brisol::ClassBuilder<UpdateWithInt>&) {}

BRISOL_REGISTER(Coroutines, "Bilm", "Game")
void Coroutines::Bind(brisol::ClassBuilder<Coroutines>&) {}

BRISOL_REGISTER(StaticUpdate, "Bilm", "Game")
void StaticUpdate::Bind(brisol::ClassBuilder<StaticUpdate>& c)
{
    // Bound explicitly, so the class does have a method named Update. The empty slot the test
    // expects then comes from its being static.
    c.Method<&StaticUpdate::Update>("Update");
}

BRISOL_REGISTER(Hiding, "Bilm", "Game")
void Hiding::Bind(brisol::ClassBuilder<Hiding>&) {}

BRISOL_REGISTER(Abstract, "Bilm", "Game")
void Abstract::Bind(brisol::ClassBuilder<Abstract>& c)
{
    // C++ does not make this class abstract; the flag is what the classification goes by.
    c.Flags(brisol::kClassAbstract);
}

BRISOL_REGISTER(CountSpawner, "Bilm", "Game")
void CountSpawner::Bind(brisol::ClassBuilder<CountSpawner>&) {}

BRISOL_REGISTER(Settings, "Bilm", "Game")
void Settings::Bind(brisol::ClassBuilder<Settings>&) {}

BRISOL_REGISTER(NotAScript, "Bilm", "Game")
void NotAScript::Bind(brisol::ClassBuilder<NotAScript>&) {}

BRISOL_REGISTER(Outer, "Bilm", "Game")
void Outer::Bind(brisol::ClassBuilder<Outer>&) {}

BRISOL_REGISTER(Inner, "Bilm", "Game")
void Inner::Bind(brisol::ClassBuilder<Inner>& c)
{
    // This is what puts "Outer+" into the class key.
    c.EnclosingClass(Outer::StaticClass());
}

BRISOL_REGISTER(MessageForms, "Bilm", "Game")
void MessageForms::Bind(brisol::ClassBuilder<MessageForms>& c)
{
    c.Method<&MessageForms::OnApplicationPause>("OnApplicationPause");
    c.Method<&MessageForms::OnLevelWasLoaded>("OnLevelWasLoaded");
    c.Method<&MessageForms::OnJointBreak>("OnJointBreak");
    c.Method<&MessageForms::OnApplicationQuit>("OnApplicationQuit");
    c.Method<&MessageForms::OnApplicationFocus>("OnApplicationFocus");
}

} // namespace CacheScripts

namespace
{
using namespace CacheScripts;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

class MonoScriptCacheTest : public ScriptBehaviourTest
{
protected:
    // A cache held for the test, released at its end.
    MonoScriptCache& Cache(ScriptingClassPtr klass)
    {
        MonoScriptCache* cache = GetOrCreateMonoScriptCache(klass, false, nullptr);
        // Each call adds one reference and one list entry, so asking twice for the same class is
        // balanced by two releases.
        cache->Retain();
        m_Held.push_back(cache);
        return *cache;
    }
    void TearDown() override
    {
        // Giving up the last reference takes a cache out of the manager's map, so this is done
        // before the base class tears down its part.
        for (MonoScriptCache* cache : m_Held)
            cache->Release();
        ScriptBehaviourTest::TearDown();
    }

    std::vector<MonoScriptCache*> m_Held;
};

int MessageSlot(const MessageIdentifier& message)
{
    // The method table holds the script messages first and the engine messages after them, so the
    // engine message with id 0 sits at index kScriptMessageCount.
    return kScriptMessageCount + message.messageID;
}

TEST_F(MonoScriptCacheTest, ClassifiesWhatAClassCanBeUsedAs)
{
    struct Case
    {
        ScriptingClassPtr klass;
        int32_t kind;
        size_t slots; // 0: no methods looked up
    };
    // A usable class gets the whole table, one slot for each message, with null where it has no
    // method. Settings declares no methods and still has the full size, while a refused class has
    // an empty table.
    const size_t fullTable = static_cast<size_t>(kScriptMessageCount + GetMessageHandler().GetMessageCount());
    const Case cases[] = {
        {ScriptTest::RecorderA::StaticClass(), kScriptKindMonoBehaviour, fullTable},
        {Settings::StaticClass(), kScriptKindScriptableObject, fullTable},
        {NotAScript::StaticClass(), kScriptKindNotDerived, 0},
        {Abstract::StaticClass(), kScriptKindAbstract, 0},
        {Spawner<int32_t>::StaticClass(), kScriptKindGeneric, 0},
        {CountSpawner::StaticClass(), kScriptKindMonoBehaviour, fullTable},
        {nullptr, kScriptKindMissing, 0},
    };
    for (const Case& c : cases)
    {
        // A null class takes the same path as the others and gets a cache of the kind "missing",
        // so callers receive an object to ask rather than a null pointer.
        const MonoScriptCache& cache = Cache(c.klass);
        EXPECT_EQ(cache.scriptType, c.kind) << (c.klass ? c.klass->GetName() : "null");
        EXPECT_EQ(cache.methods.size(), c.slots) << (c.klass ? c.klass->GetName() : "null");
    }
    // The null class has a fixed key of its own.
    EXPECT_EQ(MonoScriptClassKey(nullptr), "ClassNotFound");
    EXPECT_EQ(GetScriptTypeMessage(kScriptKindAbstract, "Abstract"),
              "The class named 'Abstract' is abstract. The script class can't be abstract!");
    EXPECT_EQ(GetScriptTypeMessage(kScriptKindGeneric, Spawner<float>::StaticClass()->GetName()),
              "The class named 'Spawner`1' is generic. Generic MonoBehaviours are not supported!");
    EXPECT_EQ(GetScriptTypeMessage(kScriptKindNotDerived, ""),
              "The class named 'Unknown' is not derived from MonoBehaviour or ScriptableObject!");
}

TEST_F(MonoScriptCacheTest, EachInstantiationOfAGenericClassIsAClassOfItsOwn)
{
    const brisol::Class* counts = Spawner<int32_t>::StaticClass();
    const brisol::Class* ratios = Spawner<float>::StaticClass();
    // Same registered name, but two class objects; the type argument is kept as the element class.
    EXPECT_NE(counts, ratios);
    EXPECT_EQ(counts->GetElementClass(), brisol::ClassOf<int32_t>());
    EXPECT_EQ(ratios->GetElementClass(), brisol::ClassOf<float>());
    ASSERT_EQ(ratios->GetFields().size(), 1u);
    EXPECT_EQ(ratios->GetFields()[0].type, brisol::ClassOf<float>());

    // The walk past generic bases stops at the first class that is not one,
    // or at the stop class.
    const brisol::Class* behaviour = ScriptTest::MonoBehaviour::StaticClass();
    // Spawner<int32_t> is generic and is passed over; its base MonoBehaviour is not, so the walk
    // ends there.
    EXPECT_EQ(SkipGenericBaseClasses(counts, nullptr), behaviour);
    // The stop class is checked first: the walk returns it even though it is generic.
    EXPECT_EQ(SkipGenericBaseClasses(counts, counts), counts);
    // Only the class at hand counts. CountSpawner is not generic, so the walk ends at once without
    // looking at its generic base.
    EXPECT_EQ(SkipGenericBaseClasses(CountSpawner::StaticClass(), nullptr), CountSpawner::StaticClass());
}

TEST_F(MonoScriptCacheTest, KeysNameTheImageNamespaceAndEnclosingClasses)
{
    // The key is image, namespace and class, split by colons, with the enclosing class joined to
    // the nested one by a plus sign. The image goes without its file extension.
    EXPECT_EQ(MonoScriptClassKey(Inner::StaticClass()), "Bilm:Game:Outer+Inner");
    EXPECT_EQ(MonoScriptClassKey(BridgeScripts::EngineObject::StaticClass()),
              "OrvexEngine:OrvexEngine:Object");
    // The manager finds caches by this hash, so equal values would make the nested class and its
    // enclosing class share one cache.
    EXPECT_NE(Cache(Inner::StaticClass()).classKeyHash, Cache(Outer::StaticClass()).classKeyHash);
}

TEST_F(MonoScriptCacheTest, AMessageWithParametersIsReportedOnceAndNeverCalled)
{
    BridgeLogCapture log;
    GameObject& gameObject = MakeGameObject("Player");
    AddScript<UpdateWithInt>(gameObject);
    // A second script of the same class shares the first one's cache, and the methods are checked
    // when the cache is built. Two scripts over three frames therefore give one report, not six.
    AddScript<UpdateWithInt>(gameObject);
    for (int frame = 0; frame < 3; ++frame)
        RunFrame();
    EXPECT_EQ(log.Count("Script error (UpdateWithInt): Update() can not take parameters."), 1u);
    EXPECT_THAT(ScriptTest::TakeCalls(), IsEmpty());
}

TEST_F(MonoScriptCacheTest, AnEnumeratorStartTakesOnlyTheCoroutineSlotAndAnEnumeratorUpdateIsRefused)
{
    // Opened before the cache is asked for, as the errors are logged while it is built.
    BridgeLogCapture log;
    const MonoScriptCache& cache = Cache(Coroutines::StaticClass());
    // Start has two slots. An enumerator Start fills the general one and leaves the one for a
    // plain Start null, which tells a caller that it has to be run as a coroutine.
    EXPECT_NE(cache.GetMethod(kSlotStart), nullptr);
    EXPECT_EQ(cache.GetMethod(kSlotStartNoCoroutine), nullptr);
    EXPECT_EQ(cache.GetMethod(kSlotUpdate), nullptr);
    EXPECT_EQ(log.Count("Script error (Coroutines): Update() can not be a coroutine."), 1u);
    // Leaving that second slot empty is normal for an enumerator Start, so it is not reported as
    // an error.
    EXPECT_EQ(log.Count("Script error (Coroutines): Start() can not be a coroutine."), 0u);
}

TEST_F(MonoScriptCacheTest, TheMostDerivedInstanceMethodWins)
{
    const MonoScriptCache& hiding = Cache(Hiding::StaticClass());
    ASSERT_NE(hiding.GetMethod(kSlotUpdate), nullptr);
    // Both classes have an Update, so a slot that is not null proves too little; the declaring
    // class shows which one was taken.
    EXPECT_EQ(ScriptingMethodGetDeclaringClass(hiding.GetMethod(kSlotUpdate)), Hiding::StaticClass());
    // Hiding declares no Awake, so the slot falls back to the inherited method.
    EXPECT_EQ(ScriptingMethodGetDeclaringClass(hiding.GetMethod(kSlotAwake)),
              ScriptTest::Recorder::StaticClass());
    EXPECT_EQ(Cache(StaticUpdate::StaticClass()).GetMethod(kSlotUpdate), nullptr);
}

TEST_F(MonoScriptCacheTest, ScriptsOfOneClassShareOneCacheThatTheLastReleaseRemoves)
{
    // The fixture's Cache helper is not used here: it would keep a reference until TearDown, and
    // the last release could not be observed.
    MonoScript& first = *CreateMonoScriptForClass(Outer::StaticClass());
    MonoScript& second = *CreateMonoScriptForClass(Outer::StaticClass());
    ASSERT_NE(first.GetScriptCache(), nullptr);
    EXPECT_EQ(first.GetScriptCache(), second.GetScriptCache());
    // Copied now, because the cache it is read from goes away with the second script.
    const uint32_t key = first.GetScriptCache()->classKeyHash;
    EXPECT_EQ(GetMonoManager()->FindScriptCache(key), first.GetScriptCache());

    DeleteObjectUnderLock(&first);
    // Deleting one script gives up only its own reference; the other keeps the cache in the map,
    // and its class stays bound.
    ASSERT_EQ(GetMonoManager()->FindScriptCache(key), second.GetScriptCache());
    EXPECT_EQ(second.GetClass(), Outer::StaticClass());
    DeleteObjectUnderLock(&second);
    EXPECT_EQ(GetMonoManager()->FindScriptCache(key), nullptr);
}

// A global managers file names its scripts: they are read with the manager,
// before its awake opens the assemblies, and are bound at that awake.
TEST_F(MonoScriptCacheTest, ScriptsReadBeforeTheAssembliesOpenAreBoundAtTheManagersAwake)
{
    MonoManager* manager = GetMonoManager();
    // Bilm.dll, which holds Outer, is left out, so the class cannot be found at first.
    manager->SetAssemblyNames({"OrvexEngine.dll"});
    manager->AwakeFromLoad(kDidLoadFromDisk);
    MonoScript& script = *CreateMonoScriptForClass(Outer::StaticClass());
    // Makes the script look its class up again under the short list, which leaves it unbound.
    script.Rebuild();
    EXPECT_EQ(script.GetClass(), nullptr);

    manager->SetAssemblyNames({"OrvexEngine.dll", "Bilm.dll"});
    manager->AwakeFromLoad(kDidLoadFromDisk);
    // No Rebuild is called in between: the manager's awake binds the waiting script by itself.
    EXPECT_EQ(script.GetClass(), Outer::StaticClass());
    DeleteObjectUnderLock(&script);
}

TEST_F(MonoScriptCacheTest, TheMapThatHoldsACacheLetsItGoEvenWhenItsManagerLeftTheTable)
{
    MonoScript& script = *CreateMonoScriptForClass(Outer::StaticClass());
    // Kept in a local, since the table entry is about to be cleared and the manager is needed for
    // the check and for putting it back.
    MonoManager* manager = GetMonoManager();
    const uint32_t key = script.GetScriptCache()->classKeyHash;
    // Shutdown takes managers out of the table before it deletes them.
    SetManagerInTable(kMonoManager, nullptr);
    // Deleting the script releases the last reference, and the cache has to leave the map without
    // the manager being found through the table.
    DeleteObjectUnderLock(&script);
    EXPECT_EQ(manager->FindScriptCache(key), nullptr);
    // Put back so that the teardown and later tests find the manager again.
    SetManagerInTable(kMonoManager, manager);
}

TEST_F(MonoScriptCacheTest, EngineMessageMethodsAreCheckedAgainstTheMessageParameter)
{
    BridgeLogCapture log;
    const MonoScriptCache& cache = Cache(MessageForms::StaticClass());
    // Any object; an int for an int message; nothing for a message without one.
    EXPECT_NE(cache.GetMethod(MessageSlot(kOnApplicationPause)), nullptr);
    EXPECT_NE(cache.GetMethod(MessageSlot(kOnLevelWasLoaded)), nullptr);
    EXPECT_NE(cache.GetMethod(MessageSlot(kOnTransformParentChanged)), nullptr);
    // An int where a float comes, a parameter where none comes, two parameters.
    EXPECT_EQ(cache.GetMethod(MessageSlot(kOnJointBreak)), nullptr);
    EXPECT_EQ(cache.GetMethod(MessageSlot(kOnApplicationQuit)), nullptr);
    EXPECT_EQ(cache.GetMethod(MessageSlot(kOnApplicationFocus)), nullptr);
    // Each refusal is looked up with Contains, so neither the order of the reports nor further
    // messages matter.
    const std::vector<std::string> messages = log.messages();
    EXPECT_THAT(messages, Contains("Script error: OnJointBreak\nThis message parameter has to be of type: \n"
                                   "The message will be ignored."));
    // The message carries nothing, so even a single parameter is one too many.
    EXPECT_THAT(messages,
                Contains("Script error: OnApplicationQuit\nThe message may not have any parameters.\n"
                         "The message will be ignored."));
    // Two parameters are refused for their number alone, with a text that differs from the one for
    // a wrong type.
    EXPECT_THAT(messages,
                Contains("Script error: OnApplicationFocus\nThe message must have 0 or 1 parameters.\n"
                         "The message will be ignored."));
}

} // namespace
