/*
 * Exercises AsyncReadManager, which serves queued read and close requests on a reader thread and
 * keeps recently used files open. Some tests read real files in a temporary folder, others a
 * mounted memory file system that counts opens and closes, which makes the cache visible from
 * outside. A request and its buffer belong to the caller and must stay alive until the request
 * completes, so the tests submit, wait, and only then look at the state and the bytes. The same
 * file system can hold the reader inside a read, which lets the shutdown test fix the moment at
 * which the manager is destroyed.
 */
#include "FilesTestSupport.h"

#include "Runtime/Files/AsyncReadManager.h"
#include "Runtime/Threads/Semaphore.h"
#include "Runtime/Threads/Thread.h"
#include "Runtime/VirtualFileSystem/FileEntryData.h"
#include "Runtime/VirtualFileSystem/MemoryFileSystem.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <mutex>
#include <sched.h>
#include <string>
#include <vector>

namespace
{
// The i * 13 part repeats every 256 bytes, so i >> 9 adds one more per 512 bytes to tell distant
// blocks apart: with seed 0, bytes 0 and 256 are both 0 but byte 512 is 1. The seed shifts the
// whole pattern, so reading the wrong file shows up as well.
std::string Pattern(size_t count, int seed)
{
    std::string bytes(count, '\0');
    for (size_t i = 0; i < count; ++i)
        bytes[i] = static_cast<char>((i * 13 + static_cast<size_t>(seed) * 101 + (i >> 9)) & 0xFF);
    return bytes;
}

// A memory file system under "count:/" that counts the opens and closes of each
// file, and can hold the reader inside a read of one file until released.
class CountingFileSystem : public MemoryFileSystem
{
public:
    CountingFileSystem() : MemoryFileSystem("count:/") {}

    bool Open(FileEntryData& entry, FileOpenMode mode, uint32_t flags) override
    {
        const bool opened = MemoryFileSystem::Open(entry, mode, flags);
        // Only successful opens for reading count, so a failed attempt does not look like a cache
        // miss that was served.
        if (opened && mode == FileOpenMode::Read)
            Count(m_Opens, entry);
        return opened;
    }

    bool Close(FileEntryData& entry) override
    {
        // Sampled before the base call, since the handle may be gone afterwards. Closing an entry
        // that holds no file is not counted.
        const bool hadFile = entry.fileHandle != nullptr;
        const bool closed = MemoryFileSystem::Close(entry);
        if (hadFile)
            Count(m_Closes, entry);
        return closed;
    }

    bool ReadAt(FileEntryData& entry, uint64_t position, uint64_t size, void* buffer,
                uint64_t* bytesRead) override
    {
        if (MakeKey(entry.path) == gatedKey)
        {
            // Tells the test that the reader has arrived, then blocks it until the test signals
            // release. Each read of the gated file needs its own release.
            entered.Signal();
            release.WaitForSignal();
        }
        return MemoryFileSystem::ReadAt(entry, position, size, buffer, bytesRead);
    }

    // Calls the base class's Open and Close by name, so preparing a file leaves its counts at
    // zero.
    void Store(const std::string& path, const std::string& bytes)
    {
        FileEntryData entry;
        std::strcpy(entry.path, path.c_str());
        InitEntry(entry);
        ASSERT_TRUE(MemoryFileSystem::Open(entry, FileOpenMode::Write, 0));
        ASSERT_TRUE(Write(entry, bytes.size(), bytes.data(), nullptr));
        ASSERT_TRUE(MemoryFileSystem::Close(entry));
    }

    int Opens(const std::string& key) { return Get(m_Opens, key); }
    int Closes(const std::string& key) { return Get(m_Closes, key); }

    // Set this before submitting requests: the reader thread looks at it without taking a lock.
    std::string gatedKey;
    Semaphore entered;
    Semaphore release;

private:
    void Count(std::map<std::string, int>& counts, const FileEntryData& entry)
    {
        // Opens and closes are counted on the reader thread while the test thread asks for the
        // totals.
        std::lock_guard<std::mutex> lock(m_CountLock);
        ++counts[MakeKey(entry.path)];
    }
    int Get(std::map<std::string, int>& counts, const std::string& key)
    {
        std::lock_guard<std::mutex> lock(m_CountLock);
        // A key that was never counted is inserted here with 0, so asking about an untouched file
        // is fine.
        return counts[key];
    }

