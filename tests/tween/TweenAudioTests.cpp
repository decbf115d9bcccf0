// Audio and stab tweens and the audio update, against a recording stand-in
// for the native audio calls: each source keeps its volume, pitch and clip,
// each clip its length, and one-shot plays are logged with their frame.
#include "tests/tween/TweenFixture.h"

#include "Runtime/Audio/AudioClassList.h"
#include "Runtime/Mono/InternalCallRegistry.h"
#include "scriptapi/AudioClip.h"
#include "scriptapi/AudioSource.h"

#include <gmock/gmock.h>

#include <functional>
#include <map>

namespace
{
using brisol::Ref;
using OrvexEngine::AudioClip;
using OrvexEngine::AudioSource;
using namespace TweenTests;
using ObjectRef = Ref<OrvexEngine::GameObject>;

struct SourceState
{
    float volume = 1.0f;
    float pitch = 1.0f;
    brisol::Object* clip = nullptr;
    bool playOnAwake = true;
};

// Keyed by object address and separate from the component, so a record can still be read after its
// source is destroyed.
std::map<brisol::Object*, SourceState>& Sources()
{
    static std::map<brisol::Object*, SourceState> sources;
    return sources;
}

std::map<brisol::Object*, float>& ClipLengths()
{
    static std::map<brisol::Object*, float> lengths;
    return lengths;
}

std::vector<std::string>& OneShots()
{
    static std::vector<std::string> plays;
    return plays;
}

// Reading through operator[] also creates the record, so an untouched source reads as volume 1 and
// pitch 1.
float GetVolume(brisol::Object* self)
{
    return Sources()[self].volume;
}
void SetVolume(brisol::Object* self, float value)
{
    Sources()[self].volume = value;
}
float GetPitch(brisol::Object* self)
{
    return Sources()[self].pitch;
}
void SetPitch(brisol::Object* self, float value)
{
    Sources()[self].pitch = value;
}
Ref<brisol::Object> GetClip(brisol::Object* self)
{
    return Ref<brisol::Object>(Sources()[self].clip);
}
void SetClip(brisol::Object* self, brisol::Object* clip)
{
    Sources()[self].clip = clip;
}
void SetPlayOnAwake(brisol::Object* self, bool value)
{
    Sources()[self].playOnAwake = value;
}
// Appends one line per play, such as "own clip x1.000000 @31": whether the clip is the one set on
// the source, the volume scale, and the frame number.
void PlayOneShot(brisol::Object* self, brisol::Object* clip, float volumeScale)
{
    // The null check comes first because a source without a clip also holds null; without it a
    // null play would be logged as the source's own clip.
    const bool ownClip = clip != nullptr && clip == Sources()[self].clip;
    OneShots().push_back(std::string(ownClip ? "own clip" : "other clip") + " x" +
                         std::to_string(volumeScale) + " @" +
                         std::to_string(OrvexEngine::Time::get_frameCount()));
}
// A clip that was not made through the fixture's Clip helper has no entry and reads as length 0.
float GetLength(brisol::Object* self)
{
    return ClipLengths()[self];
}

// Routes the script-side audio properties to the functions above, so that tweens run through the
// real component classes while the tests inspect plain maps.
class TweenAudio : public TweenFixture
{
protected:
    void SetUp() override
    {
        RegisterAudioClasses();
        TweenFixture::SetUp();
        // Each string must name the class and method exactly as the script side asks for it, and
        // the function's parameters must match that call: the object first, then the arguments.
        RegisterInternalCall("OrvexEngine.AudioSource::get_volume", &GetVolume);
        RegisterInternalCall("OrvexEngine.AudioSource::set_volume", &SetVolume);
        RegisterInternalCall("OrvexEngine.AudioSource::get_pitch", &GetPitch);
        RegisterInternalCall("OrvexEngine.AudioSource::set_pitch", &SetPitch);
        RegisterInternalCall("OrvexEngine.AudioSource::get_clip", &GetClip);
        RegisterInternalCall("OrvexEngine.AudioSource::set_clip", &SetClip);
        RegisterInternalCall("OrvexEngine.AudioSource::set_playOnAwake", &SetPlayOnAwake);
        RegisterInternalCall("OrvexEngine.AudioSource::PlayOneShot", &PlayOneShot);
        RegisterInternalCall("OrvexEngine.AudioClip::get_length", &GetLength);
        // The stores are static and outlive a fixture. Without clearing them, an object allocated
        // at a reused address would start with an earlier test's values, and old plays would be
        // counted.
        Sources().clear();
        ClipLengths().clear();
        OneShots().clear();
    }

    // An object with an audio source at the given volume and pitch.
    ObjectRef ObjectWithSource(float volume, float pitch)
    {
        ObjectRef object = NewObject();
        Ref<AudioSource> source = object->AddComponent<AudioSource>();
        source->set_volume(volume);
        source->set_pitch(pitch);
        return object;
    }

