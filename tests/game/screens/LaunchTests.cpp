#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClassList.h"
#include "Runtime/Animation/AnimationInternalCallList.h"
#include "Runtime/Animation/AnimationManager.h"
#include "Runtime/Animation/Clips/AnimationClip.h"
#include "game/gameplay/CameraRig.h"
#include "game/gameplay/GameLaunch.h"
#include "game/services/AdManager.h"
#include "game/services/GameAudio.h"
#include "platform/foundation/UserDefaults.h"
#include "scriptapi/Animation.h"
#include "scriptapi/AnimationState.h"
#include "scriptapi/PlayerPrefs.h"
#include "tests/game/screens/MenuScreensFixture.h"
#include "tests/game/services/Frames/RecordedAudio.h"
#include "tests/support/ScriptedAdProvider.h"

#include <gtest/gtest.h>

#include <limits>

#include <memory>

namespace
{
// A provider whose launch ad never answers by itself, with or without an
// ad unit; the test raises its events.
class LaunchAdProvider final : public ScriptedAdProvider
{
public:
    LaunchAdProvider(int& requests, bool hasUnit) : m_Requests(requests), m_HasUnit(hasUnit) {}

    std::optional<std::string> GetAdUnitId(int32_t) override { return std::string(m_HasUnit ? "unit" : ""); }
    void RequestInterstitial(const std::string&, const std::string&) override { ++m_Requests; }

private:
    int& m_Requests;
    bool m_HasUnit;
};

class LaunchTest : public MenuScreensTest
{
protected:
    void SetUp() override
    {
        RegisterAudioClasses();
        RegisterAnimationClasses();
        ClearPreferences();
        MenuScreensTest::SetUp();
        RecordedAudio::Install();
        RegisterAnimationInternalCalls();
        UseProvider(true);
        m_Audio = Make("GameAudio")->AddComponent<Game::GameAudio>();
        m_Audio->set_enabled(false);
        m_Controller->set_enabled(true);
        Frame(0.02);
        m_Log.Take();
    }

    void TearDown() override
    {
        ClearPreferences();
        MenuScreensTest::TearDown();
    }

    static void ClearPreferences()
    {
        foundation::UserDefaults& store = foundation::UserDefaults::Standard();
        for (const auto& [key, value] : store.GetDictionaryRepresentation())
            store.RemoveObject(key);
    }

    void UseProvider(bool hasUnit)
    {
        m_Provider = new LaunchAdProvider(m_Requests, hasUnit);
        Game::AdManager::CreateInstance(std::unique_ptr<Game::IAdProvider>(m_Provider));
    }

    // A launch of the game: the controller of a new session.
    void Launch()
    {
        m_Controller->introStarted = false;
        m_Controller->LaunchSequence();
    }

    static int32_t Pref(const char* key) { return OrvexEngine::PlayerPrefs::GetInt(Text(key), -7); }
    static int32_t Coins() { return Game::StateRegistry::Instance()->GetPlayerRecord()->Coins; }

    // The rig under two parents, the upper one playing its intro clip of
    // `seconds` (from x 0 to 1).
    Ref<OrvexEngine::AnimationState> MakeRig(float seconds)
    {
        const Ref<OrvexEngine::GameObject> holder = Make("IntroHolder");
        const Ref<OrvexEngine::GameObject> middle = Make("RigParent");
        middle->get_transform()->set_parent(holder->get_transform());
        const Ref<OrvexEngine::GameObject> rigObject = Make("Rig");
        rigObject->get_transform()->set_parent(middle->get_transform());
        m_Rig = rigObject->AddComponent<Game::CameraRig>();
        AnimationClip* clip = FrameFixture::Make<AnimationClip>();
        clip->SetName("camera_intro");
        clip->m_Legacy = true;
        Vector3Curve curve;
        const Vector3f slope(1.0f / seconds, 0.0f, 0.0f);
        curve.curve.m_Curve.push_back(KeyframeTpl<Vector3f>(0.0f, Vector3f(0, 0, 0), slope, slope));
        curve.curve.m_Curve.push_back(KeyframeTpl<Vector3f>(seconds, Vector3f(1, 0, 0), slope, slope));
        clip->m_PositionCurves.push_back(curve);
        clip->AwakeFromLoad(kDidLoadFromDisk);
        m_Animation = holder->AddComponent<OrvexEngine::Animation>();
        auto& native = *static_cast<::Animation*>(m_Animation->m_NativeObjectPtr);
        native.SetClips({PPtr<AnimationClip>(clip)});
        native.SetClip(PPtr<AnimationClip>(clip));
        return m_Animation->get_Item(Text("camera_intro"));
    }

