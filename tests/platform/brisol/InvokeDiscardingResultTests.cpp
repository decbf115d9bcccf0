/*
 * Checks InvokeDiscardingResult, which runs a method record and answers the exception it ended in,
 * or null when it succeeded. Metronome counts its calls in class statics and notes the script
 * stack it sees, and the fixture resets those statics around each test. Diver drives exceptions
 * through deep nested calls, and a record built by hand checks what target a static method is
 * given.
 */
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Invoke.h"
#include "platform/brisol/Registration.h"
#include "platform/brisol/ScriptFrames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>

namespace brisol::testing
{
namespace
{

// What the last method saw of the script stack while it ran.
std::string s_StackSeen;

class Metronome : public Object
{
    BRISOL_CLASS(Metronome, Object)

public:
    // Notes how many ticks had been counted when the statics were run. A 0 shows that this came
    // before any counted call, and the initial -1 would show that it never ran.
    static void cctor()
    {
        ++*s_StaticRuns;
        *s_TicksBeforeStatics = *s_Ticks;
    }
    void Tick() { Count(); }
    int32_t Answer() { return Count(); }
    static void TickStatically() { Count(); }
    // Raises without counting, so failed calls leave s_Ticks alone.
    void Fail() { Raise<InvalidOperationException>("out of time"); }

    static inline ClassStatic<int32_t> s_Ticks{0};
    static inline ClassStatic<int32_t> s_StaticRuns{0};
    static inline ClassStatic<int32_t> s_TicksBeforeStatics{-1};

private:
    static int32_t Count()
    {
        // Captured while the calling method is still running, so its own frame is in the text.
        s_StackSeen = CaptureScriptStackText();
        return ++*s_Ticks;
    }
};

BRISOL_REGISTER(Metronome, "Bilm", "Zoo")
void Metronome::Bind(ClassBuilder<Metronome>& c)
{
    c.StaticConstructor(&Metronome::cctor);
    c.Method<&Metronome::Tick>("Tick");
    c.Method<&Metronome::Answer>("Answer");
    c.Method<&Metronome::TickStatically>("TickStatically");
    c.Method<&Metronome::Fail>("Fail");
}

const Method& MethodNamed(const char* name)
{
    // Dereferences the lookup directly: name must be a bound method of Metronome that takes no
    // parameters.
    return *FindMethod(Metronome::StaticClass(), name, 0);
}

class InvokeDiscardingResultTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Besides restoring the values, the reset makes the static constructor due again, so each
        // test starts with a first call.
        ResetClassStatics();
        s_StackSeen.clear();
    }
    void TearDown() override { ResetClassStatics(); }

    // Built anew for each test, and before SetUp runs, so its creation comes ahead of the reset.
    Ref<Metronome> m_Metronome = New<Metronome>();
};

TEST_F(InvokeDiscardingResultTest, EachKindOfMethodRunsOnceInsideItsOwnFrame)
{
    // A void instance method, one with a result and a static one: each takes
    // its own way in, the first call (which runs the statics) and the later.
    for (int call = 0; call < 2; ++call)
    {
        for (const char* name : {"Tick", "Answer", "TickStatically"})
        {
            SCOPED_TRACE(::testing::Message() << name << " call " << call);
            const int32_t ticksBefore = *Metronome::s_Ticks;
            s_StackSeen.clear();
            EXPECT_TRUE(InvokeDiscardingResult(MethodNamed(name), m_Metronome.Get(), nullptr).IsNull());
            EXPECT_EQ(*Metronome::s_Ticks, ticksBefore + 1);
            // The whole text must be this one line. A frame left over from the previous call or a
            // frame pushed twice would add another.
            EXPECT_EQ(s_StackSeen, std::string("Zoo.Metronome:") + name + "()\n");
            EXPECT_EQ(GetScriptFrameDepth(), 0);
        }
    }
}