    // Looks the component up anew on each call and gives an empty reference when there is none,
    // which the refusal test relies on.
    static Ref<AudioSource> SourceOf(const ObjectRef& object) { return object->GetComponent<AudioSource>(); }

    static Ref<AudioClip> Clip(float length)
    {
        Ref<AudioClip> clip = brisol::New<AudioClip>();
        // The length must be recorded before a stab uses the clip, since the stab's duration is
        // worked out from it.
        ClipLengths()[clip.Get()] = length;
        return clip;
    }

    // Takes the first table in the shared list, so it is meaningful only with exactly one tween
    // launched; callers assert the count first.
    static Ref<brisol::Hashtable> LaunchedTable()
    {
        return brisol::RefCast<brisol::Hashtable>((*TweenLibrary::tweens)->get_Item(0));
    }

    // Counts errors alone, so warnings or plain messages in the same capture do not disturb the
    // expected number.
    static size_t Errors(LogCapture& log)
    {
        size_t errors = 0;
        for (const LogCapture::Entry& entry : log.Take())
            errors += entry.type == kLogTypeError ? 1 : 0;
        return errors;
    }
};

TEST_F(TweenAudio, AudioFromSetsTheStartAtOnceAndRunsBackToWhereTheSourceWas)
{
    ObjectRef object = ObjectWithSource(0.8f, 1.5f);
    // The arguments are volume 0, pitch 1 and 2 seconds. The source jumps to them in the call
    // itself, and the values it had, 0.8 and 1.5, become the destination stored in the table.
    TweenLibrary::AudioFrom(object, 0.0f, 1.0f, 2.0f);
    EXPECT_EQ(SourceOf(object)->get_volume(), 0.0f);
    EXPECT_EQ(SourceOf(object)->get_pitch(), 1.0f);

    ASSERT_EQ(TweenLibrary::Count(), 1);
    brisol::Hashtable& table = *LaunchedTable();
    EXPECT_EQ(brisol::UnboxOrRaise<float>(table.get_Item(Text("volume")).Get()), 0.8f);
    EXPECT_EQ(brisol::UnboxOrRaise<float>(table.get_Item(Text("pitch")).Get()), 1.5f);
    // A boxed EaseType, not an int.
    const Tween::EaseType* ease = brisol::Unbox<Tween::EaseType>(table.get_Item(Text("easetype")).Get());
    ASSERT_NE(ease, nullptr);
    EXPECT_EQ(*ease, Tween::EaseType::Linear);

    // Halfway through the 2 seconds a linear run from 0 to 0.8 is near 0.4, inside the bounds of
    // 0.2 and 0.6.
    Run(1.0);
    EXPECT_GT(SourceOf(object)->get_volume(), 0.2f);
    EXPECT_LT(SourceOf(object)->get_volume(), 0.6f);
    Run(1.5);
    // Exact equality is intended: the tween must finish on its destination itself and not on the
    // last interpolated step.
    EXPECT_EQ(SourceOf(object)->get_volume(), 0.8f);
    EXPECT_EQ(SourceOf(object)->get_pitch(), 1.5f);
    EXPECT_EQ(TweenLibrary::Count(), 0);
}

TEST_F(TweenAudio, AudioToEasesVolumeAndPitchOfTheObjectsOrTheNamedSource)
{
    // The table's own source wins over the object's.
    ObjectRef object = ObjectWithSource(1.0f, 1.0f);
    ObjectRef elsewhere = ObjectWithSource(0.0f, 1.0f);
    TweenLibrary::AudioTo(object, TweenLibrary::Hash("audiosource", SourceOf(elsewhere), "volume", 1.0f,
                                                     "pitch", 3.0f, "time", 1.0f));
    Run(0.5);
    const float volume = SourceOf(elsewhere)->get_volume();
    const float pitch = SourceOf(elsewhere)->get_pitch();
    // Linear by default: halfway within a frame's step.
    EXPECT_NEAR(volume, 0.5f, 0.1f);
    // The pitch runs from 1 to 3, twice the span of the volume, so the same timing error gets
    // twice the tolerance.
    EXPECT_NEAR(pitch, 2.0f, 0.2f);
    Run(1.0);
    EXPECT_EQ(SourceOf(elsewhere)->get_volume(), 1.0f);
    EXPECT_EQ(SourceOf(elsewhere)->get_pitch(), 3.0f);
    // The object's own source must stay untouched although the tween component sits on that
    // object.
    EXPECT_EQ(SourceOf(object)->get_volume(), 1.0f);
    EXPECT_EQ(SourceOf(object)->get_pitch(), 1.0f);
}

TEST_F(TweenAudio, AudioToKeepsTheCallersCurve)
{
    ObjectRef object = ObjectWithSource(0.0f, 1.0f);
    TweenLibrary::AudioTo(
        object, TweenLibrary::Hash("volume", 1.0f, "time", 1.0f, "easetype", Tween::EaseType::QuadIn));
    // At half time the quadratic curve has reached about 0.25, while the linear default would be
    // near 0.5; the limit of 0.35 tells them apart.
    Run(0.5);
    // A quadratic start is well behind the line at halfway.
    EXPECT_LT(SourceOf(object)->get_volume(), 0.35f);
}

TEST_F(TweenAudio, TweensWithNothingToDriveLogOneErrorNeverRunAndAreDisposed)
{
    // The launch itself adds a component in these cases; the refusal comes afterwards, when the
    // tween has had its frames to look for a source or a clip.
    struct Case
    {
        const char* name;
        std::function<void(const ObjectRef&)> launch;
    };
    const Case cases[] = {
        {"audio to without a source", [](const ObjectRef& object)
         { TweenLibrary::AudioTo(object, TweenLibrary::Hash("volume", 0.0f, "time", 1.0f)); }},
        {"stab without a clip",
         [](const ObjectRef& object) { TweenLibrary::Stab(object, TweenLibrary::Hash("delay", 0.0f)); }},
        {"stab with a null clip",
         [](const ObjectRef& object) { TweenLibrary::Stab(object, Ref<AudioClip>(), 0.0f); }},
    };
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.name);
        ObjectRef object = NewObject();
        LogCapture log;
        entry.launch(object);
        ASSERT_EQ(TweensOn(object).size(), 1u);
        // The reference is taken before the frames run, because the component is gone from the
        // object afterwards and its fields could not be reached through TweensOn.
        Ref<TweenLibrary> tween = TweensOn(object)[0];
        Frame(kFrame);
        Frame(kFrame);
        EXPECT_EQ(Errors(log), 1u);
        // A null applier with isRunning still false shows that the tween was dropped before its
        // first step, not stopped after one.
        EXPECT_EQ(tween->applier, nullptr);
        EXPECT_FALSE(tween->isRunning);
        EXPECT_TRUE(TweensOn(object).empty());
        EXPECT_EQ(TweenLibrary::Count(), 0);
        // Refusing adds no source of its own.
        EXPECT_FALSE(SourceOf(object));
    }
    EXPECT_TRUE(OneShots().empty());
}

