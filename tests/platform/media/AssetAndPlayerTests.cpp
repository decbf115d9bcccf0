// Assets loading their values, items becoming ready under a player, the
// player's time on the virtual clock and the end of playback.
#include "MediaFixture.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/media/Asset.h"
#include "platform/media/Player.h"
#include "platform/media/PlayerItem.h"
#include "tests/support/LoopbackHttpServer.h"

#include <chrono>
#include <fstream>
#include <memory>
#include <vector>

namespace
{
using media::KeyValueStatus;
using media::MediaTime;
using media::PlayerItemStatus;

// Drives assets, player items and players through turns of the main run loop and checks the state
// that results. A test asks for values or makes a player, turns the loop until a completion flag
// or a status changes, then reads tracks, duration, time or errors. The player tests collect
// end-of-playback notifications in one shared list and move the virtual clock by hand or by turns,
// so their times come out exact. The HTTP test has no stepped fixture: it serves a movie from a
// loopback server and waits in real time.
TEST_F(SteppedMedia, AFileAssetLoadsItsValuesOnALaterTurn)
{
    MovieFileShape shape;
    shape.width = 6;
    shape.height = 4;
    shape.hasAudio = true;
    const auto asset = media::Asset::CreateWithURL(WriteMovie(shape));
    ASSERT_NE(asset, nullptr);
    EXPECT_TRUE(asset->IsFileURL());
    bool completed = false;
    // The callback writes to a local through a reference, so the loop has to be turned until the
    // callback has run, while that local is still alive.
    asset->LoadValuesAsynchronously({"tracks", "playable"}, [&] { completed = true; });
    EXPECT_FALSE(completed) << "never inside the call";
    EXPECT_EQ(asset->StatusOfValue("tracks"), KeyValueStatus::Loading);
    ASSERT_TRUE(TurnUntil([&] { return completed; }));
    EXPECT_EQ(asset->StatusOfValue("tracks"), KeyValueStatus::Loaded);
    EXPECT_EQ(asset->StatusOfValue("playable"), KeyValueStatus::Loaded);
    EXPECT_EQ(asset->StatusOfValue("duration"), KeyValueStatus::Unknown) << "not asked for";
    EXPECT_TRUE(asset->IsPlayable());
    const auto video = asset->TracksWithMediaType(media::kMediaTypeVideo);
    ASSERT_EQ(video.size(), 1u);
    EXPECT_EQ(video[0].naturalWidth, 6.0f);
    EXPECT_EQ(video[0].naturalHeight, 4.0f);
    EXPECT_EQ(asset->TracksWithMediaType(media::kMediaTypeAudio).size(), 1u);
    // The shape leaves the duration at its default: 90 ticks at 30 per second, which is three
    // seconds.
    EXPECT_EQ(asset->GetDuration(), MediaTime::Make(90, 30));
}

TEST_F(SteppedMedia, WhatCannotLoadFailsItsKeysOrLoadsAsNothingPlayable)
{
    {
        // The stream is a temporary, so it is closed and its text flushed at the end of this
        // statement, before an asset opens the file.
        std::ofstream(folder / "notes.txt") << "not a movie";
    }
    struct Case
    {
        const char* what;
        std::string url;
        std::vector<std::string> keys;
        KeyValueStatus tracks;
        bool playable;
    };
    // Two kinds of outcome are kept apart. A path that cannot be read as a file fails its keys,
    // while a readable file that is no movie loads well and yields an empty track list. The last
    // case shows that keys succeed or fail one by one: "lyrics" fails beside "tracks", which still
    // loads.
    const Case cases[] = {
        {"missing file", "file://" + (folder / "absent.oxmv"), {"tracks", "playable"}, KeyValueStatus::Failed, false},
        {"a folder", "file://" + folder.Path(), {"tracks"}, KeyValueStatus::Failed, false},
        {"a file of another kind", "file://" + (folder / "notes.txt"), {"tracks", "playable"}, KeyValueStatus::Loaded,
         false},
        {"an unknown key beside", WriteMovie(MovieFileShape{}), {"tracks", "lyrics"}, KeyValueStatus::Loaded, true},
    };
    for (const Case& c : cases)
    {
        const auto asset = media::Asset::CreateWithURL(c.url);
        ASSERT_NE(asset, nullptr) << c.what;
        bool completed = false;
        asset->LoadValuesAsynchronously(c.keys, [&] { completed = true; });
        ASSERT_TRUE(TurnUntil([&] { return completed; })) << c.what;
        media::MediaError error;
        EXPECT_EQ(asset->StatusOfValue("tracks", &error), c.tracks) << c.what;
        // A reason is expected only with a failed key; the text file loads its tracks without an
        // error although nothing in it can be played.
        if (c.tracks == KeyValueStatus::Failed)
        {
            EXPECT_FALSE(error.failureReason.empty()) << c.what;
        }
        EXPECT_EQ(asset->IsPlayable(), c.playable) << c.what;
        EXPECT_EQ(asset->GetTracks().empty(), !c.playable) << c.what;
        if (c.keys.back() == "lyrics")
        {
            EXPECT_EQ(asset->StatusOfValue("lyrics"), KeyValueStatus::Failed);
        }
    }
    // These two are refused at creation, before any loading: the first has no scheme, and in the
    // second "relative" stands where a URL has its host, so no absolute path follows the two
    // slashes.
    EXPECT_EQ(media::Asset::CreateWithURL("no scheme at all"), nullptr);
    EXPECT_EQ(media::Asset::CreateWithURL("file://relative/path"), nullptr);
}

TEST_F(SteppedMedia, AFileURLsEscapesNameTheFile)
{
    const std::string url = WriteMovie(MovieFileShape{}, "a clip.oxmv");
    // Cuts the eleven characters of the plain name off the end and appends the escaped one,
    // leaving the folder part as it was. The file on disk still has a space in its name, so the
    // asset is playable only if %20 is decoded before the file is opened.
    const std::string escaped = url.substr(0, url.size() - std::string("a clip.oxmv").size()) + "a%20clip.oxmv";
    const auto asset = media::Asset::CreateWithURL(escaped);
    ASSERT_NE(asset, nullptr);
    bool completed = false;
    asset->LoadValuesAsynchronously({"playable"}, [&] { completed = true; });
    ASSERT_TRUE(TurnUntil([&] { return completed; }));
    EXPECT_TRUE(asset->IsPlayable());
}

// The player's item, its time on the clock and its end.
class PlayerOnTheClock : public SteppedMedia
{
protected:
    PlayerOnTheClock()
    {
        // Registered with the fixture as the key, which is what the destructor hands back to
        // remove it. The callback writes to a member of the fixture, so it must not outlive the
        // fixture.
        foundation::NotificationCenter::Default().AddObserver(
            this, media::kPlayerItemDidPlayToEndTimeNotification,
            [this](const foundation::Notification& ended) { ends.push_back(ended.object); });
    }
    // Runs before the base destructor, which turns the loop four more times. Removing the observer
    // here means those turns cannot call back into a list that is already destroyed.
    ~PlayerOnTheClock() override { foundation::NotificationCenter::Default().RemoveObserver(this); }

