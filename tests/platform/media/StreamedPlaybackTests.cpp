// A movie fetched over http plays while its frames arrive: its values load
// once the header is in, its loaded range grows with the bytes, and the
// player's time stands still where they stop. Also prerolls and the player
// layer's view.
#include "MediaFixture.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/media/Asset.h"
#include "platform/media/Player.h"
#include "platform/media/PlayerItem.h"
#include "platform/media/PlayerLayerView.h"
#include "tests/support/LoopbackHttpServer.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace
{
using media::MediaTime;
using media::PlayerItemStatus;

// Three one-second frames; the bytes of the header and of each frame.
struct ThreeFrames
{
    MovieFileShape shape;
    std::string header;
    std::vector<std::string> frames;

    // Cuts the finished movie into its header and one piece per frame time. Frames follow the
    // header without gaps, each width * height * 4 bytes long, so with a header of H bytes and
    // frames of F bytes, frame 1 covers H + F up to H + 2F.
    ThreeFrames()
    {
        const std::vector<uint8_t> head = MovieHeaderBytes(shape);
        const std::vector<uint8_t> whole = MovieBytes(shape);
        header.assign(head.begin(), head.end());
        const size_t frameBytes = size_t(shape.width) * shape.height * 4;
        for (size_t i = 0; i < shape.frameTimes.size(); ++i)
            frames.emplace_back(whole.begin() + long(head.size() + i * frameBytes),
                                whole.begin() + long(head.size() + (i + 1) * frameBytes));
    }
};

class StreamedPlayback : public SteppedMedia
{
protected:
    // Turns (each a sixtieth of a virtual second) until `done`, for at most
    // ten real seconds: the transfer runs on its own worker.
    static bool SpinUntil(const std::function<bool()>& done)
    {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < limit)
            foundation::RunLoop::Main().RunTurn();
        // Asked once more after the loop, so a condition met by the very last turn still counts
        // when the time limit has passed.
        return done();
    }
    // The end of the first loaded range in seconds, or 0 while nothing is loaded. For a movie that
    // arrives from its beginning, this is how far it can be played.
    static double Reach(const media::PlayerItem& item)
    {
        const std::vector<media::TimeRange> ranges = item.GetLoadedTimeRanges();
        return ranges.empty() ? 0.0 : ranges.front().start.Seconds() + ranges.front().duration.Seconds();
    }
};

TEST_F(StreamedPlayback, TheTimeStandsStillWhereTheBytesStopAndGoesOnFromThereWhenMoreArrive)
{
    const ThreeFrames movie;
    LoopbackReply reply;
    // A fed reply starts with this body and stays open for more: the header and the first second
    // come now, the other two frames through Feed.
    reply.fed = true;
    reply.body = movie.header + movie.frames[0];
    LoopbackHttpServer server;
    server.Answer("/clip.oxmv", reply);

    const auto asset = media::Asset::CreateWithURL(server.Url("/clip.oxmv"));
    const auto item = std::make_shared<media::PlayerItem>(asset);
    std::vector<double> reaches;
    // The callback refers to `reaches` and `item`, which are locals, so it is removed at the end
    // of the test.
    item->AddLoadedTimeRangesObserver(this, [&] { reaches.push_back(Reach(*item)); }, false);
    const auto player = media::Player::Create(item);
    ASSERT_TRUE(SpinUntil([&] { return item->GetStatus() != PlayerItemStatus::Unknown; }))
        << "ready while the transfer still runs";
    ASSERT_EQ(item->GetStatus(), PlayerItemStatus::ReadyToPlay);
    EXPECT_EQ(item->GetDuration(), MediaTime::Make(3, 1));
    EXPECT_DOUBLE_EQ(Reach(*item), 1.0);

    player->Play();
    // The clock moves 2.5 seconds, but the loaded frame covers just the first, so the player's
    // time must stop at 1.0. Its rate stays 1, which tells waiting for bytes apart from a pause.
    foundation::AdvanceVirtualClock(2.5);
    EXPECT_DOUBLE_EQ(player->GetCurrentTime().Seconds(), 1.0) << "stands at the first missing frame";
    EXPECT_EQ(player->GetRate(), 1.0f) << "still meant to play";
    EXPECT_TRUE(player->IsWaitingForBytes());

    // Takes the clock at the moment the range grows. The number of turns until then depends on the
    // transfer, and each turn moves the clock, so the test cannot use a fixed time. The variable's
    // address serves as a second key, so this observer can be removed without the first.
    double arrivedAt = -1;
    item->AddLoadedTimeRangesObserver(&arrivedAt, [&] { arrivedAt = foundation::GetClockTime(); }, false);
    server.Feed(movie.frames[1]);
    ASSERT_TRUE(SpinUntil([&] { return Reach(*item) >= 2.0; }));
    item->RemoveLoadedTimeRangesObserver(&arrivedAt);
    EXPECT_FALSE(player->IsWaitingForBytes());
    // Half a second keeps the time short of 2.0, where the next frame is still missing. If the
    // bytes came at clock 10.0 and it is now 10.5, the player must show 1.5; the time spent
    // waiting does not count.
    foundation::AdvanceVirtualClock(0.5);
    EXPECT_NEAR(player->GetCurrentTime().Seconds(), 1.0 + foundation::GetClockTime() - arrivedAt, 1e-9)
        << "goes on from where it stood, without a jump";

    std::vector<const void*> ends;
    foundation::NotificationCenter::Default().AddObserver(
        this, media::kPlayerItemDidPlayToEndTimeNotification,
        [&](const foundation::Notification& ended) { ends.push_back(ended.object); });
    server.Feed(movie.frames[2]);
    ASSERT_TRUE(SpinUntil([&] { return Reach(*item) >= 3.0; }));
    // With the last frame loaded there is no edge left for the time to stop at, so playback can
    // run to its end.
    EXPECT_FALSE(item->GetPlayableEdgeSeconds()) << "every byte is in";
    ASSERT_TRUE(SpinUntil([&] { return !ends.empty(); }));
    // A few more turns give a second end notification the chance to show up before the list is
    // compared.
    Turns(3);
    EXPECT_EQ(ends, std::vector<const void*>{item.get()});
    // One report per arrival: the header with the first frame, then each frame fed later.
    EXPECT_EQ(reaches, (std::vector<double>{1.0, 2.0, 3.0}));
    foundation::NotificationCenter::Default().RemoveObserver(this);
    item->RemoveLoadedTimeRangesObserver(this);
}