    // A frame of 0.05 s with the legacy animations, which this program's
    // player loop leaves out.
    void Step()
    {
        Frame(0.05);
        AnimationManager::Update();
    }

    // Frames of 0.05 s until the intro has ended (the camera follows
    // again); -1 after `limit` frames.
    int FramesUntilIntroEnd(int limit)
    {
        for (int frame = 1; frame <= limit; ++frame)
        {
            Step();
            if (m_Controller->cameraFollowFlag)
                return frame;
        }
        return -1;
    }

    int m_Requests = 0;
    LaunchAdProvider* m_Provider = nullptr;
    Ref<Game::GameAudio> m_Audio;
    Ref<Game::CameraRig> m_Rig;
    Ref<OrvexEngine::Animation> m_Animation;
};

TEST_F(LaunchTest, AFirstLaunchWelcomesWithoutAnAdAndNeverGiftsLater)
{
    Launch();
    EXPECT_TRUE(Shown(m_Message));
    EXPECT_EQ(Pref("launch_count"), 1);
    EXPECT_EQ(Pref("launch_gift_marker"), 0);
    EXPECT_EQ(m_Requests, 0);
    m_Message->Close();

    const int32_t coins = Coins();
    Launch();
    Launch();
    EXPECT_EQ(Coins(), coins);
    EXPECT_FALSE(Shown(m_Message));
    EXPECT_EQ(m_Requests, 2);
}

TEST_F(LaunchTest, APlayerFromBeforeTheGiftGetsItsCoinsOnceThenTheLaunchAd)
{
    OrvexEngine::PlayerPrefs::SetInt(Text("launch_count"), 1);
    const int32_t coins = Coins();
    Launch();
    EXPECT_EQ(Coins(), coins + 7500);
    EXPECT_TRUE(Shown(m_Message));
    EXPECT_EQ(m_Requests, 0);
    m_Message->Close();

    Launch();
    EXPECT_EQ(Coins(), coins + 7500);
    EXPECT_EQ(m_Requests, 1);
}

// The gift stops at the top of the balance's range rather than wrap it.
TEST_F(LaunchTest, TheGiftToANearlyFullBalanceFillsItToTheTop)
{
    OrvexEngine::PlayerPrefs::SetInt(Text("launch_count"), 1);
    Game::StateRegistry::Instance()->GetPlayerRecord()->Coins = std::numeric_limits<int32_t>::max() - 100;
    Launch();
    EXPECT_EQ(Coins(), std::numeric_limits<int32_t>::max());
}

TEST_F(LaunchTest, WithoutAnAdUnitTheIntroStartsAtOnce)
{
    OrvexEngine::PlayerPrefs::SetInt(Text("launch_count"), 1);
    OrvexEngine::PlayerPrefs::SetInt(Text("launch_gift_marker"), 1);
    UseProvider(false);
    Launch();
    EXPECT_EQ(m_Requests, 0);
    EXPECT_GT(FramesUntilIntroEnd(20), 0);
}

TEST_F(LaunchTest, ALaunchAdThatNeverAnswersStartsTheIntroOnceAfterTheWait)
{
    OrvexEngine::PlayerPrefs::SetInt(Text("launch_count"), 1);
    OrvexEngine::PlayerPrefs::SetInt(Text("launch_gift_marker"), 1);
    Launch();
    EXPECT_EQ(m_Requests, 1);
    EXPECT_EQ(FramesUntilIntroEnd(80), -1);
    EXPECT_GT(FramesUntilIntroEnd(40), 0);
    EXPECT_TRUE(Shown(m_Title));
    // A late answer finds nobody waiting: no second intro.
    m_Controller->cameraFollowFlag = false;
    ScriptedAdProvider::Raise(m_Provider->InterstitialDismissed, "late");
    EXPECT_EQ(FramesUntilIntroEnd(20), -1);
}

TEST_F(LaunchTest, TheFirstLaunchAdAnswerStartsTheIntro)
{
    OrvexEngine::PlayerPrefs::SetInt(Text("launch_count"), 1);
    OrvexEngine::PlayerPrefs::SetInt(Text("launch_gift_marker"), 1);
    Launch();
    ScriptedAdProvider::Raise(m_Provider->InterstitialFailed, "no fill");
    EXPECT_GT(FramesUntilIntroEnd(20), 0);
    m_Controller->cameraFollowFlag = false;
    ScriptedAdProvider::Raise(m_Provider->InterstitialDismissed, "second");
    EXPECT_EQ(FramesUntilIntroEnd(20), -1);
}

TEST_F(LaunchTest, ATapSpeedsTheIntroSixTimesAndAPendingNoticeTwelveTimes)
{
    const Ref<OrvexEngine::AnimationState> intro = MakeRig(4.0f);
    ASSERT_TRUE(intro);
    m_Controller->pendingNotice = Text("Upgrades");
    Launch();
    m_Message->Close();
    for (int i = 0; i < 6; ++i)
        Step();
    EXPECT_FLOAT_EQ(intro->get_speed(), 12.0f);
    EXPECT_GT(intro->get_time(), 0.0f);
    const int frames = FramesUntilIntroEnd(200);
    ASSERT_GT(frames, 0);
    // Four seconds at twelve times: well under the eighty frames of one time.
    EXPECT_LT(frames, 20);
    // The notice opened the menus at its destination once the intro ended.
    EXPECT_TRUE(m_Controller->cameraFollowFlag);
    EXPECT_TRUE(m_Controller->pendingNotice.IsNull());
    EXPECT_TRUE(Shown(m_Store));
    EXPECT_EQ(m_Store->selectedTab, 1);
}
// The scene gives the controller's notice as an empty text: that is no notice.
TEST_F(LaunchTest, AnEmptyNoticePlaysTheIntroAtOneTimeAndLeavesPlayToTheTitle)
{
    const Ref<OrvexEngine::AnimationState> intro = MakeRig(4.0f);
    ASSERT_TRUE(intro);
    m_Controller->pendingNotice = Text("");
    Launch();
    m_Message->Close();
    const int frames = FramesUntilIntroEnd(200);
    EXPECT_FLOAT_EQ(intro->get_speed(), 1.0f);
    // Four seconds at one time: some eighty frames of 0.05 s.
    EXPECT_GT(frames, 70);
    EXPECT_TRUE(Shown(m_Title));
    EXPECT_FALSE(Shown(m_Hub));
    m_Title->Play();
    EXPECT_TRUE(Shown(m_RunHud));
}

// The title's Play is there behind the fly-in: a run it starts ends the
// intro at once, the camera left at the clip's last pose and following, the
// title kept away from the run's screens.
TEST_F(LaunchTest, ARunStartedDuringTheIntroEndsItAtTheClipsLastPose)
{
    const Ref<OrvexEngine::AnimationState> intro = MakeRig(4.0f);
    ASSERT_TRUE(intro);
    Launch();
    m_Message->Close();
    for (int i = 0; i < 10; ++i)
        Step();
    const Ref<OrvexEngine::Transform> holder = m_Animation->get_transform();
    ASSERT_TRUE(m_Animation->IsPlaying(Text("camera_intro")));
    ASSERT_GT(holder->get_localPosition().x, 0.0f);
    ASSERT_LT(holder->get_localPosition().x, 1.0f);
    EXPECT_FALSE(m_Rig->get_enabled());

    m_Title->Play();
    ASSERT_TRUE(m_Controller->runStarted);
    Step();
    EXPECT_FALSE(m_Animation->IsPlaying(Text("camera_intro")));
    EXPECT_EQ(holder->get_localPosition().x, 1.0f);
    EXPECT_TRUE(m_Rig->get_enabled());
    EXPECT_TRUE(m_Controller->cameraFollowFlag);
    for (int i = 0; i < 100; ++i)
        Step();
    EXPECT_EQ(holder->get_localPosition().x, 1.0f);
    EXPECT_FALSE(Shown(m_Title));
    EXPECT_TRUE(Shown(m_RunHud));
}

TEST_F(LaunchTest, TheScenesLaunchStepStopsTheCameraUntilTheIntroHasEnded)
{
    m_Controller->cameraFollowFlag = true;
    Make("Launch")->AddComponent<Game::GameLaunch>();
    Frame(0.02);
    EXPECT_FALSE(m_Controller->cameraFollowFlag);
    EXPECT_TRUE(Shown(m_Message));
    EXPECT_EQ(Pref("launch_count"), 1);
    EXPECT_GT(FramesUntilIntroEnd(20), 0);
    EXPECT_TRUE(Shown(m_Title));
    // One launch a session.
    Frame(0.02);
    EXPECT_EQ(Pref("launch_count"), 1);
}
} // namespace
