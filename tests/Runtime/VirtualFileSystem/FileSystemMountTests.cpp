/*
 * Exercises the process-wide file system as a registry: handlers are mounted and unmounted, and a
 * path is resolved by asking the mounts from the newest to the oldest and then the root. The
 * threaded tests pin down the contract between lookups and Unmount, which must wait for lookups on
 * other threads but refuse a call made from inside one. Others cover the memory file system, the
 * player archive, the current directory and enumeration. The lifetime tests work without the
 * fixture, because they destroy the file system themselves while entries or threads still use it.
 */
#include "FileSystemTestFixture.h"
#include "PrefixHandler.h"

#include "tests/support/LogCapture.h"

#include "Runtime/VirtualFileSystem/FileAccessor.h"
#include "Runtime/VirtualFileSystem/FileEntryData.h"
#include "Runtime/VirtualFileSystem/HandlerChain.h"
#include "Runtime/VirtualFileSystem/LabelledObject.h"
#include "Runtime/VirtualFileSystem/LocalFileSystemHandler.h"
#include "Runtime/VirtualFileSystem/MemoryFileSystem.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace
{
using FileSystemMountTest = FileSystemTest;

// Copies the pointers into a plain vector, oldest mount first, so that tests can compare it with a
// literal list. The handlers are not owned by the result.
std::vector<FileSystemHandler*> Mounted()
{
    const auto mounts = GetFileSystem()->GetMountedHandlers();
    return std::vector<FileSystemHandler*>(mounts.begin(), mounts.end());
}

TEST_F(FileSystemMountTest, LastMountedHandlerThatClaimsAPathBindsIt)
{
    FileSystem& fileSystem = *GetFileSystem();
    PrefixHandler wide("game:");
    PrefixHandler narrow("game:/levels");
    EXPECT_EQ(FileEntryData("game:/levels/1").handler, fileSystem.GetRoot());

    fileSystem.Mount(&wide);
    fileSystem.Mount(&narrow);
    EXPECT_EQ(FileEntryData("game:/levels/1").handler, &narrow);
    EXPECT_EQ(FileEntryData("game:/sounds/1").handler, &wide);
    EXPECT_EQ(FileEntryData("/tmp/x").handler, fileSystem.GetRoot());

    // Taking narrow out and mounting it again puts it at the end, and mounting wide a second time
    // adds another occurrence behind it. The list is then wide, narrow, wide, so wide wins even
    // for the path that narrow claims. One Unmount of wide removes both of its occurrences.
    fileSystem.Unmount(&narrow);
    fileSystem.Mount(&narrow);
    fileSystem.Mount(&wide);
    EXPECT_EQ(FileEntryData("game:/levels/1").handler, &wide);
    fileSystem.Unmount(&wide);
    fileSystem.Unmount(&narrow);
}

TEST_F(FileSystemMountTest, UnmountRemovesEveryOccurrenceAndKeepsTheOrderOfTheRest)
{
    FileSystem& fileSystem = *GetFileSystem();
    PrefixHandler a("a:"), b("b:"), c("c:");
    fileSystem.Mount(&a);
    fileSystem.Mount(&b);
    // A null handler is ignored: the list below has four elements after five calls.
    fileSystem.Mount(nullptr);
    fileSystem.Mount(&c);
    fileSystem.Mount(&b);
    EXPECT_EQ(Mounted(), (std::vector<FileSystemHandler*>{&a, &b, &c, &b}));

    fileSystem.Unmount(&b);
    EXPECT_EQ(Mounted(), (std::vector<FileSystemHandler*>{&a, &c}));
    EXPECT_EQ(FileEntryData("b:/x").handler, fileSystem.GetRoot());
    fileSystem.Unmount(&a);
    fileSystem.Unmount(&c);
    EXPECT_TRUE(Mounted().empty());
}

TEST_F(FileSystemMountTest, PathsResolveWhileAnotherThreadMountsAndUnmounts)
{
    // Each binding must see either the mounted handler or the root, never a
    // half-changed list (the address sanitizer catches reads of a freed list).
    FileSystem& fileSystem = *GetFileSystem();
    FileSystemHandler* const root = fileSystem.GetRoot();
    // A deque builds the handlers in place and does not move them when it grows, so the addresses
    // given to Mount and compared by the readers stay valid. It also outlives the readers, which
    // are joined before the test ends.
    std::deque<PrefixHandler> handlers;
    for (int i = 0; i < 8; ++i)
        handlers.emplace_back("mnt:");
    std::atomic<bool> stop{false};
    std::atomic<int> wrongBindings{0};

    std::vector<std::thread> readers;
    for (int thread = 0; thread < 4; ++thread)
    {
        readers.emplace_back(
            [&]
            {
                while (!stop.load())
                {
                    FileEntryData entry("mnt:/bundle/asset");
                    // Either answer is right, depending on whether the lookup came before or after
                    // a change. What matters is that the pointer is one of the nine known ones.
                    const bool known = entry.handler == root ||
                                       std::any_of(handlers.begin(), handlers.end(),
                                                   [&](PrefixHandler& h) { return entry.handler == &h; });
                    if (!known)
                        wrongBindings.fetch_add(1);
                    // Resolving a relative path asks the mounts as well, so this sends a second
                    // kind of lookup against the changing list.
                    if (fileSystem.ToAbsolutePath("relative").empty())
                        wrongBindings.fetch_add(1);
                }
            });
    }
    for (int round = 0; round < 2000; ++round)
    {
        // The index cycles through the 8 handlers, so over 2000 rounds each one is mounted and
        // unmounted 250 times and the list returns to empty after every round.
        PrefixHandler& handler = handlers[round % handlers.size()];
        fileSystem.Mount(&handler);
        fileSystem.Unmount(&handler);
    }
    // The readers have no other way to leave their loop, so this must come before the joins.
    stop.store(true);
    for (std::thread& reader : readers)
        reader.join();
    EXPECT_EQ(wrongBindings.load(), 0);
    EXPECT_TRUE(Mounted().empty());
}

// Holds every lookup that asks it inside CanHandle until released.
class GateHandler : public PrefixHandler
{
public:
    GateHandler() : PrefixHandler("gate:") {}
    bool CanHandle(const char* path) override
    {
        // Reports the arrival before waiting, so that the test can tell when a lookup is really
        // inside the handler.
        entered.store(true);
        while (!open.load())
            std::this_thread::yield();
        return PrefixHandler::CanHandle(path);
    }
    // Both flags are atomic because they are set on one thread and polled on another.
    std::atomic<bool> entered{false};
    std::atomic<bool> open{false};
};

TEST_F(FileSystemMountTest, UnmountReturnsOnlyOnceNoLookupCanStillCallTheHandler)
{
    FileSystem& fileSystem = *GetFileSystem();
    auto handler = std::make_unique<GateHandler>();
    fileSystem.Mount(handler.get());
    std::thread lookup([&] { FileEntryData entry("gate:/asset"); });
    // Without this wait the unmount could finish before the lookup had begun. The lookup would
    // then never reach the handler, and nothing would be shown about waiting.
    while (!handler->entered.load())
        std::this_thread::yield();

    std::atomic<bool> unmounted{false};
    // Unmount blocks until the gate opens, and this thread is the one that opens it, so the call
    // needs a thread of its own.
    std::thread unmounter(
        [&]
        {
            fileSystem.Unmount(handler.get());
            unmounted.store(true);
        });
    // Once the handler has left the mount list, a new lookup no longer sees it.
    while (!Mounted().empty())
        std::this_thread::yield();
    // This may run only after the list is seen empty. A lookup that still found the handler would
    // stop at the closed gate and hold up the thread that has to open it.
    EXPECT_EQ(FileEntryData("gate:/other").handler, fileSystem.GetRoot());
    // Gives an Unmount that does not wait the time to return and be noticed. A correct one cannot
    // return before the gate opens, however long the pause, so the delay cannot cause a false
    // failure.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(unmounted.load()) << "the handler is still answering a lookup";
    // The gate must open before the joins, since the lookup waits for it and the unmounter waits
    // for the lookup.
    handler->open.store(true);
    unmounter.join();
    lookup.join();
    EXPECT_TRUE(unmounted.load());
    // Deleting it now is safe: nothing can reach it any more.
    handler.reset();
    EXPECT_EQ(FileEntryData("gate:/again").handler, fileSystem.GetRoot());
}

// Asks the file system to unmount it from inside its own answer to a lookup.
class SelfUnmountingHandler : public PrefixHandler
{
public:
    SelfUnmountingHandler() : PrefixHandler("self:") {}
    // UnmountOnce returns true in all cases, so the && merely runs it first and leaves the answer
    // to the base class.
    bool CanHandle(const char* path) override { return UnmountOnce() && PrefixHandler::CanHandle(path); }
    bool IsAbsolutePath(const char* path) override
    {
        return UnmountOnce() && PrefixHandler::IsAbsolutePath(path);
    }
    // Tells an Unmount that was refused from one that was never tried, as unmounted is false in
    // both cases.
    bool asked = false;
    bool unmounted = false;

private:
    bool UnmountOnce()
    {
        // Limits the handler to one attempt, set before the call. A lookup may question the
        // handler more than once, and every further attempt could report another error where the
        // test expects exactly one.
        if (!asked)
        {
            asked = true;
            unmounted = GetFileSystem()->Unmount(this);
        }
        return true;
    }
};

TEST_F(FileSystemMountTest, UnmountFromInsideALookupIsRefusedInsteadOfWaitingForItself)
{
    // The lookup holds the mount list the handler is in, so an unmount that
    // waited for it would wait for ever.
    FileSystem& fileSystem = *GetFileSystem();
    // The three public ways by which a lookup reaches a handler: binding an entry, making a path
    // absolute and asking whether it is absolute. Just the first needs the handler's address, to
    // show that the refused unmount left the lookup's result intact.
    const std::function<void(FileSystemHandler*)> lookups[] = {
        [](FileSystemHandler* handler) { EXPECT_EQ(FileEntryData("self:/asset").handler, handler); },
        [&](FileSystemHandler*) { EXPECT_EQ(fileSystem.ToAbsolutePath("self:/asset"), "self:/asset"); },
        [&](FileSystemHandler*) { EXPECT_TRUE(fileSystem.IsAbsolutePath("self:/asset")); },
    };
    for (const auto& lookup : lookups)
    {
        // A new capture and a new handler for each way in, so that neither the log nor the asked
        // flag carries over.
        LogCapture log;
        SelfUnmountingHandler handler;
        fileSystem.Mount(&handler);
        lookup(&handler);
        EXPECT_TRUE(handler.asked);
        EXPECT_FALSE(handler.unmounted);
        EXPECT_EQ(Mounted(), (std::vector<FileSystemHandler*>{&handler}));
        // A refusal must not be silent: besides returning false, Unmount logs one error that names
        // the operation.
        const std::vector<LogCapture::Entry> reported = log.Take();
        ASSERT_EQ(reported.size(), 1u);
        EXPECT_EQ(reported[0].type, kLogTypeError);
        EXPECT_NE(reported[0].message.find("Unmount"), std::string::npos) << reported[0].message;

        // Outside the lookup the same unmount goes through.
        EXPECT_TRUE(fileSystem.Unmount(&handler));
        EXPECT_TRUE(Mounted().empty());
    }
}

TEST_F(FileSystemMountTest, MemoryFileSystemIsMountedOnFirstAcquireOnly)
{
    FileSystem& fileSystem = *GetFileSystem();
    MemoryFileSystem* memory = fileSystem.GetMemoryFileSystem();
    ASSERT_NE(memory, nullptr);
    // Getting the memory file system does not mount it, so mem: paths still go to another handler.
    // The first acquire mounts it and the second adds no further occurrence.
    EXPECT_TRUE(Mounted().empty());
    EXPECT_NE(FileEntryData("mem:/a.txt").handler, memory);

    EXPECT_EQ(fileSystem.AcquireMemoryFileSystem(), memory);
    EXPECT_EQ(fileSystem.AcquireMemoryFileSystem(), memory);
    EXPECT_EQ(Mounted(), (std::vector<FileSystemHandler*>{memory}));
    EXPECT_EQ(FileEntryData("mem:/a.txt").handler, memory);
}

TEST_F(FileSystemMountTest, InstalledPlayerArchiveAnswersBeforeTheLocalHandler)
{
    FileSystem& fileSystem = *GetFileSystem();
    FileSystemHandler* local = fileSystem.GetLocalHandler();
    EXPECT_EQ(fileSystem.GetRoot(), local);

    // The test does not delete the archive after the install succeeds. The second one below can
    // live on the stack because its install is refused.
    auto* archive = NewObjectWithLabel<PrefixHandler>(kMemFile, "/bundle/Data");
    ASSERT_TRUE(fileSystem.InstallPlayerArchive(archive));
    EXPECT_EQ(fileSystem.GetPlayerArchive(), archive);
    // Installing the archive replaces the root: what was the local handler itself is now a chain
    // that holds both.
    auto* chain = dynamic_cast<HandlerChain*>(fileSystem.GetRoot());
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(std::vector<FileSystemHandler*>(chain->GetHandlers().begin(), chain->GetHandlers().end()),
              (std::vector<FileSystemHandler*>{local, archive}));
    // An entry is bound to the chain as a whole and not to the member that claims the path.
    EXPECT_EQ(FileEntryData("/bundle/Data/level0").handler, chain);

    PrefixHandler second("/other");
    EXPECT_FALSE(fileSystem.InstallPlayerArchive(&second));
    EXPECT_EQ(fileSystem.GetPlayerArchive(), archive);
}

TEST_F(FileSystemMountTest, CurrentDirectoryTooLongIsRefusedAndTheOldOneKept)
{
    FileSystem& fileSystem = *GetFileSystem();
    EXPECT_EQ(fileSystem.SetCurrentDirectory("/data"), "");
    // SetCurrentDirectory returns the directory that was in force before the call, whether it
    // succeeds or not. Both this refusal and the success below return /data, so only
    // GetCurrentDirectory shows which of them took effect.
    EXPECT_EQ(fileSystem.SetCurrentDirectory(std::string(kMaxFilePathLength + 1, 'd')), "/data");
    EXPECT_EQ(fileSystem.GetCurrentDirectory(), "/data");
    // The slash and the limit minus one further characters make a path of exactly the limit, the
    // longest that is accepted.
    const std::string longest = "/" + std::string(kMaxFilePathLength - 1, 'e');
    EXPECT_EQ(fileSystem.SetCurrentDirectory(longest), "/data");
    EXPECT_EQ(fileSystem.GetCurrentDirectory(), longest);

    // A relative path under a current directory that fills the buffer cannot be bound.
    FileEntryData entry(fileSystem.ToAbsolutePath("file").c_str());
    // The directory alone fills the limit, so the slash and the four letters of file bring the
    // joined path to five characters over it.
    EXPECT_EQ(entry.lastError, FileSystemError::PathTooLong);
    EXPECT_EQ(entry.handler, nullptr);
}

TEST_F(FileSystemMountTest, AbsolutePathsAskTheMountsThenTheLocalHandler)
{
    FileSystem& fileSystem = *GetFileSystem();
    PrefixHandler mounted("res:");
    fileSystem.Mount(&mounted);
    fileSystem.SetCurrentDirectory("/app/Data");
    // The first row is absolute because the mounted handler says so, the second because the local
    // handler does. The relative ones are joined to the current directory with a slash: /app/Data
    // and level0 give /app/Data/level0.
    const struct
    {
        const char* path;
        const char* absolute;
        bool isAbsolute;
    } cases[] = {
        {"res:icons/a.png", "res:icons/a.png", true},
        {"/etc/x", "/etc/x", true},
        {"level0", "/app/Data/level0", false},
        {"sub/level1", "/app/Data/sub/level1", false},
    };
    for (const auto& test : cases)
    {
        EXPECT_EQ(fileSystem.ToAbsolutePath(test.path), test.absolute) << test.path;
        EXPECT_EQ(fileSystem.IsAbsolutePath(test.path), test.isAbsolute) << test.path;
    }
    // The tilde stands for HOME, which the fixture has pointed at the temporary folder.
    EXPECT_EQ(fileSystem.ToAbsolutePath("~/notes.txt"), m_Folder.Path() + "/notes.txt");
    fileSystem.Unmount(&mounted);
}

TEST_F(FileSystemMountTest, EnumerateAppendsToWhatTheArrayHolds)
{
    WriteText(PathOf("one"), "1");
    FileEnumerationList found(kMemDynamicArray);
    ASSERT_TRUE(GetFileSystem()->Enumerate(m_Folder.Path().c_str(), found, false, 0));
    // The same listing is requested twice on purpose: the one file must then appear twice, which
    // it would not if the call cleared the array. The failing call further down must leave both
    // elements in place.
    ASSERT_TRUE(GetFileSystem()->Enumerate(m_Folder.Path().c_str(), found, false, 0));
    ASSERT_EQ(found.size(), 2u);
    EXPECT_STREQ(found[0].path, PathOf("one").c_str());
    EXPECT_STREQ(found[1].path, PathOf("one").c_str());
    EXPECT_FALSE(GetFileSystem()->Enumerate(std::string(1040, 'q').c_str(), found, false, 0));
    EXPECT_EQ(found.size(), 2u);
}

TEST(FileSystemLifetime, EntriesOutlivingTheFileSystemStayUsableAndReleaseCleanly)
{
    // This test creates and destroys the file system itself, so none may be left over from an
    // earlier test.
    ASSERT_EQ(GetFileSystem(), nullptr);
    TemporaryFolder folder;
    const std::string path = folder / "kept";
    {
        // The stream is a temporary that flushes and closes at the end of the statement, so the
        // file is complete before it is opened below.
        std::ofstream(path) << "kept";
    }
    CreateFileSystem();
    GetFileSystem()->AcquireMemoryFileSystem();
    // Bound while the local handler is still the root, whereas throughChain is bound after the
    // archive has turned the root into a chain. Both kinds of root must therefore outlive the file
    // system for as long as an entry refers to them.
    auto entry = std::make_unique<FileEntryData>(path.c_str());
    auto local = std::make_unique<FileAccessor>();
    ASSERT_TRUE(local->Open(path.c_str(), FileOpenMode::Read));
    auto memory = std::make_unique<FileAccessor>();
    ASSERT_TRUE(memory->Open("mem:/m", FileOpenMode::Write));
    auto* archive = NewObjectWithLabel<PrefixHandler>(kMemFile, "/bundle/Data");
    ASSERT_TRUE(GetFileSystem()->InstallPlayerArchive(archive));
    auto throughChain = std::make_unique<FileEntryData>(path.c_str());

    DestroyFileSystem();
    EXPECT_EQ(GetFileSystem(), nullptr);

    EXPECT_TRUE(entry->Exists());
    EXPECT_TRUE(throughChain->Exists());
    char text[4] = {};
    uint64_t count = 0;
    EXPECT_TRUE(local->Read(4, text, &count));
    EXPECT_EQ(std::string(text, count), "kept");
    EXPECT_TRUE(memory->Write(3, "abc", &count));
    // With no file system left to ask, the copy can get its handler only from the entry it is made
    // from.
    FileEntryData copy(*entry);
    EXPECT_EQ(copy.handler, entry->handler);
    // Rebinding with no file system leaves the entry unbound.
    copy.SetPath(path.c_str());
    EXPECT_EQ(copy.handler, nullptr);

    // Releasing the entries must work without a file system too. The folder was declared first and
    // goes last, after the handles to its file are closed.
    entry.reset();
    local.reset();
    memory.reset();
    throughChain.reset();
}
} // namespace

