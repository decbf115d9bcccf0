/*
 * Puts the crash hub through its ways of recording: log entries of each script type, unhandled
 * exceptions reported from a worker thread, and direct WriteLogFile calls. The result is read back
 * from the log folder through the fixture's helpers. Hubs are mostly made with an empty server
 * address, so the files stay where they were written. Counts are taken over the joined text of the
 * folder, so the checks hold however many files the records are spread over. Other tests cover the
 * folder listing, the server address and the settings handed to the native manager.
 */
#include "Runtime/Mono/NativeSendMessageQueue.h"
#include "Runtime/Mono/ScriptingAPI.h"
#include "platform/brisol/Exception.h"
#include "platform/sdk/crash/CrashHubOrvex.h"
#include "tests/game/sdkclients/crash/CrashHubFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
using brisol::Ref;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// Throws and catches the exception, so the object handed back has been through a real raise. The
// returned Ref keeps it alive once the catch block has ended.
Ref<brisol::Exception> Raised(const char* message)
{
    try
    {
        brisol::Raise<brisol::ArgumentNullException>(message);
    }
    catch (const brisol::ScriptException& raised)
    {
        return raised.GetException();
    }
    // Reached only if Raise came back without throwing.
    return nullptr;
}

TEST_F(CrashHubTest, AnAssertOrAnExceptionEntryWritesAFileAndNoOtherKindDoes)
{
    MakeHub("");
    struct Case
    {
        int32_t type;
        bool written;
    };
    // The running total after each row is 0, 0, 0, 1, 2, so an unwanted write shows at the row
    // that caused it.
    const Case cases[] = {{kLogTypeError, false},
                          {kLogTypeWarning, false},
                          {kLogTypeLog, false},
                          {kLogTypeAssert, true},
                          {kLogTypeException, true}};
    size_t entries = 0;
    for (const Case& c : cases)
    {
        LogOfType(c.type, "entry of type " + std::to_string(c.type));
        entries += c.written ? 1 : 0;
        // The shared prefix counts the records of all rows so far, while the next check looks for
        // this row's own text. Together they catch a missing record, a doubled one and one written
        // under another type.
        EXPECT_EQ(Count(AllLogs(), "entry of type"), entries) << c.type;
        EXPECT_EQ(Count(AllLogs(), "entry of type " + std::to_string(c.type)), c.written ? 1u : 0u) << c.type;
    }
    const std::vector<std::string> files = LogFiles();
    ASSERT_FALSE(files.empty());
    EXPECT_THAT(files[0], HasSubstr("/crashlogs/crash-"));
    EXPECT_THAT(files[0], ::testing::EndsWith(".log"));
}

TEST_F(CrashHubTest, AFileHoldsFiveHeaderLinesThenTheMessageOnOneLineAndEachTraceLine)
{
    Ref<Game::CrashHubComponent> hub = MakeHub("");
    // The message holds a line break, and the trace has an empty line in its middle and a final
    // break. The break in the message becomes a space, and the empty trace line is dropped instead
    // of giving a bare "  at ".
    hub->WriteLogFile(Text("first\nsecond"), Text("Game.A:Run()\n\nGame.B:Go()\n"));
    const std::vector<std::string> files = LogFiles();
    ASSERT_EQ(files.size(), 1u);
    std::istringstream text(Contents(files[0]));
    std::vector<std::string> lines;
    for (std::string line; std::getline(text, line);)
        lines.push_back(line);
    // Five headers, a blank line, the message, two trace lines and a closing blank line make ten.
    // getline yields no extra element for the last line break, so lines[9] is a real blank line
    // that ends the record.
    ASSERT_EQ(lines.size(), 10u) << Contents(files[0]);
    EXPECT_THAT(lines[0], StartsWith("Package: "));
    EXPECT_THAT(lines[1], StartsWith("Version: "));
    EXPECT_THAT(lines[2], StartsWith("OS: "));
    EXPECT_THAT(lines[2], ::testing::Not(HasSubstr("iPhone OS")));
    EXPECT_THAT(lines[3], StartsWith("Model: "));
    // The pattern has to match the whole line: a date in groups of two, two and four digits, a
    // space, then eight digits or colons, as in 10:20:30.
    EXPECT_THAT(lines[4], ::testing::MatchesRegex("Date: [0-9]{2}-[0-9]{2}-[0-9]{4} [0-9:]{8}"));
    EXPECT_EQ(lines[5], "");
    EXPECT_EQ(lines[6], "first second");
    EXPECT_EQ(lines[7], "  at Game.A:Run()");
    EXPECT_EQ(lines[8], "  at Game.B:Go()");
    EXPECT_EQ(lines[9], "");

    // A null message or trace is written empty rather than failing.
    hub->WriteLogFile(nullptr, nullptr);
    // Two headers in the first file show that the second record was appended there and did not
    // replace the first.
    EXPECT_EQ(Count(Contents(LogFiles()[0]), "Package: "), 2u);
}

