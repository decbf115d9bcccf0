#include "ConsoleCapture.h"

#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Modules/InitCleanup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using ::testing::ElementsAre;

// The logged-once set is an engine singleton: it exists only between runtime
// initialisation and cleanup, so the whole life cycle is one test. The runtime
// initialises once per process (start-up callbacks that ran are not run again).
TEST(ReportLogMessageOnce, ReportsEachKeyOnceWhileTheRuntimeRuns)
{
    static bool s_RuntimeWasInitialized = false;
    if (s_RuntimeWasInitialized)
        GTEST_SKIP() << "the runtime initialises once per process";
    s_RuntimeWasInitialized = true;

    SetStackTraceLogType(kStackTraceLogNone);
    ConsoleCapture console;

    ReportLogMessageOnce("early", kLogModeError);
    ReportLogMessageOnce("early", kLogModeError);
    EXPECT_THAT(console.Texts(), ElementsAre("early\n", "early\n")) << "no set before runtime initialisation";

    RunStartupCallbacks();
    const size_t before = console.Texts().size();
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
    EXPECT_EQ(console.Texts().size(), before + 5) << "reported again once after the clear";

    RunCleanupCallbacks();
    ReportLogMessageOnce("missing", kLogModeError, 5);
    EXPECT_EQ(console.Texts().size(), before + 6) << "no set after runtime cleanup";
    SetStackTraceLogType(kStackTraceLogScriptOnly);
}