TEST_F(TweenAudio, AudioCallerErrorsLogOneErrorAndChangeNothing)
{
    // This source starts at 0.5 and the calls ask for volume 0, so a call that went ahead despite
    // its error would show in the volume.
    ObjectRef object = ObjectWithSource(0.5f, 1.0f);
    ObjectRef silent = NewObject("Silent");
    struct Case
    {
        const char* name;
        std::function<void()> call;
    };
    // A table that holds "audiosource" with a null value is an error even on an object that has a
    // source: the null does not fall back to the object's own. Unlike AudioTo, these calls refuse
    // before any tween is launched, hence the count of 0.
    const Case cases[] = {
        {"AudioFrom on an object without a source",
         [&] { TweenLibrary::AudioFrom(silent, 0.0f, 1.0f, 1.0f); }},
        {"AudioFrom with a null audiosource", [&]
         { TweenLibrary::AudioFrom(object, TweenLibrary::Hash("audiosource", nullptr, "volume", 0.0f)); }},
        {"AudioFrom without a table", [&] { TweenLibrary::AudioFrom(object, Ref<brisol::Hashtable>()); }},
        {"AudioUpdate on an object without a source",
         [&] { TweenLibrary::AudioUpdate(silent, 0.0f, 1.0f, 1.0f); }},
        {"AudioUpdate with a null audiosource", [&]
         { TweenLibrary::AudioUpdate(object, TweenLibrary::Hash("audiosource", nullptr, "volume", 0.0f)); }},
    };
    for (const Case& entry : cases)
    {
        SCOPED_TRACE(entry.name);
        LogCapture log;
        entry.call();
        EXPECT_EQ(Errors(log), 1u);
        EXPECT_EQ(TweenLibrary::Count(), 0);
        EXPECT_EQ(SourceOf(object)->get_volume(), 0.5f);
    }
}

