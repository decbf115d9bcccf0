/*
 * Exercises a handful of small scene components on real objects: they are created, sent a message
 * or stepped through frames, and judged by transforms, played sound ids and logged messages.
 * Sounds go to the pickup fixture's audio and are read back as ids, while rotations are read from
 * the transform. The prefab tests add a resource manager of their own, which has to offer an asset
 * before the holder's first frame.
 */
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "Runtime/Resources/ResourceManager.h"
#include "game/objects/EffectCue.h"
#include "game/objects/MarkerComponent.h"
#include "game/objects/PrefabAttach.h"
#include "game/objects/RandomSoundPlayer.h"
#include "game/objects/Rotator.h"
#include "game/objects/TweenOnMessage.h"
#include "scriptapi/Time.h"
#include "tests/game/objects/PickupFrameFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

namespace
{
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Shared base of these tests and of the prefab tests below, with helpers for angles and sound
// players.
class SmallSceneComponentTest : public PickupFrameTest
{
protected:
    // The time scale is global to the engine, and the rotator test sets it to zero. Left there, it
    // would stop game time in whatever test runs next.
    void TearDown() override
    {
        OrvexEngine::Time::set_timeScale(1.0f);
        PickupFrameTest::TearDown();
    }

    // The z angle of the object's local rotation, in (-180, 180].
    static float ZAngle(const Ref<OrvexEngine::GameObject>& object)
    {
        // Euler angles come back from 0 to 360, so a small turn backwards reads as nearly a full
        // circle: 350 becomes -10.
        float z = object->get_transform()->get_localEulerAngles().z;
        return z > 180.0f ? z - 360.0f : z;
    }

    Ref<Game::RandomSoundPlayer> SoundPlayer(std::initializer_list<int32_t> ids)
    {
        Ref<Game::RandomSoundPlayer> player = Make("Sounds")->AddComponent<Game::RandomSoundPlayer>();
        for (int32_t id : ids)
            player->SoundIds->Add(id);
        return player;
    }
};

TEST_F(SmallSceneComponentTest, TheEffectCuePlaysTheRunnersCueEffectAndItsSound)
{
    Ref<OrvexEngine::GameObject> cueHolder = Make("Cue");
    cueHolder->get_transform()->set_parent(m_Effects->get_transform());
    m_Effects->CueEffect = cueHolder->AddComponent<OrvexEngine::ParticleSystem>();
    Ref<Game::EffectCue> cue = Make("Model")->AddComponent<Game::EffectCue>();

    // The call goes by name through SendMessage, so it also proves that Play is bound for scripts
    // under that name.
    cue->get_gameObject()->SendMessage(Text("Play"));

    EXPECT_TRUE(m_Effects->CueEffect->get_isPlaying());
    EXPECT_THAT(PlayedIds(), ElementsAre(Game::EffectCue::kCueSound));
}

// The runner's model can stay in a menu preview after the runner is gone.
TEST_F(SmallSceneComponentTest, TheEffectCueWithoutARunnerStillSounds)
{
    Ref<Game::EffectCue> cue = Make("Model")->AddComponent<Game::EffectCue>();
    // The cue has to cope with a missing runner when Play is called: the effect is left out, the
    // sound is not, and no error is logged.
    OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(m_Runner->get_gameObject().Get()));

    cue->Play();

    EXPECT_THAT(PlayedIds(), ElementsAre(Game::EffectCue::kCueSound));
    EXPECT_THAT(MessagesOfType(kLogTypeError), IsEmpty());
}

TEST_F(SmallSceneComponentTest, TheRandomSoundPlayerDrawsEachListedIdAndNothingFromAnEmptyList)
{
    Ref<Game::RandomSoundPlayer> one = SoundPlayer({12});
    for (int i = 0; i < 5; ++i)
    {
        one->PlayRandom();
        EXPECT_THAT(PlayedIds(), ElementsAre(12));
        // Closes the audio's frame, so that the next PlayedIds holds just the sound of the next
        // draw.
        m_Audio->EndFrame();
    }

    Ref<Game::RandomSoundPlayer> three = SoundPlayer({3, 7, 9});
    std::set<int32_t> heard;
    // With even draws the chance of missing one given id of three in 200 tries is (2/3) to the
    // power of 200, practically nil, so the test does not depend on luck.
    for (int i = 0; i < 200; ++i)
    {
        three->PlayRandom();
        const std::vector<int32_t> played = PlayedIds();
        ASSERT_EQ(played.size(), 1u);
        heard.insert(played[0]);
        m_Audio->EndFrame();
    }
    EXPECT_EQ(heard, (std::set<int32_t>{3, 7, 9}));

    Ref<Game::RandomSoundPlayer> none = SoundPlayer({});
    none->PlayRandom();
    // A null list has to behave like an empty one: no draw and no sound.
    none->SoundIds = nullptr;
    none->PlayRandom();
    EXPECT_THAT(PlayedIds(), IsEmpty());
}

