// A reaction prop whose sound is still waiting when the prop goes away,
// when its piece is given back, or whose delay is no number a designer
// should type: the frames go on, and a prop no longer there stays silent.
#include "tests/game/data/Frames/GameFrameFixture.h"
#include "tests/game/services/Frames/RecordedAudio.h"

#include "game/gameplay/RunnerState.h"
#include "game/services/GameAudio.h"
#include "game/services/ReactionProp.h"
#include "scriptapi/Collider.h"
#include "scriptapi/Random.h"
#include "scriptapi/Transform.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace
{
using brisol::Ref;
using Game::ReactionProp;
using OrvexEngine::GameObject;

class ReactionPropHostileTest : public GameFrameTest
{
protected:
    void SetUp() override
    {
        RegisterAudioClasses();
        GameFrameTest::SetUp();
        RecordedAudio::Install();
        runner = Make("Runner")->AddComponent<Game::PlayerCharacter>();
        runnerBody = runner->get_gameObject()->AddComponent<OrvexEngine::BoxCollider>();
        runner->Velocity = OrvexEngine::Vector3(0.0f, 0.0f, 10.0f);
        audio = Make("GameAudio")->AddComponent<Game::GameAudio>();
        audio->set_enabled(false);
        sound = brisol::New<OrvexEngine::AudioClip>();
        Frame(0.01);
        m_Log.Take();
    }

    // A prop of two objects and a sound a second after a touch at speed 10.
    Ref<ReactionProp> MakeProp(float soundDelay = 1.0f)
    {
        const Ref<GameObject> holder = Make("ReactionProp");
        const Ref<ReactionProp> prop = holder->AddComponent<ReactionProp>();
        for (Ref<GameObject>* part : {&prop->objectA, &prop->objectB})
        {
            *part = Make("Shown");
            (*part)->get_transform()->set_parent(holder->get_transform());
        }
        prop->soundDelay = soundDelay;
        prop->sound = sound;
        Frame(0.01);
        return prop;
    }

    // Touches the prop with a seed that draws a visible reaction.
    void Touch(const Ref<ReactionProp>& prop)
    {
        for (int32_t seed = 1;; ++seed)
        {
            OrvexEngine::Random::set_seed(seed);
            if (OrvexEngine::Random::Range(ReactionProp::kReactionA, ReactionProp::kNoReaction + 1) ==
                ReactionProp::kReactionA)
            {
                OrvexEngine::Random::set_seed(seed);
                break;
            }
        }
        prop->OnTriggerEnter(runnerBody);
        ASSERT_TRUE(prop->get_IsTriggered());
    }

    void Seconds(double seconds)
    {
        for (double gone = 0.0; gone < seconds - 1e-9; gone += 0.01)
            Frame(0.01);
    }

    size_t SoundsPlayed() const
    {
        size_t count = 0;
        for (const RecordedAudio::OneShot& shot : RecordedAudio::OneShots())
            count += shot.clip == sound.Get() ? 1 : 0;
        return count;
    }

    Ref<Game::PlayerCharacter> runner;
    Ref<OrvexEngine::BoxCollider> runnerBody;
    Ref<Game::GameAudio> audio;
    Ref<OrvexEngine::AudioClip> sound;
};

TEST_F(ReactionPropHostileTest, APropDestroyedOrPutAwayWhileItsSoundWaitsStaysSilent)
{
    const Ref<ReactionProp> destroyed = MakeProp();
    Touch(destroyed);
    Seconds(0.5);
    OrvexEngine::Object::DestroyImmediate(destroyed->get_gameObject());

    const Ref<ReactionProp> putAway = MakeProp();
    Touch(putAway);
    Seconds(0.5);
    putAway->get_gameObject()->SetActive(false);

    // The runner gone as well changes nothing for a sound already waiting.
    const Ref<ReactionProp> runnerGone = MakeProp();
    Touch(runnerGone);
    OrvexEngine::Object::DestroyImmediate(runner->get_gameObject());
    Seconds(2.0);

    EXPECT_EQ(SoundsPlayed(), 1u);
    EXPECT_EQ(MessagesOfType(kLogTypeException), std::vector<std::string>());
}

TEST_F(ReactionPropHostileTest, ADelayBelowZeroOrNotANumberNeitherStopsTheFramesNorRaises)
{
    for (const float delay : {-1.0f, std::numeric_limits<float>::quiet_NaN(),
                              std::numeric_limits<float>::infinity()})
    {
        SCOPED_TRACE(delay);
        const Ref<ReactionProp> prop = MakeProp(delay);
        Touch(prop);
        Seconds(0.5);
        EXPECT_TRUE(prop->objectA->get_activeSelf());
    }
    EXPECT_EQ(MessagesOfType(kLogTypeException), std::vector<std::string>());
}
} // namespace
