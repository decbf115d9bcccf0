/*
 * Follows script log messages from Debug through the shared Logger and its handler to the central
 * log. Results are read at three points: LogCapture holds the text and type that were logged,
 * RecordReport sees the mode and context, and RecordingHandler replaces the default handler to
 * show which types get past the filter. The logger, the preprocess callback and the recorded
 * reports are shared between tests. Each test that changes the logger therefore puts it back, and
 * the fixture clears the rest.
 */
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "platform/brisol/Boxing.h"
#include "platform/brisol/ClassLibrary.h"
#include "scriptapi/Debug.h"
#include "scriptapi/ScriptAPIClasses.h"
#include "tests/support/ScriptedSceneFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

namespace
{

// A message object that counts how often its text is asked for.
class CountedMessage : public brisol::Object
{
    BRISOL_CLASS(CountedMessage, brisol::Object)

public:
    brisol::Ref<brisol::String> ToString()
    {
        ++s_TextRequests;
        return brisol::NewStringFromUTF8("counted");
    }
    // Static because the filter test logs a new message object each time and needs one total for
    // all of them. It is set to zero before each case.
    static inline int s_TextRequests = 0;
};

BRISOL_REGISTER(CountedMessage, "OrvexEngine", "OrvexEngine.Tests")
void CountedMessage::Bind(brisol::ClassBuilder<CountedMessage>& c)
{
    c.Method<&CountedMessage::ToString>("ToString");
}

// A handler that keeps what reaches it.
class RecordingHandler : public brisol::Object, public OrvexEngine::ILogHandler
{
    BRISOL_CLASS(RecordingHandler, brisol::Object)

public:
    // Keeps the type and drops the context, format and arguments. Nothing is passed on, so the
    // central log stays empty while this handler is installed.
    void LogFormat(int32_t logType, brisol::Ref<brisol::Object>, brisol::Ref<brisol::String>,
                   brisol::Ref<brisol::Array>) override
    {
        types.push_back(logType);
    }
    std::vector<int32_t> types;
};

BRISOL_REGISTER(RecordingHandler, "OrvexEngine", "OrvexEngine.Tests")
void RecordingHandler::Bind(brisol::ClassBuilder<RecordingHandler>& c)
{
    c.Interface<OrvexEngine::ILogHandler>();
    c.Method<&RecordingHandler::LogFormat>("LogFormat");
}

// What the central log was asked to report, mode and context included.
struct ReportedMessage
{
    std::string message;
    int32_t mode;
    int32_t instanceID;
    // Lets EXPECT_EQ compare whole vectors of reports, with message, mode and instance id all
    // having to match.
    friend bool operator==(const ReportedMessage&, const ReportedMessage&) = default;
};
// Kept outside the fixture because RecordReport is a plain function and has no object to store its
// reports in.
std::vector<ReportedMessage> s_Reported;

// Has the parameter list that SetLogPreprocessCallback expects. The unnamed string and integer
// pointers are left untouched.
void RecordReport(const std::string& message, std::string*, std::string*, int32_t, std::string*, int32_t*,
                  int32_t mode, int32_t instanceID)
{
    s_Reported.push_back({message, mode, instanceID});
}

class ScriptDebugTest : public ScriptedSceneTest
{
protected:
    void SetUp() override
    {
        // Both groups of script classes are registered before the base fixture sets up the scene,
        // and the test classes come after the API whose ILogHandler interface they bind.
        OrvexEngine::RegisterScriptAPIClasses();
        brisol::RegisterClasses<CountedMessage, RecordingHandler>();
        ScriptedSceneTest::SetUp();
    }
    void TearDown() override
    {
        // The callback is removed before the list is cleared, so a message logged during the rest
        // of the teardown is not recorded for the next test.
        SetLogPreprocessCallback(nullptr);
        s_Reported.clear();
        ScriptedSceneTest::TearDown();
    }