TEST_F(InvokeDiscardingResultTest, RefusesWhereInvokeRefusesAndRunsNothing)
{
    struct Case
    {
        const char* name;
        bool onOtherThread;
        // Lets the thread make one accepted call before it detaches. The refusal must then follow
        // the thread's present state and not the fact that it was once attached.
        bool attachFirst;
        bool nullTarget;
        // Holds the StaticClass function and not its result, so the class is looked up when the
        // case is checked.
        const Class* (*refusal)();
        const char* message;
    };
    const Case cases[] = {
        {"a null target", false, false, true, &NullReferenceException::StaticClass,
         "Object reference not set to an instance of an object"},
        {"a thread never attached", true, false, false, &InvalidOperationException::StaticClass,
         "The calling thread is not attached to the scripting runtime."},
        {"a thread detached since it last called", true, true, false, &InvalidOperationException::StaticClass,
         "The calling thread is not attached to the scripting runtime."},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        Ref<Exception> refused;
        // Runs on this thread or on another one and writes refused by reference, so refused may be
        // read only after the thread has been joined.
        auto call = [&]
        {
            if (test.attachFirst)
            {
                AttachCurrentThread();
                EXPECT_TRUE(InvokeDiscardingResult(MethodNamed("Tick"), m_Metronome.Get(), nullptr).IsNull());
                DetachCurrentThread();
            }
            refused = InvokeDiscardingResult(MethodNamed("Tick"),
                                             test.nullTarget ? nullptr : m_Metronome.Get(), nullptr);
        };
        const int32_t ticksBefore = *Metronome::s_Ticks;
        if (test.onOtherThread)
            std::thread(call).join();
        else
            call();
        ASSERT_FALSE(refused.IsNull());
        EXPECT_EQ(refused->GetClass(), test.refusal());
        EXPECT_EQ(refused->GetMessageUTF8(), test.message);
        // The refused call must not count. The one tick in the detached case comes from the
        // accepted call made while the thread was attached.
        EXPECT_EQ(*Metronome::s_Ticks, ticksBefore + (test.attachFirst ? 1 : 0));
    }
}

TEST_F(InvokeDiscardingResultTest, StaticConstructorRunsBeforeTheFirstCallAfterEveryReset)
{
    for (int round = 0; round < 2; ++round)
    {
        SCOPED_TRACE(round);
        // The first call must trigger the static constructor while the tick count is still 0, and
        // the second must not trigger it again: one run and two ticks.
        InvokeDiscardingResult(MethodNamed("Tick"), m_Metronome.Get(), nullptr);
        InvokeDiscardingResult(MethodNamed("Tick"), m_Metronome.Get(), nullptr);
        EXPECT_EQ(*Metronome::s_StaticRuns, 1);
        EXPECT_EQ(*Metronome::s_TicksBeforeStatics, 0);
        EXPECT_EQ(*Metronome::s_Ticks, 2);
        // Makes the second round start like the first. If the reset did not make the static
        // constructor due again, s_StaticRuns would read 0 there.
        ResetClassStatics();
    }
}

TEST_F(InvokeDiscardingResultTest, WhatTheMethodRaisedIsTheAnswerWithTheMethodOnItsStack)
{
    // The second round repeats the failure once the statics have already run, since the first call
    // may take another path.
    for (int call = 0; call < 2; ++call)
    {
        SCOPED_TRACE(call);
        Ref<Exception> raised = InvokeDiscardingResult(MethodNamed("Fail"), m_Metronome.Get(), nullptr);
        ASSERT_FALSE(raised.IsNull());
        EXPECT_EQ(raised->GetClass(), InvalidOperationException::StaticClass());
        EXPECT_EQ(raised->GetMessageUTF8(), "out of time");
        EXPECT_EQ(raised->GetStackTraceUTF8(), "Zoo.Metronome:Fail()\n");
        EXPECT_EQ(GetScriptFrameDepth(), 0);
    }
    EXPECT_TRUE(InvokeDiscardingResult(MethodNamed("Tick"), m_Metronome.Get(), nullptr).IsNull());
    // Just the Tick above counted; the two failures added nothing.
    EXPECT_EQ(*Metronome::s_Ticks, 1);
}

