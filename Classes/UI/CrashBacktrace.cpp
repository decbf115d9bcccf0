#include "Classes/UI/CrashBacktrace.h"

#include <atomic>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <execinfo.h>
#include <unistd.h>

namespace
{
constexpr int kMaxFrames = 128;
constexpr size_t kAlternateStackBytes = 64 * 1024;

struct FatalSignal
{
    int number;
    const char* name;
    bool hasAddress;
};

constexpr FatalSignal kFatalSignals[] = {
    {SIGSEGV, "SIGSEGV", true}, {SIGBUS, "SIGBUS", true},    {SIGFPE, "SIGFPE", true},
    {SIGILL, "SIGILL", true},   {SIGABRT, "SIGABRT", false},
};

alignas(16) unsigned char g_AlternateStack[kAlternateStackBytes];
// The first fault reports; one on another thread meanwhile only ends the process.
std::atomic_flag g_Reporting = ATOMIC_FLAG_INIT;

// Everything below runs inside the handler: write(2) and fixed buffers only.
void WriteText(const char* text)
{
    const size_t length = std::strlen(text);
    for (size_t written = 0; written < length;)
    {
        const ssize_t result = write(STDERR_FILENO, text + written, length - written);
        if (result <= 0)
            return;
        written += static_cast<size_t>(result);
    }
}

void WriteNumber(uint64_t value, unsigned base)
{
    char digits[24];
    char* end = digits + sizeof(digits) - 1;
    *end = '\0';
    char* start = end;
    do
    {
        *--start = "0123456789abcdef"[value % base];
        value /= base;
    } while (value != 0);
    WriteText(start);
}

const FatalSignal* Describe(int number)
{
    for (const FatalSignal& signal : kFatalSignals)
        if (signal.number == number)
            return &signal;
    return nullptr;
}

void Report(int number, const siginfo_t* info)
{
    const FatalSignal* signal = Describe(number);
    WriteText("Fatal signal ");
    WriteNumber(static_cast<uint64_t>(number), 10);
    WriteText(" (");
    WriteText(signal != nullptr ? signal->name : "?");
    WriteText(")");
    // A signal another process sent (si_code 0 or below) carries no fault address.
    if (signal != nullptr && signal->hasAddress && info != nullptr && info->si_code > 0)
    {
        WriteText(" at address 0x");
        WriteNumber(reinterpret_cast<uintptr_t>(info->si_addr), 16);
    }
    WriteText(" on thread ");
    WriteNumber(static_cast<uint64_t>(gettid()), 10);
    WriteText("; its stack:\n");
    void* frames[kMaxFrames];
    const int count = backtrace(frames, kMaxFrames);
    backtrace_symbols_fd(frames, count, STDERR_FILENO);
}

void EndBySignal(int number, siginfo_t* info, void*)
{
    if (!g_Reporting.test_and_set())
        Report(number, info);
    // The default action ends the process as the signal would have without
    // the report: a fault recurs when the handler returns, a raised signal
    // is delivered then.
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(number, &action, nullptr);
    raise(number);
}

bool HasDefaultAction(int number)
{
    struct sigaction current = {};
    return sigaction(number, nullptr, &current) == 0 && (current.sa_flags & SA_SIGINFO) == 0 &&
           current.sa_handler == SIG_DFL;
}
} // namespace

void InstallCrashBacktrace()
{
    // The first backtrace loads the unwinder, which allocates: not inside a
    // handler.
    void* warmUp[1];
    backtrace(warmUp, 1);

    stack_t alternate = {};
    alternate.ss_sp = g_AlternateStack;
    alternate.ss_size = sizeof(g_AlternateStack);
    sigaltstack(&alternate, nullptr);

    struct sigaction action = {};
    action.sa_sigaction = &EndBySignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (const FatalSignal& signal : kFatalSignals)
        if (HasDefaultAction(signal.number))
            sigaction(signal.number, &action, nullptr);
}
