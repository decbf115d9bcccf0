/*
 * Follows a worker group through its life: create, start, execute, stop, start again and release.
 * A test hands Execute an array with one record per thread, and the records draw their units from
 * a shared task processor. Latches hold threads inside units where a test must know that they ran
 * side by side. Results are read after Execute returns, which is what makes the plain reads of the
 * unit log sound. Thread counts come from the operating system and the set-up messages from the
 * captured console.
 */
#include "Runtime/GI/Enlighten/GIWorkerThreadGroup.h"
#include "platform/gikit/TaskProcessor.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <latch>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace
{
// OS threads of this process that carry the pool threads' name.
int LiveThreadsNamedEnlightenWorker()
{
    // The list is read live, so the count is exact only while no thread is starting or ending. The
    // tests therefore read it after Execute, Stop or Release has returned.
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

std::string CurrentThreadName()
{
    // The call needs room for at least 16 bytes on Linux, or it fails. The buffer starts zeroed,
    // so a failure gives an empty name.
    char name[32] = {};
    pthread_getname_np(pthread_self(), name, sizeof(name));
    return name;
}

int CountOf(const std::string& text, const std::string& part)
{
    int count = 0;
    // The search resumes one character after each hit, so overlapping matches count too. The part
    // must not be empty, as an empty one matches at every position.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Asks for a stop from the first time it is consulted, so what still runs shows how late a record
// looks at it.
class AlwaysStop final : public gikit::IStopObject
{
public:
    bool ShouldStop() override { return true; }
};

std::vector<gikit::TaskRecord> RecordsFor(gikit::TaskProcessor& processor, int threads,
                                          gikit::IStopObject* stop = nullptr)
{
    // The length must match the group's thread count, since Execute is given a bare pointer and no
    // size. The stop object, when there is one, is shared by all the records.
    std::vector<gikit::TaskRecord> records(static_cast<size_t>(threads));
    for (int index = 0; index < threads; ++index)
        records[index] = {&processor, stop, index};
    return records;
}

// Records which threads ran the units of one phase.
struct UnitLog
{
    std::mutex mutex;
    std::set<pthread_t> threads;
    std::set<std::string> names;
    std::atomic<int> runs{0};

    void Note()
    {
        // Units run on several threads at once, and std::set allows no concurrent inserts. The
        // lock covers both sets.
        std::lock_guard lock(mutex);
        threads.insert(pthread_self());
        names.insert(CurrentThreadName());
        runs.fetch_add(1);
    }
};
} // namespace

TEST(GIWorkerThreadGroup, StartSetsUpOneNamedPoolThreadPerCountAndAnnouncesIt)
{
    for (int threads : {1, 3})
    {
        SCOPED_TRACE(threads);
        LogCapture log;
        GIWorkerThreadGroup* group = GIWorkerThreadGroup::Create(threads);
        ASSERT_NE(group, nullptr);
        EXPECT_EQ(group->GetNumThreads(), threads);
        group->Start();

        // Every pool thread must run one unit at the same time as the others,
        // so each record is served by a thread of its own.
        std::latch allStarted(threads);
        // There are as many units as threads, and each unit waits for the others. A thread that
        // tried to take two would never leave the first, so a missing pool thread makes the test
        // hang instead of fail.
        UnitLog units;
        gikit::TaskProcessor processor;
        for (int unit = 0; unit < threads; ++unit)
            processor.Add(
                [&]
                {
                    units.Note();
                    allStarted.arrive_and_wait();
                });
        std::vector<gikit::TaskRecord> records = RecordsFor(processor, threads);
        group->Execute(records.data(), "Enlighten Solvers");

        EXPECT_EQ(units.runs.load(), threads);
        EXPECT_EQ(units.threads.size(), static_cast<size_t>(threads));
        EXPECT_FALSE(units.threads.count(pthread_self())) << "the caller runs no record itself";
        EXPECT_EQ(units.names, std::set<std::string>{"EnlightenWorker"});
        EXPECT_EQ(LiveThreadsNamedEnlightenWorker(), threads);

        std::string console = log.TakeConsoleText();
        // Captured text covers this group's start alone, because the log is created anew for each
        // thread count.
        EXPECT_EQ(
            CountOf(console, "Setting up " + std::to_string(threads) + " worker threads for Enlighten.\n"), 1)
            << console;
        EXPECT_EQ(CountOf(console, "-> priority: 1 \n"), threads) << console;

        group->Release();
        EXPECT_EQ(LiveThreadsNamedEnlightenWorker(), 0) << "releasing a started group ends its threads";
    }
}

TEST(GIWorkerThreadGroup, ExecuteReturnsOnlyOnceEveryRecordHasRunItsUnitsToTheEnd)
{
    GIWorkerThreadGroup* group = GIWorkerThreadGroup::Create(3);
    group->Start();
    // Phases follow each other on the same threads to catch a return that comes too early. The
    // counter and the processor live for one phase, so a late unit would also touch dead objects.
    for (int phase = 0; phase < 20; ++phase)
    {
        constexpr int kUnits = 50;
        std::atomic<int> done{0};
        gikit::TaskProcessor processor;
        for (int unit = 0; unit < kUnits; ++unit)
            processor.Add([&] { done.fetch_add(1); });
        std::vector<gikit::TaskRecord> records = RecordsFor(processor, 3);
        group->Execute(records.data(), "Enlighten Input Lighting");
        // Stops at the first bad phase, as later ones would say nothing new.
        ASSERT_EQ(done.load(), kUnits) << "phase " << phase;
    }
    group->Release();
}

TEST(GIWorkerThreadGroup, AStopObjectEndsEachRecordAfterItsCurrentUnit)
{
    for (int threads : {1, 3})
    {
        SCOPED_TRACE(threads);
        GIWorkerThreadGroup* group = GIWorkerThreadGroup::Create(threads);
        group->Start();
        std::latch allStarted(threads);
        std::atomic<int> runs{0};
        gikit::TaskProcessor processor;
        // Ten units are more than the threads can take at one each: with 3 threads, 3 run and 7
        // stay behind.
        for (int unit = 0; unit < 10; ++unit)
            processor.Add(
                [&]
                {
                    // Held until every thread is inside a unit, so none can take a
                    // second unit before the others took their first.
                    if (runs.fetch_add(1) < threads)
                        allStarted.arrive_and_wait();
                });
        AlwaysStop stop;
        std::vector<gikit::TaskRecord> records = RecordsFor(processor, threads, &stop);
        group->Execute(records.data(), "Enlighten Solvers");
        EXPECT_EQ(runs.load(), threads);
        group->Release();
    }
}

TEST(GIWorkerThreadGroup, StopEndsThePoolThreadsAndAStartAfterItBuildsThemAgain)
{
    LogCapture log;
    GIWorkerThreadGroup* group = GIWorkerThreadGroup::Create(2);
    group->Start();
    gikit::TaskProcessor first;
    // One unit for two records: the record that finds nothing to do must finish as well, or
    // Execute would not return.
    first.Add([] {});
    std::vector<gikit::TaskRecord> records = RecordsFor(first, 2);
    group->Execute(records.data(), "Enlighten Solvers");
    EXPECT_EQ(LiveThreadsNamedEnlightenWorker(), 2);

    group->Stop();
    EXPECT_EQ(LiveThreadsNamedEnlightenWorker(), 0);
    // Taking the text also empties it, so the count of 1 further down belongs to the second start.
    EXPECT_NE(log.TakeConsoleText().find("Setting up 2 worker threads for Enlighten.\n"), std::string::npos);

    group->Start();
    UnitLog units;
    gikit::TaskProcessor second;
    for (int unit = 0; unit < 8; ++unit)
        second.Add([&] { units.Note(); });
    // Points the records at the new processor; the array is handed over by address again below.
    records = RecordsFor(second, 2);
    group->Execute(records.data(), "Enlighten Solvers");
    EXPECT_EQ(units.runs.load(), 8);
    EXPECT_EQ(LiveThreadsNamedEnlightenWorker(), 2);
    std::string console = log.TakeConsoleText();
    EXPECT_EQ(CountOf(console, "Setting up 2 worker threads for Enlighten.\n"), 1) << console;
    EXPECT_EQ(CountOf(console, "  Thread -> id: "), 2) << console;

    // A second Start without a Stop replaces the threads rather than adding to them.
    group->Start();
    group->Execute(records.data(), "Enlighten Solvers");
    EXPECT_EQ(LiveThreadsNamedEnlightenWorker(), 2);
    group->Release();
    EXPECT_EQ(LiveThreadsNamedEnlightenWorker(), 0);
}

TEST(GIWorkerThreadGroup, ReleasingAGroupThatNeverStartedTouchesNoThread)
{
    LogCapture log;
    // Release is the sole call after Create here, so it has to cope with a group whose threads
    // were never made. The empty console shows that the announcement belongs to Start, not to
    // Create.
    GIWorkerThreadGroup::Create(4)->Release();
    EXPECT_EQ(log.TakeConsoleText(), "");
    EXPECT_EQ(LiveThreadsNamedEnlightenWorker(), 0);
}
