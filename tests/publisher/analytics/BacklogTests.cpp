/*
 * Saves analytics requests to .backlog files, replays them to a loopback service and checks both
 * the posts received and the files left behind. Requests reach a file directly through the backlog
 * manager, or by logging events with posting off and letting the connection save its queue. A
 * replay begins with restoreBacklogQueue, and Settle must follow before the server's requests are
 * read. Time is virtual and moves only when a test advances it, so several saves can share one
 * second and a delay can be approached from both sides.
 */
#include "platform/foundation/Application.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "publisher/analytics/VKABackendConnection.h"
#include "publisher/analytics/VKABackendResponse.h"
#include "publisher/analytics/VKAPersistentAnalyticsConnection.h"
#include "tests/publisher/analytics/AnalyticsLoopback.h"

#include <fstream>

using namespace analytics;
using foundation::Dictionary;
namespace fs = std::filesystem;

namespace
{
// Searches all levels, as files lie in dated folders, and sorts by path so that the pieces of one
// save come in order. The error code overloads make a missing folder give an empty list where the
// others would throw. Only the extension is checked, so a directory named like a backlog file is
// listed too.
std::vector<fs::path> BacklogFiles()
{
    std::vector<fs::path> files;
    std::error_code ignored;
    for (auto entry = fs::recursive_directory_iterator(VKABacklogManager::backlogFolder(), ignored);
         entry != fs::recursive_directory_iterator(); entry.increment(ignored))
    {
        if (entry->path().extension() == ".backlog")
            files.push_back(entry->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Gives 0 for a file that cannot be read as a property list or holds no array, as well as for an
// empty array.
size_t EntriesIn(const fs::path& file)
{
    std::ifstream stream(file, std::ios::binary);
    const foundation::Data bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
    const std::optional<foundation::Value> list = foundation::ReadPropertyList(bytes);
    return list && list->As<foundation::Array>() ? list->As<foundation::Array>()->size() : 0;
}
} // namespace

class BacklogTests : public AnalyticsLoopback
{
protected:
    // Needs MakeClient first, because the requests come from the client's backend. They are named
    // event0, event1 and so on, without parameters.
    std::vector<std::shared_ptr<VKABackendResponse>> Requests(size_t count)
    {
        std::vector<std::shared_ptr<VKABackendResponse>> requests;
        for (size_t i = 0; i < count; ++i)
            requests.push_back(client->backend()->callAnalyticsRemoteMethod("event" + std::to_string(i), std::nullopt));
        return requests;
    }
    // A singleton that outlives each test; the base fixture clears its folder on disk, not the
    // object.
    VKABacklogManager& backlog = VKABacklogManager::sharedBacklogManager();
};

TEST_F(BacklogTests, LargeQueuesSplitIntoPiecesOf625AndSavesInOneSecondKeepEachOther)
{
    MakeClient();
    ASSERT_TRUE(backlog.saveQueueToBacklog(Requests(626)));
    // Counts the cuts, not the files: 626 requests are cut once, into 625 and 1.
    EXPECT_EQ(backlog.splitCounter(), 1);
    std::vector<fs::path> files = BacklogFiles();
    ASSERT_EQ(files.size(), 2u);
    EXPECT_TRUE(files[0].filename().string().ends_with("_1.backlog"));
    EXPECT_TRUE(files[1].filename().string().ends_with("_2.backlog"));
    EXPECT_EQ(EntriesIn(files[0]), 625u);
    EXPECT_EQ(EntriesIn(files[1]), 1u);

    // The clock stands still: three more saves fall in the same second.
    ASSERT_TRUE(backlog.saveQueueToBacklog(Requests(625)));
    ASSERT_TRUE(backlog.saveQueueToBacklog(Requests(1)));
    // An empty queue counts as saved but writes no file. The total is therefore 2 files from the
    // first save and 1 from each of the next two, 4 in all.
    ASSERT_TRUE(backlog.saveQueueToBacklog({}));
    files = BacklogFiles();
    ASSERT_EQ(files.size(), 4u);
    size_t entries = 0;
    for (const fs::path& file : files)
        entries += EntriesIn(file);
    // All 1252 entries are still there, so no save overwrote a file from the same second.
    EXPECT_EQ(entries, 626u + 625u + 1u);
    // Day, month and year under "analytics".
    const fs::path underAnalytics = fs::relative(files[0], VKABacklogManager::backlogFolder());
    // Three folders and the file name make four path components.
    EXPECT_EQ(std::distance(underAnalytics.begin(), underAnalytics.end()), 4);
}

TEST_F(BacklogTests, AReplayPostsTheSavedRequestsAsTheyWereAndPrunesEmptyFolders)
{
    // With posting off, logged events stay in the outbound queue until saveQueue moves them to a
    // file.
    MakeClient()->setCanUseNetwork(false);
    client->logAnalyticsEvent("first");
    client->logAnalyticsEvent(std::string("second"), Dictionary{{"k", "v & w"}});
    client->connection()->saveQueue();
    ASSERT_EQ(client->connection()->outboundQueueCount(), 0u);
    const std::vector<fs::path> files = BacklogFiles();
    ASSERT_EQ(files.size(), 1u);

    // With posting off a replay neither reads nor deletes.
    client->connection()->restoreBacklogQueue();
    EXPECT_EQ(BacklogFiles().size(), 1u);

    // What would have been posted then, byte for byte.
    std::vector<std::string> expected;
    {
        // The expected bodies have to be built before the replay, which deletes the file.
        std::ifstream stream(files[0], std::ios::binary);
        const foundation::Data bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
        const std::optional<foundation::Value> saved = foundation::ReadPropertyList(bytes);
        ASSERT_TRUE(saved.has_value());
        for (const foundation::Value& entry : *saved->As<foundation::Array>())
        {
            const std::vector<uint8_t> body = VKABackendResponse::multipartBody(*entry.As<Dictionary>());
            expected.emplace_back(body.begin(), body.end());
        }
    }
    // Moves time on between save and replay, so a body stamped with the time of the replay would
    // differ from the expected one.
    foundation::AdvanceVirtualClock(30.0);
    client->setCanUseNetwork(true);
    client->connection()->restoreBacklogQueue();
    Settle();
    std::vector<std::string> posted;
    for (const LoopbackRequest& request : server.Requests())
        posted.push_back(request.body);
    // Each goes on a connection of its own: they may arrive in any order.
    std::sort(posted.begin(), posted.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(posted, expected);
    EXPECT_EQ(client->connection()->backlogOutboundQueueCount(), 0u);
    EXPECT_TRUE(BacklogFiles().empty());
    // Pruning removes the emptied day, month and year folders but stops at the backlog folder
    // itself.
    EXPECT_TRUE(fs::is_directory(VKABacklogManager::backlogFolder()));
    EXPECT_TRUE(fs::is_empty(VKABacklogManager::backlogFolder()));
}

TEST_F(BacklogTests, UnreadableFilesAreDeletedAndTheNextReplayTakesTheNextFile)
{
    MakeClient()->setCanUseNetwork(false);
    client->logAnalyticsEvent("kept");
    client->connection()->saveQueue();
    // The dated folder of the real file; the unreadable ones are put beside it so that replays
    // come across them.
    const fs::path folder = BacklogFiles().front().parent_path();
    for (const char* name : {"0.backlog", "1.backlog"})
        std::ofstream(folder / name) << "not a property list";
    // The inner folder gives this directory contents, so its survival can be checked below.
    fs::create_directories(folder / "folder.backlog" / "inside");
    client->setCanUseNetwork(true);
    // One replay deals with one file: two unreadable ones to delete and one to post make three
    // rounds.
    for (int replay = 0; replay < 3; ++replay)
    {
        client->connection()->restoreBacklogQueue();
        Settle();
    }
    EXPECT_EQ(PostedMethods(), std::vector<std::string>{"kept"});
    EXPECT_TRUE(fs::is_directory(folder / "folder.backlog" / "inside"));
    // A folder of a backlog file's name is no backlog file.
    EXPECT_FALSE(VKABacklogManager::sharedBacklogManager().restoreQueueFromBacklog().has_value());
    // BacklogFiles would list this directory by its extension, so it has to go before the list can
    // be expected empty.
    fs::remove_all(folder / "folder.backlog");
    EXPECT_TRUE(BacklogFiles().empty());
}

TEST_F(BacklogTests, TheEndOfALaunchWithPostingOffIsQueuedAndSavedLikeAnyEvent)
{
    MakeClient()->setCanUseNetwork(false);
    client->logAnalyticsEventAppQuit();
    // The second call adds nothing: one file with a single entry is expected below. No saveQueue
    // call is needed either, as logging the end of the launch saves by itself.
    client->logAnalyticsEventAppQuit();
    // Gives a post sent by mistake time to arrive before the server is expected to have none.
    Settle();
    EXPECT_TRUE(server.Requests().empty());
    const std::vector<fs::path> files = BacklogFiles();
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(EntriesIn(files[0]), 1u);
    client->setCanUseNetwork(true);
    client->connection()->restoreBacklogQueue();
    Settle();
    EXPECT_EQ(PostedMethods(), std::vector<std::string>{"app_end"});
}

TEST_F(BacklogTests, TheApplicationsLifeCycleSavesInTheBackgroundAndFlushesAfterReturning)
{
    // Passing true makes the client listen to the application's notifications, so posting them
    // below is enough to drive it.
    MakeClient(true);
    client->setCanUseNetwork(false);
    foundation::NotificationCenter& centre = foundation::NotificationCenter::Default();
    centre.Post(foundation::kApplicationDidEnterBackgroundNotification);
    // Queued while the background task runs and posting is off: saved at
    // once, which ends the task; later events wait in memory.
    EXPECT_EQ(BacklogFiles().size(), 1u);
    EXPECT_EQ(client->connection()->backgroundTaskIdentifier(), foundation::kInvalidBackgroundTask);
    client->logAnalyticsEvent("late");
    // The event is in the queue and the number of files has not changed, so it was not saved.
    EXPECT_EQ(client->connection()->outboundQueueCount(), 1u);
    EXPECT_EQ(BacklogFiles().size(), 1u);

    client->setCanUseNetwork(true);
    centre.Post(foundation::kApplicationWillEnterForegroundNotification);
    // The foreground event went out; the replay took the saved file.
    Settle();
    const size_t afterReturn = server.Requests().size();
    // A lower bound, since the "late" event waiting in memory can add to the foreground event and
    // the replayed one.
    EXPECT_GE(afterReturn, 2u);
    // From here the service answers with code 0, which leaves the next event unconfirmed and gives
    // the flush something to send again. The posts before it were settled while the answer was
    // still 1.
    Answer(foundation::Number::Integer(0));
    client->logAnalyticsEvent("unconfirmed");
    Settle();
    const size_t beforeFlush = server.Requests().size();
    // The delay runs from the return to the foreground, and the clock has not moved since. 4.9 s
    // is just short of 5.0; the further 0.2 makes 5.1 and passes it.
    foundation::AdvanceVirtualClock(4.9);
    Settle();
    EXPECT_EQ(server.Requests().size(), beforeFlush);
    foundation::AdvanceVirtualClock(0.2);
    Settle();
    EXPECT_GT(server.Requests().size(), beforeFlush) << "the flush 5.0 s after the return";
}

TEST_F(BacklogTests, AfterANewLaunchTheReplaySetsNoFlush)
{
    // Stored after the base fixture has cleared the defaults and before the client is made, so the
    // client starts with the identifier of another session.
    foundation::UserDefaults::Standard().SetString("SessionIdentifer", "an earlier launch");
    MakeClient();
    Answer(foundation::Number::Integer(0));
    // Leaves an unconfirmed request behind. Without it a flush would have nothing to send, and the
    // unchanged count would prove nothing.
    client->logAnalyticsEvent("unconfirmed");
    Settle();
    const size_t before = server.Requests().size();
    client->connection()->restoreBacklogQueue();
    // Well past the 5.0 s after which a flush would have come.
    foundation::AdvanceVirtualClock(6.0);
    Settle();
    EXPECT_EQ(server.Requests().size(), before);
}