    std::mutex m_CountLock;
    std::map<std::string, int> m_Opens;
    std::map<std::string, int> m_Closes;
};

class AsyncReadManagerTest : public FileSystemTest
{
protected:
    void SetUp() override
    {
        FileSystemTest::SetUp();
        // The mount comes before the manager and is removed after it, because the manager may
        // still hold files of this file system open in its cache until it is deleted.
        GetFileSystem()->Mount(&counted);
        manager = new AsyncReadManager();
    }
    void TearDown() override
    {
        // The shutdown test destroys the manager itself and leaves null here, which delete
        // ignores.
        delete manager;
        GetFileSystem()->Unmount(&counted);
        FileSystemTest::TearDown();
    }

    // Reads and waits; the bytes read, or the state's name when it failed.
    std::string ReadNow(const std::string& path, uint64_t offset, uint64_t size)
    {
        std::string bytes(static_cast<size_t>(size), '\0');
        AsyncReadRequest request;
        request.path = path;
        request.offset = offset;
        request.size = size;
        request.buffer = bytes.data();
        manager->Request(request);
        // The request and the bytes are locals that the reader writes to, so this function must
        // not return before the request has completed.
        manager->WaitForRequest(request);
        return request.GetState() == kAsyncReadDone ? bytes : "<failed>";
    }

    CountingFileSystem counted;
    AsyncReadManager* manager = nullptr;
};
} // namespace

TEST_F(AsyncReadManagerTest, RequestsFromSeveralThreadsGetTheirBytes)
{
    constexpr int kFiles = 8; // more than the cache holds, so files are reopened as well
    constexpr int kThreads = 4;
    constexpr int kRequestsEach = 60;
    std::vector<std::string> paths;
    std::vector<std::string> contents;
    for (int i = 0; i < kFiles; ++i)
    {
        contents.push_back(Pattern(40000 + i * 1000, i));
        // Even files go to disk and odd ones to the memory file system, so the threads mix both
        // kinds in one queue.
        if (i % 2 == 0)
        {
            paths.push_back(InFolder("file" + std::to_string(i) + ".bin"));
            WriteFileOnDisk(paths.back(), contents.back());
        }
        else
        {
            paths.push_back("count:/file" + std::to_string(i) + ".bin");
            counted.Store(paths.back(), contents.back());
        }
    }

    struct Client
    {
        AsyncReadManager* manager;
        const std::vector<std::string>* paths;
        const std::vector<std::string>* contents;
        int index;
        int wrong = 0;
        static int32_t Run(void* self)
        {
            Client& client = *static_cast<Client*>(self);
            for (int r = 0; r < kRequestsEach; ++r)
            {
                const size_t file = static_cast<size_t>((client.index * 7 + r * 3) % kFiles);
                const std::string& expected = (*client.contents)[file];
                // The offset is at most 29999 and the size at most 9000, so a read ends by byte
                // 38999, inside even the smallest file of 40000 bytes. For client 1 and r = 2 this
                // gives file 5, offset 2125 and size 1227.
                const uint64_t offset = static_cast<uint64_t>((r * 997 + client.index * 131) % 30000);
                const uint64_t size = static_cast<uint64_t>(1 + (r * 613) % 9000);
                std::string bytes(static_cast<size_t>(size), '\0');
                AsyncReadRequest request;
                request.path = (*client.paths)[file];
                request.offset = offset;
                request.size = size;
                request.buffer = bytes.data();
                client.manager->Request(request);
                client.manager->WaitForRequest(request);
                // Mismatches are counted per client instead of being asserted on the worker
                // thread; the totals are read after the threads have been waited for.
                if (request.GetState() != kAsyncReadDone || bytes != expected.substr(offset, size))
                    ++client.wrong;
            }
            return 0;
        }
    };
    // Filled completely before a thread starts, because the threads keep pointers to the elements
    // and a later push_back could move them.
    std::vector<Client> clients;
    for (int i = 0; i < kThreads; ++i)
        clients.push_back(Client{manager, &paths, &contents, i});
    Thread threads[kThreads];
    for (int i = 0; i < kThreads; ++i)
        ASSERT_TRUE(threads[i].Run(&Client::Run, &clients[i]));
    for (Thread& thread : threads)
        thread.WaitForExit(false);
    for (const Client& client : clients)
        EXPECT_EQ(client.wrong, 0) << "client " << client.index;
}

