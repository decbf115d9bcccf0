/*
 * Checks how OrvexException is constructed, serialised, raised from native code and logged, and
 * how TrackedReference compares with null. The fixture's Chain supplies three nested exceptions,
 * which the logging tests pass to the handler or the engine before reading back the captured
 * entries or extracted texts. The serialisation test fills a SerializationInfo from one exception
 * and constructs another from it, so the values compared have travelled through the data. The
 * TrackedReference test runs without the fixture and registers its own class.
 */
#include "Runtime/Mono/ScriptingExceptions.h"
#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/SerializationInfo.h"
#include "scriptapi/OrvexException.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "scriptapi/TrackedReference.h"
#include "scriptapi/UnhandledExceptionHandler.h"
#include "tests/scriptapi/RaisedScriptException.h"
#include "tests/support/ScriptedSceneFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace
{

using OrvexEngine::OrvexException;
using OrvexEngine::TrackedReference;
using OrvexEngine::UnhandledExceptionHandler;

class EngineExceptionTest : public ScriptedSceneTest
{
protected:
    void SetUp() override
    {
        OrvexEngine::RegisterScriptAPIClasses();
        ScriptedSceneTest::SetUp();
    }
    // Builds from the inside out, because an exception takes its inner one as a constructor
    // argument. Followed through get_InnerException, the result reads "no run", "no level", "no
    // track".
    static brisol::Ref<brisol::Exception> Chain()
    {
        auto innermost = brisol::New<OrvexException>(brisol::NewStringFromUTF8("no track"));
        auto middle = brisol::New<OrvexException>(brisol::NewStringFromUTF8("no level"),
                                                  brisol::Ref<brisol::Exception>(innermost));
        return brisol::New<OrvexException>(brisol::NewStringFromUTF8("no run"),
                                           brisol::Ref<brisol::Exception>(middle));
    }
};

TEST_F(EngineExceptionTest, EveryConstructorButTheSerialisationOneSetsTheResultCode)
{
    const brisol::Ref<OrvexException> made[] = {
        brisol::New<OrvexException>(),
        brisol::New<OrvexException>(brisol::NewStringFromUTF8("m")),
        brisol::New<OrvexException>(brisol::NewStringFromUTF8("m"), brisol::New<brisol::Exception>()),
    };
    // The code has its top bit set, so it is negative as a signed 32-bit value; the cast lets it
    // be compared with the hexadecimal constant.
    for (const brisol::Ref<OrvexException>& exception : made)
        EXPECT_EQ(static_cast<uint32_t>(exception->get_HResult()), 0x80004003u);
    EXPECT_FALSE(made[0]->GetMessageUTF8().empty());
}

TEST_F(EngineExceptionTest, TheSerialisationConstructorTakesEverythingFromTheData)
{
    // The source has another class and another result code than OrvexException, so a value taken
    // from the new object's own defaults instead of the data would fail the comparisons below.
    auto written = brisol::New<brisol::InvalidOperationException>();
    written->m_Message = brisol::NewStringFromUTF8("lane closed");
    written->m_InnerException = brisol::New<OrvexException>(brisol::NewStringFromUTF8("no track"));
    written->m_StackTrace = brisol::NewStringFromUTF8("Game.Lanes:Close()");
    written->set_HResult(static_cast<int32_t>(0x80131509u));
    auto info = brisol::New<brisol::SerializationInfo>();
    brisol::WriteExceptionData(*written, *info);

    auto read = brisol::New<OrvexException>(info, brisol::StreamingContext{});
    EXPECT_EQ(read->GetMessageUTF8(), "lane closed");
    // Compares pointers: the data holds a reference to the inner exception, and the same object
    // comes back.
    EXPECT_EQ(read->get_InnerException().Get(), written->m_InnerException.Get());
    EXPECT_EQ(read->GetStackTraceUTF8(), "Game.Lanes:Close()");
    EXPECT_EQ(static_cast<uint32_t>(read->get_HResult()), 0x80131509u) << "the data's code, not the engine's";
    EXPECT_EQ(read->GetClass(), OrvexException::StaticClass());
}

TEST_F(EngineExceptionTest, TheSerialisationConstructorRefusesNoDataAndDataMissingAMember)
{
    const RaisedScriptException none =
        CatchRaised([] { brisol::New<OrvexException>(nullptr, brisol::StreamingContext{}); });
    EXPECT_EQ(none.exceptionClass, brisol::ArgumentNullException::StaticClass());

    auto partial = brisol::New<brisol::SerializationInfo>();
    // Only ClassName and Message are present. The stack trace and result code are absent too, but
    // the error names InnerException, so that is where reading stops.
    partial->AddValue(brisol::NewStringFromUTF8("ClassName"),
                      brisol::NewStringFromUTF8("OrvexEngine.OrvexException"));
    partial->AddValue(brisol::NewStringFromUTF8("Message"), brisol::NewStringFromUTF8("m"));
    const RaisedScriptException missing =
        CatchRaised([&] { brisol::New<OrvexException>(partial, brisol::StreamingContext{}); });
    EXPECT_EQ(missing.exceptionClass, brisol::SerializationException::StaticClass());
    EXPECT_EQ(missing.message, "Member 'InnerException' was not found.");

    // Message was added above, so a second value under that name is refused, even a null one.
    const RaisedScriptException twice =
        CatchRaised([&] { partial->AddValue(brisol::NewStringFromUTF8("Message"), nullptr); });
    EXPECT_EQ(twice.exceptionClass, brisol::SerializationException::StaticClass());
}

// What native code raises is built by the runtime from the class's name,
// and is constructed as a script's own would be.
TEST_F(EngineExceptionTest, TheEnginesRaisedExceptionCarriesTheResultCodeAndItsMessage)
{
    try
    {
        RaiseOrvexException("Lane %d is closed", 4);
    }
    catch (const brisol::ScriptException& raised)
    {
        const brisol::Ref<brisol::Exception> exception = raised.GetException();
        EXPECT_EQ(exception->GetClass(), OrvexException::StaticClass());
        EXPECT_EQ(static_cast<uint32_t>(exception->get_HResult()), 0x80004003u);
        EXPECT_EQ(exception->GetMessageUTF8(), "Lane 4 is closed");
        return;
    }
    ADD_FAILURE() << "nothing was raised";
}

TEST_F(EngineExceptionTest, AnUnhandledChainLogsOneErrorPerExceptionOutermostFirst)
{
    LogCapture log;
    UnhandledExceptionHandler::PrintException(brisol::NewStringFromUTF8("Top: "), Chain());
    const std::vector<LogCapture::Entry> entries = log.Take();
    // Stops on a wrong count, because the loop below uses the entry index on an array of three
    // messages.
    ASSERT_EQ(entries.size(), 3u);
    const char* messages[] = {"no run", "no level", "no track"};
    for (size_t index = 0; index < entries.size(); ++index)
    {
        EXPECT_EQ(entries[index].type, kLogTypeError);
        // Searches inside the text instead of comparing all of it, since the first entry has the
        // caller's prefix in front.
        EXPECT_NE(entries[index].message.find(std::string("OrvexEngine.OrvexException: ") + messages[index]),
                  std::string::npos)
            << entries[index].message;
    }
    EXPECT_EQ(entries[0].message.rfind("Top: ", 0), 0u);
}

TEST_F(EngineExceptionTest, TheCatcherRegisteredAtStartUpLogsWhatTheDomainReports)
{
    // The MonoManager's awake registered it; a second registration adds nothing.
    UnhandledExceptionHandler::RegisterUECatcher();
    LogCapture log;
    // Off the main thread the engine's handler returns instead of ending the process.
    std::thread reporter([] { ScriptingReportUnhandledException(Chain().Get()); });
    // The join ensures the reporter has finished before the log is read. Three entries for a chain
    // of three show that the second registration did not double them to six.
    reporter.join();
    EXPECT_EQ(log.Take().size(), 3u);
}

TEST_F(EngineExceptionTest, TheEngineLogsAnEscapedExceptionWithTheScriptSidesTexts)
{
    brisol::Ref<brisol::Exception> chain = Chain();
    chain->get_InnerException()->get_InnerException()->m_StackTrace =
        brisol::NewStringFromUTF8("Game.Piece:Load()");
    chain->get_InnerException()->m_StackTrace = brisol::NewStringFromUTF8("Game.Track:Build()");
    chain->m_StackTrace = brisol::NewStringFromUTF8("Game.Run:Update()");
    ScriptingExceptionInfo info;
    ExtractScriptingExceptionInfo(chain.Get(), info);
    // The message comes from the innermost exception, with the class name lacking its namespace.
    // The trace starts there as well: the innermost frames, then a line naming the exception that
    // wrapped it.
    EXPECT_EQ(info.message, "OrvexException: no track");
    EXPECT_EQ(info.stackTrace.rfind("Game.Piece:Load()\nRaised again as OrvexException: no level\n", 0), 0u)
        << info.stackTrace;
}

TEST(TrackedReference, EqualityAndTruthLookAtTheNativePointer)
{
    brisol::RegisterClasses<TrackedReference>();
    // Only the address of this int matters. Two separate references holding it are equal, while
    // one whose pointer was not set counts as null from either side.
    int native = 0;
    auto live = brisol::New<TrackedReference>();
    auto sameNative = brisol::New<TrackedReference>();
    auto gone = brisol::New<TrackedReference>();
    live->m_Ptr.value = &native;
    sameNative->m_Ptr.value = &native;
    EXPECT_TRUE(TrackedReference::op_Equality(live, sameNative));
    EXPECT_TRUE(TrackedReference::op_Equality(gone, nullptr));
    EXPECT_TRUE(TrackedReference::op_Equality(nullptr, gone));
    EXPECT_TRUE(TrackedReference::op_Equality(nullptr, nullptr));
    EXPECT_FALSE(TrackedReference::op_Equality(live, gone));
    EXPECT_FALSE(TrackedReference::op_Equality(live, nullptr));
    EXPECT_TRUE(TrackedReference::op_Implicit(live));
    EXPECT_FALSE(TrackedReference::op_Implicit(gone));
    EXPECT_TRUE(gone->Equals(nullptr));
    // A string is no TrackedReference and is compared as null would be: it equals the reference
    // without a native pointer and differs from the live one.
    EXPECT_TRUE(gone->Equals(brisol::NewStringFromUTF8("not a reference")));
    EXPECT_FALSE(live->Equals(brisol::NewStringFromUTF8("not a reference")));
}

} // namespace
