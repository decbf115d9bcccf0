/*
 * Takes the logged-once set through start-up, use, clearing, several threads and cleanup. All
 * steps share one capture, so each check counts from the prints that were there before it.
 */
#include "ConsoleCapture.h"

#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Modules/InitCleanup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

using ::testing::ElementsAre;

// The logged-once set is an engine singleton: it exists only between runtime
// initialisation and cleanup, so the whole life cycle is one test. The runtime
// initialises once per process (start-up callbacks that ran are not run again).
TEST(ReportLogMessageOnce, ReportsEachKeyOnceWhileTheRuntimeRuns)
{
    // Guards against the test being run again in the same process, where the set would already
    // have been through start-up and cleanup.
    static bool s_RuntimeWasInitialized = false;
    if (s_RuntimeWasInitialized)
        GTEST_SKIP() << "the runtime initialises once per process";
    s_RuntimeWasInitialized = true;

    // Without traces a print is just the message and a line break, so whole texts can be compared.
    SetStackTraceLogType(kStackTraceLogNone);
    ConsoleCapture console;

    ReportLogMessageOnce("early", kLogModeError);
    ReportLogMessageOnce("early", kLogModeError);
    EXPECT_THAT(console.Texts(), ElementsAre("early\n", "early\n")) << "no set before runtime initialisation";

    RunStartupCallbacks();
    const size_t before = console.Texts().size();
    // Text, mode and number together form the key. Another mode, the number 6 or a trailing space
    // each count as new, while the two exact repeats are swallowed: six reports, four prints.
    ReportLogMessageOnce("missing", kLogModeError, 5);
    ReportLogMessageOnce("missing", kLogModeError, 5);
    ReportLogMessageOnce("missing", kLogModeLog, 5);
    ReportLogMessageOnce("missing", kLogModeError, 6);
    ReportLogMessageOnce("missing ", kLogModeError, 5);
    ReportLogMessageOnce("missing", kLogModeError, 5);
    const std::vector<std::string> texts = console.Texts();
    const std::vector<std::string> afterInit(texts.begin() + before, texts.end());
    EXPECT_THAT(afterInit, ElementsAre("missing\n", "missing\n", "missing\n", "missing \n"));

    ClearLoggedOnceMessages();
    ReportLogMessageOnce("missing", kLogModeError, 5);
    ReportLogMessageOnce("missing", kLogModeError, 5);
    // The four prints from above and one more make five.
    EXPECT_EQ(console.Texts().size(), before + 5) << "reported again once after the clear";

    // Threads that report the same messages at the same time still report
    // each of them once.
    constexpr int kThreads = 4;
    constexpr int kMessages = 200;
    std::vector<std::thread> reporters;
    for (int t = 0; t < kThreads; ++t)
        reporters.emplace_back(
            []
            {
                for (int i = 0; i < kMessages; ++i)
                    ReportLogMessageOnce("shared " + std::to_string(i), kLogModeError);
            });
    for (std::thread& reporter : reporters)
        reporter.join();
    const std::vector<std::string> all = console.Texts();
    // Skips the five earlier prints. Four threads make 800 reports, of which 200 may remain; a
    // multiset keeps duplicates that a set would hide.
    const std::multiset<std::string> shared(all.begin() + before + 5, all.end());
    EXPECT_EQ(shared.size(), size_t(kMessages));
    for (int i = 0; i < kMessages; ++i)
        EXPECT_EQ(shared.count("shared " + std::to_string(i) + "\n"), 1u) << i;
    ClearLoggedOnceMessages();
    const size_t beforeCleanup = console.Texts().size();

    RunCleanupCallbacks();
    ReportLogMessageOnce("missing", kLogModeError, 5);
    EXPECT_EQ(console.Texts().size(), beforeCleanup + 1) << "no set after runtime cleanup";
    // The setting is global, so it goes back to the value the other log tests restore.
    SetStackTraceLogType(kStackTraceLogScriptOnly);
}
