// What the run controller asks of the game's audio through a pause and the
// countdown after it: the music down and back up, and the countdown's beeps.

#include "game/gameplay/RunController.h"
#include "game/services/GameAudio.h"
#include "scriptapi/Time.h"
#include "tests/game/data/Frames/GameFrameFixture.h"
#include "tests/game/gameplay/Frames/RunControllerDoubles.h"
#include "tests/game/services/Frames/RecordedAudio.h"
#include "tween/TweenLibrary.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using brisol::Ref;
using Game::GameAudio;
using Game::GameController;

constexpr double kFrame = 1.0 / 60.0;
constexpr int32_t kBeepSound = 14;

class RunControllerAudioTest : public GameFrameTest
{
protected:
    void SetUp() override
    {
        RegisterAudioClasses();
        Tween::RegisterTweenClasses();
        GameFrameTest::SetUp();
        RecordedAudio::Install();
        audio = Make("GameAudio")->AddComponent<GameAudio>();
        Frame(kFrame);
        beep = brisol::New<OrvexEngine::AudioClip>();
        audio->SetClip(kBeepSound, beep);
        audio->runMusicClip = brisol::New<OrvexEngine::AudioClip>();
        controller = Make("GameController")->AddComponent<GameController>();
        controller->links = {&runner, &hud, &ui, &records};
        Frame(kFrame);
        controller->PrepareRun();
        controller->StartRun();
        Frame(kFrame);
    }

    // The run's start brings up the run music; its fade ends here.
    void LetTheStartsMusicSettle()
    {
        for (int32_t i = 0; i < 60 && !audio->pendingMusicClip.IsNull(); ++i)
            Frame(kFrame);
    }

    void TearDown() override
    {
        RecordedAudio::OneShots().clear();
        GameFrameTest::TearDown();
    }

    // Frames of `step` real seconds until play resumes; the frames (counted
    // from the resume) in which the countdown beeped.
    std::vector<int32_t> BeepFramesUntilResumed(double step)
    {
        RecordedAudio::OneShots().clear();
        controller->Resume();
        const int32_t first = OrvexEngine::Time::get_frameCount() + 1;
        for (int32_t frames = 0; frames < 100 && controller->resuming; ++frames)
            Frame(step);
        std::vector<int32_t> beeps;
        for (const RecordedAudio::OneShot& shot : RecordedAudio::OneShots())
            if (shot.clip == beep.Get())
                beeps.push_back(shot.frame - first + 1);
        return beeps;
    }

    Ref<GameAudio> audio;
    Ref<OrvexEngine::AudioClip> beep;
    Ref<GameController> controller;
    FakeRunner runner;
    RecordingHud hud;
    RecordingUi ui;
    FakeRecords records;
};

// The countdown beeps on its first frame and just after one and two real
// seconds; the music, down to 0.4 during the pause, comes back to full.
TEST_F(RunControllerAudioTest, TheCountdownBeepsEachSecondAndTheMusicComesBack)
{
    audio->musicSource->set_clip(audio->runMusicClip);
    controller->Pause();
    for (int32_t i = 0; i < 20; ++i)
        Frame(kFrame);
    EXPECT_FLOAT_EQ(audio->musicLevel, 0.4f);

    EXPECT_EQ(BeepFramesUntilResumed(0.25), (std::vector<int32_t>{1, 6, 10}));
    EXPECT_FALSE(controller->paused);
    for (int32_t i = 0; i < 40; ++i)
        Frame(kFrame);
    EXPECT_FLOAT_EQ(audio->musicLevel, 1.0f);
}

// Without the run music on the music source the countdown's end starts it.
TEST_F(RunControllerAudioTest, TheCountdownStartsTheRunMusicWhenAnotherPlays)
{
    LetTheStartsMusicSettle();
    const Ref<OrvexEngine::AudioClip> menuMusic = brisol::New<OrvexEngine::AudioClip>();
    audio->musicSource->set_clip(menuMusic);
    controller->Pause();
    BeepFramesUntilResumed(0.25);
    EXPECT_EQ(audio->pendingMusicClip.Get(), audio->runMusicClip.Get());
    audio->musicSource->set_clip(nullptr);
}

// A run's start puts the run music in place of the menu's, and a run music
// already on the source stays on it.
TEST_F(RunControllerAudioTest, ARunsStartLeavesTheRunMusicOnTheMusicSource)
{
    const Ref<OrvexEngine::AudioClip> menuMusic = brisol::New<OrvexEngine::AudioClip>();
    for (const Ref<OrvexEngine::AudioClip>& playing : {menuMusic, audio->runMusicClip})
    {
        audio->musicSource->set_clip(playing);
        controller->PrepareRun();
        controller->StartRun();
        for (int32_t i = 0; i < 60; ++i)
            Frame(kFrame);
        EXPECT_EQ(audio->musicSource->get_clip().Get(), audio->runMusicClip.Get());
        EXPECT_TRUE(audio->pendingMusicClip.IsNull());
    }
    audio->musicSource->set_clip(nullptr);
}

// A stopped runner's countdown ends on its next frame after one beep.
TEST_F(RunControllerAudioTest, AStoppedRunnersCountdownBeepsOnce)
{
    controller->Pause();
    runner.stopped = true;
    EXPECT_EQ(BeepFramesUntilResumed(kFrame), (std::vector<int32_t>{1}));
}
} // namespace
