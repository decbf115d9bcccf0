/*
 * Drives coroutines through the IEnumerator interface and checks what they yield, when their
 * bodies run and whom their frames keep alive. A member coroutine holds its object until it
 * finishes, raises or is disposed, which the tests read off reference counts. The last part builds
 * cycles between an object and the coroutine watching it, and shows that the collector frees the
 * one held through FrameRef but not the one held through a plain Ref.
 */
#include "platform/brisol/Boxing.h"
#include "platform/brisol/Collector.h"
#include "platform/brisol/Enumerator.h"
#include "platform/brisol/Invoke.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brisol::testing
{
namespace
{

class WaitMarker : public Object
{
    BRISOL_CLASS(WaitMarker, Object)
};

BRISOL_REGISTER(WaitMarker, "EnumeratorTests", "Tests")
void WaitMarker::Bind(ClassBuilder<WaitMarker>&) {}

class Walker : public Object
{
    BRISOL_CLASS(Walker, Object)

public:
    // Yields one value of each kind: null, a boxed number, an object and another enumerator, then
    // count multiples of ten. The two log entries mark where the body starts and ends, so a test
    // can see when it really ran.
    Ref<IEnumerator> Steps(int32_t count)
    {
        log.push_back("start");
        co_yield nullptr;
        co_yield 0;
        co_yield wait;
        co_yield Inner();
        for (int32_t step = 0; step < count; ++step)
            co_yield step * 10;
        log.push_back("end");
    }
    Ref<IEnumerator> Inner() { co_yield nullptr; }
    Ref<IEnumerator> FailsAfterOne()
    {
        co_yield nullptr;
        Raise<InvalidOperationException>("walk failed");
    }
    // Expects current to be this very enumerator, so its first step asks for another step while it
    // is still running. The co_return makes the function a coroutine; without it the body would
    // run at the call, before current is set.
    Ref<IEnumerator> StepsItself()
    {
        current->MoveNext();
        co_return;
    }

    std::vector<std::string> log;
    Ref<WaitMarker> wait;
    Ref<IEnumerator> current;
};

BRISOL_REGISTER(Walker, "EnumeratorTests", "Tests")
void Walker::Bind(ClassBuilder<Walker>& c)
{
    c.Field("wait", &Walker::wait);
    c.Field("current", &Walker::current);
    c.Method<&Walker::Steps>("Steps");
}

class EnumeratorTest : public ::testing::Test
{
protected:
    Ref<Walker> walker = New<Walker>();
};

// Null is tested first because the last line dereferences the value. Unbox answers null for
// anything but an int32_t, and such objects are described by their class name.
std::string Describe(const Ref<Object>& value)
{
    if (value.IsNull())
        return "null";
    if (const int32_t* number = Unbox<int32_t>(value.Get()))
        return std::to_string(*number);
    return value->GetClass()->GetName();
}

TEST_F(EnumeratorTest, YieldsWhatTheBodyYieldsLazilyAndInOrder)
{
    walker->wait = New<WaitMarker>();
    Ref<IEnumerator> steps = walker->Steps(2);
    EXPECT_TRUE(walker->log.empty()) << "nothing runs before the first MoveNext";

    std::vector<std::string> seen;
    while (steps->MoveNext())
        seen.push_back(Describe(steps->get_Current()));
    // With count 2 the loop adds 0 and 10. The inner enumerator appears as an object of its own
    // class: it is handed out as a value and not walked, or its null would be in the list.
    EXPECT_EQ(seen, (std::vector<std::string>{"null", "0", "WaitMarker", "CoroutineEnumerator", "0", "10"}));
    EXPECT_EQ(walker->log, (std::vector<std::string>{"start", "end"}));
    // A finished coroutine can be asked again: it keeps answering false, and its current value is
    // null.
    EXPECT_FALSE(steps->MoveNext());
    EXPECT_TRUE(steps->get_Current().IsNull());
}

TEST_F(EnumeratorTest, TheFrameKeepsItsOwnerAliveUntilItEnds)
{
    Walker* raw = walker.Get();
    Ref<IEnumerator> steps = walker->Steps(0);
    walker = nullptr;
    // The fixture's reference is gone, so the remaining one belongs to the coroutine. This must
    // hold before raw is used below.
    ASSERT_EQ(raw->GetRefCount(), 1);
    EXPECT_EQ(static_cast<CoroutineEnumerator*>(steps.Get())->GetOwner().Get(), raw);
    EXPECT_TRUE(steps->MoveNext());
    EXPECT_EQ(raw->log, std::vector<std::string>{"start"});

    // Disposing ends the coroutine and lets the owner go.
    Ref<Walker> observer(raw);
    // The extra reference, observer, keeps the walker alive past Dispose so that its count can
    // still be read: it goes from two to one as the frame lets go.
    static_cast<CoroutineEnumerator*>(steps.Get())->Dispose();
    EXPECT_EQ(observer->GetRefCount(), 1);
    EXPECT_FALSE(steps->MoveNext());
}

TEST_F(EnumeratorTest, ARaisedExceptionComesOutOfMoveNextAndEndsTheCoroutine)
{
    Ref<IEnumerator> failing = walker->FailsAfterOne();
    EXPECT_TRUE(failing->MoveNext());
    try
    {
        failing->MoveNext();
        FAIL() << "the body raised";
    }
    catch (const ScriptException& raised)
    {
        EXPECT_EQ(raised.GetException()->GetMessageUTF8(), "walk failed");
    }
    // The exception comes out once; later steps answer false and do not raise again.
    EXPECT_FALSE(failing->MoveNext());
    EXPECT_EQ(walker->GetRefCount(), 1) << "the ended frame released its owner";
}

TEST_F(EnumeratorTest, MisuseRaisesScriptExceptions)
{
    Ref<IEnumerator> steps = walker->Steps(0);
    EXPECT_THROW(steps->Reset(), ScriptException);

    // The walker now holds an enumerator whose frame holds the walker. Clearing current at the end
    // of the test breaks that cycle.
    walker->current = walker->StepsItself();
    try
    {
        walker->current->MoveNext();
        FAIL() << "a coroutine stepped itself";
    }
    catch (const ScriptException& raised)
    {
        EXPECT_EQ(raised.GetException()->GetClass(), InvalidOperationException::StaticClass());
    }
    walker->current = nullptr;
}

TEST_F(EnumeratorTest, CoroutineMethodsAreFoundAndStartedByName)
{
    const Method* steps = FindMethod(Walker::StaticClass(), "Steps", 1);
    ASSERT_NE(steps, nullptr);
    // The record names the interface, while the object returned below has a concrete class of its
    // own.
    EXPECT_EQ(steps->returnType, IEnumerator::StaticClass());

    Ref<Object> count = Box<int32_t>(1);
    Ref<Exception> exception;
    Ref<Object> result = InvokeByName(walker.Get(), "Steps", &count, 1, &exception);
    ASSERT_TRUE(exception.IsNull());
    ASSERT_FALSE(result.IsNull());
    // By default IEnumerator counts as a parent of the result's class; with false as the second
    // argument it does not. The two lines pin both answers.
    EXPECT_TRUE(result->GetClass()->IsSubclassOf(IEnumerator::StaticClass()));
    EXPECT_FALSE(result->GetClass()->IsSubclassOf(IEnumerator::StaticClass(), false));

    const Method* moveNext = FindMethod(result->GetClass(), "MoveNext", 0);
    Ref<Object> moved = Invoke(moveNext, result.Get(), nullptr, &exception);
    ASSERT_FALSE(moved.IsNull());
    // The bool comes back boxed. It is true because the first step of Steps yields, even though
    // the value yielded is null.
    EXPECT_TRUE(*Unbox<bool>(moved.Get()));
}

// Holds the coroutine that watches it: a cycle through the coroutine's frame.
class Sentry : public Object
{
    BRISOL_CLASS(Sentry, Object)

public:
    Sentry() { ++s_Live; }
    ~Sentry() override { --s_Live; }

    // A parameter lives in the coroutine's frame too, so it is moved into the FrameRef; a copy
    // would leave a plain Ref behind as a second holder. The empty FrameRef is there so that a
    // collection also meets one that refers to nothing. The loop does not end by itself, so the
    // frame goes away only when it is destroyed.
    static Ref<IEnumerator> WatchThroughFrameRef(Ref<Sentry> sentry)
    {
        FrameRef<Sentry> watched = std::move(sentry);
        FrameRef<Sentry> unset;
        while (watched)
            co_yield nullptr;
    }
    // Keeps the parameter as it is, a plain Ref in the frame, for contrast with the function
    // above.
    static Ref<IEnumerator> WatchThroughRef(Ref<Sentry> sentry)
    {
        while (sentry)
            co_yield nullptr;
    }

    Ref<IEnumerator> routine;
    static inline int s_Live = 0;
};

BRISOL_REGISTER(Sentry, "EnumeratorTests", "Tests")
void Sentry::Bind(ClassBuilder<Sentry>& c)
{
    c.Field("routine", &Sentry::routine);
}

TEST(FrameRefTest, ACycleThroughAFrameRefIsCollectedAndOneThroughAPlainRefIsNot)
{
    // Clears what earlier tests may have left, so the count taken next is a steady baseline.
    CollectGarbage();
    const int liveBefore = Sentry::s_Live;
    {
        Ref<Sentry> sentry = New<Sentry>();
        sentry->routine = Sentry::WatchThroughFrameRef(sentry);
        // The body starts at the first step, and only then does the reference move from the
        // parameter into the FrameRef. Without this step the frame would still hold a plain Ref.
        ASSERT_TRUE(sentry->routine->MoveNext());
    }
    CollectGarbage();
    EXPECT_EQ(Sentry::s_Live, liveBefore);

    Ref<IEnumerator> kept;
    {
        Ref<Sentry> sentry = New<Sentry>();
        sentry->routine = Sentry::WatchThroughRef(sentry);
        ASSERT_TRUE(sentry->routine->MoveNext());
        // Keeps a way to reach the coroutine after the scope ends, since the cycle must be ended
        // by hand below.
        kept = sentry->routine;
    }
    CollectGarbage();
    EXPECT_EQ(Sentry::s_Live, liveBefore + 1) << "a plain Ref in a frame is an outside holder";
    // No collection is needed here: destroying the frame drops its Ref, and the sentry's count
    // falls to zero.
    static_cast<CoroutineEnumerator*>(kept.Get())->Dispose();
    EXPECT_EQ(Sentry::s_Live, liveBefore) << "ending the frame dropped the last holder";
}

} // namespace
} // namespace brisol::testing