TEST_F(StreamedPlayback, AThrottledBodyLoadsTheValuesEarlyAndTheRangeInSteps)
{
    MovieFileShape shape;
    shape.width = 64;
    shape.height = 36;
    shape.durationTicks = 300;
    // Ten frames, 30 ticks apart, fill the 300 ticks. Each has 64 * 36 * 4 = 9216 bytes, 92160
    // together.
    shape.frameTimes.clear();
    for (int64_t i = 0; i < 10; ++i)
        shape.frameTimes.push_back(30 * i);
    const std::vector<uint8_t> bytes = MovieBytes(shape);
    LoopbackReply reply;
    reply.body.assign(bytes.begin(), bytes.end());
    // At this rate the frames take a little under half a real second: slow enough to arrive in
    // pieces, yet far inside the limit of SpinUntil.
    reply.bytesPerSecond = 200000;
    LoopbackHttpServer server;
    server.Answer("/slow.oxmv", reply);

    const auto item = std::make_shared<media::PlayerItem>(media::Asset::CreateWithURL(server.Url("/slow.oxmv")));
    std::vector<double> reaches;
    item->AddLoadedTimeRangesObserver(this, [&] { reaches.push_back(Reach(*item)); }, false);
    const auto player = media::Player::Create(item);
    ASSERT_TRUE(SpinUntil([&] { return Reach(*item) >= 10.0; })) << testing::PrintToString(reaches) << int(item->GetStatus());
    ASSERT_GE(reaches.size(), 3u) << "ready before the last bytes, then growing";
    EXPECT_LT(reaches.front(), 10.0);
    // Equal neighbours pass, so a range reported twice is fine, but one that shrinks is not.
    EXPECT_TRUE(std::is_sorted(reaches.begin(), reaches.end()));
    item->RemoveLoadedTimeRangesObserver(this);
}

TEST_F(SteppedMedia, APrerollCompletesOnALaterTurnUnlessCancelledFirst)
{
    const auto player = media::Player::Create(
        std::make_shared<media::PlayerItem>(media::Asset::CreateWithURL(WriteMovie(MovieFileShape{}))));
    std::vector<std::pair<int, bool>> finished;
    // The callback gets true when the preroll completes and false when it is cancelled. The number
    // in front tells which request answered.
    player->Preroll(1.0f, [&](bool done) { finished.emplace_back(1, done); });
    EXPECT_TRUE(finished.empty()) << "not at once";
    Turns(2);
    // No turn runs between these two requests and the cancel, so both are still pending when it
    // comes.
    player->Preroll(1.0f, [&](bool done) { finished.emplace_back(2, done); });
    player->Preroll(1.0f, [&](bool done) { finished.emplace_back(3, done); });
    player->CancelPendingPrerolls();
    // Further turns would bring out a cancelled preroll that completes after all, as an extra
    // entry in the list.
    Turns(2);
    EXPECT_EQ(finished, (std::vector<std::pair<int, bool>>{{1, true}, {2, false}, {3, false}}));
    EXPECT_EQ(player->PendingPrerollCount(), 0u);
}

TEST(PlayerLayerView, FitsTheVideoByAspectUntilToldOtherwise)
{
    media::PlayerLayerView view;
    // Read before the setter is used, so this is the value a new view starts with.
    EXPECT_EQ(view.GetVideoGravity(), media::kLayerVideoGravityResizeAspect);
    view.SetVideoGravity(media::kLayerVideoGravityResizeAspectFill);
    EXPECT_EQ(view.GetVideoGravity(), media::kLayerVideoGravityResizeAspectFill);
}
} // namespace
