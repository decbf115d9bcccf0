/*
 * Works the options screen's controls as a player would and checks what it stores, plays, asks and
 * shows. The fixture builds the controls in BeforeWake and then adds what the screen talks to:
 * recorded audio, an input manager that takes the quit request, and the plugin receiver that
 * brings an alert's answer back. The settings live in PlayerPrefs and would carry over between
 * tests, so they are cleared both before and after each one. A test shows the screen first, which
 * runs a few frames for the controls to start, and then clicks or sets them.
 */
#include "Runtime/BaseClasses/ManagerTable.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Input/InputManager.h"
#include "Runtime/Physics/PhysicsInternalCallList.h"
#include "game/common/OptionsNames.h"
#include "game/common/PreferenceKeys.h"
#include "game/gameplay/SteeringInput.h"
#include "game/pluginbridges/utility/UtilixBinding.h"
#include "game/pluginbridges/utility/UtilixManager.h"
#include "game/services/GameAudio.h"
#include "platform/foundation/AlertCenter.h"
#include "platform/foundation/Application.h"
#include "platform/foundation/DeviceProfile.h"
#include "scriptapi/AudioClip.h"
#include "scriptapi/Collider.h"
#include "scriptapi/Camera.h"
#include "scriptapi/PlayerPrefs.h"
#include "tests/game/pluginbridges/utility/UtilityMessages.h"
#include "tests/game/screens/MenuScreensFixture.h"
#include "tests/game/services/Frames/RecordedAudio.h"
#include "toolkit/UICheckbox.h"
#include "toolkit/UISlider.h"
#include "toolkit/UITextLabel.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace
{
using Game::OptionsScreen;
using OrvexEngine::GameObject;
using OrvexEngine::PlayerPrefs;
namespace Names = Game::OptionsNames;

constexpr int32_t kToggleSound = Names::kToggleSound;
// The settings these tests clear and compare. A key left out would carry over into the next test
// and escape the check that showing writes nothing. A new float key also has to be named in
// StoredSettings, which reads the rest as integers.
const char* const kKeptKeys[] = {Game::GameController::kTutorialStateKey, Names::kSettingBKey,
                                 Game::SteeringInput::kSensitivityKey, Game::kQualityOverrideKey,
                                 Game::kMusicVolumeKey, Game::kEffectsVolumeKey};

// The options screen with the controls its prefab gives it, under the menu
// screens, on a platform that keeps the quality choice.
class OptionsScreenTest : public MenuScreensTest
{
protected:
    void SetUp() override
    {
        RegisterAudioClasses();
        foundation::ResetAlerts();
        // The profile is shared by the whole process, so the old one is kept for TearDown. The
        // changed one has to be in place before the base SetUp wakes the options screen, which by
        // then decides whether the quality rows stay.
        m_SavedProfile = foundation::GetDeviceProfile();
        foundation::DeviceProfile profile = m_SavedProfile;
        profile.platform = Platform();
        foundation::SetDeviceProfile(profile);
        MenuScreensTest::SetUp();
        RecordedAudio::Install();
        // Cleared before GameAudio is added, so that it does not start from volumes stored
        // earlier.
        ForgetSettings();
        // Application.Quit raises the input manager's flag, which the shell
        // then acts on.
        if (GetInputManager() == nullptr)
            SetManagerInTable(kInputManager, FrameFixture::Make<InputManager>());
        // The alert's answer comes back to the plugin's receiver.
        m_Messages.emplace();
        Make("UtilixManager")->AddComponent<Game::UtilixManager>();
        m_Audio = Make("GameAudio")->AddComponent<Game::GameAudio>();
        Frame(0.02);
        // A clip made for this test alone, so ToggleSounds can recognise it by its pointer among
        // the recorded sounds.
        m_Toggle = brisol::New<OrvexEngine::AudioClip>();
        m_Audio->SetClip(kToggleSound, m_Toggle);
        // Sounds and messages from the setup are dropped here, so a test counts from zero.
        RecordedAudio::OneShots().clear();
        m_Log.Take();
    }

    void TearDown() override
    {
        m_Messages.reset();
        RecordedAudio::OneShots().clear();
        ForgetSettings();
        MenuScreensTest::TearDown();
        // Restored last, once the screens that depend on the changed profile are gone.
        foundation::SetDeviceProfile(m_SavedProfile);
    }

    // SetUp calls this virtually, so a derived fixture changes the platform just by overriding it,
    // before anything wakes.
    virtual int Platform() const { return 1; }

    static void ForgetSettings()
    {
        for (const char* key : kKeptKeys)
            PlayerPrefs::DeleteKey(Text(key));
    }

    Ref<GameObject> Child(const Ref<GameObject>& parent, const char* name)
    {
        const Ref<GameObject> child = Make(name);
        child->get_transform()->set_parent(parent->get_transform());
        return child;
    }

    Ref<Toolkit::UISlider> Slider(const char* name, const char* handler)
    {
        const Ref<GameObject> object = Child(Screen(), name);
        const Ref<Toolkit::UISlider> slider = object->AddComponent<Toolkit::UISlider>();
        const Ref<GameObject> fill = Child(object, "Fill");
        fill->get_transform()->set_localScale(OrvexEngine::Vector3(200.0f, 20.0f, 1.0f));
        slider->foreground = fill->get_transform();
        // The slider reports to the screen by method name, so the handler text has to match a
        // method of the options screen exactly.
        slider->eventReceiver = Screen();
        slider->functionName = Text(handler);
        return slider;
    }

    // A box of a group: only the boxes that name a handler report to the
    // screen, as the prefab's off boxes do not.
    Ref<Toolkit::UICheckbox> Box(const Ref<GameObject>& group, const char* name, const char* handler, bool checked)
    {
        const Ref<GameObject> object = Child(group, name);
        const Ref<Toolkit::UICheckbox> box = object->AddComponent<Toolkit::UICheckbox>();
        // The group is both the parent and the radio root, which ties a setting's On and Off boxes
        // together: checking one unchecks the other.
        box->radioButtonRoot = group->get_transform();
        box->startsChecked = checked;
        box->eventReceiver = Screen();
        box->functionName = Text(handler);
        return box;
    }

    void BeforeWake() override
    {
        // The tab buttons' colliders are switched.
        RegisterPhysicsInternalCalls();
        const Ref<OptionsScreen> options = m_Options;
        for (int tab = 0; tab < Names::kTabCount; ++tab)
        {
            const Ref<GameObject> button = Child(Screen(), Names::kTabButtons[static_cast<size_t>(tab)]);
            button->AddComponent<OrvexEngine::BoxCollider>();
            Child(button, "Label");
            // Each tab has a button and two pages, A and B, at the same index in three parallel
            // lists. The three Add calls have to stay together for the indexes to match.
            options->tabButtons->Add(button);
            options->tabPagesA->Add(Child(Screen(), "PageA"));
            options->tabPagesB->Add(Child(Screen(), "PageB"));
        }
        options->musicSlider = Slider("Music", "OnMusicSliderChanged");
        options->effectsSlider = Slider("Effects", "OnEffectsSliderChanged");
        options->controlSlider = Slider("Control", "OnControlSliderChanged");
        const Ref<GameObject> settingA = Child(Screen(), "SettingA");
        options->settingAOn = Box(settingA, "On", "OnSettingAChanged", true);
        options->settingAOff = Box(settingA, "Off", "", false);
        const Ref<GameObject> settingB = Child(Screen(), "SettingB");
        options->settingBOn = Box(settingB, "On", "OnSettingBChanged", true);
        options->settingBOff = Box(settingB, "Off", "", false);
        const Ref<GameObject> radio = Child(Screen(), "Quality");
        const char* handlers[] = {"OnQualityHighChanged", "OnQualityMediumChanged", "OnQualityLowChanged"};
        // Pointers to the screen's own fields, in the same order as the handlers, so that the loop
        // below can fill each field with the box that reports to the matching method.
        Ref<Toolkit::UICheckbox>* boxes[] = {&options->qualityHigh, &options->qualityMedium, &options->qualityLow};
        // High starts out checked although the device's level selects low, so a correct radio
        // after showing proves that the screen loaded the level and did not just keep the boxes'
        // start state.
        for (int row = 0; row < 3; ++row)
        {
            const Ref<GameObject> rowObject = Child(radio, "Row");
            options->qualityRows->Add(rowObject);
            *boxes[row] = Box(rowObject, "Box", handlers[row], row == 0);
        }
        options->versionLabel = Child(Screen(), "Version")->AddComponent<Toolkit::UITextLabel>();
        // The screen is handed no list of links; the buttons only carry the names from
        // kLinkButtons. Their order matters too, as m_Links[1] has to go with kLinkUrls[1].
        for (int link = 0; link < Names::kLinkCount; ++link)
            m_Links.push_back(Child(Screen(), Names::kLinkButtons[static_cast<size_t>(link)]));
    }

    Ref<GameObject> Screen() { return m_Options->get_gameObject(); }

    // Shown, with the frames in which the controls start and report.
    void ShowOptions()
    {
        m_Options->Show();
        for (int i = 0; i < 3; ++i)
            Frame(0.02);
    }

    int ToggleSounds() const
    {
        int count = 0;
        for (const RecordedAudio::OneShot& shot : RecordedAudio::OneShots())
            count += shot.clip == m_Toggle.Get();
        return count;
    }

    // A snapshot in the order of kKeptKeys, with integers widened to float so that one list holds
    // both kinds. A missing key gives an empty entry, so even writing a default value where
    // nothing was stored makes two snapshots differ.
    static std::vector<std::optional<float>> StoredSettings()
    {
        std::vector<std::optional<float>> values;
        for (const char* key : kKeptKeys)
        {
            // Compared as std::string because these are character pointers, where a plain == would
            // compare addresses and not text.
            const bool floatKey = std::string(key) == Game::SteeringInput::kSensitivityKey ||
                                  std::string(key) == Game::kMusicVolumeKey ||
                                  std::string(key) == Game::kEffectsVolumeKey;
            if (!PlayerPrefs::HasKey(Text(key)))
                values.emplace_back();
            else
                values.emplace_back(floatKey ? PlayerPrefs::GetFloat(Text(key))
                                             : static_cast<float>(PlayerPrefs::GetInt(Text(key))));
        }
        return values;
    }

    // Which quality boxes are checked: high, medium, low.
    std::vector<bool> Radio() const
    {
        return {m_Options->qualityHigh->get_isChecked(), m_Options->qualityMedium->get_isChecked(),
                m_Options->qualityLow->get_isChecked()};
    }

    static std::vector<std::string> OpenedURLs() { return foundation::Application::Shared().GetOpenedURLs(); }

    foundation::DeviceProfile m_SavedProfile;
    std::optional<UtilityMessagesScope> m_Messages;
    Ref<Game::GameAudio> m_Audio;
    Ref<OrvexEngine::AudioClip> m_Toggle;
    std::vector<Ref<GameObject>> m_Links;
};

TEST_F(OptionsScreenTest, ShowingTheStoredValuesWritesNothingPlaysNothingAndAsksNothing)
{
    // The three values differ from each other, so a slider loaded from the wrong setting would be
    // noticed.
    PlayerPrefs::SetFloat(Text(Game::SteeringInput::kSensitivityKey), 0.25f);
    m_Audio->set_MusicVolume(0.3f);
    m_Audio->set_EffectsVolume(0.6f);
    // Taken after the values are stored and before the screen shows, so a write caused by the
    // controls' first reports would appear as a difference.
    const std::vector<std::optional<float>> before = StoredSettings();

    ShowOptions();
    EXPECT_EQ(StoredSettings(), before);
    EXPECT_FLOAT_EQ(m_Options->musicSlider->get_sliderValue(), 0.3f);
    EXPECT_FLOAT_EQ(m_Options->effectsSlider->get_sliderValue(), 0.6f);
    EXPECT_FLOAT_EQ(m_Options->controlSlider->get_sliderValue(), 0.25f);
    EXPECT_EQ(ToggleSounds(), 0);
    EXPECT_FALSE(Shown(m_Dialog));
    EXPECT_EQ(foundation::GetShownAlert(), nullptr);

    // A setting changed behind the screen (the tutorial's end) is shown on
    // the next showing as it is, still without a sound or a write.
    m_Options->Hide();
    // A stored 2 means off, so the Off box has to be checked on the next showing.
    PlayerPrefs::SetInt(Text(Game::GameController::kTutorialStateKey), 2);
    const std::vector<std::optional<float>> changed = StoredSettings();
    ShowOptions();
    EXPECT_TRUE(m_Options->settingAOff->get_isChecked());
    EXPECT_FALSE(m_Options->settingAOn->get_isChecked());
    EXPECT_EQ(StoredSettings(), changed);
    EXPECT_EQ(ToggleSounds(), 0);
    EXPECT_FALSE(Shown(m_Dialog));
}

TEST_F(OptionsScreenTest, EachSettingShowsItsStoredValueOrItsDefault)
{
    struct Case
    {
        std::optional<int32_t> storedA;
        std::optional<int32_t> configuredA;
        std::optional<int32_t> storedB;
        bool aOn;
        bool bOn;
    };
    // For setting B a stored 2 means off, while 1, 0 or no value means on. Setting A treats 1 and
    // 2 the same way, but with nothing stored it takes the configured value, so a configured 2
    // turns it off. In the last row A is stored as 1 and configured as 2, and the stored 1 keeps
    // it on.
    const Case cases[] = {
        {std::nullopt, std::nullopt, std::nullopt, true, true},
        {1, std::nullopt, 2, true, false},
        {2, std::nullopt, 1, false, true},
        {std::nullopt, 2, std::nullopt, false, true},
        // The player's own value wins over the configuration's.
        {1, 2, 0, true, true},
    };
    for (const Case& c : cases)
    {
        ForgetSettings();
        if (c.storedA)
            PlayerPrefs::SetInt(Text(Game::GameController::kTutorialStateKey), *c.storedA);
        if (c.storedB)
            PlayerPrefs::SetInt(Text(Names::kSettingBKey), *c.storedB);
        if (c.configuredA)
            Game::GameConfig::SetInt(Game::GameController::kTutorialConfigKey, *c.configuredA, 2);
        ShowOptions();
        // In a failure message, -1 stands for a value that was not set in that case.
        const std::string at = "A " + std::to_string(c.storedA.value_or(-1)) + " configured " +
                               std::to_string(c.configuredA.value_or(-1)) + ", B " +
                               std::to_string(c.storedB.value_or(-1));
        EXPECT_EQ(m_Options->settingAOn->get_isChecked(), c.aOn) << at;
        EXPECT_EQ(m_Options->settingAOff->get_isChecked(), !c.aOn) << at;
        EXPECT_EQ(m_Options->settingBOn->get_isChecked(), c.bOn) << at;
        EXPECT_EQ(m_Options->settingBOff->get_isChecked(), !c.bOn) << at;
        m_Options->Hide();
        // ForgetSettings clears only the player's preferences. The configuration is static and
        // needs its own reset, or this case's value would decide the next one.
        Game::GameConfig::Sources empty;
        empty.baseText = "";
        empty.jsonAssetText = "{}";
        Game::GameConfig::LoadFrom(empty);
    }
}

TEST_F(OptionsScreenTest, ThePlayersSwitchStoresTheSettingWithASoundAndTheNextRunFollowsIt)
{
    ShowOptions();
    // The Off box names no handler, so the change has to reach the screen through the On box,
    // which becomes unchecked and reports it.
    m_Options->settingAOff->OnClick();
    EXPECT_EQ(PlayerPrefs::GetInt(Text(Game::GameController::kTutorialStateKey), 0), 2);
    EXPECT_EQ(ToggleSounds(), 1);
    // A sound plays once a frame: one click a frame.
    Frame(0.02);
    m_Options->settingBOff->OnClick();
    EXPECT_EQ(PlayerPrefs::GetInt(Text(Names::kSettingBKey), 0), 2);
    Frame(0.02);
    m_Options->settingBOn->OnClick();
    EXPECT_EQ(PlayerPrefs::GetInt(Text(Names::kSettingBKey), 0), 1);
    EXPECT_EQ(ToggleSounds(), 3);

    // Shown again, the switch stays where the player put it.
    m_Options->Hide();
    ShowOptions();
    EXPECT_TRUE(m_Options->settingAOff->get_isChecked());
    EXPECT_TRUE(m_Options->settingBOn->get_isChecked());
}

TEST_F(OptionsScreenTest, TheSlidersApplyAndStoreThePlayersValues)
{
    ShowOptions();
    m_Options->musicSlider->Set(0.4f, false);
    m_Options->effectsSlider->Set(0.2f, false);
    m_Options->controlSlider->Set(0.9f, false);
    // No frame runs between the Set calls and these checks, so the handlers have to apply and
    // store the values at once.
    EXPECT_FLOAT_EQ(m_Audio->get_MusicVolume(), 0.4f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(Text(Game::kMusicVolumeKey)), 0.4f);
    EXPECT_FLOAT_EQ(m_Audio->get_EffectsVolume(), 0.2f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(Text(Game::kEffectsVolumeKey)), 0.2f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(Text(Game::SteeringInput::kSensitivityKey)), 0.9f);

    // A control scheme in the scene takes the value and reads back what it
    // holds.
    const Ref<Game::SteeringInput> steering = Make("Steering")->AddComponent<Game::SteeringInput>();
    Frame(0.02);
    m_Options->controlSlider->Set(0.7f, false);
    EXPECT_FLOAT_EQ(steering->get_Sensitivity(), 0.7f);
    m_Options->Hide();
    ShowOptions();
    EXPECT_FLOAT_EQ(m_Options->controlSlider->get_sliderValue(), 0.7f);
}

TEST_F(OptionsScreenTest, ADeclinedQualityPutsTheRadioBackAndStoresNothing)
{
    ShowOptions();
    const std::vector<bool> shown = Radio();
    // The order is high, medium, low, so level 0 checks the last box. High is level 2, as the test
    // of a confirmed choice shows.
    ASSERT_EQ(shown, (std::vector<bool>{false, false, true})) << "the device's own level, 0";

    m_Options->qualityMedium->OnClick();
    ASSERT_TRUE(Shown(m_Dialog));
    // The click plays its sound before the question is answered; declining takes back the choice,
    // not the sound.
    EXPECT_EQ(ToggleSounds(), 1);
    m_Dialog->OnCancelButton();
    // The frame gives the restored boxes a chance to report their change. If the screen took that
    // for a player's choice, the dialog would open again.
    Frame(0.02);
    EXPECT_EQ(Radio(), shown);
    EXPECT_FALSE(PlayerPrefs::HasKey(Text(Game::kQualityOverrideKey)));
    EXPECT_FALSE(Shown(m_Dialog)) << "putting the radio back asks nothing";
    EXPECT_TRUE(Shown(m_Options));

    // The next question still gets its answer.
    m_Options->qualityHigh->OnClick();
    EXPECT_TRUE(Shown(m_Dialog));
}

TEST_F(OptionsScreenTest, AConfirmedQualityIsStoredAndTheGameQuitsOverBlackATenthOfASecondLater)
{
    ShowOptions();
    m_Options->qualityHigh->OnClick();
    ASSERT_TRUE(Shown(m_Dialog));
    m_Dialog->OnConfirmButton();
    EXPECT_EQ(PlayerPrefs::GetInt(Text(Game::kQualityOverrideKey), -1), 2);
    // The stored preference and the value the game reads back have to agree, since the choice must
    // survive the quit.
    EXPECT_EQ(Game::GameController::get_QualityOverride(), 2);
    EXPECT_FALSE(Shown(m_Options));
    EXPECT_FALSE(Shown(m_Bar));
    EXPECT_FALSE(Shown(m_Dialog));
    // The colour is read from the native camera behind the script object, which shows that the
    // change got through to it. Comparing vectors lets one check cover all four channels.
    const ColorRGBAf background = static_cast<::Camera*>(m_Manager->uiCamera->m_NativeObjectPtr)->GetBackgroundColor();
    EXPECT_EQ(std::vector<float>({background.r, background.g, background.b, background.a}),
              std::vector<float>({0.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(m_Manager->uiCamera->get_clearFlags(), OrvexEngine::CameraClearFlags::SolidColor);

    // The quit falls due 0.1 seconds after the choice. The first frame reaches 0.05, which is too
    // early, and the second reaches 0.05 + 0.06 = 0.11, just past it.
    Frame(0.05);
    EXPECT_FALSE(GetInputManager()->ShouldQuit());
    Frame(0.06);
    EXPECT_TRUE(GetInputManager()->ShouldQuit());
}

TEST_F(OptionsScreenTest, ALinkOpensOnlyOnItsConfirmButtonAndOnce)
{
    ShowOptions();
    // Opened addresses collect in the shared application object, so the test counts from here
    // instead of from zero.
    const size_t opened = OpenedURLs().size();
    m_Options->OnLinkClicked(m_Links[1]);
    const foundation::AlertView* alert = foundation::GetShownAlert();
    ASSERT_NE(alert, nullptr);
    ASSERT_EQ(alert->buttons.size(), 2u);
    // The confirm button comes first in the list. The titles are copied as strings, so they stay
    // usable after the alert they came from has gone.
    const std::string confirm = alert->buttons[0];
    const std::string other = alert->buttons[1];
    EXPECT_NE(confirm, other);
    // The message is a template, and its placeholder must have been replaced before the player
    // sees it.
    EXPECT_EQ(alert->message.find(Names::kLinkPlaceholder), std::string::npos);

    ASSERT_TRUE(foundation::PressAlertButton(other));
    Frame(0.02);
    EXPECT_EQ(OpenedURLs().size(), opened);
    // Declining also has to forget the link, or a later answer could still open it.
    EXPECT_TRUE(m_Options->pendingLink.IsNull());

    // Asked twice before the answer: one alert answer, one opening.
    m_Options->OnLinkClicked(m_Links[1]);
    m_Options->OnLinkClicked(m_Links[1]);
    ASSERT_TRUE(foundation::PressAlertButton(confirm));
    Frame(0.02);
    ASSERT_EQ(OpenedURLs().size(), opened + 1);
    EXPECT_EQ(OpenedURLs().back(), Names::kLinkUrls[1]);
    // Two clicks raised two alerts, so there is still one to answer. The first answer has used up
    // the waiting link, so this one opens nothing and the count stays at opened + 1.
    ASSERT_TRUE(foundation::PressAlertButton(confirm));
    Frame(0.02);
    EXPECT_EQ(OpenedURLs().size(), opened + 1);

    // A button of no link shows no alert.
    m_Options->OnLinkClicked(Screen());
    EXPECT_EQ(foundation::GetShownAlert(), nullptr);
}

TEST_F(OptionsScreenTest, EveryShowingReturnsToTheFirstTabWithItsButtonOff)
{
    ShowOptions();
    m_Options->OnTabClicked(m_Options->tabButtons->get_Item(2));
    EXPECT_EQ(m_Options->currentTab, 2);
    EXPECT_TRUE(m_Options->tabPagesA->get_Item(2)->get_activeSelf());
    EXPECT_TRUE(m_Options->tabPagesB->get_Item(2)->get_activeSelf());
    EXPECT_FALSE(m_Options->tabPagesA->get_Item(0)->get_activeSelf());
    // An unlisted button changes nothing.
    m_Options->OnTabClicked(Screen());
    EXPECT_EQ(m_Options->currentTab, 2);

    // Leaving from tab 2 is what makes the return to tab 0 visible in the checks below.
    m_Options->Hide();
    ShowOptions();
    EXPECT_EQ(m_Options->currentTab, 0);
    for (int tab = 0; tab < Names::kTabCount; ++tab)
    {
        const Ref<GameObject> button = m_Options->tabButtons->get_Item(tab);
        // The current tab's button takes no taps, so after the return collider 0 alone is off.
        EXPECT_EQ(button->GetComponent<OrvexEngine::Collider>()->get_enabled(), tab != 0) << tab;
        EXPECT_EQ(m_Options->tabPagesA->get_Item(tab)->get_activeSelf(), tab == 0) << tab;
    }
}

TEST_F(OptionsScreenTest, TheVersionLabelNamesTheBundlesVersion)
{
    // The 1.4.2 comes from the Info.txt that MenuScreensTest::SetUp writes into the bundle folder.
    // The screen is never shown here, so the label has to be filled by the time the setup ends.
    EXPECT_EQ(m_Options->versionLabel->get_text()->ToUTF8(), std::string(Names::kVersionPrefix) + "1.4.2");
}

// The phone player keeps the device's quality: the rows go and the radio is
// never loaded.
class OptionsOnPhoneTest : public OptionsScreenTest
{
protected:
    int Platform() const override { return 8; }
};

TEST_F(OptionsOnPhoneTest, TheQualityRowsAreGoneAndNothingAsks)
{
    // Checked before ShowOptions, because the decision belongs to the wake and not to the first
    // showing.
    EXPECT_TRUE(m_Options->hideQuality);
    ShowOptions();
    // The references themselves test false here. Radio() reads the boxes without checking them, so
    // it cannot be used in this fixture.
    EXPECT_FALSE(m_Options->qualityHigh);
    EXPECT_FALSE(m_Options->qualityLow);
    EXPECT_FALSE(Shown(m_Dialog));
    // With nothing stored, setting A defaults to on; this shows that the remaining settings still
    // load when the quality part is skipped.
    EXPECT_TRUE(m_Options->settingAOn->get_isChecked());
}
} // namespace
