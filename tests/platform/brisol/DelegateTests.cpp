/*
 * Exercises delegates by letting handlers write into one shared log and comparing that log with
 * the expected call order. Chain folds a list of delegates into one through Delegate::Combine, and
 * CallsOf invokes the result with 7 and returns what was logged. The fixture supplies three
 * delegates over two listeners, enough to vary target and method separately. The later tests cover
 * raised exceptions, rejected arguments, boxed arguments, target lifetime and a static event that
 * changes while it is being raised.
 */
#include "platform/brisol/Delegate.h"
#include "platform/brisol/Event.h"
#include "platform/brisol/Invoke.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brisol::testing
{
namespace
{

// The order of entries is the order of calls. The log outlives a single test, so SetUp empties it,
// and a test that raises twice must clear it in between or compare against both raises together.
std::vector<std::string> g_Calls;

class Listener : public Object
{
    BRISOL_CLASS(Listener, Object)

public:
    void ctor(std::string listenerName) { name = std::move(listenerName); }
    void OnValue(int32_t value) { g_Calls.push_back(name + ":" + std::to_string(value)); }
    void OnOther(int32_t value) { g_Calls.push_back(name + " other:" + std::to_string(value)); }
    // Raises without logging, so the log shows just the handlers that ran ahead of it.
    void Explode(int32_t) { Raise<InvalidOperationException>("listener failed"); }
    // Virtual so that base and override can be told apart by result: 3 gives 4 here and 300 in
    // LoudListener.
    virtual int32_t Score(int32_t value) { return value + 1; }
    // Takes a float where ValueHandler passes an int32_t, which gives the misuse test a method
    // whose signature does not fit.
    void Untyped(float) {}
    static void OnStatic(int32_t value) { g_Calls.push_back("static:" + std::to_string(value)); }

    std::string name;
};

class LoudListener : public Listener
{
    BRISOL_CLASS(LoudListener, Listener)

public:
    int32_t Score(int32_t value) override { return value * 100; }
};

class ValueHandler : public DelegateType<void, int32_t>
{
    BRISOL_CLASS(ValueHandler, MulticastDelegate)
};

class ScoreHandler : public DelegateType<int32_t, int32_t>
{
    BRISOL_CLASS(ScoreHandler, MulticastDelegate)
};

BRISOL_REGISTER(Listener, "DelegateTests", "Tests")
void Listener::Bind(ClassBuilder<Listener>& c)
{
    // The strings are the names FindMethod is given further down ("OnValue", "Score", "Untyped"),
    // so renaming one here means renaming it there as well.
    c.Method<&Listener::OnValue>("OnValue");
    c.Method<&Listener::OnOther>("OnOther");
    c.Method<&Listener::Explode>("Explode");
    c.Method<&Listener::Score>("Score");
    c.Method<&Listener::Untyped>("Untyped");
    c.Method<&Listener::OnStatic>("OnStatic");
}

BRISOL_REGISTER(LoudListener, "DelegateTests", "Tests")
void LoudListener::Bind(ClassBuilder<LoudListener>& c)
{
    // Registers the override as a method of its own, under the same name as the base entry.
    // IdentityIsTargetAndMethod expects to find this record, with LoudListener as its declaring
    // class, when it binds through the base's record.
    c.Method<&LoudListener::Score>("Score");
}

BRISOL_REGISTER(ValueHandler, "DelegateTests", "Tests")
void ValueHandler::Bind(ClassBuilder<ValueHandler>& c)
{
    c.Method<&ValueHandler::Invoke>("Invoke");
}

BRISOL_REGISTER(ScoreHandler, "DelegateTests", "Tests")
void ScoreHandler::Bind(ClassBuilder<ScoreHandler>& c)
{
    c.Method<&ScoreHandler::Invoke>("Invoke");
}

class DelegateTest : public ::testing::Test
{
protected:
    void SetUp() override { g_Calls.clear(); }

    // GoogleTest builds a new fixture object for each test, so these are fresh every time. Members
    // initialize in declaration order, so the listeners must stay above the delegates that take
    // them as targets.
    Ref<Listener> a = New<Listener>(std::string("a"));
    Ref<Listener> b = New<Listener>(std::string("b"));
    Ref<ValueHandler> onA = MakeDelegate<ValueHandler, &Listener::OnValue>(a);
    Ref<ValueHandler> onB = MakeDelegate<ValueHandler, &Listener::OnValue>(b);
    Ref<ValueHandler> otherA = MakeDelegate<ValueHandler, &Listener::OnOther>(a);
};

// Folds from the left, starting with a null reference, so the first Combine has nothing on its
// left and an empty list yields null. The static cast holds because the parts are ValueHandlers
// and Combine raises when two classes are mixed.
Ref<ValueHandler> Chain(const std::vector<Ref<ValueHandler>>& parts)
{
    Ref<Delegate> combined;
    for (const Ref<ValueHandler>& part : parts)
        combined = Delegate::Combine(combined, part);
    return Ref<ValueHandler>(static_cast<ValueHandler*>(combined.Get()));
}

// Clears the log first, so the answer holds this call's entries and nothing earlier. A null
// handler gives an empty list, which lets a fully removed chain be compared with {} like any other
// case.
std::vector<std::string> CallsOf(const Ref<ValueHandler>& handler)
{
    g_Calls.clear();
    if (!handler.IsNull())
        handler->Invoke(7);
    return g_Calls;
}

TEST_F(DelegateTest, CombinedDelegatesCallInOrderAndAnswerTheLastResult)
{
    // onA is in the list twice and must run twice: combining does not merge equal entries.
    EXPECT_EQ(CallsOf(Chain({onA, onB, otherA, onA})),
              (std::vector<std::string>{"a:7", "b:7", "a other:7", "a:7"}));

    Ref<ScoreHandler> plain = MakeDelegate<ScoreHandler, &Listener::Score>(a);
    // The target is held as a Ref<Listener> and the method named is the base's, so a result of 300
    // shows that the call still reaches the override.
    Ref<ScoreHandler> loud = MakeDelegate<ScoreHandler, &Listener::Score>(Ref<Listener>(New<LoudListener>()));
    Ref<Delegate> both = Delegate::Combine(plain, loud);
    // Both entries run, but the caller gets the last one's result: plain gives 3 + 1 = 4, then
    // loud gives 3 * 100 = 300. In the reverse order the answer is 4.
    EXPECT_EQ(static_cast<ScoreHandler*>(both.Get())->Invoke(3), 300);
    EXPECT_EQ(static_cast<ScoreHandler*>(Delegate::Combine(loud, plain).Get())->Invoke(3), 4);
}

TEST_F(DelegateTest, RemoveDropsTheLastMatchingRun)
{
    struct Case
    {
        const char* name;
        std::vector<Ref<ValueHandler>> source;
        std::vector<Ref<ValueHandler>> removed;
        std::vector<std::string> calls;
    };
    // Removal looks for the removed list as one contiguous run and takes the last such run. From A
    // B A, removing A takes the final A and leaves A B; from A B A B, removing A B takes the
    // second pair. A A is no run inside A B A, so nothing is removed there.
    const std::vector<Case> cases = {
        {"last of two equal entries", {onA, onB, onA}, {onA}, {"a:7", "b:7"}},
        {"a run", {onA, onB, onA, onB}, {onA, onB}, {"a:7", "b:7"}},
        {"entries that are not a run", {onA, onB, onA}, {onA, onA}, {"a:7", "b:7", "a:7"}},
        {"absent entry", {onA, onB}, {otherA}, {"a:7", "b:7"}},
        {"everything", {onA, onB}, {onA, onB}, {}},
        {"longer than the source", {onA}, {onA, onA}, {"a:7"}},
    };
    for (const Case& test : cases)
    {
        Ref<Delegate> result = Delegate::Remove(Chain(test.source), Chain(test.removed));
        EXPECT_EQ(CallsOf(Ref<ValueHandler>(static_cast<ValueHandler*>(result.Get()))), test.calls)
            << test.name;
    }
    // The same rules for a single delegate and for null: removing a delegate from itself leaves
    // null, removing null gives the source back, and removing from null stays null.
    EXPECT_TRUE(Delegate::Remove(onA, onA).IsNull());
    EXPECT_EQ(Delegate::Remove(onA, nullptr), Ref<Delegate>(onA));
    EXPECT_TRUE(Delegate::Remove(nullptr, onA).IsNull());
}

TEST_F(DelegateTest, IdentityIsTargetAndMethod)
{
    // The right-hand side is a newly made delegate, so equality goes by target and method and not
    // by object. Chains compare entry by entry, and order counts.
    EXPECT_TRUE(onA->Equals(MakeDelegate<ValueHandler, &Listener::OnValue>(a).Get()));
    EXPECT_FALSE(onA->Equals(onB.Get()));
    EXPECT_FALSE(onA->Equals(otherA.Get()));
    EXPECT_TRUE(Chain({onA, onB})->Equals(Chain({onA, onB}).Get()));
    EXPECT_FALSE(Chain({onA, onB})->Equals(Chain({onB, onA}).Get()));

    // A delegate to a virtual method binds the override the target uses.
    Ref<Listener> loud = New<LoudListener>();
    // The record comes from Listener while the target is a LoudListener, so NewDelegate has to
    // resolve the override itself.
    const Method* baseScore = FindMethod(Listener::StaticClass(), "Score", 1);
    Ref<ScoreHandler> throughBase = NewDelegate<ScoreHandler>(loud, baseScore);
    EXPECT_EQ(throughBase->GetMethod()->declaringClass, LoudListener::StaticClass());
    EXPECT_TRUE(throughBase->Equals(MakeDelegate<ScoreHandler, &LoudListener::Score>(loud).Get()));
}

TEST_F(DelegateTest, AnExceptionStopsTheChain)
{
    Ref<ValueHandler> explode = MakeDelegate<ValueHandler, &Listener::Explode>(a);
    Ref<ValueHandler> chain = Chain({onA, explode, onB});
    EXPECT_THROW(chain->Invoke(1), ScriptException);
    // onB stands after the raising entry and must not appear: the exception leaves Invoke before
    // the rest of the list is reached.
    EXPECT_EQ(g_Calls, std::vector<std::string>{"a:1"});

    // The engine calls a delegate through its Invoke record and gets the
    // exception back.
    g_Calls.clear();
    int32_t argument = 2;
    // Arguments travel as pointers to the values, so the local has to stay alive until the call
    // returns.
    void* arguments[] = {&argument};
    Ref<Exception> exception;
    Invoke(FindMethod(chain->GetClass(), "Invoke", 1), chain.Get(), arguments, &exception);
    // An assertion that ends the test, because the next line dereferences the exception.
    ASSERT_FALSE(exception.IsNull());
    EXPECT_EQ(exception->GetMessageUTF8(), "listener failed");
    EXPECT_EQ(g_Calls, std::vector<std::string>{"a:2"});
}

TEST_F(DelegateTest, MisuseRaisesArgumentException)
{
    const Method* onValue = FindMethod(Listener::StaticClass(), "OnValue", 1);
    const Method* untyped = FindMethod(Listener::StaticClass(), "Untyped", 1);
    // The refused cases in order: an instance method without a target, a parameter type that does
    // not match, no method, a target that is not a Listener, and MulticastDelegate itself in place
    // of a class derived from it.
    EXPECT_THROW(NewDelegate<ValueHandler>(nullptr, onValue), ScriptException);
    EXPECT_THROW(NewDelegate<ValueHandler>(a, untyped), ScriptException);
    EXPECT_THROW(NewDelegate<ValueHandler>(a, nullptr), ScriptException);
    EXPECT_THROW(NewDelegate<ValueHandler>(Ref<Object>(onA), onValue), ScriptException);
    EXPECT_THROW(NewDelegate(MulticastDelegate::StaticClass(), a, onValue), ScriptException);
    Ref<ScoreHandler> score = MakeDelegate<ScoreHandler, &Listener::Score>(a);
    try
    {
        Delegate::Combine(onA, score);
        // Reached when Combine returns normally; without it the test would pass even if nothing
        // was raised.
        FAIL() << "combining delegates of two classes";
    }
    catch (const ScriptException& raised)
    {
        EXPECT_EQ(raised.GetException()->GetClass(), ArgumentException::StaticClass());
        EXPECT_EQ(raised.GetException()->GetMessageUTF8(), "Delegates must be of the same type.");
    }
}

TEST_F(DelegateTest, StaticMethodsAndDynamicInvoke)
{
    // There is no target object to take the class from, so it is passed explicitly, and get_Target
    // answers null.
    Ref<ValueHandler> onStatic =
        MakeStaticDelegate<ValueHandler, &Listener::OnStatic>(Listener::StaticClass());
    EXPECT_TRUE(onStatic->get_Target().IsNull());
    Ref<Delegate> chain = Delegate::Combine(onStatic, onA);
    Ref<Object> argument = Box<int32_t>(5);
    // The boxed 5 is unpacked for both entries of the chain, the static one and the one with a
    // target.
    chain->DynamicInvoke(&argument, 1);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"static:5", "a:5"}));
    // A boxed float is refused and not converted, even though 5.0 would fit an int32_t exactly.
    Ref<Object> wrong = Box<float>(5.0f);
    EXPECT_THROW(chain->DynamicInvoke(&wrong, 1), ScriptException);
}

