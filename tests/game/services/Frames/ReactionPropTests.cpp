// A reaction prop the runner touches: its drawn outcome, its pace at the
// runner's speed, its delayed sound and its resets, on the stepped player
// with recorded audio.

#include "tests/game/data/Frames/GameFrameFixture.h"
#include "tests/game/services/Frames/RecordedAudio.h"

#include "Runtime/Animation/Animation.h"
#include "Runtime/Animation/AnimationClassList.h"
#include "Runtime/Animation/AnimationInternalCallList.h"
#include "Runtime/Animation/Clips/AnimationClip.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticlesClassList.h"
#include "Runtime/Particles/ParticlesInternalCallList.h"
#include "game/gameplay/RunnerState.h"
#include "game/services/GameAudio.h"
#include "game/services/ReactionProp.h"
#include "game/services/TrackProp.h"
#include "scriptapi/AnimationState.h"
#include "scriptapi/Collider.h"
#include "scriptapi/Random.h"
#include "scriptapi/Transform.h"
#include "scriptlibs/pool/PrefabPool.h"
#include "scriptlibs/pool/SpawnPool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
using brisol::Ref;
using Game::ReactionProp;
using OrvexEngine::GameObject;

class ReactionPropTest : public GameFrameTest
{
protected:
    void SetUp() override
    {
        ScriptLibs::RegisterPoolClasses();
        RegisterAudioClasses();
        RegisterAnimationClasses();
        RegisterParticleClasses();
        GameFrameTest::SetUp();
        RecordedAudio::Install();
        RegisterAnimationInternalCalls();
        RegisterParticlesInternalCalls();
        runner = Make("Runner")->AddComponent<Game::PlayerCharacter>();
        runnerBody = runner->get_gameObject()->AddComponent<OrvexEngine::BoxCollider>();
        audio = Make("GameAudio")->AddComponent<Game::GameAudio>();
        // Its frame update follows a run this test does not have.
        audio->set_enabled(false);
        sound = brisol::New<OrvexEngine::AudioClip>();
        SetRunnerSpeed(10.0f);
        Step();
        m_Log.Take();
    }

    // A prop under `parent` (none: at the root) with both reactions, their
    // clips and particles, and a sound a second after a touch at speed 10.
    Ref<ReactionProp> MakeProp(const Ref<GameObject>& parent = nullptr)
    {
        Ref<GameObject> holder = Make("ReactionProp");
        if (!parent.IsNull())
            holder->get_transform()->set_parent(parent->get_transform());
        Ref<ReactionProp> prop = holder->AddComponent<ReactionProp>();
        prop->clipA = Text("react_a");
        prop->clipB = Text("react_b");
        prop->objectA = Under(holder, "ShownA");
        prop->objectB = Under(holder, "ShownB");
        prop->particlesA = Under(holder, "SparksA")->AddComponent<OrvexEngine::ParticleSystem>();
        prop->particlesB = Under(holder, "SparksB")->AddComponent<OrvexEngine::ParticleSystem>();
        // Quiet until a reaction plays them, as the content's are.
        prop->particlesA->Stop();
        prop->particlesB->Stop();
        prop->soundDelay = 1.0f;
        prop->sound = sound;
        AddClips(Under(holder, "Model"), {"react_a", "react_b"});
        return prop;
    }

    Ref<GameObject> Under(const Ref<GameObject>& parent, const char* name)
    {
        Ref<GameObject> child = Make(name);
        child->get_transform()->set_parent(parent->get_transform());
        return child;
    }

    void AddClips(const Ref<GameObject>& holder, std::initializer_list<const char*> names)
    {
        std::vector<PPtr<AnimationClip>> clips;
        for (const char* name : names)
        {
            AnimationClip* clip = FrameFixture::Make<AnimationClip>();
            clip->SetName(name);
            clip->m_Legacy = true;
            clip->AwakeFromLoad(kDidLoadFromDisk);
            clips.push_back(clip);
        }
        const Ref<OrvexEngine::Animation> animation = holder->AddComponent<OrvexEngine::Animation>();
        auto* native = static_cast<Animation*>(animation->m_NativeObjectPtr);
        native->SetClips(clips);
        native->SetClip(clips.front());
    }

    void SetRunnerSpeed(float speed) { runner->Velocity = OrvexEngine::Vector3(0.0f, 0.0f, speed); }

    // Seeds the engine's random numbers so that the next draw of an outcome
    // gives `outcome`.
    static void SeedFor(int32_t outcome)
    {
        for (int32_t seed = 1;; ++seed)
        {
            OrvexEngine::Random::set_seed(seed);
            if (OrvexEngine::Random::Range(ReactionProp::kReactionA, ReactionProp::kNoReaction + 1) ==
                outcome)
            {
                OrvexEngine::Random::set_seed(seed);
                return;
            }
        }
    }