TEST_F(AsyncReadManagerTest, ReadingPastTheEndFails)
{
    const std::string path = InFolder("hundred.bin");
    const std::string bytes = Pattern(100, 3);
    WriteFileOnDisk(path, bytes);
    struct Case
    {
        uint64_t offset;
        uint64_t size;
        bool done;
    };
    // A short read counts as a failure: at offset 90 only 10 of the 100 bytes remain, so asking
    // for 10 succeeds and asking for 20 fails. Offset 99 with size 1 reads exactly the last byte.
    const Case cases[] = {{0, 100, true}, {90, 10, true}, {90, 20, false}, {150, 1, false}, {99, 1, true}};
    for (const Case& c : cases)
    {
        const std::string read = ReadNow(path, c.offset, c.size);
        if (c.done)
            EXPECT_EQ(read, bytes.substr(c.offset, c.size)) << c.offset << "+" << c.size;
        else
            EXPECT_EQ(read, "<failed>") << c.offset << "+" << c.size;
    }
}

TEST_F(AsyncReadManagerTest, MissingFileIsReportedOncePerRequest)
{
    OutputRecorder recorder;
    const std::string path = InFolder("missing.bin");
    EXPECT_EQ(ReadNow(path, 0, 4), "<failed>");
    EXPECT_EQ(ReadNow(path, 0, 4), "<failed>");
    const std::pair<std::string, LogType> report("Could not open file " + path + " for read", kLogTypeError);
    EXPECT_EQ(OutputRecorder::Messages(), (std::vector<std::pair<std::string, LogType>>{report, report}));

    // A failed open is not cached: once the file exists it is read.
    WriteFileOnDisk(path, "data");
    EXPECT_EQ(ReadNow(path, 0, 4), "data");
    EXPECT_EQ(OutputRecorder::Messages().size(), 2u);
}

TEST_F(AsyncReadManagerTest, CacheKeepsTheLastFiveFilesOpen)
{
    for (int i = 1; i <= 6; ++i)
        counted.Store("count:/f" + std::to_string(i), "file " + std::to_string(i));

    // Five reads fill the cache without closing anything; the sixth file then pushes out f1, the
    // one used longest ago.
    for (int i = 1; i <= 5; ++i)
        ASSERT_EQ(ReadNow("count:/f" + std::to_string(i), 0, 6), "file " + std::to_string(i));
    EXPECT_EQ(counted.Closes("f1"), 0);
    ASSERT_EQ(ReadNow("count:/f6", 0, 6), "file 6");
    EXPECT_EQ(counted.Closes("f1"), 1) << "the least recently used file makes room";

    // These reads are all cache hits, as the open counts below confirm. They also renew the order
    // of use, leaving f2 as the oldest.
    for (int i = 2; i <= 6; ++i)
        ASSERT_EQ(ReadNow("count:/f" + std::to_string(i), 0, 6), "file " + std::to_string(i));
    for (int i = 2; i <= 6; ++i)
    {
        EXPECT_EQ(counted.Opens("f" + std::to_string(i)), 1) << i;
        EXPECT_EQ(counted.Closes("f" + std::to_string(i)), 0) << i;
    }

    // f1 has to be opened a second time, and its return pushes out f2 while f3 stays.
    ASSERT_EQ(ReadNow("count:/f1", 0, 6), "file 1");
    EXPECT_EQ(counted.Opens("f1"), 2);
    EXPECT_EQ(counted.Closes("f2"), 1);
    EXPECT_EQ(counted.Closes("f3"), 0);
}

TEST_F(AsyncReadManagerTest, CloseRequestsCloseCachedFiles)
{
    counted.Store("count:/a", "aaaa");
    counted.Store("count:/b", "bbbb");
    ASSERT_EQ(ReadNow("count:/a", 0, 4), "aaaa");
    ASSERT_EQ(ReadNow("count:/b", 0, 4), "bbbb");

    manager->CloseCachedFile("count:/a");
    // Checked straight after the call, so CloseCachedFile must not return before the file is
    // really closed.
    EXPECT_EQ(counted.Closes("a"), 1);
    EXPECT_EQ(counted.Closes("b"), 0);
    ASSERT_EQ(ReadNow("count:/a", 0, 4), "aaaa");
    EXPECT_EQ(counted.Opens("a"), 2);

    AsyncReadRequest closeAll;
    closeAll.kind = kAsyncReadKindCloseAllFiles;
    manager->Request(closeAll);
    manager->WaitForRequest(closeAll);
    EXPECT_EQ(closeAll.GetState(), kAsyncReadDone);
    // The second close of "a" follows its reopening above; "b" stayed open from its first read
    // until now.
    EXPECT_EQ(counted.Closes("a"), 2);
    EXPECT_EQ(counted.Closes("b"), 1);

    AsyncReadRequest unknown;
    // A kind the manager does not handle must still complete, as failed, or the wait below would
    // never end.
    unknown.kind = static_cast<AsyncReadKind>(7);
    manager->Request(unknown);
    manager->WaitForRequest(unknown);
    EXPECT_EQ(unknown.GetState(), kAsyncReadFailed);
}