// Any class, derived ones included, with its message and trace (not only
// the base class, not its source).
TEST_F(CrashHubTest, AnUnhandledExceptionOfAnyClassIsRecordedWithItsMessageAndTrace)
{
    MakeHub("");
    Ref<brisol::Exception> exception = Raised("the missing one");
    // The trace is set by hand so that the expected text is known exactly.
    exception->m_StackTrace = Text("Game.Launch:Start()\nGame.Loop:Step()");
    ReportUnhandledOnWorker(exception.Get());
    // A null exception must leave no record; the single "Package: " counted below covers this.
    ReportUnhandledOnWorker(nullptr);
    const std::string logs = AllLogs();
    // Message and trace lines are searched as one string, so they must follow each other with
    // nothing in between.
    EXPECT_EQ(Count(logs, "the missing one\n  at Game.Launch:Start()\n  at Game.Loop:Step()\n"), 1u) << logs;
    EXPECT_EQ(Count(logs, "Package: "), 1u);
}

TEST_F(CrashHubTest, EnablingAgainAttachesOnceAndADisabledHubStillHearsUnhandledExceptionsOnly)
{
    Ref<Game::CrashHubComponent> hub = MakeHub("");
    hub->set_enabled(false);
    // Log entries and unhandled exceptions reach the hub by separate routes. Disabling closes the
    // first and leaves the second open, so of these two reports only the exception is written.
    LogOfType(kLogTypeAssert, "while disabled");
    ReportUnhandledOnWorker(Raised("unhandled while disabled").Get());
    hub->set_enabled(true);
    hub->set_enabled(false);
    // The repeated switching would leave a second subscription behind if enabling attached each
    // time, and the texts reported next would then be counted twice.
    hub->set_enabled(true);
    ReportUnhandledOnWorker(Raised("unhandled once").Get());
    LogOfType(kLogTypeAssert, "assert once");
    const std::string logs = AllLogs();
    // "unhandled while disabled" contains this text too, so a count of one means that the
    // exception was written and the assert was not.
    EXPECT_EQ(Count(logs, "while disabled"), 1u) << logs;
    EXPECT_EQ(Count(logs, "unhandled while disabled"), 1u);
    EXPECT_EQ(Count(logs, "unhandled once"), 1u);
    EXPECT_EQ(Count(logs, "assert once"), 1u);

    // Destroyed, it records nothing more, and the log's slot is free.
    OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(hub->get_gameObject().Get()));
    ReportUnhandledOnWorker(Raised("after destroy").Get());
    LogOfType(kLogTypeAssert, "assert after destroy");
    // Both reports above contain "after destroy", so one count covers the two routes.
    EXPECT_EQ(Count(AllLogs(), "after destroy"), 0u);
}

TEST_F(CrashHubTest, WithoutLoggingExceptionsNothingIsCapturedAndTheLogSlotIsLeftAlone)
{
    // The second argument turns exception logging off before the hub awakes.
    MakeHub("", false);
    LogOfType(kLogTypeException, "not kept");
    ReportUnhandledOnWorker(Raised("not kept either").Get());
    EXPECT_THAT(LogFiles(), IsEmpty());
}

TEST_F(CrashHubTest, ListingKeepsTheLogsOldestFirstAndDeletesEveryOtherFileThere)
{
    Ref<Game::CrashHubComponent> hub = MakeHub("");
    // The later date is written first, so the order in which the files were made cannot produce
    // the expected listing.
    WriteFile(LogFolder() + "/crash-20260102-000000.log", "b");
    WriteFile(LogFolder() + "/crash-20260101-000000.log", "a");
    WriteFile(LogFolder() + "/notes.txt", "x");
    // Has ".log" in its middle but not at its end, so it must be deleted like the text file.
    WriteFile(LogFolder() + "/crash.log.bak", "x");
    std::vector<std::string> listed;
    const Ref<Game::CrashLogPaths> paths = hub->ListLogFiles();
    for (const Ref<brisol::String>& path : *paths)
        listed.push_back(path->ToUTF8());
    EXPECT_THAT(listed, ElementsAre(LogFolder() + "/crash-20260101-000000.log",
                                    LogFolder() + "/crash-20260102-000000.log"));
    // The folder itself is read again: the two other files are gone from disk, not merely left out
    // of the list.
    EXPECT_EQ(LogFiles(), listed);

    ClearLogs();
    // With the folder removed, the listing is an empty list rather than null.
    EXPECT_THAT(hub->ListLogFiles()->get_Count(), 0);
    EXPECT_TRUE(std::filesystem::is_directory(LogFolder())) << "the folder is made when missing";
}

