/*
 * Checks how script stack traces are taken, joined and cleaned up as text. Tracer and Wanderer
 * supply real methods to name in a trace; the helper Raised builds exceptions with hand-written
 * traces, so the chain tests need no actual raise. Traces run from the innermost call outwards,
 * with one line per frame. The project folder is static state of StackTraceUtility, which is why
 * the fixture sets it again after every test.
 */
#include "RaisedScriptException.h"

#include "Runtime/Mono/ScriptingAPI.h"
#include "platform/brisol/Boxing.h"
#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/Invoke.h"
#include "scriptapi/StackTraceUtility.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace Tests
{

// A script class whose method asks for the trace of its own call, as the
// log's preprocessing does: through an invocation of ExtractStackTrace.
class Tracer : public brisol::Object
{
    BRISOL_CLASS(Tracer, brisol::Object)

public:
    // The parameters are unused and exist only to appear in the trace as "(Int32, String)".
    static brisol::Ref<brisol::String> TraceFrom(int32_t, brisol::Ref<brisol::String>)
    {
        // Looked up by name with zero parameters and then invoked through the runtime, not called
        // directly from C++.
        const brisol::Method* extract =
            brisol::FindMethod(OrvexEngine::StackTraceUtility::StaticClass(), "ExtractStackTrace", 0);
        ScriptingExceptionRef failure;
        ScriptingObjectRef trace = ScriptingInvokeMethod(extract, nullptr, nullptr, &failure);
        return brisol::Ref<brisol::String>(static_cast<brisol::String*>(trace.Get()));
    }
};

// Registered under the namespace OrvexEngine.Tests although the C++ namespace is Tests; the traces
// print the registered one.
BRISOL_REGISTER(Tracer, "OrvexEngine", "OrvexEngine.Tests")
void Tracer::Bind(brisol::ClassBuilder<Tracer>& c)
{
    c.Method<&Tracer::TraceFrom>("TraceFrom");
}

} // namespace Tests

// A type of the global namespace.
class Wanderer : public brisol::Object
{
    BRISOL_CLASS(Wanderer, brisol::Object)

public:
    static void Walk() {}
};

BRISOL_REGISTER(Wanderer, "OrvexEngine", "")
void Wanderer::Bind(brisol::ClassBuilder<Wanderer>& c)
{
    c.Method<&Wanderer::Walk>("Walk");
}

namespace
{

using OrvexEngine::StackTraceUtility;

class StackTraceUtilityTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { brisol::RegisterClasses<StackTraceUtility, Tests::Tracer, Wanderer>(); }
    // Keeps the "/game/" folder of the postprocessing test from reaching the tests that run after
    // it.
    void TearDown() override { StackTraceUtility::SetProjectFolder(brisol::NewStringFromUTF8("")); }

    // Fills the fields of an exception that is never thrown, so its trace is exactly the text
    // given. The inner exception makes a chain; the class is InvalidOperationException throughout.
    static brisol::Ref<brisol::Exception> Raised(const char* message, const char* trace,
                                                 brisol::Ref<brisol::Exception> inner = nullptr)
    {
        brisol::Ref<brisol::Exception> exception = brisol::New<brisol::InvalidOperationException>();
        exception->m_Message = brisol::NewStringFromUTF8(message);
        exception->m_StackTrace = brisol::NewStringFromUTF8(trace);
        exception->m_InnerException = std::move(inner);
        return exception;
    }
    static std::string Postprocess(const char* text, bool strip)
    {
        return brisol::StringToUTF8(
            StackTraceUtility::PostprocessStacktrace(brisol::NewStringFromUTF8(text), strip).Get());
    }
};

TEST_F(StackTraceUtilityTest, TheCallersFramesAreListedInnermostFirstWithTheirParameters)
{
    const brisol::Method* trace = brisol::FindMethod(Tests::Tracer::StaticClass(), "TraceFrom", 2);
    int32_t depth = 3;
    brisol::Ref<brisol::String> name = brisol::NewStringFromUTF8("x");
    // The integer is passed by its address, while the string is passed as the object pointer
    // itself.
    void* arguments[] = {&depth, name.Get()};
    ScriptingExceptionRef failure;
    ScriptingObjectRef result = ScriptingInvokeMethod(trace, nullptr, arguments, &failure);
    ASSERT_TRUE(failure.IsNull());
    // Only TraceFrom is listed: the frame of ExtractStackTrace, which took the trace, is left out.
    EXPECT_EQ(brisol::StringToUTF8(static_cast<brisol::String*>(result.Get())),
              "OrvexEngine.Tests.Tracer:TraceFrom(Int32, String)\n");

    const brisol::Method* walk = brisol::FindMethod(Wanderer::StaticClass(), "Walk", 0);
    // The methods are printed in the order given, innermost first. Wanderer has no namespace, so
    // no dot stands before its name.
    EXPECT_EQ(StackTraceUtility::FormatStackTrace({walk, trace}),
              "Wanderer:Walk()\nOrvexEngine.Tests.Tracer:TraceFrom(Int32, String)\n");
}

