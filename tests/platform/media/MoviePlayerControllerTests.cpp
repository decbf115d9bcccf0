// The movie player controller's notifications as a movie loads, plays out or
// fails, and the pause a pulled-out headphone brings.
#include "MediaFixture.h"

#include "platform/foundation/NotificationCenter.h"
#include "platform/media/AudioSession.h"
#include "platform/media/MoviePlayerController.h"

#include <string>
#include <vector>

namespace
{
// Fixture that writes down what the player posts, in order: `posted` gets the text of each
// notification and `senders` the object it came from, at the same index. The tests can then
// compare whole sequences, so a missing, extra or misplaced notification shows.
class MoviePlayerNotifications : public SteppedMedia
{
protected:
    MoviePlayerNotifications()
    {
        for (const std::string* name :
             {&media::kMovieSourceTypeAvailableNotification, &media::kMovieMediaTypesAvailableNotification,
              &media::kMovieNaturalSizeAvailableNotification, &media::kMoviePlayerPlaybackDidFinishNotification,
              &media::kMoviePlayerDidExitFullscreenNotification})
            foundation::NotificationCenter::Default().AddObserver(this, *name, [this](const foundation::Notification& n) {
                std::string line = n.name;
                // A notification that carries a finish reason gets the number behind its name, so
                // an end with reason 0 reads as the name followed by " 0". The others stay a bare
                // name.
                if (const foundation::Value* reason = n.userInfo.Find(media::kMoviePlayerPlaybackDidFinishReasonKey))
                    line += " " + std::to_string(reason->As<foundation::Number>()->AsInteger());
                posted.push_back(line);
                senders.push_back(n.object);
            });
    }
    // The default center outlives the fixture and its callbacks capture `this`, so they must go
    // before `posted` and `senders` do. One call removes all five, as they share the same observer
    // key.
    ~MoviePlayerNotifications() override { foundation::NotificationCenter::Default().RemoveObserver(this); }

    std::vector<std::string> posted;
    std::vector<const void*> senders;
};

TEST_F(MoviePlayerNotifications, APreparedMovieTellsWhatItHoldsAndItsEndOrItsFailure)
{
    MovieFileShape withAudio;
    withAudio.width = 8;
    withAudio.height = 6;
    withAudio.hasAudio = true;
    withAudio.durationTicks = 3;
    // Copied after the common values are set, so the two movies differ in their audio track alone.
    MovieFileShape silent = withAudio;
    silent.hasAudio = false;
    const std::string sourceType = media::kMovieSourceTypeAvailableNotification;
    const std::string mediaTypes = media::kMovieMediaTypesAvailableNotification;
    const std::string naturalSize = media::kMovieNaturalSizeAvailableNotification;
    const std::string finished = media::kMoviePlayerPlaybackDidFinishNotification;
    struct Case
    {
        const char* what;
        std::string url;
        std::vector<std::string> posted;
        int sourceType;
        int mediaTypes;
        float naturalWidth;
    };
    // A playable movie tells its source type, media types and natural size and then ends with
    // reason 0. One that cannot be opened skips the two middle steps and finishes with reason 1,
    // leaving an unknown source, no media types and a width of 0.
    const Case cases[] = {
        {"with audio", WriteMovie(withAudio, "audio.oxmv"),
         {sourceType, mediaTypes, naturalSize, finished + " 0"}, media::kMovieSourceTypeFile,
         media::kMovieMediaTypeMaskVideo | media::kMovieMediaTypeMaskAudio, 8},
        {"silent", WriteMovie(silent, "silent.oxmv"), {sourceType, mediaTypes, naturalSize, finished + " 0"},
         media::kMovieSourceTypeFile, media::kMovieMediaTypeMaskVideo, 8},
        {"missing", "file://" + (folder / "absent.oxmv"), {sourceType, finished + " 1"},
         media::kMovieSourceTypeUnknown, media::kMovieMediaTypeMaskNone, 0},
        {"no URL", "clip", {sourceType, finished + " 1"}, media::kMovieSourceTypeUnknown,
         media::kMovieMediaTypeMaskNone, 0},
    };
    for (const Case& c : cases)
    {
        // The fixture serves all four cases, so the lines of the case before must be dropped
        // first.
        posted.clear();
        senders.clear();
        const auto player = media::MoviePlayerController::Create(c.url);
        player->Play();
        EXPECT_TRUE(posted.empty()) << c.what << ": nothing inside the call";
        Turns(20);
        EXPECT_EQ(posted, c.posted) << c.what;
        // Expects the player's own address once per notification, four times for a playable movie
        // and twice for a failed one.
        EXPECT_EQ(senders, std::vector<const void*>(c.posted.size(), player.get())) << c.what;
        EXPECT_EQ(player->GetMovieSourceType(), c.sourceType) << c.what;
        EXPECT_EQ(player->GetMovieMediaTypes(), c.mediaTypes) << c.what;
        EXPECT_EQ(player->GetNaturalSize().width, c.naturalWidth) << c.what;
        EXPECT_FALSE(player->IsPlaying()) << c.what;
    }
}

TEST_F(MoviePlayerNotifications, PullingOutTheHeadphonesPausesItAndLeavingFullScreenIsTold)
{
    MovieFileShape shape;
    // Far longer than the three ticks above, so the movie cannot run out by itself and be mistaken
    // for paused.
    shape.durationTicks = 3000;
    const auto player = media::MoviePlayerController::Create(WriteMovie(shape));
    player->Play();
    Turns(5);
    ASSERT_TRUE(player->IsPlaying());
    // No turn runs between a route change and its check, so the player must react inside the call.
    media::AudioSession::Shared().ChangeRoute(media::kAudioRouteChangeReasonNewDeviceAvailable);
    EXPECT_TRUE(player->IsPlaying()) << "plugging in keeps it playing";
    media::AudioSession::Shared().ChangeRoute(media::kAudioRouteChangeReasonOldDeviceUnavailable);
    EXPECT_FALSE(player->IsPlaying());
    // Drops what loading posted, so the comparison sees just what leaving full screen posts, here
    // before the call returns.
    posted.clear();
    player->ExitFullscreen();
    EXPECT_EQ(posted, std::vector<std::string>{media::kMoviePlayerDidExitFullscreenNotification});
    // The pause is no end: the same player can be started again, and Stop then halts it.
    player->Play();
    EXPECT_TRUE(player->IsPlaying());
    player->Stop();
    EXPECT_FALSE(player->IsPlaying());
}
} // namespace