// Ids the audio has no clip for are the audio's to refuse.
TEST_F(SmallSceneComponentTest, TheRandomSoundPlayerPassesUnknownIdsWithoutFailing)
{
    // One id below the range, the first one past its end and one far beyond. Twenty draws make it
    // very likely that each is tried.
    Ref<Game::RandomSoundPlayer> player = SoundPlayer({-1, Game::kSoundIdCount, 1 << 30});
    for (int i = 0; i < 20; ++i)
        player->PlayRandom();
    EXPECT_THAT(PlayedIds(), IsEmpty());
    EXPECT_THAT(MessagesOfType(kLogTypeError), IsEmpty());
}

TEST_F(SmallSceneComponentTest, TheRotatorTurnsADegreeASecondAboutZAndStopsAtTimeScaleZero)
{
    Ref<Game::Rotator> rotator = Make("Spinner")->AddComponent<Game::Rotator>();
    EXPECT_EQ(rotator->Speed.z, 1.0f);
    for (int frame = 0; frame < 50; ++frame)
        Frame(0.1);
    // Fifty frames of 0.1 at one degree a second give 5 degrees. The tolerance of 0.15 is wider
    // than one frame's 0.1 degree, so a frame more or less at the start does not matter.
    EXPECT_NEAR(ZAngle(rotator->get_gameObject()), 5.0f, 0.15f);
    EXPECT_EQ(rotator->get_transform()->get_localEulerAngles().x, 0.0f);

    OrvexEngine::Time::set_timeScale(0.0f);
    const float stopped = ZAngle(rotator->get_gameObject());
    for (int frame = 0; frame < 20; ++frame)
        Frame(0.1);
    // Exact equality is meant: a step of zero must leave the rotation untouched, without even a
    // rounding drift.
    EXPECT_EQ(ZAngle(rotator->get_gameObject()), stopped);
    EXPECT_EQ(rotator->Step.z, 0.0f);
}

