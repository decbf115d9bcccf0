/*
 * Checks what a worker group does when Execute meets a stop: one asked for by a running unit, one
 * made beforehand, or a group that was never started. In each case the units must all run before
 * Execute returns. Units count themselves in atomics that live on the test's stack, and the pool
 * threads are counted from outside through the process's own thread list.
 */
#include "Runtime/GI/Enlighten/GIWorkerThreadGroup.h"
#include "platform/gikit/TaskProcessor.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
// Linux lists one directory per live thread here, with the thread's name in its comm file. The
// kernel keeps at most 15 characters of a name, and this one has exactly 15, so it can be compared
// whole.
int LiveThreadsNamedEnlightenWorker()
{
    int count = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
    {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        count += name == "EnlightenWorker" ? 1 : 0;
    }
    return count;
}

// Builds one record per thread, numbered from 0, all pointing at the same processor and sharing
// its units. The processor must outlive the records.
std::vector<gikit::TaskRecord> RecordsFor(gikit::TaskProcessor& processor, int threads)
{
    std::vector<gikit::TaskRecord> records(static_cast<size_t>(threads));
    for (int index = 0; index < threads; ++index)
        records[index] = {&processor, nullptr, index};
    return records;
}
} // namespace

// A unit that stops its own group would otherwise free the pool thread
// running it, and the worker the caller is waiting on.
TEST(GIWorkerThreadGroupStop, AStopFromInsideATaskTakesEffectOnceTheExecuteEnded)
{
    LogCapture log;
    GIWorkerThreadGroup* group = GIWorkerThreadGroup::Create(2);
    group->Start();
    std::atomic<int> runs{0};
    gikit::TaskProcessor processor;
    processor.Add(
        [&]
        {
            // Called by whichever thread took this unit, while the caller is still waiting in
            // Execute.
            group->Stop();
            runs.fetch_add(1);
        });
    // With the stopping unit these make 8, so a stop that cut the phase short would show as a
    // lower count.
    for (int unit = 0; unit < 7; ++unit)
        processor.Add([&] { runs.fetch_add(1); });
    std::vector<gikit::TaskRecord> records = RecordsFor(processor, 2);
    group->Execute(records.data(), "Enlighten Solvers");
    EXPECT_EQ(runs.load(), 8);
    EXPECT_EQ(LiveThreadsNamedEnlightenWorker(), 0) << "stopped on the way out of Execute";
    EXPECT_TRUE(log.TakeMessages().empty()) << "no pool thread tried to join itself";

    // The stop must have been used up by now. If it were still pending, the two threads expected
    // after the second Execute would be gone.
    group->Start();
    gikit::TaskProcessor again;
    for (int unit = 0; unit < 4; ++unit)
        again.Add([&] { runs.fetch_add(1); });
    // The old records still point at the first processor, so new ones are needed. Its 4 units
    // bring the total from 8 to 12.
    records = RecordsFor(again, 2);
    group->Execute(records.data(), "Enlighten Solvers");
    EXPECT_EQ(runs.load(), 12);
    EXPECT_EQ(LiveThreadsNamedEnlightenWorker(), 2);
    group->Release();
}

// Execute promises every record has run when it returns, pool threads or not.
TEST(GIWorkerThreadGroupStop, ExecuteWithoutPoolThreadsRunsEveryRecordOnTheCaller)
{
    struct Case
    {
        const char* name;
        bool start;
        bool stop;
    };
    const Case cases[] = {
        {"never started", false, false},
        {"stopped", true, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LogCapture log;
        GIWorkerThreadGroup* group = GIWorkerThreadGroup::Create(3);
        if (c.start)
            group->Start();
        if (c.stop)
            group->Stop();
        const pthread_t caller = pthread_self();
        std::atomic<int> runs{0};
        std::atomic<int> elsewhere{0};
        gikit::TaskProcessor processor;
        for (int unit = 0; unit < 9; ++unit)
            processor.Add(
                [&]
                {
                    runs.fetch_add(1);
                    // Counts the units that ran on a thread other than the caller; with no pool
                    // threads this stays 0.
                    elsewhere.fetch_add(pthread_equal(caller, pthread_self()) ? 0 : 1);
                });
        std::vector<gikit::TaskRecord> records = RecordsFor(processor, 3);
        group->Execute(records.data(), "Enlighten Solvers");
        EXPECT_EQ(runs.load(), 9);
        EXPECT_EQ(elsewhere.load(), 0);
        EXPECT_EQ(LiveThreadsNamedEnlightenWorker(), 0);
        group->Release();
    }
}
