// The run controller asks the game audio again whether outside audio (the
// device's own music player, the referral store) silences the game's music
// wherever the device may have changed it behind the game's back: as the
// scene starts, as a run starts, on leaving and coming back to the
// application, and when it is told so by name.

#include "game/gameplay/RunController.h"
#include "game/services/GameAudio.h"
#include "publisher/bridges/PublisherBridges.h"
#include "tests/game/data/Frames/GameFrameFixture.h"
#include "tests/game/gameplay/Frames/RunControllerDoubles.h"
#include "tests/game/services/Frames/RecordedAudio.h"
#include "tween/TweenLibrary.h"

#include <gtest/gtest.h>

#include <functional>

namespace
{
using brisol::Ref;
using Game::GameController;

constexpr double kFrame = 1.0 / 60.0;

bool& DeviceMusicPlaying()
{
    static bool playing = false;
    return playing;
}

class RunControllerOutsideAudioTest : public GameFrameTest
{
protected:
    void SetUp() override
    {
        RegisterAudioClasses();
        Tween::RegisterTweenClasses();
        GameFrameTest::SetUp();
        RecordedAudio::Install();
        DeviceMusicPlaying() = false;
        publisher::PublisherBridgeTable rows = publisher::NativePublisherBridgeTable();
        rows.IsMusicPlayerPlaying = [] { return DeviceMusicPlaying() ? 1 : 0; };
        rows.ReferralStoreBridgeIsOpen = [] { return 0; };
        m_Saved = publisher::SwapPublisherBridgeTable(rows);
        audio = Make("GameAudio")->AddComponent<Game::GameAudio>();
        controller = Make("GameController")->AddComponent<GameController>();
        controller->links = {&runner, &hud, &ui, &records};
        Frame(kFrame);
    }
    void TearDown() override
    {
        publisher::SwapPublisherBridgeTable(m_Saved);
        RecordedAudio::OneShots().clear();
        GameFrameTest::TearDown();
    }

    publisher::PublisherBridgeTable m_Saved{};
    Ref<Game::GameAudio> audio;
    Ref<GameController> controller;
    FakeRunner runner;
    RecordingHud hud;
    RecordingUi ui;
    FakeRecords records;
};

TEST_F(RunControllerOutsideAudioTest, EachMomentTheDeviceMayHaveChangedAsksAgainWhetherTheMusicIsSilenced)
{
    const struct
    {
        const char* moment;
        std::function<void(GameController&)> act;
    } cases[] = {
        {"the scene's start", [](GameController& c) { c.Start(); }},
        {"a run's start",
         [](GameController& c)
         {
             c.PrepareRun();
             c.StartRun();
         }},
        {"leaving the application", [](GameController& c) { c.OnApplicationPause(true); }},
        {"coming back to it", [](GameController& c) { c.OnApplicationPause(false); }},
        {"told by name", [](GameController& c)
         { c.get_gameObject()->SendMessage(brisol::NewStringFromUTF8("RefreshOutsideAudio")); }},
    };
    for (const auto& c : cases)
    {
        for (const bool playing : {true, false})
        {
            // The game's last look saw the other state.
            DeviceMusicPlaying() = !playing;
            audio->RefreshMusicMute();
            DeviceMusicPlaying() = playing;
            c.act(*controller);
            EXPECT_EQ(audio->musicMuted, playing) << c.moment;
            EXPECT_EQ(audio->musicSource->get_volume() == 0.0f, playing) << c.moment;
        }
    }
}
} // namespace
