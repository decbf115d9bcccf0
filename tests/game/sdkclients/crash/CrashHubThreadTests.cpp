/*
 * Lets a worker report unhandled exceptions while the main thread logs asserts, then parses each
 * crash file record by record. A line out of place means that two records were mixed, and a
 * difference in the sorted messages means that one was lost, repeated or damaged.
 */
#include "platform/brisol/Exception.h"
#include "tests/game/sdkclients/crash/CrashHubFixture.h"

#include <gtest/gtest.h>

#include <atomic>

namespace
{
using brisol::Ref;

// The main thread's log entries and a worker's unhandled exceptions land in
// the same files at once; every entry must come out whole.
TEST_F(CrashHubTest, AppendsFromAWorkerAndTheMainThreadNeverInterleave)
{
    MakeHub("");
    constexpr int kEntries = 150;
    // Filled before the worker starts and cleared after it is joined, so the bare pointers the
    // worker passes on stay valid.
    std::vector<Ref<brisol::Exception>> exceptions;
    for (int index = 0; index < kEntries; ++index)
    {
        Ref<brisol::Exception> exception = brisol::New<brisol::InvalidOperationException>();
        exception->m_Message = Text("worker " + std::to_string(index));
        exception->m_StackTrace = Text("Worker.Trace:Line()");
        exceptions.push_back(exception);
    }
    std::atomic<bool> go{false};
    std::thread worker(
        [&]
        {
            // The worker attaches first and then waits for the flag, which is raised just before
            // the main thread enters its own loop.
            const bool attached = AttachThreadToRuntime() != nullptr;
            while (!go)
                std::this_thread::yield();
            for (const Ref<brisol::Exception>& exception : exceptions)
                ScriptingReportUnhandledException(exception.Get());
            if (attached)
                DetachThreadFromRuntime();
        });
    go = true;
    for (int index = 0; index < kEntries; ++index)
        LogOfType(kLogTypeAssert, "main " + std::to_string(index));
    worker.join();
    exceptions.clear();
    brisol::MergeQueuedReferenceCounts();

    // Each file a run of whole records: five headers, a blank line, the
    // message, its trace lines, a blank line.
    std::vector<std::string> messages;
    for (const std::string& file : LogFiles())
    {
        std::istringstream text(Contents(file));
        std::vector<std::string> lines;
        for (std::string line; std::getline(text, line);)
            lines.push_back(line);
        for (size_t at = 0; at < lines.size();)
        {
            // The shortest record has eight lines: five headers, a blank, the message and the
            // closing blank. This check keeps the reads up to the message in range; trace lines
            // come on top, hence the second check after them.
            ASSERT_LE(at + 8, lines.size()) << file;
            const char* labels[] = {"Package: ", "Version: ", "OS: ", "Model: ", "Date: "};
            for (const char* label : labels)
                ASSERT_EQ(lines[at++].rfind(label, 0), 0u) << file << " line " << at;
            ASSERT_EQ(lines[at++], "") << file << " line " << at;
            messages.push_back(lines[at++]);
            while (at < lines.size() && lines[at].rfind("  at ", 0) == 0)
                ++at;
            ASSERT_LT(at, lines.size()) << file;
            ASSERT_EQ(lines[at++], "") << file << " line " << at;
        }
    }
    // The order between the threads is not fixed, so both lists are sorted as text, where "main
    // 10" precedes "main 2".
    std::sort(messages.begin(), messages.end());
    std::vector<std::string> expected;
    for (int index = 0; index < kEntries; ++index)
    {
        expected.push_back("main " + std::to_string(index));
        expected.push_back("worker " + std::to_string(index));
    }
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(messages, expected);
}
} // namespace
