#include "Runtime/Threads/Thread.h"

#include "Runtime/Allocator/MemoryManager.h"
#include "Runtime/Logging/LogAssert.h"
#include "Runtime/Utilities/FormatString.h"

#include <errno.h>
#include <limits.h>
#include <sched.h>

#include <cmath>
#include <cstring>

namespace
{
// Static initialisation runs on the thread that loads the program.
const ThreadId s_MainThreadID = pthread_self();

// Linux refuses longer names outright (and then sets none).
constexpr size_t kMaxOSThreadNameLength = 15;

void SetOSThreadName(const char* name)
{
    if (name == nullptr)
        return;
    char shortName[kMaxOSThreadNameLength + 1];
    size_t length = strnlen(name, kMaxOSThreadNameLength + 1);
    if (length > kMaxOSThreadNameLength)
    {
        length = kMaxOSThreadNameLength;
        // Never leave half of a UTF-8 sequence at the end.
        while (length > 0 && (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80)
            --length;
    }
    memcpy(shortName, name, length);
    shortName[length] = '\0';
    pthread_setname_np(pthread_self(), shortName);
}

constexpr double kMaxSleepSeconds = 1e9;

const char* NameForMessages(const char* name)
{
    return name != nullptr ? name : "";
}
} // namespace

ThreadId GetCurrentThreadID()
{
    return pthread_self();
}

ThreadId GetMainThreadID()
{
    return s_MainThreadID;
}

int ComputeSchedulingPriority(int32_t priority, int policyMinimum, int policyMaximum, int defaultPriority)
{
    switch (priority)
    {
    case kHighPriority:
        return policyMaximum;
    case kNormalPriority:
        return defaultPriority;
    case kBelowNormalPriority:
        return policyMinimum + (defaultPriority - policyMinimum) / 2;
    default:
        return policyMinimum;
    }
}

timespec ComputeSleepInterval(double seconds)
{
    // Keep the conversions below defined: a huge wait is capped, and a value
    // that is not a number does not sleep (as a negative one does not).
    if (!(seconds >= -kMaxSleepSeconds && seconds <= kMaxSleepSeconds))
        seconds = seconds > kMaxSleepSeconds ? kMaxSleepSeconds : -1.0;
    // The whole part is taken in single precision, the way the engine always
    // has; the fraction then keeps whatever that rounding left over.
    float wholeSource = static_cast<float>(seconds);
    if (wholeSource < 0.0f)
        wholeSource -= 0.99999994f;
    const long wholeSeconds = static_cast<long>(std::trunc(wholeSource));
    const double microseconds = std::trunc((seconds - static_cast<double>(wholeSeconds)) * 1000000.0);
    timespec interval;
    interval.tv_sec = wholeSeconds;
    interval.tv_nsec = static_cast<long>(microseconds) * 1000;
    return interval;
}

namespace
{
// The Thread object whose entry function runs on this thread, if any.
thread_local Thread* t_RunningThread = nullptr;
} // namespace

Thread::Thread() = default;

bool Thread::Run(EntryFunction entry, void* userData, uint32_t stackSize, int32_t processorMask)
{
    if (m_Running.load() || m_HasHandle)
    {
        ReportLogMessage(
            FormatString("Thread '%s' is started again before it was joined.", NameForMessages(m_Name))
                .c_str(),
            0, "", 0, kLogModeError);
        return false;
    }

    m_QuitRequested.store(false);
    m_Entry = entry;
    m_UserData = userData;
    m_ProcessorMask = processorMask;
    m_Running.store(true);

    // A new thread inherits the creator's scheduling, so its starting
    // priority is known before it runs and is never written while it does.
    int policy = 0;
    sched_param parameters;
    if (pthread_getschedparam(pthread_self(), &policy, &parameters) == 0)
        m_DefaultPriority = parameters.sched_priority;

    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    if (stackSize != 0)
        pthread_attr_setstacksize(&attributes, stackSize < PTHREAD_STACK_MIN ? PTHREAD_STACK_MIN : stackSize);
    const int result = pthread_create(&m_Handle, &attributes, &Thread::Trampoline, this);
    pthread_attr_destroy(&attributes);
    if (result != 0)
    {
        // No thread exists, so nothing would ever clear the running flag.
        m_Running.store(false);
        return false;
    }
    m_HasHandle = true;
    return true;
}

void* Thread::Trampoline(void* argument)
{
    Thread* thread = static_cast<Thread*>(argument);
    MemoryLabelManager& memoryManager = GetMemoryLabelManager();
    memoryManager.ThreadInitialize(0);
    SetOSThreadName(thread->m_Name);
    // The priority asked for before Run is applied by the new thread itself:
    // done by the creator after pthread_create, it would race with an entry
    // function that sets its priority at once.
    t_RunningThread = thread;
    if (thread->m_Priority.load() != kNormalPriority)
        thread->ApplyPriority(pthread_self());
    const int32_t result = thread->m_Entry(thread->m_UserData);
    thread->m_Running.store(false);
    memoryManager.ThreadExit();
    return reinterpret_cast<void*>(static_cast<intptr_t>(result));
}

void Thread::SignalQuit()
{
    m_QuitRequested.store(true);
}

void Thread::WaitForExit(bool signalQuit)
{
    if (m_Running.load() && signalQuit)
        m_QuitRequested.store(true);

    if (m_HasHandle)
    {
        const bool joiningItself = pthread_equal(m_Handle, pthread_self()) != 0;
        if (joiningItself)
        {
            ReportLogMessage(
                FormatString("***Thread '%s' tried to join itself!***", NameForMessages(m_Name)).c_str(), 0,
                "", 0, kLogModeError);
        }
        const int result = pthread_join(m_Handle, nullptr);
        if (result != 0)
        {
            ReportLogMessage(FormatString("Error joining threads: %d", result).c_str(), 0, "", 0,
                             kLogModeError);
            // Nobody will join it any more: let the OS reclaim it when it ends.
            if (joiningItself)
                pthread_detach(m_Handle);
        }
        m_HasHandle = false;
        m_Handle = {};
    }
    m_Running.store(false);
}

void Thread::SetPriority(ThreadPriority priority)
{
    if (m_Priority.exchange(priority) == priority)
        return;
    // A thread setting its own priority names itself: its creator may not
    // have stored the handle yet.
    if (t_RunningThread == this)
        ApplyPriority(pthread_self());
    else if (m_Running.load())
        ApplyPriority(m_Handle);
}

void Thread::ApplyPriority(pthread_t handle)
{
    int policy = 0;
    sched_param parameters;
    if (pthread_getschedparam(handle, &policy, &parameters) != 0)
        return;
    const int target = ComputeSchedulingPriority(m_Priority.load(), sched_get_priority_min(policy),
                                                 sched_get_priority_max(policy), m_DefaultPriority);
    if (target == parameters.sched_priority)
        return;
    parameters.sched_priority = target;
    pthread_setschedparam(handle, policy, &parameters);
}

void Thread::Sleep(double seconds)
{
    timespec remaining = ComputeSleepInterval(seconds);
    // A signal delivered to this thread must not cut the sleep short.
    while (nanosleep(&remaining, &remaining) != 0 && errno == EINTR)
    {
    }
}
