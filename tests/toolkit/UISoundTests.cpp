// The UI sound: played once on the source beside the scene's listener, at
// the volume scaled by the UI sound volume; and the button that plays it.
#include "tests/toolkit/SoundRecorder.h"
#include "tests/toolkit/WidgetFrameFixture.h"

#include "Runtime/Audio/AudioClassList.h"
#include "scriptapi/AudioClip.h"
#include "scriptapi/AudioListener.h"
#include "scriptapi/Camera.h"
#include "scriptapi/PlayerPrefs.h"
#include "toolkit/ToolkitLiterals.h"
#include "toolkit/UIButtonSound.h"
#include "toolkit/UITools.h"

#include <gmock/gmock.h>

namespace
{

using brisol::Ref;
using OrvexEngine::AudioClip;
using OrvexEngine::AudioSource;
using OrvexEngine::GameObject;
using Toolkit::ButtonTrigger;
using Toolkit::UIButtonSound;
using Toolkit::UITools;
using ToolkitSounds::Played;

// Plays sounds through UITools and UIButtonSound with a recorder in place, so a test reads
// Played() for the object, volume, pitch and priority of what was played. SetUp and TearDown both
// reset the stored sound volume, which would otherwise carry over from one test to the next.
class UISound : public WidgetFrameFixture
{
protected:
    void SetUp() override
    {
        // The audio classes are registered before the fixture's own set-up and before the first
        // clip, listener or source is made.
        RegisterAudioClasses();
        WidgetFrameFixture::SetUp();
        ToolkitSounds::RecordSounds();
        // The volume lives in the player preferences, which other programs
        // sharing the home folder may have changed: start from none stored.
        OrvexEngine::PlayerPrefs::DeleteKey(brisol::NewStringFromUTF8(Toolkit::Literals::kSoundVolumeKey));
        clip = brisol::New<AudioClip>();
    }
    void TearDown() override
    {
        // The volume is kept in the player preferences, which outlive a test.
        UITools::set_soundVolume(1.0f);
        clip = nullptr;
        WidgetFrameFixture::TearDown();
    }

    // The name matters: it appears in the recorder's lines, as in "clip on camera".
    static Ref<GameObject> Camera(const char* name)
    {
        Ref<GameObject> owner = brisol::New<GameObject>(brisol::NewStringFromUTF8(name));
        owner->AddComponent<OrvexEngine::Camera>();
        return owner;
    }

