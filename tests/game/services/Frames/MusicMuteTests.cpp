// The game's music goes silent while the device's own music player plays or
// the referral store covers the game, and comes back when neither does.

#include "game/common/GameClasses.h"
#include "game/services/GameAudio.h"
#include "publisher/bridges/PublisherBridges.h"
#include "tests/game/data/Frames/GameFrameFixture.h"
#include "tests/game/services/Frames/RecordedAudio.h"
#include "tween/TweenLibrary.h"

#include <gtest/gtest.h>

namespace
{
using brisol::Ref;

struct DeviceState
{
    bool musicPlaying = false;
    bool storeOpen = false;
};

// The bridge functions installed below are lambdas that capture nothing, so they reach the values
// set by the test through this one shared object.
DeviceState& State()
{
    static DeviceState state;
    return state;
}

class MusicMuteTest : public GameFrameTest
{
protected:
    void SetUp() override
    {
        RegisterAudioClasses();
        Tween::RegisterTweenClasses();
        GameFrameTest::SetUp();
        RecordedAudio::Install();
        // The shared state outlives a test, so it is cleared before the new bridge functions can
        // be asked.
        State() = {};
        // Starts from the native table and replaces two entries, so the other bridges stay as they
        // are.
        publisher::PublisherBridgeTable rows = publisher::NativePublisherBridgeTable();
        rows.IsMusicPlayerPlaying = [] { return State().musicPlaying ? 1 : 0; };
        rows.ReferralStoreBridgeIsOpen = [] { return State().storeOpen ? 1 : 0; };
        // The swap hands back the table that was in use, which TearDown installs again.
        m_Saved = publisher::SwapPublisherBridgeTable(rows);
    }
    void TearDown() override
    {
        publisher::SwapPublisherBridgeTable(m_Saved);
        GameFrameTest::TearDown();
    }

    publisher::PublisherBridgeTable m_Saved{};
};

TEST_F(MusicMuteTest, TheDevicesMusicOrAnOpenStoreSilencesTheGamesMusicUntilBothAreGone)
{
    Ref<Game::GameAudio> audio = Make("GameAudio")->AddComponent<Game::GameAudio>();
    Frame(0.02);
    // The level expected whenever the music is not muted. It must be above 0, or muted and playing
    // could not be told apart.
    const float playing = audio->musicMultiplier * audio->musicLevel * audio->musicVolume;
    ASSERT_GT(playing, 0.0f);
    // The last case repeats the first to show that the music returns at its former level after
    // being muted.
    const struct
    {
        bool musicPlaying;
        bool storeOpen;
        bool muted;
    } cases[] = {
        {false, false, false}, {true, false, true}, {false, true, true}, {true, true, true}, {false, false, false},
    };
    for (const auto& c : cases)
    {
        State() = {c.musicPlaying, c.storeOpen};
        // Called directly, so the new device state must take effect without a frame in between.
        audio->RefreshMusicMute();
        EXPECT_EQ(audio->musicMuted, c.muted) << c.musicPlaying << c.storeOpen;
        EXPECT_FLOAT_EQ(audio->musicSource->get_volume(), c.muted ? 0.0f : playing) << c.musicPlaying << c.storeOpen;
    }
}
} // namespace
