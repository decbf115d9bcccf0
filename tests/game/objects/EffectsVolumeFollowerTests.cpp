/*
 * Checks how a follower sets the volume of the audio source beside it from the effects volume and
 * the two screens' visibility. SetUp gives the UI manager a run view and an end view, both
 * inactive, and an effects volume of 0.5. Follower() builds the object under test and runs a
 * frame; the tests then switch views or remove parts and call Apply() directly, with no further
 * frame needed.
 */
#include "game/objects/EffectsVolumeFollower.h"
#include "game/screens/GameOverScreen.h"
#include "game/screens/RunHud.h"
#include "scriptapi/AudioSource.h"
#include "tests/game/objects/PickupFrameFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
using ::testing::IsEmpty;

// The screens are the UI manager's own references, held apart from the
// fixture's recording HUD.
class EffectsVolumeFollowerTest : public PickupFrameTest
{
protected:
    void SetUp() override
    {
        // Must run first: the lines below use m_Screens and m_Audio, which this class does not
        // create.
        PickupFrameTest::SetUp();
        Game::UIManager& manager = *m_Screens;
        m_RunView = Make("RunView");
        m_RunView->SetActive(false);
        manager.runHud = m_RunView->AddComponent<Game::RunHud>();
        m_EndView = Make("EndView");
        m_EndView->SetActive(false);
        manager.screen4 = m_EndView->AddComponent<Game::GameOverScreen>();
        m_Audio->set_EffectsVolume(0.5f);
    }

    Ref<Game::EffectsVolumeFollower> Follower(float sourceVolume)
    {
        Ref<OrvexEngine::GameObject> holder = Make("Waterfall");
        // Inactive while it is assembled, so the source already has its volume when the follower
        // is first activated.
        holder->SetActive(false);
        holder->AddComponent<OrvexEngine::AudioSource>()->set_volume(sourceVolume);
        Ref<Game::EffectsVolumeFollower> follower = holder->AddComponent<Game::EffectsVolumeFollower>();
        holder->SetActive(true);
        Frame(0.02);
        return follower;
    }

    static float Volume(const Ref<Game::EffectsVolumeFollower>& follower)
    {
        return follower->GetComponent<OrvexEngine::AudioSource>()->get_volume();
    }

    Ref<OrvexEngine::GameObject> m_RunView;
    Ref<OrvexEngine::GameObject> m_EndView;
};

TEST_F(EffectsVolumeFollowerTest, TheSoundIsSilentInTheMenusAndAtTheEffectsVolumeDuringARunOrItsEnd)
{
    const Ref<Game::EffectsVolumeFollower> follower = Follower(0.8f);
    EXPECT_EQ(follower->BaseVolume, 0.8f);
    // Both views are still inactive, so the first frame has already silenced the source, while
    // BaseVolume keeps the 0.8 it had before.
    EXPECT_EQ(Volume(follower), 0.0f);

    struct Case
    {
        bool run;
        bool end;
        float volume;
    };
    // Either view is enough, and both together do not add up: 0.8 * 0.5 = 0.4 in the first three
    // cases.
    for (const Case& c :
         {Case{true, false, 0.4f}, Case{false, true, 0.4f}, Case{true, true, 0.4f}, Case{false, false, 0.0f}})
    {
        m_RunView->SetActive(c.run);
        m_EndView->SetActive(c.end);
        follower->Apply();
        EXPECT_FLOAT_EQ(Volume(follower), c.volume) << c.run << c.end;
    }
}

TEST_F(EffectsVolumeFollowerTest, WithoutTheScreensOrTheAudioTheSourceKeepsItsVolume)
{
    const Ref<Game::EffectsVolumeFollower> follower = Follower(0.8f);
    m_RunView->SetActive(true);
    // Neither 0.4 nor 0, the values Apply() would write here, so an untouched source can be told
    // from a rewritten one.
    follower->GetComponent<OrvexEngine::AudioSource>()->set_volume(0.7f);
    Game::UIManager& manager = *m_Screens;
    manager.screen4 = nullptr;
    follower->Apply();
    EXPECT_EQ(Volume(follower), 0.7f);

    // Puts the screen back, so that the missing audio object is the sole reason left for Apply()
    // to do nothing.
    manager.screen4 = m_EndView->GetComponent<Game::GameOverScreen>();
    OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(m_Audio->get_gameObject().Get()));
    follower->Apply();
    EXPECT_EQ(Volume(follower), 0.7f);
    EXPECT_THAT(MessagesOfType(kLogTypeError), IsEmpty());
}

TEST_F(EffectsVolumeFollowerTest, AnObjectWithoutASourceIsLeftAlone)
{
    Ref<Game::EffectsVolumeFollower> follower = Make("Quiet")->AddComponent<Game::EffectsVolumeFollower>();
    Frame(0.02);
    follower->Apply();
    EXPECT_EQ(follower->BaseVolume, 0.0f);
    EXPECT_THAT(MessagesOfType(kLogTypeError), IsEmpty());
}
} // namespace