    // Debug hands out its logger as an interface, and the cast gives access to the Logger class
    // itself. Each call leads to the same shared logger, so changes made through it last beyond
    // the test.
    static brisol::Ref<OrvexEngine::Logger> DefaultLogger()
    {
        brisol::Ref<OrvexEngine::ILogger> logger = OrvexEngine::Debug::get_logger();
        return brisol::Ref<OrvexEngine::Logger>(dynamic_cast<OrvexEngine::Logger*>(logger.Get()));
    }
};

TEST_F(ScriptDebugTest, LogWritesTheMessagesTextAsAPlainMessage)
{
    GameObject& gameObject = MakeObject("Speaker", Listener::kNone);
    LogCapture log;
    // Three kinds of message: a boxed number becomes its digits, null becomes the word "Null", and
    // a game object becomes its name followed by its class in brackets.
    OrvexEngine::Debug::Log(brisol::Box(int32_t{5}));
    OrvexEngine::Debug::Log(nullptr);
    OrvexEngine::Debug::Log(ScriptingWrapperFor(&gameObject));
    EXPECT_EQ(log.Take(),
              (std::vector<LogCapture::Entry>{{"5", kLogTypeLog},
                                              {"Null", kLogTypeLog},
                                              {"Speaker (OrvexEngine.GameObject)", kLogTypeLog}}));
}

TEST_F(ScriptDebugTest, AMessageReachesTheLogWholeWithItsNulCharactersShown)
{
    // The log's C strings would end the message at its first NUL.
    const struct
    {
        // Each text is built with an explicit length, since a string made from the literal alone
        // would stop at the first NUL. "before", one NUL and "after" make 12 characters.
        std::string text;
        const char* logged;
    } cases[] = {
        {std::string("before\0after", 12), "before\\0after"},
        {std::string("\0", 1), "\\0"},
        {std::string("a\0\0b\0", 5), "a\\0\\0b\\0"},
    };
    // Each NUL must appear as two visible characters, a backslash and a zero, and text after it
    // must be kept, including a NUL at the very end.
    for (const auto& c : cases)
    {
        LogCapture log;
        // The size is passed along with the data, for otherwise the text would be cut before it
        // reached the logger.
        OrvexEngine::Debug::Log(brisol::NewStringFromUTF8(c.text.data(), c.text.size()));
        EXPECT_EQ(log.Take(), (std::vector<LogCapture::Entry>{{c.logged, kLogTypeLog}}));
    }
}

TEST_F(ScriptDebugTest, EachLevelReachesTheLogWithItsModeAndContext)
{
    GameObject& gameObject = MakeObject("Context", Listener::kNone);
    brisol::Ref<brisol::Object> context = ScriptingWrapperFor(&gameObject);
    // Never read. It captures the messages of this test while the reports are checked through the
    // callback.
    LogCapture quiet;
    SetLogPreprocessCallback(&RecordReport);
    OrvexEngine::Debug::Log(brisol::NewStringFromUTF8("plain"));
    OrvexEngine::Debug::LogWarning(brisol::NewStringFromUTF8("warned"));
    OrvexEngine::Debug::LogError(brisol::NewStringFromUTF8("failed"));
    OrvexEngine::Debug::LogWarning(brisol::NewStringFromUTF8("warned here"), context);
    OrvexEngine::Debug::LogError(brisol::NewStringFromUTF8("failed here"), context);
    const int32_t id = gameObject.GetInstanceID();
    // The mode depends on the level alone and is the same with or without a context. The context
    // only changes the last value, from 0 to the object's instance id.
    EXPECT_EQ(s_Reported, (std::vector<ReportedMessage>{{"plain", 0x4400, 0},
                                                        {"warned", 0x4200, 0},
                                                        {"failed", 0x4100, 0},
                                                        {"warned here", 0x4200, id},
                                                        {"failed here", 0x4100, id}}));
}

TEST_F(ScriptDebugTest, TheLoggerFiltersByTypeBeforeAnythingIsFormatted)
{
    brisol::Ref<OrvexEngine::Logger> logger = DefaultLogger();
    brisol::Ref<RecordingHandler> handler = brisol::New<RecordingHandler>();
    // Kept so that the shared logger can be given its own handler back at the end.
    brisol::Ref<OrvexEngine::ILogHandler> original = logger->get_logHandler();
    logger->set_logHandler(brisol::Ref<OrvexEngine::ILogHandler>(handler));

    struct Case
    {
        bool enabled;
        int32_t limit;
        // The types expected to reach the handler, in the order the loop below logs them.
        std::vector<int32_t> passed;
    };
    // A type passes when it is not above the limit, and type 4 passes at any of these limits. With
    // limit 2, for example, only type 3 is held back. Switching the logger off stops type 4 as
    // well.
    const Case cases[] = {
        {true, 3, {0, 1, 2, 3, 4}},
        {true, 2, {0, 1, 2, 4}},
        {true, 0, {0, 4}},
        {false, 3, {}},
    };
    for (const Case& entry : cases)
    {
        logger->set_logEnabled(entry.enabled);
        logger->set_logTypeLimit(entry.limit);
        handler->types.clear();
        CountedMessage::s_TextRequests = 0;
        for (int32_t type = 0; type <= 4; ++type)
            logger->Log(type, brisol::New<CountedMessage>());
        EXPECT_EQ(handler->types, entry.passed) << entry.enabled << " " << entry.limit;
        // The text is asked for once per message that passes and not at all for one that is held
        // back. With limit 0 that is two requests for five messages.
        EXPECT_EQ(CountedMessage::s_TextRequests, static_cast<int>(entry.passed.size()));
    }
    // The table ends with the logger switched off, so the switch, limit and handler are set back
    // for the tests that follow.
    logger->set_logEnabled(true);
    logger->set_logTypeLimit(3);
    logger->set_logHandler(original);
}

TEST_F(ScriptDebugTest, DebugGoesThroughTheLoggersFilterAndHandler)
{
    brisol::Ref<OrvexEngine::Logger> logger = DefaultLogger();
    brisol::Ref<OrvexEngine::ILogHandler> original = logger->get_logHandler();
    LogCapture log;
    // At this limit plain messages and warnings are dropped, and only the error gets through.
    logger->set_logTypeLimit(0);
    OrvexEngine::Debug::Log(brisol::NewStringFromUTF8("dropped"));
    OrvexEngine::Debug::LogWarning(brisol::NewStringFromUTF8("dropped too"));
    OrvexEngine::Debug::LogError(brisol::NewStringFromUTF8("kept"));
    EXPECT_EQ(log.Take(), (std::vector<LogCapture::Entry>{{"kept", kLogTypeError}}));

    brisol::Ref<RecordingHandler> handler = brisol::New<RecordingHandler>();
    logger->set_logHandler(brisol::Ref<OrvexEngine::ILogHandler>(handler));
    // The limit has to go back up before the next call, because a plain message has type 3 and
    // would be dropped before reaching the new handler.
    logger->set_logTypeLimit(3);
    OrvexEngine::Debug::Log(brisol::NewStringFromUTF8("rerouted"));
    EXPECT_EQ(handler->types, std::vector<int32_t>{3});
    // The earlier Take already removed "kept", so an empty result shows that the rerouted message
    // did not reach the central log as well.
    EXPECT_TRUE(log.Take().empty());
    logger->set_logHandler(original);
}

TEST_F(ScriptDebugTest, TheDefaultHandlerFormatsItsArguments)
{
    brisol::Ref<OrvexEngine::Logger> logger = DefaultLogger();
    // An array of Object can hold the string and the boxed number side by side.
    brisol::Ref<brisol::Array> arguments = brisol::NewArray(brisol::Object::StaticClass(), 2);
    arguments->SetObject(0, brisol::NewStringFromUTF8("lane").Get());
    arguments->SetObject(1, brisol::Box(int32_t{3}).Get());
    LogCapture log;
    // Type 2 arrives as a warning. {0} is replaced by "lane" and {1} by 3, and the null is the
    // context, which this message does not have.
    logger->LogFormat(2, nullptr, brisol::NewStringFromUTF8("{0} {1} blocked"), arguments);
    EXPECT_EQ(log.Take(), (std::vector<LogCapture::Entry>{{"lane 3 blocked", kLogTypeWarning}}));
}

} // namespace