    Ref<AudioClip> clip;
};

TEST_F(UISound, WithoutAListenerInTheSceneOneIsAddedToACameraAndKept)
{
    EXPECT_TRUE(UITools::PlaySound(clip).IsNull()) << "no listener and no camera";
    EXPECT_TRUE(Played().empty());

    Ref<GameObject> camera = Camera("camera");
    Ref<AudioSource> source = UITools::PlaySound(clip, 0.5f, 1.5f);
    ASSERT_FALSE(source.IsNull());
    EXPECT_EQ(source->get_gameObject().Get(), camera.Get());
    EXPECT_FALSE(camera->GetComponent<OrvexEngine::AudioListener>().IsNull());

    // A second camera offers a wrong choice: the listener added to the first one must be found
    // again instead of another being added.
    Camera("second camera");
    EXPECT_EQ(UITools::PlaySound(clip).Get(), source.Get()) << "the same listener and source again";
    // No volume is stored, so the scale is 1 and 0.5 is played as 0.5; leaving out the arguments
    // gives volume 1 and pitch 1.
    EXPECT_THAT(Played(), ::testing::ElementsAre("clip on camera: volume 0.500 pitch 1.500 priority 255",
                                                 "clip on camera: volume 1.000 pitch 1.000 priority 255"));
}

TEST_F(UISound, TheScenesListenerCarriesTheSource)
{
    // The camera is a decoy: an existing listener goes before it, and the source already beside
    // that listener is used rather than a new one.
    Camera("camera");
    Ref<GameObject> ears = brisol::New<GameObject>(brisol::NewStringFromUTF8("ears"));
    ears->AddComponent<OrvexEngine::AudioListener>();
    Ref<AudioSource> own = ears->AddComponent<AudioSource>();
    EXPECT_EQ(UITools::PlaySound(clip, 0.8f).Get(), own.Get());
    EXPECT_THAT(Played(), ::testing::ElementsAre("clip on ears: volume 0.800 pitch 1.000 priority 255"));
}

TEST_F(UISound, QuietSoundsAndMissingClipsPlayNothing)
{
    Camera("camera");
    // The volumes multiply: 0.02 * 0.5 = 0.01 fails the threshold, while 0.02 * 1 = 0.02 passes
    // and is the single sound recorded.
    UITools::set_soundVolume(0.02f);
    EXPECT_TRUE(UITools::PlaySound(clip, 0.5f).IsNull()) << "0.01 is not above 0.01";
    EXPECT_FALSE(UITools::PlaySound(clip, 1.0f).IsNull());
    EXPECT_TRUE(UITools::PlaySound(nullptr, 1.0f).IsNull());
    EXPECT_THAT(Played(), ::testing::ElementsAre("clip on camera: volume 0.020 pitch 1.000 priority 255"));
}

TEST_F(UISound, TheButtonPlaysOnItsTriggerOnlyWhileEnabled)
{
    Camera("camera");
    Ref<GameObject> owner = brisol::New<GameObject>(brisol::NewStringFromUTF8("button"));
    Ref<UIButtonSound> button = owner->AddComponent<UIButtonSound>();
    button->audioClip = clip;
    button->volume = 0.5f;
    button->pitch = 2.0f;

    // One row per trigger, with the outcome expected from the five events sent to the button; a
    // double click matches none of them.
    struct Case
    {
        ButtonTrigger trigger;
        bool playsOnHoverIn, playsOnHoverOut, playsOnPress, playsOnRelease, playsOnClick;
    };
    const Case cases[] = {
        {ButtonTrigger::Click, false, false, false, false, true},
        {ButtonTrigger::HoverIn, true, false, false, false, false},
        {ButtonTrigger::HoverOut, false, true, false, false, false},
        {ButtonTrigger::Press, false, false, true, false, false},
        {ButtonTrigger::Release, false, false, false, true, false},
        {ButtonTrigger::DoubleClick, false, false, false, false, false},
    };
    for (const Case& c : cases)
    {
        button->trigger = c.trigger;
        // Clearing first ties the result to this one event; a sound played twice counts as false,
        // just like none.
        const auto plays = [&](auto send)
        {
            Played().clear();
            send();
            return Played().size() == 1;
        };
        SCOPED_TRACE(static_cast<int>(c.trigger));
        EXPECT_EQ(plays([&] { button->OnHover(true); }), c.playsOnHoverIn);
        EXPECT_EQ(plays([&] { button->OnHover(false); }), c.playsOnHoverOut);
        EXPECT_EQ(plays([&] { button->OnPress(true); }), c.playsOnPress);
        EXPECT_EQ(plays([&] { button->OnPress(false); }), c.playsOnRelease);
        EXPECT_EQ(plays([&] { button->OnClick(); }), c.playsOnClick);
    }

    // The loop ends on DoubleClick, for which a click is silent, so the trigger is set back.
    button->trigger = ButtonTrigger::Click;
    Played().clear();
    button->OnClick();
    EXPECT_THAT(Played(), ::testing::ElementsAre("clip on camera: volume 0.500 pitch 2.000 priority 255"));
    // OnClick is called directly, with no event system in between that could skip a disabled
    // component, so the button must check for itself.
    button->set_enabled(false);
    Played().clear();
    button->OnClick();
    EXPECT_TRUE(Played().empty());
}

} // namespace