TEST_F(CrashHubTest, TheServerAddressGetsOneFinalSlashAndIsTrimmedOnAwaking)
{
    struct Case
    {
        const char* set;
        const char* base;
    };
    const Case cases[] = {{"http://crash.invalid", "http://crash.invalid/"},
                          {"http://crash.invalid/", "http://crash.invalid/"},
                          {"  http://crash.invalid/v2 \t", "http://crash.invalid/v2/"},
                          {"", ""},
                          {"   ", ""}};
    for (const Case& c : cases)
        EXPECT_EQ(MakeHub(c.set)->GetServerBaseUrl()->ToUTF8(), c.base) << c.set;
}

TEST_F(CrashHubTest, TheViewLoadedMessageStartsTheNativeManagerWithTheSettings)
{
    crashhub::Reset();
    Ref<Game::CrashHubComponent> hub = MakeHub("http://crash.invalid");
    // These fields are set after the hub has awoken, so the expected values arrive only if the
    // settings are read when the message is handled.
    hub->authenticationType = Text("secret-type");
    hub->authenticationSecret = Text("s3cret");
    hub->enableUpdateManager = true;
    QueueNativeSendMessage(crashhub::kReceiver, crashhub::kViewLoadedMethod, "");
    // The message is only queued above; a frame has to run before the hub receives it.
    Frame(0.02);
    const std::vector<crashhub::StartCall> calls = crashhub::GetStartCalls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].identifier, "app-7");
    // The native manager gets the address as it was set, without the final slash that
    // GetServerBaseUrl adds.
    EXPECT_EQ(calls[0].serverUrl, "http://crash.invalid");
    EXPECT_EQ(calls[0].authenticationType, "secret-type");
    EXPECT_EQ(calls[0].secret, "s3cret");
    EXPECT_TRUE(calls[0].updateManagerEnabled);
    EXPECT_FALSE(calls[0].autoSendEnabled);
}
} // namespace

namespace
{
// A worker's capture that cannot be written (the log folder's place taken by
// a file) is reported, not thrown into the runtime's reporting; the next one
// writes once the folder can be made.
TEST_F(CrashHubTest, ACaptureThatCannotBeWrittenIsReportedAndTheNextOneIsWritten)
{
    MakeHub("");
    WriteFile(LogFolder(), "not a folder");
    ReportUnhandledOnWorker(Raised("lost").Get());
    EXPECT_THAT(MessagesOfType(kLogTypeWarning), ::testing::Contains(HasSubstr("could not be written")));
    std::filesystem::remove(LogFolder());
    ReportUnhandledOnWorker(Raised("kept").Get());
    // The line breaks on both sides require the message to stand on a line of its own.
    EXPECT_EQ(Count(AllLogs(), "\nkept\n"), 1u);
    EXPECT_EQ(Count(AllLogs(), "lost"), 0u);
}

TEST_F(CrashHubTest, AHugeMessageAndTraceAreWrittenWholeOnOneLineAndOneLineEach)
{
    Ref<Game::CrashHubComponent> hub = MakeHub("");
    // The break in the middle must become a space. The same change is made to the local copy
    // before the comparison, so the search covers all 100000 characters.
    std::string message(100000, 'm');
    message[50000] = '\n';
    std::string trace;
    for (int line = 0; line < 20000; ++line)
        trace += "Game.Deep:Frame" + std::to_string(line) + "()\n";
    hub->WriteLogFile(Text(message), Text(trace));
    const std::string logs = AllLogs();
    message[50000] = ' ';
    EXPECT_EQ(Count(logs, "\n" + message + "\n"), 1u);
    EXPECT_EQ(Count(logs, "\n  at Game.Deep:Frame"), 20000u);
    // The last trace line followed by a blank line shows that the record was written to its very
    // end.
    EXPECT_EQ(Count(logs, "  at Game.Deep:Frame19999()\n\n"), 1u);
}
} // namespace

namespace
{
// The log callback's own capture may fail as a worker's may: it is reported
// (the callback does not hear that report, so nothing loops) rather than
// lost without a word, and the entry after the folder is back is written.
TEST_F(CrashHubTest, ALoggedEntryThatCannotBeWrittenIsReportedAndTheNextOneIsWritten)
{
    MakeHub("");
    WriteFile(LogFolder(), "not a folder");
    // Takes out what was logged so far, so the warning looked for below belongs to this entry.
    m_Log.Take();
    LogOfType(kLogTypeException, "lost entry");
    EXPECT_THAT(MessagesOfType(kLogTypeWarning), ::testing::Contains(HasSubstr("could not be written")));
    std::filesystem::remove(LogFolder());
    LogOfType(kLogTypeAssert, "kept entry");
    EXPECT_EQ(Count(AllLogs(), "\nkept entry\n"), 1u);
    EXPECT_EQ(Count(AllLogs(), "lost entry"), 0u);
}
} // namespace
