/*
 * Follows a log message to its two outlets, the registered observers and the console sink, and
 * checks what each one receives. ReportLogMessage applies the preprocessor and the stack trace
 * setting on the way, while DispatchLogMessage is called directly where a test supplies the traces
 * itself. The mode bits decide the log type and the console channel. A message logged from inside
 * another one on the same thread is dropped, but threads do not block each other's messages.
 */
#include "ConsoleCapture.h"

#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Modules/GlobalCallbacks.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using ::testing::ElementsAre;

namespace
{
struct Observed
{
    std::string message;
    std::string strippedTrace;
    LogType type;
    bool isMainThread;
};

// Appended to without a lock, so the tests that use it let one thread log at a time; the test with
// many threads counts with an atomic instead.
std::vector<Observed> s_Observed;

void RecordingObserver(const std::string& message, const std::string& strippedTrace, LogType type,
                       bool isMainThread)
{
    s_Observed.push_back({message, strippedTrace, type, isMainThread});
}

// Every test starts with an empty record and one registered observer. TearDown also resets the
// preprocessor and the trace setting, which are global, so a test may change them without putting
// them back.
class LogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        s_Observed.clear();
        GetGlobalCallbacks().logMessage.Register(&RecordingObserver);
    }
    void TearDown() override
    {
        GetGlobalCallbacks().logMessage.Unregister(&RecordingObserver);
        SetLogPreprocessCallback(nullptr);
        SetStackTraceLogType(kStackTraceLogScriptOnly);
    }

    // A member, so it exists before SetUp and until after TearDown, and the console is captured
    // for the whole test.
    ConsoleCapture console;
};

// Stands in for the scripting layer: attaches two traces and points the
// message at a script file.
void ScriptTracePreprocessor(const std::string&, std::string* strippedTrace, std::string* fullTrace, int32_t,
                             std::string* file, int32_t* line, int32_t, int32_t)
{
    *strippedTrace = "Player:Update()";
    *fullTrace = "Player:Update()\nEngine:Tick()";
    *file = "Assets/Player.cs";
    *line = 99;
}

struct ConsoleTextCase
{
    const char* name;
    int32_t stackTraceLogType;
    bool withPreprocessor;
    int32_t errorCode;
    const char* file;
    int32_t mode;
    const char* expected;
};

class LogConsoleTextTest : public LogTest, public ::testing::WithParamInterface<ConsoleTextCase>
{
};
} // namespace

TEST_P(LogConsoleTextTest, PrintsExactly)
{
    const ConsoleTextCase& c = GetParam();
    SetStackTraceLogType(c.stackTraceLogType);
    if (c.withPreprocessor)
        SetLogPreprocessCallback(&ScriptTracePreprocessor);

    // The line passed is 12 in every case, so a 99 in the expected text can only have come from
    // the preprocessor.
    ReportLogMessage("Something broke", c.errorCode, c.file, 12, c.mode);

    EXPECT_THAT(console.Texts(), ElementsAre(c.expected));
}

// The long layout is the message, the full trace, a space and then the location on a line of its
// own; an empty trace leaves a line holding just the space. With traces set to none, the message
// stands alone unless the error code is not zero or the mode is 0x100 or 0x200. Those bring back
// the location, but not the trace.
INSTANTIATE_TEST_SUITE_P(
    Cases, LogConsoleTextTest,
    ::testing::Values(
        ConsoleTextCase{"NoneIsTheMessageAlone", kStackTraceLogNone, false, 0, "", 1, "Something broke\n"},
        ConsoleTextCase{"ScriptOnlyAddsAnEmptyTraceAndTheLocation", kStackTraceLogScriptOnly, false, 0, "", 1,
                        "Something broke\n \n(Filename:  Line: 12)\n\n"},
        ConsoleTextCase{"FullBehavesLikeScriptOnly", kStackTraceLogFull, false, 0, "", 1,
                        "Something broke\n \n(Filename:  Line: 12)\n\n"},
        ConsoleTextCase{"NoneStillShowsTheLocationForMode0x100", kStackTraceLogNone, false, 0, "a.cpp", 0x100,
                        "Something broke\n \n(Filename: a.cpp Line: 12)\n\n"},
        ConsoleTextCase{"NoneStillShowsTheLocationForMode0x200", kStackTraceLogNone, false, 0, "a.cpp", 0x200,
                        "Something broke\n \n(Filename: a.cpp Line: 12)\n\n"},
        ConsoleTextCase{"ErrorCodeWinsOverNone", kStackTraceLogNone, false, 5, "b.cpp", 1,
                        "Something broke\n \n(Error: 5 Filename: b.cpp Line: 12)\n\n"},
        ConsoleTextCase{"ErrorCodeWithScriptOnly", kStackTraceLogScriptOnly, false, -3, "", 4,
                        "Something broke\n \n(Error: -3 Filename:  Line: 12)\n\n"},
        ConsoleTextCase{
            "TraceAndLocationFromThePreprocessor", kStackTraceLogScriptOnly, true, 0, "", 1,
            "Something broke\nPlayer:Update()\nEngine:Tick() \n(Filename: Assets/Player.cs Line: 99)\n\n"},
        ConsoleTextCase{"NoneDropsThePreprocessorsTrace", kStackTraceLogNone, true, 0, "", 1,
                        "Something broke\n"},
        ConsoleTextCase{"NoneKeepsThePreprocessorsLocation", kStackTraceLogNone, true, 0, "", 0x200,
                        "Something broke\n \n(Filename: Assets/Player.cs Line: 99)\n\n"}),
    [](const ::testing::TestParamInfo<ConsoleTextCase>& info) { return std::string(info.param.name); });