    void TouchWith(const Ref<ReactionProp>& prop, int32_t outcome)
    {
        SeedFor(outcome);
        prop->OnTriggerEnter(runnerBody);
    }

    static bool Shown(const Ref<GameObject>& object) { return object->get_activeSelf(); }

    static float PlaybackSpeed(const Ref<OrvexEngine::ParticleSystem>& system)
    {
        return ScriptingObjectToNative<ParticleSystem>(system.Get())->GetSettings().speed;
    }

    static bool Playing(const Ref<OrvexEngine::ParticleSystem>& system)
    {
        return ScriptingObjectToNative<ParticleSystem>(system.Get())->IsPlaying();
    }

    // The sound's one-shots on the audio's auxiliary source so far.
    size_t SoundsPlayed() const
    {
        size_t count = 0;
        for (const RecordedAudio::OneShot& shot : RecordedAudio::OneShots())
            count += shot.source == audio->auxSource.Get() && shot.clip == sound.Get() ? 1 : 0;
        return count;
    }

    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
            Frame(0.01);
    }

    Ref<Game::PlayerCharacter> runner;
    Ref<OrvexEngine::BoxCollider> runnerBody;
    Ref<Game::GameAudio> audio;
    Ref<OrvexEngine::AudioClip> sound;
};

// Over many seeded touches the three outcomes come about equally often, and
// the same seed draws the same outcomes again.
TEST_F(ReactionPropTest, TheThreeOutcomesAreDrawnEquallyOftenFromTheSeed)
{
    Ref<ReactionProp> prop = MakeProp();
    prop->sound = nullptr;
    Step();
    auto draw = [&]
    {
        OrvexEngine::Random::set_seed(1234);
        std::vector<int> outcomes;
        for (int touch = 0; touch < 3000; ++touch)
        {
            prop->OnPieceNotice();
            prop->OnTriggerEnter(runnerBody);
            outcomes.push_back(Shown(prop->objectA) ? 1 : Shown(prop->objectB) ? 2 : 3);
            EXPECT_TRUE(prop->get_IsTriggered());
        }
        return outcomes;
    };
    const std::vector<int> first = draw();
    for (int outcome = 1; outcome <= 3; ++outcome)
        EXPECT_NEAR(std::count(first.begin(), first.end(), outcome) / 3000.0, 1.0 / 3.0, 0.03) << outcome;
    EXPECT_EQ(draw(), first);
}

// Each reaction shows its own object only; nothing shows once the prop has
// been touched to no reaction, nor at a later touch, until a reset lets a
// touch react again.
TEST_F(ReactionPropTest, NoReactionHidesBothUntilTheNextReset)
{
    Ref<ReactionProp> prop = MakeProp();
    Step();
    EXPECT_FALSE(Shown(prop->objectA));
    EXPECT_FALSE(Shown(prop->objectB));

    TouchWith(prop, ReactionProp::kReactionB);
    EXPECT_TRUE(Shown(prop->objectB));
    EXPECT_FALSE(Shown(prop->objectA));
    EXPECT_TRUE(Playing(prop->particlesB));
    EXPECT_FALSE(Playing(prop->particlesA));

    prop->OnPieceIsSecondBehind();
    EXPECT_FALSE(Shown(prop->objectB));
    TouchWith(prop, ReactionProp::kNoReaction);
    EXPECT_TRUE(prop->get_IsTriggered());
    EXPECT_FALSE(Shown(prop->objectA));
    EXPECT_FALSE(Shown(prop->objectB));
    TouchWith(prop, ReactionProp::kReactionA);
    Step(5);
    EXPECT_FALSE(Shown(prop->objectA));
    EXPECT_FALSE(Shown(prop->objectB));

    prop->OnPieceIsSecondNext();
    EXPECT_FALSE(prop->get_IsTriggered());
    TouchWith(prop, ReactionProp::kReactionA);
    EXPECT_TRUE(Shown(prop->objectA));
    EXPECT_TRUE(Playing(prop->particlesA));
}

// Only the runner's touch counts, and not while it is boosted or while the
// prop's blocker has been hit; the same prop reacts to a later touch.
TEST_F(ReactionPropTest, ABoostedRunnerPassesWithoutReactionAndALaterTouchReacts)
{
    Ref<ReactionProp> prop = MakeProp();
    Step();
    SeedFor(ReactionProp::kReactionA);
    prop->OnTriggerEnter(Make("Crate")->AddComponent<OrvexEngine::BoxCollider>());
    prop->OnTriggerEnter(nullptr);
    runner->IsBoosted = true;
    prop->OnTriggerEnter(runnerBody);
    EXPECT_FALSE(prop->get_IsTriggered());
    EXPECT_FALSE(Shown(prop->objectA));

    runner->IsBoosted = false;
    prop->blocker = Make("Prop")->AddComponent<Game::TrackProp>();
    prop->blocker->Triggered = true;
    prop->OnTriggerEnter(runnerBody);
    EXPECT_FALSE(prop->get_IsTriggered());

    prop->blocker->Triggered = false;
    prop->OnTriggerEnter(runnerBody);
    EXPECT_TRUE(prop->get_IsTriggered());
    EXPECT_TRUE(Shown(prop->objectA));
}