TEST_F(TweenAudio, StabPlaysItsClipOnceWhenTheDelayEndsAndLastsTheClipAtItsPitch)
{
    ObjectRef object = NewObject();
    Ref<AudioClip> clip = Clip(2.0f);
    TweenLibrary::Stab(object, clip, 0.5f);

    ASSERT_EQ(TweenLibrary::Count(), 1);
    brisol::Hashtable& table = *LaunchedTable();
    EXPECT_EQ(table.get_Item(Text("audioclip")).Get(), clip.Get());
    EXPECT_EQ(brisol::UnboxOrRaise<float>(table.get_Item(Text("delay")).Get()), 0.5f);
    EXPECT_EQ(brisol::StringToUTF8(brisol::RefCast<brisol::String>(table.get_Item(Text("type"))).Get()),
              "stab");
    // A stab has a type but no method, and its table carries no time, because the duration comes
    // from the clip once the source is known.
    EXPECT_FALSE(table.ContainsKey(Text("method")));
    EXPECT_FALSE(table.ContainsKey(Text("time")));

    // The checks stand at about 0.4 and 0.6 seconds, on either side of the 0.5 second delay.
    Run(0.4);
    EXPECT_TRUE(OneShots().empty());
    Run(0.2);
    ASSERT_EQ(OneShots().size(), 1u);
    EXPECT_THAT(OneShots()[0], testing::StartsWith("own clip x1.0"));
    // A source was added for the stab, silent on awake.
    Ref<AudioSource> source = SourceOf(object);
    ASSERT_TRUE(source);
    EXPECT_FALSE(Sources()[source.Get()].playOnAwake);
    EXPECT_EQ(source->get_clip().Get(), clip.Get());
    // Clip length 2.0 divided by pitch 1.0 gives the duration.
    EXPECT_EQ(TweensOn(object)[0]->time, 2.0f);
}

TEST_F(TweenAudio, StabAtAHigherPitchIsShorterAndAPingPongPlaysEveryPass)
{
    ObjectRef object = ObjectWithSource(1.0f, 1.0f);
    // The duration is clip length over pitch, 2.0 / 2.0 = 1.0 second. With no delay the first pass
    // plays on the first frame.
    TweenLibrary::Stab(object, TweenLibrary::Hash("audioclip", Clip(2.0f), "pitch", 2.0f, "volume", 0.25f,
                                                  "looptype", Tween::LoopType::PingPong));
    Frame(kFrame);
    std::vector<Ref<TweenLibrary>> tweens = TweensOn(object);
    ASSERT_EQ(tweens.size(), 1u);
    EXPECT_EQ(tweens[0]->time, 1.0f);
    // The object's own source is used and set, not a second one added.
    EXPECT_EQ(object->GetComponents<AudioSource>()->GetLength(), 1u);
    EXPECT_EQ(SourceOf(object)->get_pitch(), 2.0f);
    EXPECT_EQ(SourceOf(object)->get_volume(), 0.25f);
    EXPECT_EQ(OneShots().size(), 1u);
    // Passes begin near 0, 1 and 2 seconds, so three plays are logged by about 2.6 seconds; a
    // fourth would need about 3.
    Run(2.6);
    EXPECT_EQ(OneShots().size(), 3u);
}

TEST_F(TweenAudio, AnAudioTweenWhoseSourceIsDestroyedWritesNothingAndEnds)
{
    ObjectRef object = ObjectWithSource(1.0f, 1.0f);
    TweenLibrary::AudioTo(object, 0.0f, 1.0f, 1.0f);
    Run(0.3);
    Ref<AudioSource> source = SourceOf(object);
    const float written = source->get_volume();
    // Makes sure the tween has really written before its source goes; otherwise the later
    // comparison would prove nothing.
    ASSERT_LT(written, 1.0f);
    // Only the source component is destroyed. The object and its tween live on, so the tween must
    // notice the loss by itself.
    OrvexEngine::Object::DestroyImmediate(source);
    // Runs past the tween's full second, so that a late write or a final snap to volume 0 would
    // show.
    Run(1.0);
    // Read from the recorded state and not through the component, which is already destroyed.
    EXPECT_EQ(Sources()[source.Get()].volume, written);
    EXPECT_EQ(TweenLibrary::Count(), 0);
}

TEST_F(TweenAudio, AudioUpdateStepsVolumeAndPitchTowardsTheirDestination)
{
    ObjectRef object = ObjectWithSource(0.0f, 1.0f);
    float previous = 0.0f;
    // The update form is called again on each frame, and each call moves one step. The volume must
    // rise strictly without passing 1, and be above 0.9 after 20 steps.
    for (int step = 0; step < 20; ++step)
    {
        TweenLibrary::AudioUpdate(object, TweenLibrary::Hash("volume", 1.0f, "time", 1.0f));
        const float volume = SourceOf(object)->get_volume();
        EXPECT_GT(volume, previous);
        EXPECT_LE(volume, 1.0f);
        previous = volume;
        Frame(kFrame);
    }
    EXPECT_GT(previous, 0.9f);
    // Without a pitch key the pitch stays.
    EXPECT_EQ(SourceOf(object)->get_pitch(), 1.0f);
}

} // namespace