TEST_F(StackTraceUtilityTest, AnExceptionChainListsTheInnermostTraceFirst)
{
    // Built from the inside out: the exception with the blank message is wrapped by "middle", and
    // that one by "outer".
    brisol::Ref<brisol::Exception> outer =
        Raised("outer", "Game.Run:Update()",
               Raised("middle", "Game.Track:Build()", Raised("  ", "Game.Piece:Load()")));
    brisol::Ref<brisol::String> message;
    brisol::Ref<brisol::String> trace;
    StackTraceUtility::ExtractStringFromExceptionInternal(outer, &message, &trace);
    // The message is the innermost one's, whose blank text leaves only the type.
    EXPECT_EQ(brisol::StringToUTF8(message.Get()), "InvalidOperationException");
    // The innermost trace comes first. Each exception further out then adds a line saying what it
    // was raised again as, with its message, followed by its own trace.
    EXPECT_EQ(brisol::StringToUTF8(trace.Get()), "Game.Piece:Load()\n"
                                                 "Raised again as InvalidOperationException: middle\n"
                                                 "Game.Track:Build()\n"
                                                 "Raised again as InvalidOperationException: outer\n"
                                                 "Game.Run:Update()\n");
}

// A chain as long as a runaway retry loop makes: combined in time that
// follows its length, innermost first.
TEST_F(StackTraceUtilityTest, AHundredThousandDeepChainIsCombinedInOnePass)
{
    constexpr int kDepth = 100000;
    brisol::Ref<brisol::Exception> chain = Raised("0", "Game.Retry:Depth0()");
    // Each round wraps the chain so far, which leaves depth 0 innermost and depth 99999 outermost.
    for (int depth = 1; depth < kDepth; ++depth)
        chain = Raised(std::to_string(depth).c_str(),
                       ("Game.Retry:Depth" + std::to_string(depth) + "()").c_str(), std::move(chain));
    brisol::Ref<brisol::String> message;
    brisol::Ref<brisol::String> trace;
    StackTraceUtility::ExtractStringFromExceptionInternal(chain, &message, &trace);
    EXPECT_EQ(brisol::StringToUTF8(message.Get()), "InvalidOperationException: 0");
    const std::string text = brisol::StringToUTF8(trace.Get());
    EXPECT_TRUE(text.starts_with("Game.Retry:Depth0()\n"
                                 "Raised again as InvalidOperationException: 1\n"
                                 "Game.Retry:Depth1()\n"));
    EXPECT_TRUE(text.ends_with("Raised again as InvalidOperationException: 99999\n"
                               "Game.Retry:Depth99999()\n"));
    // Depth 0 gives one line and each of the other 99999 gives two, the "Raised again" line and
    // its trace: 1 + 2 * 99999 = 199999 = 2 * 100000 - 1.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2 * kDepth - 1);
}

TEST_F(StackTraceUtilityTest, OnlyExceptionsAreDescribed)
{
    brisol::Ref<brisol::String> message;
    brisol::Ref<brisol::String> trace;
    // A null reference and a boxed integer are both refused with the same exception class.
    // IsRuntimeFrameLine below answers a wrong type with InvalidCastException instead.
    for (brisol::Ref<brisol::Object> argument : {brisol::Ref<brisol::Object>(), brisol::Box(int32_t{1})})
    {
        const RaisedScriptException raised = CatchRaised(
            [&] { StackTraceUtility::ExtractStringFromExceptionInternal(argument, &message, &trace); });
        EXPECT_EQ(raised.exceptionClass, brisol::ArgumentException::StaticClass());
    }
    EXPECT_EQ(
        CatchRaised([] { StackTraceUtility::IsRuntimeFrameLine(brisol::Box(int32_t{1})); }).exceptionClass,
        brisol::InvalidCastException::StaticClass());
}

TEST_F(StackTraceUtilityTest, PostprocessingDropsRuntimeAndLoggingFramesAndTidiesTheRest)
{
    StackTraceUtility::SetProjectFolder(brisol::NewStringFromUTF8("/game/"));
    // Each raw line stands for one rule. The blank line, the "---" line and the Logger frame go in
    // both modes, while a leading "at", offsets in angle brackets, the project folder and "(no
    // file)" are cut out of lines that stay.
    const char* raw = "  at Game.Player:Jump() <0x1f> /game/Player.cpp line 12\n"
                      "\n"
                      "--- end of inner trace\n"
                      "OrvexEngine.Logger:Log(Int32, Object)\n"
                      "System.Reflection.Method:Invoke()\n"
                      "System.Runtime.Thunk:Call() [0x0004]\n"
                      "Game.Loop:Tick() (no file)\n"
                      "(wrapper thunk) Game.Loop:Tick() <0x00>\n"
                      "OrvexEngine.SetupCoroutine:InvokeMoveNext(IEnumerator, IntPtr)\n"
                      "Game.After:Stop()\\path";
    // With stripping on, the System.Reflection frame and the wrapper line go too, and the
    // bracketed offset is cut. System.Runtime.Thunk stays, so not every System frame is dropped.
    // The InvokeMoveNext frame ends the listing: it and Game.After, which follows it, are both
    // gone.
    EXPECT_EQ(Postprocess(raw, true), "Game.Player:Jump() Player.cpp (in  12)\n"
                                      "System.Runtime.Thunk:Call()\n"
                                      "Game.Loop:Tick() \n");
    // With stripping off those frames stay, and so does "[0x0004]". The last line is reached here,
    // and its backslash becomes a forward slash.
    EXPECT_EQ(Postprocess(raw, false), "Game.Player:Jump() Player.cpp (in  12)\n"
                                       "System.Reflection.Method:Invoke()\n"
                                       "System.Runtime.Thunk:Call() [0x0004]\n"
                                       "Game.Loop:Tick() \n"
                                       "(wrapper thunk) Game.Loop:Tick()\n"
                                       "OrvexEngine.SetupCoroutine:InvokeMoveNext(IEnumerator, IntPtr)\n"
                                       "Game.After:Stop()/path\n");
    // A null trace gives an empty string and raises nothing.
    EXPECT_EQ(brisol::StringToUTF8(StackTraceUtility::PostprocessStacktrace(nullptr, true).Get()), "");
}

} // namespace
