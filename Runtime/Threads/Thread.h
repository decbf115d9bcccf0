#pragma once

#include <pthread.h>
#include <time.h>

#include <atomic>
#include <cstdint>

using ThreadId = pthread_t;

// The calling thread's identifier.
ThreadId GetCurrentThreadID();
// The identifier of the thread that loaded the program. Code that must know
// whether it runs on the main thread compares it with GetCurrentThreadID.
ThreadId GetMainThreadID();

// Any other value is treated as the lowest priority.
enum ThreadPriority : int32_t
{
    kLowPriority = 0,
    kBelowNormalPriority = 1,
    kNormalPriority = 2,
    kHighPriority = 4,
};

// The scheduling priority a thread of the given engine priority gets under a
// policy whose priorities span [policyMinimum, policyMaximum], for a thread the
// OS created at defaultPriority.
int ComputeSchedulingPriority(int32_t priority, int policyMinimum, int policyMaximum, int defaultPriority);

// How Thread::Sleep splits a duration for nanosleep: whole seconds rounded
// toward minus infinity, the rest at microsecond resolution.
timespec ComputeSleepInterval(double seconds);

// One OS thread of the engine. Constructed, Run once, then joined with
// WaitForExit before it is destroyed or Run again; the owner keeps the object
// alive while the thread runs.
class Thread
{
public:
    using EntryFunction = int32_t (*)(void* userData);

    Thread();
    // Releases nothing: the thread must have been joined.
    ~Thread() = default;
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Starts the OS thread on `entry`. A stack size of 0 takes the system's
    // default; a smaller size than the system allows is raised to its minimum.
    // The processor mask is kept for callers but not applied on this platform.
    // False when the thread could not be started, or when an earlier run has
    // not been joined yet (reported); a refused run leaves the object as it was.
    bool Run(EntryFunction entry, void* userData, uint32_t stackSize = 0, int32_t processorMask = -1);

    // Asks the entry function to return; it polls IsQuitSignaled.
    void SignalQuit();
    // Joins the thread, first asking it to quit when `signalQuit` is set. A
    // thread that was never run only has its flags cleared.
    void WaitForExit(bool signalQuit = true);

    bool IsRunning() const { return m_Running.load(); }
    bool IsQuitSignaled() const { return m_QuitRequested.load(); }

    void SetPriority(ThreadPriority priority);
    ThreadPriority GetPriority() const { return m_Priority.load(); }

    // The name is not copied: it must outlive the thread. The OS name is cut
    // to what the OS accepts; GetName keeps the whole text. Set it before Run.
    void SetName(const char* name) { m_Name = name; }
    const char* GetName() const { return m_Name; }

    int32_t GetProcessorMask() const { return m_ProcessorMask; }

    static void Sleep(double seconds);

private:
    static void* Trampoline(void* thread);
    // Applies the asked-for priority to the thread behind the handle: the
    // new thread passes its own, as the creator may not have stored it yet.
    void ApplyPriority(pthread_t handle);

    pthread_t m_Handle = {};
    bool m_HasHandle = false;
    int m_DefaultPriority = 0;
    int32_t m_ProcessorMask = 0;
    void* m_UserData = nullptr;
    EntryFunction m_Entry = nullptr;
    std::atomic<bool> m_Running{false};
    std::atomic<bool> m_QuitRequested{false};
    // Asked for by the creator while the new thread reads it at its start.
    std::atomic<ThreadPriority> m_Priority{kNormalPriority};
    const char* m_Name = nullptr;
};