TEST_F(AsyncReadManagerTest, WaitingOnARequestThatIsNotQueuedReturnsAtOnce)
{
    AsyncReadRequest never;
    // Nothing will ever complete this request, so the wait has to notice that it was not
    // submitted; its state stays unchanged.
    manager->WaitForRequest(never);
    EXPECT_EQ(never.GetState(), kAsyncReadNotSubmitted);

    counted.Store("count:/x", "x");
    AsyncReadRequest done;
    char byte = 0;
    done.path = "count:/x";
    done.size = 1;
    done.buffer = &byte;
    manager->Request(done);
    manager->WaitForRequest(done);
    // The second wait finds the request already complete and must not block.
    manager->WaitForRequest(done);
    EXPECT_EQ(done.GetState(), kAsyncReadDone);
    EXPECT_EQ(byte, 'x');
}

TEST_F(AsyncReadManagerTest, RequestsPendingAtShutdownFail)
{
    counted.Store("count:/slow", "slow");
    counted.Store("count:/other", "other");
    counted.gatedKey = "slow";

    char first[4];
    char later[5];
    AsyncReadRequest reading;
    reading.path = "count:/slow";
    reading.size = sizeof first;
    reading.buffer = first;
    AsyncReadRequest pending[2];
    // Both requests can share one buffer because neither is meant to be read.
    for (AsyncReadRequest& request : pending)
    {
        request.path = "count:/other";
        request.size = sizeof later;
        request.buffer = later;
    }

    manager->Request(reading);
    // Without this wait the reader might not yet be busy, and the next requests could be served
    // instead of staying queued.
    counted.entered.WaitForSignal(); // the reader is now inside the first read
    for (AsyncReadRequest& request : pending)
        manager->Request(request);

    // The destructor runs on its own thread because it waits for the read in progress, which only
    // this thread can let go on.
    struct Destroyer
    {
        AsyncReadManager* manager;
        static int32_t Run(void* self)
        {
            delete static_cast<Destroyer*>(self)->manager;
            return 0;
        }
    } destroyer{manager};
    // Ownership has passed to the destroyer; TearDown must not delete the manager again.
    manager = nullptr;
    Thread thread;
    ASSERT_TRUE(thread.Run(&Destroyer::Run, &destroyer));

    // Shutdown fails what is still queued without waiting for the reader.
    for (AsyncReadRequest& request : pending)
    {
        // Polls the request itself, since the manager is being destroyed and can no longer be
        // asked to wait.
        while (!request.IsComplete())
            sched_yield();
        EXPECT_EQ(request.GetState(), kAsyncReadFailed);
    }
    counted.release.Signal();
    thread.WaitForExit(false);
    // The read that had already started is finished normally, not failed along with the queue.
    EXPECT_EQ(reading.GetState(), kAsyncReadDone);
    EXPECT_EQ(std::string(first, 4), "slow");
}

// Uses no fixture and expects the global to start out null, so no other test in the process may
// leave a manager behind.
TEST(AsyncReadManagerGlobal, CreatedOnceAndDestroyed)
{
    EXPECT_EQ(GetAsyncReadManager(), nullptr);
    CreateAsyncReadManager();
    AsyncReadManager* created = GetAsyncReadManager();
    ASSERT_NE(created, nullptr);
    // A second create keeps the existing manager, so pointers already handed out stay valid.
    CreateAsyncReadManager();
    EXPECT_EQ(GetAsyncReadManager(), created);
    DestroyAsyncReadManager();
    EXPECT_EQ(GetAsyncReadManager(), nullptr);
}