// At speed 20 the sound comes after half its delay and the reaction plays at
// double speed; at speed 0 there is no sound at all.
TEST_F(ReactionPropTest, TheRunnersSpeedSetsTheReactionsPaceAndTheSoundsDelay)
{
    Ref<ReactionProp> prop = MakeProp();
    Step();
    SetRunnerSpeed(20.0f);
    TouchWith(prop, ReactionProp::kReactionA);
    EXPECT_FLOAT_EQ(
        prop->GetComponentInChildren<OrvexEngine::Animation>()->get_Item(prop->clipA)->get_speed(), 2.0f);
    EXPECT_FLOAT_EQ(PlaybackSpeed(prop->particlesA), 2.0f);
    Step(45);
    EXPECT_EQ(SoundsPlayed(), 0u);
    Step(10);
    EXPECT_EQ(SoundsPlayed(), 1u);

    prop->OnPieceNotice();
    SetRunnerSpeed(0.0f);
    TouchWith(prop, ReactionProp::kReactionB);
    EXPECT_TRUE(Shown(prop->objectB));
    Step(300);
    EXPECT_EQ(SoundsPlayed(), 1u);
    EXPECT_TRUE(MessagesOfType(kLogTypeError).empty());
    EXPECT_TRUE(MessagesOfType(kLogTypeException).empty());
}

// A prop on a pooled piece: given back, its particles stop; laid again, it
// shows nothing and reacts to the runner once more.
TEST_F(ReactionPropTest, APropWhosePieceThePoolLaysAgainReactsAgain)
{
    Ref<GameObject> piece = Make("Piece");
    Ref<ReactionProp> prop = MakeProp(piece);
    Ref<ScriptLibs::SpawnPool> pool = Make("Track")->AddComponent<ScriptLibs::SpawnPool>();
    Ref<ScriptLibs::PrefabPool> prefabPool = brisol::New<ScriptLibs::PrefabPool>(piece->get_transform());
    prefabPool->preloadCount = 0;
    pool->CreatePrefabPool(prefabPool);
    piece->SetActive(false);

    Ref<OrvexEngine::Transform> laid = pool->Spawn(piece->get_transform(), false);
    ASSERT_FALSE(laid.IsNull());
    Ref<ReactionProp> pooled = laid->GetComponentInChildren<ReactionProp>();
    ASSERT_FALSE(pooled.IsNull());
    Step();
    TouchWith(pooled, ReactionProp::kReactionA);
    ASSERT_TRUE(Shown(pooled->objectA));
    pool->Despawn(laid);
    EXPECT_FALSE(Playing(pooled->particlesA));

    Ref<OrvexEngine::Transform> again = pool->Spawn(piece->get_transform(), false);
    ASSERT_EQ(again.Get(), laid.Get());
    Step();
    EXPECT_FALSE(pooled->get_IsTriggered());
    EXPECT_FALSE(Shown(pooled->objectA));
    TouchWith(pooled, ReactionProp::kReactionB);
    EXPECT_TRUE(Shown(pooled->objectB));
    EXPECT_TRUE(pooled->get_IsTriggered());
}

// Parts destroyed before the prop (as a scene's teardown may destroy them)
// are left alone: disabling, resetting and reacting go on without them.
TEST_F(ReactionPropTest, PartsDestroyedBeforeThePropAreLeftAlone)
{
    Ref<ReactionProp> prop = MakeProp();
    Step();
    OrvexEngine::Object::DestroyImmediate(prop->particlesA->get_gameObject());
    OrvexEngine::Object::DestroyImmediate(prop->objectA);
    OrvexEngine::Object::DestroyImmediate(prop->GetComponentInChildren<OrvexEngine::Animation>());
    m_Log.Take();
    TouchWith(prop, ReactionProp::kReactionA);
    EXPECT_TRUE(prop->get_IsTriggered());
    prop->OnPieceNotice();
    TouchWith(prop, ReactionProp::kReactionB);
    EXPECT_TRUE(Shown(prop->objectB));
    prop->set_enabled(false);
    EXPECT_FALSE(Playing(prop->particlesB));
    prop->set_enabled(true);
    EXPECT_FALSE(Shown(prop->objectB));
    EXPECT_TRUE(MessagesOfType(kLogTypeError).empty());
    EXPECT_TRUE(MessagesOfType(kLogTypeException).empty());
}
} // namespace