TEST(FileSystemLifetime, LookupsOnOtherThreadsWhileItIsDestroyedEitherFinishOrFailCleanly)
{
    // Loader threads keep opening files while the main thread shuts the file
    // system down: a lookup under way when it goes finishes normally; one
    // that starts after DestroyFileSystem returned finds no file system. The
    // sanitizers see any use of what the destruction freed.
    ASSERT_EQ(GetFileSystem(), nullptr);
    TemporaryFolder folder;
    const std::string path = folder / "clip.wav";
    {
        std::ofstream(path) << "RIFF";
    }
    constexpr int kThreads = 4;
    for (int round = 0; round < 20; ++round)
    {
        // Building a new file system in each round repeats the race and also shows that one can be
        // created after another was destroyed.
        CreateFileSystem();
        // With an archive installed the root is a chain that every open walks.
        ASSERT_TRUE(GetFileSystem()->InstallPlayerArchive(
            NewObjectWithLabel<PrefixHandler>(kMemFile, folder.Path())));
        std::atomic<bool> destroyed{false};
        std::atomic<int> running{0};
        std::atomic<int> wrongReads{0};
        std::atomic<int> opensAfterDestroy{0};
        std::vector<std::thread> loaders;
        for (int thread = 0; thread < kThreads; ++thread)
        {
            loaders.emplace_back(
                [&]
                {
                    running.fetch_add(1);
                    // A loader stops after 50 failed opens that began after the destruction.
                    // Failures during the shutdown itself are allowed and not counted.
                    for (int failures = 0; failures < 50;)
                    {
                        // Has to be read before Open. If it is true, DestroyFileSystem had
                        // returned before the open began, so success would be wrong. Read
                        // afterwards, it could blame an open that had started in time.
                        const bool after = destroyed.load();
                        FileAccessor file;
                        if (!file.Open(path.c_str(), FileOpenMode::Read))
                        {
                            failures += after ? 1 : 0;
                            continue;
                        }
                        if (after)
                            opensAfterDestroy.fetch_add(1);
                        char text[4] = {};
                        uint64_t got = 0;
                        if (!file.Read(4, text, &got) || std::string(text, got) != "RIFF")
                            wrongReads.fetch_add(1);
                    }
                });
        }
        // Waits until all loaders are running, so that the destruction meets threads that are
        // opening files.
        while (running.load() < kThreads)
            std::this_thread::yield();
        DestroyFileSystem();
        // Set only after DestroyFileSystem has returned, which is what the loaders take it to
        // mean. They cannot finish without it, so it must also precede the joins.
        destroyed.store(true);
        for (std::thread& loader : loaders)
            loader.join();
        EXPECT_EQ(wrongReads.load(), 0);
        EXPECT_EQ(opensAfterDestroy.load(), 0);
    }
}
