// A crashing process names the signal and its stack on standard error, and
// still ends by that signal; a handler already in place is left alone.
#include "Classes/UI/CrashBacktrace.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

namespace
{
constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// The death test's child starts as a plain process would: a sanitizer of the
// test build may have put its own handlers in place.
void RestoreDefaultActions()
{
    for (int number : kFatalSignals)
        std::signal(number, SIG_DFL);
}

// A page nothing may touch: the write faults as a stray pointer's does.
void WriteToForbiddenPage()
{
    void* page = mmap(nullptr, static_cast<size_t>(sysconf(_SC_PAGESIZE)), PROT_NONE,
                      MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(page, MAP_FAILED);
    *static_cast<volatile int*>(page) = 1;
}

// Never reached: the compiler cannot know the recursion has no end.
volatile int g_Bottom = -1;

// Each call keeps its frame alive past the next one: no tail call.
int Recurse(int depth)
{
    if (depth == g_Bottom)
        return 0;
    volatile char frame[1024];
    frame[0] = static_cast<char>(depth);
    return Recurse(depth + 1) + frame[0];
}

void OverflowTheStack()
{
    Recurse(0);
}

void Abort()
{
    std::abort();
}

struct CrashCase
{
    const char* name;
    void (*crash)();
    int signal;
    const char* report;
};

class CrashBacktrace : public ::testing::TestWithParam<CrashCase>
{
protected:
    // The child runs the test binary again: nothing forked mid-flight from
    // another test's threads.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_P(CrashBacktrace, NamesTheSignalAndItsStackAndEndsByTheSignal)
{
    const CrashCase& crash = GetParam();
    // The stack's frames name this program (the report runs from it).
    const std::string report = std::string(crash.report) + "; its stack:\n(.|\n)*test_Classes_UI\\(";
    EXPECT_EXIT(
        {
            RestoreDefaultActions();
            InstallCrashBacktrace();
            crash.crash();
        },
        ::testing::KilledBySignal(crash.signal), report);
}

INSTANTIATE_TEST_SUITE_P(
    Crashes, CrashBacktrace,
    ::testing::Values(CrashCase{"StrayWrite", &WriteToForbiddenPage, SIGSEGV,
                                "Fatal signal 11 \\(SIGSEGV\\) at address 0x[0-9a-f]+ on thread [0-9]+"},
                      // Only the alternate stack leaves the handler room to run.
                      CrashCase{"StackOverflow", &OverflowTheStack, SIGSEGV,
                                "Fatal signal 11 \\(SIGSEGV\\) at address 0x[0-9a-f]+ on thread [0-9]+"},
                      CrashCase{"Abort", &Abort, SIGABRT, "Fatal signal 6 \\(SIGABRT\\) on thread [0-9]+"}),
    [](const ::testing::TestParamInfo<CrashCase>& info) { return std::string(info.param.name); });

void ExitWithOwnCode(int)
{
    _exit(3);
}

TEST(CrashBacktraceInstall, LeavesAHandlerAlreadyInPlace)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            RestoreDefaultActions();
            std::signal(SIGSEGV, &ExitWithOwnCode);
            InstallCrashBacktrace();
            WriteToForbiddenPage();
        },
        ::testing::ExitedWithCode(3), "");
}
} // namespace
