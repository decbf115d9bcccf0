/*
 * Raises script exceptions from native code and checks what arrives: the class, the formatted
 * message, and what logging or an escape to the engine makes of it. Tests get their exception
 * through Catch and keep the reference it returns, because the logging and handling calls are
 * given only a raw pointer. The tests of escaped exceptions share the ScriptExceptionsAreUnhandled
 * setting and the installed handlers, so each clears the setting again before it ends.
 */
#include "BridgeTestClasses.h"

#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Mono/ScriptingExceptions.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

namespace
{

using ScriptingExceptionsTest = BridgeTest;

// Turns a raise into a value: the exception object carried by the ScriptException, or null when
// the callable returns normally. Callers that use the result assert on IsNull first. A C++
// exception of another type is not caught here and fails the test.
brisol::Ref<brisol::Exception> Catch(const std::function<void()>& raise)
{
    try
    {
        raise();
    }
    catch (const brisol::ScriptException& raised)
    {
        return raised.GetException();
    }
    return nullptr;
}

TEST_F(ScriptingExceptionsTest, EachRaiseMakesItsClassWithTheFormattedMessage)
{
    // The engine assembly has to be loaded for RaiseOrvexException to find its own class; without
    // it the raise falls back to the base Exception class.
    Awake({"OrvexEngine.dll"});
    struct Case
    {
        std::function<void()> raise;
        const brisol::Class* expectedClass;
        const char* expectedMessage;
    };
    // The last two rows pass no text: a null object gives an empty message, while RaiseIfNull
    // gives the literal "(null)".
    const Case cases[] = {
        {[] { RaiseNullException("%s is null", "target"); }, brisol::NullReferenceException::StaticClass(),
         "target is null"},
        {[] { RaiseArgumentException("index %d", 7); }, brisol::ArgumentException::StaticClass(), "index 7"},
        {[] { RaiseInvalidOperationException("busy"); }, brisol::InvalidOperationException::StaticClass(),
         "busy"},
        {[] { RaiseSecurityException("denied"); }, brisol::SecurityException::StaticClass(), "denied"},
        {[] { RaiseOrvexException("Tag: %s is not defined.", "Enemy"); },
         BridgeScripts::OrvexException::StaticClass(), "Tag: Enemy is not defined."},
        {[] { RaiseNullReferenceForObject(nullptr); }, brisol::NullReferenceException::StaticClass(), ""},
        {[] { RaiseIfNull<int>(nullptr); }, brisol::NullReferenceException::StaticClass(), "(null)"},
    };
    for (const Case& entry : cases)
    {
        brisol::Ref<brisol::Exception> raised = Catch(entry.raise);
        ASSERT_FALSE(raised.IsNull()) << entry.expectedMessage;
        EXPECT_EQ(raised->GetClass(), entry.expectedClass) << entry.expectedMessage;
        EXPECT_EQ(raised->GetMessageUTF8(), entry.expectedMessage);
    }
    // A pointer that is not null comes back unchanged, so RaiseIfNull can wrap an expression in
    // place.
    int value = 3;
    EXPECT_EQ(RaiseIfNull(&value), &value);
}

TEST_F(ScriptingExceptionsTest, ALongMessageArrivesCutTo5119Characters)
{
    // 6000 characters go in and 5119 come out, so the last 881 are dropped without an error. Since
    // 'x' takes one byte in UTF-8, the byte length and the script string's own length are the same
    // number.
    const std::string longText(6000, 'x');
    brisol::Ref<brisol::Exception> raised = Catch([&] { RaiseArgumentException("%s", longText.c_str()); });
    ASSERT_FALSE(raised.IsNull());
    EXPECT_EQ(raised->GetMessageUTF8(), std::string(5119, 'x'));
    EXPECT_EQ(raised->get_Message()->GetLength(), 5119);
}

TEST_F(ScriptingExceptionsTest, WithoutTheEngineAssemblyAnOrvexExceptionStillLeavesNativeCode)
{
    // An empty list loads no engine assembly. Only the class of the exception changes; the message
    // is still formatted, "lost %d" with 1 giving "lost 1".
    Awake({});
    brisol::Ref<brisol::Exception> raised = Catch([] { RaiseOrvexException("lost %d", 1); });
    ASSERT_FALSE(raised.IsNull());
    EXPECT_EQ(raised->GetClass(), brisol::Exception::StaticClass());
    EXPECT_EQ(raised->GetMessageUTF8(), "lost 1");
}

TEST_F(ScriptingExceptionsTest, ScopedNativeObjectsAreDestroyedWhileARaiseUnwinds)
{
    // The destructor writes through a pointer to a flag outside the callable, because the object
    // itself is gone by the time the test looks.
    struct Scoped
    {
        bool* destroyed;
        ~Scoped() { *destroyed = true; }
    };
    bool destroyed = false;
    // The returned exception is dropped on purpose: this test needs only the unwinding. A raise
    // that left native code without running C++ destructors would leave the flag false.
    Catch(
        [&]
        {
            Scoped scoped{&destroyed};
            RaiseArgumentException("unwind");
        });
    EXPECT_TRUE(destroyed);
}

TEST_F(ScriptingExceptionsTest, LoggedExceptionsCarryTheExtraTextBeforeTheirMessage)
{
    brisol::Ref<brisol::Exception> raised = Catch([] { RaiseArgumentException("boom"); });
    ASSERT_FALSE(raised.IsNull());
    BridgeLogCapture log;
    LogScriptingException(raised.Get(), 0, "");
    // The extra text is joined to the message as it stands, so the colon and space come from the
    // caller.
    LogScriptingException(raised.Get(), 0, "While loading: ");
    ASSERT_EQ(log.entries().size(), 2u);
    EXPECT_EQ(log.entries()[0].message, "boom");
    EXPECT_EQ(log.entries()[1].message, "While loading: boom");
    EXPECT_EQ(log.entries()[0].type, kLogTypeException);
}

TEST_F(ScriptingExceptionsTest, ExtractedInfoNamesNoFileAndLineMinusOne)
{
    brisol::Ref<brisol::Exception> raised = Catch([] { RaiseInvalidOperationException("busy"); });
    ScriptingExceptionInfo info;
    ExtractScriptingExceptionInfo(raised.Get(), info);
    EXPECT_EQ(info.message, "busy");
    // The file is a fixed sentence, not an empty string, so code that shows it must not treat it
    // as a path.
    EXPECT_EQ(info.file, "currently not available on brisol");
    EXPECT_EQ(info.line, -1);
    EXPECT_EQ(info.errorNumber, 0);
}

// Holds raw pointers compared by identity; the test's own reference keeps the exceptions alive.
// The list outlasts a test, so it is cleared before use.
std::vector<brisol::Exception*> s_Reported;
void RecordUnhandled(brisol::Exception* exception)
{
    s_Reported.push_back(exception);
}

TEST_F(ScriptingExceptionsTest, EscapedExceptionsAreLoggedAndReportedOnlyWhileTheSettingIsOn)
{
    brisol::Ref<brisol::Exception> raised = Catch([] { RaiseArgumentException("escaped"); });
    s_Reported.clear();
    ScriptingAddUnhandledExceptionHandler(&RecordUnhandled);
    BridgeLogCapture log;

    ScriptExceptionsAreUnhandled = false;
    // With the setting off, the exception is logged once and no handler hears of it.
    HandleEngineCalledScriptException(raised.Get(), 12);
    EXPECT_TRUE(s_Reported.empty());
    EXPECT_EQ(log.Count("escaped"), 1u);

    ScriptExceptionsAreUnhandled = true;
    // The false argument turns off logging for this call: the handler gets the exception, yet the
    // count of "escaped" stays at 1 from the call before.
    HandleEngineCalledScriptException(raised.Get(), 12, false);
    EXPECT_EQ(s_Reported, std::vector<brisol::Exception*>{raised.Get()});
    EXPECT_EQ(log.Count("escaped"), 1u);

    // Off the main thread the engine's catcher lets the process go on.
    ScriptingAddUnhandledExceptionHandler(&NativeUnhandledExceptionHandler);
    std::thread worker([&] { HandleEngineCalledScriptException(raised.Get(), 12, false); });
    // The worker appends to s_Reported without a lock, so it must be joined before the size is
    // read. The second entry comes from RecordUnhandled, which stays installed beside the handler
    // added after it.
    worker.join();
    EXPECT_EQ(s_Reported.size(), 2u);
    ScriptExceptionsAreUnhandled = false;
}

using ScriptingExceptionsDeathTest = BridgeTest;

TEST_F(ScriptingExceptionsDeathTest, AnEscapedExceptionOnTheMainThreadEndsTheProcess)
{
    brisol::Ref<brisol::Exception> raised = Catch([] { RaiseArgumentException("fatal"); });
    ScriptingAddUnhandledExceptionHandler(&NativeUnhandledExceptionHandler);
    // The block runs in a child process, so the setting it turns on does not reach this one. The
    // empty pattern accepts whatever the child prints.
    EXPECT_DEATH(
        {
            ScriptExceptionsAreUnhandled = true;
            HandleEngineCalledScriptException(raised.Get(), 0, false);
        },
        "");
    // Cleared, the same exception leaves the process running.
    ScriptExceptionsAreUnhandled = false;
    HandleEngineCalledScriptException(raised.Get(), 0, false);
}

[[noreturn]] void CrashWithStatusSeven()
{
    // EXPECT_EXIT matches its pattern against the child's stderr, so the text must go there. _Exit
    // then ends the process without running static destructors or exit handlers.
    std::fputs("crash call ran\n", stderr);
    std::_Exit(7);
}

void CrashThatReturns() {}

TEST_F(ScriptingExceptionsDeathTest, TheInstalledCrashCallEndsTheProcessAndMayNotComeBack)
{
    brisol::Ref<brisol::Exception> raised = Catch([] { RaiseArgumentException("fatal"); });
    ScriptingAddUnhandledExceptionHandler(&NativeUnhandledExceptionHandler);
    // Shared by the two child processes and the worker thread. The worker runs in this process, so
    // its call leaves the setting on here until the last line clears it.
    const auto escape = [&] {
        ScriptExceptionsAreUnhandled = true;
        HandleEngineCalledScriptException(raised.Get(), 0, false);
    };
    SetUnhandledExceptionCrash(&CrashWithStatusSeven);
    // Both the status 7 and the printed text must match, which tells the installed call apart from
    // an abort.
    EXPECT_EXIT(escape(), testing::ExitedWithCode(7), "crash call ran");
    // Off the main thread the crash call is not made.
    std::thread worker(escape);
    worker.join();
    // A crash call that returns still ends the process.
    SetUnhandledExceptionCrash(&CrashThatReturns);
    EXPECT_EXIT(escape(), testing::KilledBySignal(SIGABRT), "");
    // Takes CrashThatReturns out again so that it does not stay installed after this test.
    SetUnhandledExceptionCrash(nullptr);
    ScriptExceptionsAreUnhandled = false;
}

} // namespace