// A speed that is no number used to leave the transform with no rotation
// at all, which every child then drew from.
TEST_F(SmallSceneComponentTest, TheRotatorSkipsASpeedThatIsNoNumber)
{
    Ref<Game::Rotator> rotator = Make("Spinner")->AddComponent<Game::Rotator>();
    // A proper turn about x comes first, so that the rotation kept is not the identity and a reset
    // to it would show up in x and w.
    rotator->Speed = Vector3(90.0f, 0.0f, 0.0f);
    Frame(0.5);
    const OrvexEngine::Quaternion before = rotator->get_transform()->get_localRotation();
    for (const float broken :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    {
        // Only y is broken while z is a valid 1. The whole step has to be dropped, since applying
        // the finite z part would already change x and w.
        rotator->Speed = Vector3(0.0f, broken, 1.0f);
        Frame(0.1);
        const OrvexEngine::Quaternion after = rotator->get_transform()->get_localRotation();
        EXPECT_EQ(after.x, before.x) << broken;
        EXPECT_EQ(after.w, before.w) << broken;
    }
    // The rotator must take up turning again from a finite rotation once its speed is a number.
    rotator->Speed = Vector3(0.0f, 0.0f, 10.0f);
    Frame(0.1);
    EXPECT_TRUE(std::isfinite(rotator->get_transform()->get_localRotation().w));
}

TEST_F(SmallSceneComponentTest, TheTweenOnMessageTurnsItsObjectAQuarterAboutZ)
{
    Ref<OrvexEngine::GameObject> holder = Make("Badge");
    holder->AddComponent<Game::TweenOnMessage>();
    holder->SendMessage(Text("PlayTween"));
    // Thirty frames of 0.05 are 1.5 seconds, by which the tween has to be over and resting on its
    // end angle.
    for (int frame = 0; frame < 30; ++frame)
        Frame(0.05);
    EXPECT_NEAR(ZAngle(holder), 90.0f, 0.01f);
    EXPECT_THAT(MessagesOfType(kLogTypeError), IsEmpty());
}

// The message can come from a handler that then destroys the object.
TEST_F(SmallSceneComponentTest, TheTweenOnMessageOfAnObjectDestroyedMeanwhileEndsQuietly)
{
    Ref<OrvexEngine::GameObject> holder = Make("Badge");
    Ref<Game::TweenOnMessage> tween = holder->AddComponent<Game::TweenOnMessage>();
    tween->PlayTween();
    OrvexEngine::Object::Destroy(Ref<OrvexEngine::Object>(holder.Get()));
    // This second call comes after the destruction was asked for but before any frame has run. The
    // frames that follow would advance a tween whose target has gone.
    tween->PlayTween();
    for (int frame = 0; frame < 20; ++frame)
        Frame(0.05);
    // The Ref itself is still held, so a null check would tell nothing; the engine's conversion
    // says whether the object behind it is alive.
    EXPECT_FALSE(OrvexEngine::Object::op_Implicit(holder));
    EXPECT_THAT(MessagesOfType(kLogTypeError), IsEmpty());
}

// Puts a resource manager in the engine's table, where the attacher's load by path finds what a
// test offers.
class PrefabAttachTest : public SmallSceneComponentTest
{
protected:
    void SetUp() override
    {
        SmallSceneComponentTest::SetUp();
        m_Resources = FrameFixture::Make<ResourceManager>();
        SetManagerInTable(kResourceManager, m_Resources);
    }

    // Files the asset under the one path the attacher loads from. The entry refers to it by
    // instance id, so the asset must be a live engine object.
    void Offer(const Ref<OrvexEngine::Object>& asset)
    {
        // The resources index its paths in lower case.
        m_Resources->m_Container.emplace("props/attachment",
                                         PPtr<Object>(ScriptingObjectGetInstanceID(asset.Get())));
    }

    // Position and scale differ from the defaults and from the prefab's, so a copy that keeps its
    // own placement or the world's can be told from one that follows its holder. The attaching
    // shows only after a frame, so callers offer the asset first and then step.
    Ref<OrvexEngine::GameObject> Holder()
    {
        Ref<OrvexEngine::GameObject> holder = Make("Holder");
        holder->get_transform()->set_localScale(Vector3(3.0f, 3.0f, 3.0f));
        holder->get_transform()->set_position(Vector3(4.0f, 5.0f, 6.0f));
        holder->AddComponent<Game::PrefabAttach>();
        return holder;
    }

    ResourceManager* m_Resources = nullptr;
};

TEST_F(PrefabAttachTest, TheCopyHangsAtTheObjectsOriginAndScale)
{
    Ref<OrvexEngine::GameObject> prefab = Make("Attachment");
    // The prefab's own offset and scale must not survive in the copy: it ends at local zero with
    // scale one, and so at the holder's world position of (4, 5, 6).
    prefab->get_transform()->set_localPosition(Vector3(7.0f, 8.0f, 9.0f));
    prefab->get_transform()->set_localScale(Vector3(2.0f, 2.0f, 2.0f));
    Offer(Ref<OrvexEngine::Object>(prefab.Get()));
    Ref<OrvexEngine::GameObject> holder = Holder();
    Frame(0.02);

    ASSERT_EQ(holder->get_transform()->get_childCount(), 1);
    const Ref<OrvexEngine::Transform> copy = holder->get_transform()->GetChild(0);
    EXPECT_NE(copy->get_gameObject().Get(), prefab.Get());
    EXPECT_EQ(copy->get_localPosition(), Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(copy->get_localScale(), Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(copy->get_position(), Vector3(4.0f, 5.0f, 6.0f));
}

TEST_F(PrefabAttachTest, AMissingOrWrongAssetLeavesTheObjectBareWithAWarning)
{
    Ref<OrvexEngine::GameObject> bare = Holder();
    Frame(0.02);
    EXPECT_EQ(bare->get_transform()->get_childCount(), 0);
    EXPECT_EQ(MessagesOfType(kLogTypeWarning).size(), 1u);

    // The path now leads to an asset, but an audio clip is no game object and cannot be attached.
    Offer(Ref<OrvexEngine::Object>(brisol::New<OrvexEngine::AudioClip>().Get()));
    Ref<OrvexEngine::GameObject> wrong = Holder();
    Frame(0.02);
    EXPECT_EQ(wrong->get_transform()->get_childCount(), 0);
    // One warning again, from the new holder: the bare one is still in the scene but makes no
    // second attempt.
    EXPECT_EQ(MessagesOfType(kLogTypeWarning).size(), 1u);
    EXPECT_THAT(MessagesOfType(kLogTypeError), IsEmpty());
}

// A prefab holding the attacher would attach a copy of itself in every
// copy, one level deeper each frame, for good.
TEST_F(PrefabAttachTest, APrefabThatAttachesItselfIsNotAttached)
{
    Ref<OrvexEngine::GameObject> prefab = Make("Attachment");
    // Inactive, so that the attacher inside the prefab does not run in the scene itself. It sits
    // on a child, which means that looking at the prefab's root alone would not find it.
    prefab->SetActive(false);
    Ref<OrvexEngine::GameObject> inner = Make("Inner");
    inner->get_transform()->set_parent(prefab->get_transform());
    inner->AddComponent<Game::PrefabAttach>();
    Offer(Ref<OrvexEngine::Object>(prefab.Get()));
    Ref<OrvexEngine::GameObject> holder = Holder();
    // Several frames, because copies nesting into each other would grow by one level a frame. The
    // single warning also shows that the refusal is not repeated.
    for (int frame = 0; frame < 5; ++frame)
        Frame(0.02);
    EXPECT_EQ(holder->get_transform()->get_childCount(), 0);
    EXPECT_EQ(MessagesOfType(kLogTypeWarning).size(), 1u);
}

TEST_F(SmallSceneComponentTest, AMarkedObjectIsFoundByItsMarker)
{
    Ref<OrvexEngine::GameObject> marked = Make("Marked");
    marked->AddComponent<Game::MarkerComponent>();
    EXPECT_FALSE(marked->GetComponent<Game::MarkerComponent>().IsNull());
    // The plain object gives a null reference, so the marker's mere presence is what tells the two
    // apart.
    EXPECT_TRUE(Make("Plain")->GetComponent<Game::MarkerComponent>().IsNull());
}
} // namespace