// Null traces choose another layout than empty ones: the location follows on the message's own
// line. The error part appears only for a code other than zero, so 9 is shown and 0 is left out.
TEST_F(LogTest, DispatchWithoutTracesUsesTheSingleLineFormats)
{
    DispatchLogMessage("Plain", nullptr, nullptr, 0, "c.cpp", 7, 1);
    DispatchLogMessage("Coded", nullptr, nullptr, 9, "c.cpp", 8, 1);
    EXPECT_THAT(console.Texts(), ElementsAre("Plain (Filename: c.cpp Line: 7)\n",
                                             "Coded (Error: 9 Filename: c.cpp Line: 8)\n"));
}

TEST_F(LogTest, DispatchPassesTheStrippedTraceToObserversAndTheFullTraceToTheConsole)
{
    DispatchLogMessage("NullReferenceException", "short", "short\nlong", 0, "", 0, kLogModeScriptException);
    ASSERT_EQ(s_Observed.size(), 1u);
    EXPECT_EQ(s_Observed[0].message, "NullReferenceException");
    EXPECT_EQ(s_Observed[0].strippedTrace, "short");
    EXPECT_EQ(s_Observed[0].type, kLogTypeException);
    // The location is printed even when the file name is empty and the line is 0.
    EXPECT_THAT(console.Texts(),
                ElementsAre("NullReferenceException\nshort\nlong \n(Filename:  Line: 0)\n\n"));
}

TEST_F(LogTest, ObserversGetTheStrippedTraceButNeverTheConsoleText)
{
    SetLogPreprocessCallback(&ScriptTracePreprocessor);
    ReportLogMessage("Hello", 0, "", 1, kLogModeLog);
    // The preprocessor stays installed and still supplies its trace, yet the second observer call
    // gets an empty one: the setting holds for observers as well as for the console.
    SetStackTraceLogType(kStackTraceLogNone);
    ReportLogMessage("Quiet", 0, "", 1, kLogModeLog);

    ASSERT_EQ(s_Observed.size(), 2u);
    EXPECT_EQ(s_Observed[0].message, "Hello");
    EXPECT_EQ(s_Observed[0].strippedTrace, "Player:Update()");
    EXPECT_TRUE(s_Observed[0].isMainThread);
    EXPECT_EQ(s_Observed[1].message, "Quiet");
    EXPECT_EQ(s_Observed[1].strippedTrace, "");
}

TEST_F(LogTest, ObserversLearnWhetherTheReportCameFromTheMainThread)
{
    std::thread worker([] { ReportLogMessage("from a worker", 0, "", 1, kLogModeLog); });
    // The observer appends from the worker's thread, so the join has to come before the record is
    // read.
    worker.join();
    ASSERT_EQ(s_Observed.size(), 1u);
    EXPECT_FALSE(s_Observed[0].isMainThread);
}

struct ModeCase
{
    int32_t mode;
    LogType type;
    int32_t channel;
};

class LogModeTest : public LogTest, public ::testing::WithParamInterface<ModeCase>
{
};

// Asks the two mapping functions directly, then sends a real report, so that a dispatch deriving
// its type or channel differently would be noticed.
TEST_P(LogModeTest, DerivesTypeAndChannel)
{
    const ModeCase& c = GetParam();
    EXPECT_EQ(LogTypeFromMode(c.mode), c.type);
    EXPECT_EQ(ConsoleChannelFromMode(c.mode), c.channel);

    ReportLogMessage("m", 0, "", 1, c.mode);
    ASSERT_EQ(s_Observed.size(), 1u);
    EXPECT_EQ(s_Observed[0].type, c.type);
    ASSERT_EQ(console.Prints().size(), 1u);
    EXPECT_EQ(console.Prints()[0].channel, c.channel);
}