    // The item comes back with its status still Unknown. It starts towards ReadyToPlay once a
    // player is made for it and the loop turns, so a test that needs readiness has to wait for it.
    std::shared_ptr<media::PlayerItem> ReadyItem(const MovieFileShape& shape, const std::string& name)
    {
        auto item = std::make_shared<media::PlayerItem>(media::Asset::CreateWithURL(WriteMovie(shape, name)));
        return item;
    }
    static double Seconds(const media::Player& player) { return player.GetCurrentTime().Seconds(); }

    // Addresses of the items that ended, kept for comparing identity and counting posts; they are
    // not dereferenced and own nothing.
    std::vector<const void*> ends;
};

TEST_F(PlayerOnTheClock, AnItemBecomesReadyUnderAPlayerAndItsTimeFollowsTheClockAtTheRate)
{
    const auto item = ReadyItem(MovieFileShape{}, "three-seconds.oxmv");
    std::vector<PlayerItemStatus> seen;
    // With `true` the observer is also called at registration, which is why the expected list
    // starts with Unknown before the change to ReadyToPlay.
    item->AddStatusObserver(this, [&] { seen.push_back(item->GetStatus()); }, true);
    EXPECT_FALSE(item->GetDuration().IsValid());
    const auto player = media::Player::Create(item);
    ASSERT_TRUE(TurnUntil([&] { return item->GetStatus() != PlayerItemStatus::Unknown; }));
    EXPECT_EQ(seen, (std::vector<PlayerItemStatus>{PlayerItemStatus::Unknown, PlayerItemStatus::ReadyToPlay}));
    EXPECT_EQ(item->GetDuration(), MediaTime::Make(3, 1));
    item->RemoveStatusObserver(this);

    EXPECT_EQ(Seconds(*player), 0.0);
    foundation::AdvanceVirtualClock(1.0);
    EXPECT_EQ(Seconds(*player), 0.0) << "paused";
    player->Play();
    foundation::AdvanceVirtualClock(0.5);
    EXPECT_DOUBLE_EQ(Seconds(*player), 0.5);
    // A change of rate keeps the time reached so far: 0.5 s at rate 1, then 0.25 s of clock at
    // rate 2 adds another 0.5 s, giving 1.0.
    player->SetRate(2.0f);
    foundation::AdvanceVirtualClock(0.25);
    EXPECT_DOUBLE_EQ(Seconds(*player), 1.0);
    // Seeking while playing takes effect at once, without a turn: 1/4 is 0.25 s. The pause that
    // follows holds that value through five more seconds of clock.
    player->Seek(MediaTime::Make(1, 4));
    EXPECT_DOUBLE_EQ(Seconds(*player), 0.25);
    player->Pause();
    foundation::AdvanceVirtualClock(5.0);
    EXPECT_DOUBLE_EQ(Seconds(*player), 0.25);
    player->Seek(MediaTime::Make(10, 1));
    EXPECT_DOUBLE_EQ(Seconds(*player), 3.0) << "clamped to the duration";
    EXPECT_TRUE(ends.empty()) << "a paused seek to the end is no end of playback";
}

TEST_F(PlayerOnTheClock, PlayingToTheDurationStopsThePlayerAndPostsTheItemsEndOnce)
{
    MovieFileShape shape;
    shape.durationTicks = 10;  // a third of a second: twenty refreshes
    const auto item = ReadyItem(shape, "short.oxmv");
    const auto player = media::Player::Create(item);
    player->Play();
    // Nineteen refreshes of a sixtieth of a second reach about 0.317 s, just short of the 10/30 s
    // duration. The three turns after the loop carry the clock past the twentieth refresh, where
    // the end is due.
    for (int turn = 0; turn < 19 && ends.empty(); ++turn)
        foundation::RunLoop::Main().RunTurn();
    EXPECT_TRUE(ends.empty()) << "not before the clock gets there";
    Turns(3);
    EXPECT_EQ(ends, std::vector<const void*>{item.get()});
    EXPECT_EQ(player->GetRate(), 0.0f);
    EXPECT_EQ(player->GetCurrentTime(), MediaTime::Make(10, 30)) << "exactly the duration";
    // Further turns with the player stopped at the end would expose a second post for the same
    // item.
    Turns(30);
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(PlayerOnTheClock, ReplacingTheItemStartsItAtZeroAndTellsTheObservers)
{
    const auto first = ReadyItem(MovieFileShape{}, "first.oxmv");
    const auto player = media::Player::Create(first);
    std::vector<const media::PlayerItem*> current;
    player->AddCurrentItemObserver(this, [&] { current.push_back(player->GetCurrentItem().get()); }, true);
    player->Play();
    Turns(3);
    // Moves the clock on while the first item is current, so that the zero read after the
    // replacement belongs to the second item's own start.
    foundation::AdvanceVirtualClock(1.0);
    const auto second = ReadyItem(MovieFileShape{}, "second.oxmv");
    player->ReplaceCurrentItem(second);
    EXPECT_EQ(current, (std::vector<const media::PlayerItem*>{first.get(), second.get()}));
    // Read before another turn, so the clock has not moved since the replacement. The rate of 1
    // set by Play carries over to the new item; its time does not.
    EXPECT_EQ(Seconds(*player), 0.0);
    EXPECT_EQ(player->GetRate(), 1.0f);
    ASSERT_TRUE(TurnUntil([&] { return second->GetStatus() == PlayerItemStatus::ReadyToPlay; }));
    player->RemoveCurrentItemObserver(this);
}

TEST_F(PlayerOnTheClock, AnItemOfAMissingFileFailsWithTheAssetsReason)
{
    const auto item = std::make_shared<media::PlayerItem>(media::Asset::CreateWithURL("file:///nowhere/clip.oxmv"));
    const auto player = media::Player::Create(item);
    ASSERT_TRUE(TurnUntil([&] { return item->GetStatus() != PlayerItemStatus::Unknown; }));
    EXPECT_EQ(item->GetStatus(), PlayerItemStatus::Failed);
    ASSERT_TRUE(item->GetError().has_value());
    // The path in the reason shows that the item passes on the asset's own error instead of a
    // general one.
    EXPECT_NE(item->GetError()->failureReason.find("/nowhere/clip.oxmv"), std::string::npos);
}

TEST(StreamedAsset, AnHttpMovieLoadsFromItsBodyButIsNoFile)
{
    const std::vector<uint8_t> movie = MovieBytes(MovieFileShape{});
    // The handler reads the movie bytes by reference. They are declared before the server and so
    // are destroyed after it.
    LoopbackHttpServer server([&](const LoopbackRequest& request) {
        LoopbackReply reply;
        if (request.Path() == "/clip.oxmv")
            reply.body.assign(movie.begin(), movie.end());
        else
            reply.status = 404, reply.reason = "Not Found";
        return reply;
    });
    struct Case
    {
        std::string path;
        KeyValueStatus tracks;
        bool playable;
    };
    for (const Case& c : {Case{"/clip.oxmv", KeyValueStatus::Loaded, true}, Case{"/gone.oxmv", KeyValueStatus::Failed, false}})
    {
        const auto asset = media::Asset::CreateWithURL(server.Url(c.path));
        ASSERT_NE(asset, nullptr);
        EXPECT_FALSE(asset->IsFileURL());
        bool completed = false;
        asset->LoadValuesAsynchronously({"tracks", "playable"}, [&] { completed = true; });
        // Real turns: the transfer runs on its own worker.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!completed && std::chrono::steady_clock::now() < limit)
            foundation::RunLoop::Main().RunTurn();
        ASSERT_TRUE(completed) << c.path;
        EXPECT_EQ(asset->StatusOfValue("tracks"), c.tracks) << c.path;
        EXPECT_EQ(asset->IsPlayable(), c.playable) << c.path;
    }
}
} // namespace