TEST_F(DelegateTest, TargetsAreHeldStrongly)
{
    Ref<Listener> temporary = New<Listener>(std::string("t"));
    Listener* raw = temporary.Get();
    Ref<ValueHandler> handler = MakeDelegate<ValueHandler, &Listener::OnValue>(temporary);
    temporary = nullptr;
    // The raw pointer does not count and temporary was cleared, so the one remaining reference is
    // the delegate's. Without it the listener would be gone and the next call would use a dead
    // target.
    EXPECT_EQ(raw->GetRefCount(), 1);
    EXPECT_EQ(CallsOf(handler), std::vector<std::string>{"t:7"});
}

class Broadcaster : public Object
{
    BRISOL_CLASS(Broadcaster, Object)

public:
    static inline StaticEvent<ValueHandler> s_Changed;
};

BRISOL_REGISTER(Broadcaster, "DelegateTests", "Tests")
void Broadcaster::Bind(ClassBuilder<Broadcaster>&) {}

class SelfRemover : public Object
{
    BRISOL_CLASS(SelfRemover, Object)

public:
    // Changes the subscription list from inside a raise: it takes itself off and puts late on.
    // Both changes must show at the next raise and not in the running one.
    void Handle(int32_t value)
    {
        g_Calls.push_back("remover:" + std::to_string(value));
        Broadcaster::s_Changed.Remove(self);
        Broadcaster::s_Changed.Add(late);
    }
    Ref<ValueHandler> self;
    Ref<ValueHandler> late;
};