// Type and channel are worked out separately, so a combined mode may take them from different
// bits. 0x2 alone is an assert on channel 1; 0x202 is still an assert but moves to channel 2. A
// mode such as 0 or 0x8 falls through to a plain log on channel 0.
INSTANTIATE_TEST_SUITE_P(
    Modes, LogModeTest,
    ::testing::Values(ModeCase{0, kLogTypeLog, 0}, ModeCase{0x20001, kLogTypeException, 0},
                      ModeCase{0x804, kLogTypeError, 3}, ModeCase{0x1000, kLogTypeWarning, 0},
                      ModeCase{kLogModeError, kLogTypeError, 0}, ModeCase{kLogModeLog, kLogTypeLog, 3},
                      ModeCase{kLogModeRegistryError, kLogTypeError, 0},
                      ModeCase{kLogModeWarning, kLogTypeWarning, 2},
                      ModeCase{kLogModeOutOfMemory, kLogTypeError, 0},
                      ModeCase{kLogModeErrorNoStackTrace, kLogTypeError, 0},
                      ModeCase{kLogModeScriptException, kLogTypeException, 3},
                      ModeCase{0x2, kLogTypeAssert, 1}, ModeCase{0x200000, kLogTypeAssert, 1},
                      ModeCase{0x80, kLogTypeWarning, 2}, ModeCase{0x400, kLogTypeLog, 3},
                      ModeCase{0x100000, kLogTypeError, 0}, ModeCase{0x202, kLogTypeAssert, 2},
                      ModeCase{0x4100, kLogTypeError, 0}, ModeCase{0x8, kLogTypeLog, 0}));

TEST(LogModeForScriptLogType, MapsEachTypeAndFallsBackToAssert)
{
    // Each mode has 0x4000 set next to the bit that gives the type: 0x204000 is 0x200000, an
    // assert in the table above, plus 0x4000. The types 5 and -1 are outside the known ones and
    // get the assert mode.
    const std::pair<int32_t, int32_t> cases[] = {
        {kLogTypeError, 0x4100}, {kLogTypeAssert, 0x204000},   {kLogTypeWarning, 0x4200},
        {kLogTypeLog, 0x4400},   {kLogTypeException, 0x24000}, {5, 0x204000},
        {-1, 0x204000}};
    for (const auto& [type, mode] : cases)
        EXPECT_EQ(LogModeForScriptLogType(type), mode) << "type " << type;
}

namespace
{
// Answers each message with another one. Were the nested message let through, it would come back
// to this observer and the chain would not end.
void ObserverThatLogs(const std::string& message, const std::string&, LogType, bool)
{
    ReportLogMessage(("echo of " + message).c_str(), 0, "", 1, kLogModeError);
}

// The same from the console side. It keeps nothing, so the test has to judge by what the observer
// recorded.
int SinkThatLogs(int, const char*, va_list)
{
    ReportLogMessage("from the sink", 0, "", 1, kLogModeError);
    return 0;
}
} // namespace

TEST_F(LogTest, MessageLoggedFromInsideAnObserverIsDropped)
{
    SetStackTraceLogType(kStackTraceLogNone);
    // Runs beside the recording observer, so a nested message that got through would appear as an
    // extra entry there.
    GetGlobalCallbacks().logMessage.Register(&ObserverThatLogs);
    ReportLogMessage("outer", 0, "", 1, kLogModeError);
    GetGlobalCallbacks().logMessage.Unregister(&ObserverThatLogs);

    ASSERT_EQ(s_Observed.size(), 1u);
    EXPECT_EQ(s_Observed[0].message, "outer");
    EXPECT_THAT(console.Texts(), ElementsAre("outer\n"));

    ReportLogMessage("after", 0, "", 1, kLogModeError);
    EXPECT_EQ(s_Observed.size(), 2u) << "the thread may log again once the first message is done";
}

TEST_F(LogTest, MessageLoggedFromInsideTheConsoleSinkIsDropped)
{
    // Replaces the capture's own sink, which is not put back afterwards, so the capture holds
    // nothing from this test.
    SetConsoleCallback(&SinkThatLogs);
    ReportLogMessage("outer", 0, "", 1, kLogModeError);
    SetConsoleCallback(nullptr);

    ASSERT_EQ(s_Observed.size(), 1u);
    EXPECT_EQ(s_Observed[0].message, "outer");
}

namespace
{
// Raised from several threads at once, hence atomic.
std::atomic<int> s_CountedMessages{0};

void CountingObserver(const std::string&, const std::string&, LogType, bool)
{
    s_CountedMessages.fetch_add(1);
}
} // namespace

// The guard against nested messages has to be kept per thread. With one flag for all, a message
// logged while another thread was busy would be lost, and the total would fall short of 4 * 300 =
// 1200.
TEST(LogThreads, ThreadsLoggingAtOnceAreNotDroppedForEachOther)
{
    constexpr int kThreads = 4;
    constexpr int kMessagesPerThread = 300;
    // A silent sink that keeps no state, so the threads share nothing but the log.
    SetConsoleCallback([](int, const char*, va_list) { return 0; });
    s_CountedMessages = 0;
    GetGlobalCallbacks().logMessage.Register(&CountingObserver);

    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        threads.emplace_back(
            []
            {
                for (int i = 0; i < kMessagesPerThread; ++i)
                    ReportLogMessage("busy", 0, "", 1, kLogModeLog);
            });
    }
    for (std::thread& thread : threads)
        thread.join();

    // Comes after the joins, so no worker can still be calling the observer while it is removed.
    GetGlobalCallbacks().logMessage.Unregister(&CountingObserver);
    SetConsoleCallback(nullptr);
    EXPECT_EQ(s_CountedMessages.load(), kThreads * kMessagesPerThread);
}