// Dives `levels` frames through the frameless way in; the deepest raises and
// every frame above raises again what came back to it.
class Diver : public Object
{
    BRISOL_CLASS(Diver, Object)

public:
    // Dive(2) calls Dive(1), which calls Dive(0), which raises: n levels make n + 1 frames.
    void Dive(int32_t levels)
    {
        if (levels == 0)
            Raise<InvalidOperationException>("too deep");
        // Lowers the parameter in place and passes its address. The variable outlives the nested
        // call, so the pointer stays valid for as long as it is used.
        void* arguments[] = {&--levels};
        // The nested call hands the exception back as a value, so each level has to raise it again
        // for its own caller to see it.
        if (Ref<Exception> raised =
                InvokeDiscardingResult(*FindMethod(GetClass(), "Dive", 1), this, arguments);
            !raised.IsNull())
            Raise(raised);
    }
};

BRISOL_REGISTER(Diver, "Bilm", "Zoo")
void Diver::Bind(ClassBuilder<Diver>& c)
{
    c.Method<&Diver::Dive>("Dive");
}

TEST_F(InvokeDiscardingResultTest, AnExceptionUnwindingFramesPastTheNamedOnesLeavesTheStackAsFound)
{
    Ref<Diver> diver = New<Diver>();
    const Method& dive = *FindMethod(Diver::StaticClass(), "Dive", 1);
    // These dives open 11 and 301 frames. The expected text below is cut at kMaxRecordedFrames if
    // the dive goes deeper than that.
    for (int32_t levels : {10, 300})
    {
        SCOPED_TRACE(levels);
        int32_t argument = levels;
        void* arguments[] = {&argument};
        Ref<Exception> raised = InvokeDiscardingResult(dive, diver.Get(), arguments);
        ASSERT_FALSE(raised.IsNull());
        EXPECT_EQ(raised->GetMessageUTF8(), "too deep");
        // The stack is taken where the exception was first raised: as many
        // frames as it names, one per Dive.
        const int named = std::min<int>(levels + 1, static_cast<int>(detail::kMaxRecordedFrames));
        std::string expected;
        for (int frame = 0; frame < named; ++frame)
            expected += "Zoo.Diver:Dive()\n";
        EXPECT_EQ(raised->GetStackTraceUTF8(), expected);
        EXPECT_EQ(GetScriptFrameDepth(), 0);
        // A fresh call must name itself alone, which shows that no frame of the dive stayed behind
        // after the unwinding.
        EXPECT_TRUE(InvokeDiscardingResult(MethodNamed("Tick"), m_Metronome.Get(), nullptr).IsNull());
        EXPECT_EQ(s_StackSeen, "Zoo.Metronome:Tick()\n");
    }
}

// What a hand-built method last saw as its target, and through which way in.
Object* s_TargetSeen = nullptr;
// Has to stay 0 in the test below, because the static method may not be called through the
// frameless invoker.
int s_FramelessCalls = 0;

// Opens its own ScriptFrame, which the frameless variant below does not do.
Ref<Object> RecordTarget(const Method& method, Object* target, void* const*)
{
    ScriptFrame frame(method);
    s_TargetSeen = target;
    return nullptr;
}

void RecordTargetFrameless(const Method&, Object* target, void* const*)
{
    ++s_FramelessCalls;
    s_TargetSeen = target;
}

TEST_F(InvokeDiscardingResultTest, AStaticMethodNeverSeesATargetWhateverInvokersItsRecordWasGiven)
{
    // Records built by hand may offer a frameless invoker for any method; a
    // static one must still be called as Invoke calls it, without a target.
    ClassRecordBuilder builder("Bilm", "Zoo", "HandBuiltClock", Object::StaticClass());
    // Both invokers are offered, so the choice between them is left to InvokeDiscardingResult.
    builder.AddMethod("Chime", nullptr, {}, true, &RecordTarget, &RecordTargetFrameless);
    const Class* clock = builder.Finish(false);
    const Method& chime = *FindMethod(clock, "Chime", 0);
    for (int call = 0; call < 2; ++call)
    {
        SCOPED_TRACE(call);
        // Set to a real object first, so that the null found after the call proves that
        // RecordTarget ran and was handed no target.
        s_TargetSeen = m_Metronome.Get();
        EXPECT_TRUE(InvokeDiscardingResult(chime, m_Metronome.Get(), nullptr).IsNull());
        EXPECT_EQ(s_TargetSeen, nullptr);
        EXPECT_EQ(s_FramelessCalls, 0);
        EXPECT_EQ(GetScriptFrameDepth(), 0);
    }
}

} // namespace
} // namespace brisol::testing