BRISOL_REGISTER(SelfRemover, "DelegateTests", "Tests")
void SelfRemover::Bind(ClassBuilder<SelfRemover>& c)
{
    c.Method<&SelfRemover::Handle>("Handle");
}

TEST_F(DelegateTest, StaticEventsRaiseOverASnapshotAndResetWithStatics)
{
    Ref<SelfRemover> remover = New<SelfRemover>();
    // The remover holds a delegate that holds the remover, a cycle that counting alone cannot
    // free. The test breaks it by clearing the members at the end.
    remover->self = MakeDelegate<ValueHandler, &SelfRemover::Handle>(remover);
    remover->late = onB;
    Broadcaster::s_Changed.Add(remover->self);
    Broadcaster::s_Changed.Add(onA);

    // The first raise runs the list as it stood, self then onA, although self is removed and onB
    // added meanwhile. That leaves onA, onB for the second raise, hence "a:2", "b:2".
    Broadcaster::s_Changed.Invoke(1);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"remover:1", "a:1"}));
    g_Calls.clear();
    Broadcaster::s_Changed.Invoke(2);
    EXPECT_EQ(g_Calls, (std::vector<std::string>{"a:2", "b:2"}));

    remover->self = nullptr;
    remover->late = nullptr;
    // The event is a static and would carry its handlers into later tests; resetting the statics
    // must empty it.
    ResetClassStatics();
    EXPECT_FALSE(Broadcaster::s_Changed.HasHandlers());
}

} // namespace
} // namespace brisol::testing
