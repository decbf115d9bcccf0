// The options screen's controls: loading the stored values into them, and
// the player's changes of volumes, the control value, the two settings and
// the quality, whose change asks first and then quits.

#include "game/common/OptionsNames.h"
#include "game/data/GameConfig.h"
#include "game/gameplay/DeviceTier.h"
#include "game/gameplay/RunController.h"
#include "game/gameplay/SteeringInput.h"
#include "game/screens/ConfirmDialog.h"
#include "game/screens/OptionsScreen.h"
#include "game/screens/PrefabResources.h"
#include "game/screens/StatusBar.h"
#include "game/screens/UIManager.h"
#include "game/services/GameAudio.h"
#include "scriptapi/Application.h"
#include "scriptapi/PlayerPrefs.h"
#include "scriptapi/QualitySettings.h"

namespace Game
{
namespace
{
using brisol::Ref;

bool Alive(const Ref<brisol::Object>& object)
{
    return PrefabResources::Alive(object);
}

Ref<brisol::String> Text(const char* text)
{
    return brisol::NewStringFromUTF8(text);
}

void Check(const OptionsScreen::Checkbox& box, bool state)
{
    if (Alive(Ref<brisol::Object>(box.Get())))
        box->Set(state);
}

// A missing box counts as unchecked.
bool Checked(const OptionsScreen::Checkbox& box)
{
    return Alive(Ref<brisol::Object>(box.Get())) && box->get_isChecked();
}

Ref<SteeringInput> Steering()
{
    const Ref<SteeringInput> steering = OrvexEngine::Object::FindObjectOfType<SteeringInput>();
    return Alive(Ref<brisol::Object>(steering.Get())) ? steering : nullptr;
}

// The live steering object wins over the stored number, so the slider shows the value in use.
// Outside a run, when there is none, the preference is read, and the default if nothing was
// stored.
float StoredControlValue()
{
    if (const Ref<SteeringInput> steering = Steering())
        return steering->get_Sensitivity();
    return OrvexEngine::PlayerPrefs::GetFloat(Text(SteeringInput::kSensitivityKey),
                                              OptionsNames::kDefaultControlValue);
}

void PlayToggleSound()
{
    if (const Ref<GameAudio> audio = GameAudio::get_Instance())
        audio->PlaySound(OptionsNames::kToggleSound, 1.0f, 1.0f);
}

// Marks a stretch in which the controls only show stored values.
class LoadingScope
{
public:
    // Keeps the earlier value so that scopes can nest: an inner one that ends restores true, and
    // the outer one's protection goes on.
    explicit LoadingScope(bool& flag) : m_Flag(flag), m_Was(flag) { m_Flag = true; }
    // Restoring in the destructor covers every way out of the function.
    ~LoadingScope() { m_Flag = m_Was; }
    LoadingScope(const LoadingScope&) = delete;
    LoadingScope& operator=(const LoadingScope&) = delete;

private:
    // Held by reference, so the flag must outlive the scope.
    bool& m_Flag;
    bool m_Was;
};
} // namespace

int32_t OptionsScreen::SettingA()
{
    // The configured value is only the default for a player who has not chosen. With nothing
    // stored and 2 configured the result is 2, which SetPair shows as off; a stored 1 wins over
    // it.
    const int32_t configured = GameConfig::GetInt(GameController::kTutorialConfigKey, 0);
    return OrvexEngine::PlayerPrefs::GetInt(Text(GameController::kTutorialStateKey), configured);
}

int32_t OptionsScreen::SettingB()
{
    return OrvexEngine::PlayerPrefs::GetInt(Text(OptionsNames::kSettingBKey), OptionsNames::kSettingBDefault);
}

int32_t OptionsScreen::CurrentQuality()
{
    // With a controller the level comes from its device tier; without one it is whatever the
    // engine is running at.
    if (const Ref<GameController> controller = GameController::get_Instance())
        return DeviceTier::QualityLevelForTier(controller->GetDeviceTier());
    return OrvexEngine::QualitySettings::GetQualityLevel();
}

void OptionsScreen::SetPair(int32_t value, Checkbox on, Checkbox off)
{
    if (value != 0 && value != 1 && value != 2)
        return;
    // 0 and 1 both give on checked and off unchecked, 2 gives the reverse. Both boxes are written
    // each time so that they can't agree.
    Check(on, value != 2);
    Check(off, value == 2);
}

void OptionsScreen::SetQualityRadio(int32_t level, Checkbox high, Checkbox medium, Checkbox low)
{
    // Leaves the radio untouched instead of clearing it, so an unknown level does not leave it
    // without a choice.
    if (level < 0 || level > 2)
        return;
    // The others turned off first: a box turned off after the chosen one
    // turned on could leave none checked.
    const Checkbox chosen = level == 0 ? low : level == 1 ? medium : high;
    // For level 1 this turns low and high off, and medium is turned on last.
    for (const Checkbox& box : {low, medium, high})
        if (box.Get() != chosen.Get())
            Check(box, false);
    Check(chosen, true);
}

void OptionsScreen::LoadControls()
{
    // Lasts to the end of the function. Change reports raised by the writes below reach the
    // handlers while the flag is set, and these return without storing anything or opening the
    // quality dialog.
    const LoadingScope loading(loadingControls);
    // Without the audio service the two volume sliders keep their present positions.
    if (const Ref<GameAudio> audio = GameAudio::get_Instance())
    {
        if (Alive(Ref<brisol::Object>(musicSlider.Get())))
            musicSlider->Set(audio->get_MusicVolume(), false);
        if (Alive(Ref<brisol::Object>(effectsSlider.Get())))
            effectsSlider->Set(audio->get_EffectsVolume(), false);
    }
    if (Alive(Ref<brisol::Object>(controlSlider.Get())))
        controlSlider->Set(StoredControlValue(), false);
    SetPair(SettingA(), settingAOn, settingAOff);
    SetPair(SettingB(), settingBOn, settingBOff);
    if (!hideQuality)
        SetQualityRadio(CurrentQuality(), qualityHigh, qualityMedium, qualityLow);
}

// A slider reports the value it was given as well as the player's: only a
// value other than the one in use is stored.
void OptionsScreen::OnMusicSliderChanged()
{
    const Ref<GameAudio> audio = GameAudio::get_Instance();
    if (loadingControls || !audio || !Alive(Ref<brisol::Object>(musicSlider.Get())))
        return;
    const float value = musicSlider->get_sliderValue();
    // Compared exactly, so even the smallest real move is stored.
    if (value == audio->get_MusicVolume())
        return;
    audio->set_MusicVolume(value);
    audio->ApplyMusicVolume();
}

void OptionsScreen::OnEffectsSliderChanged()
{
    const Ref<GameAudio> audio = GameAudio::get_Instance();
    if (loadingControls || !audio || !Alive(Ref<brisol::Object>(effectsSlider.Get())))
        return;
    const float value = effectsSlider->get_sliderValue();
    if (value != audio->get_EffectsVolume())
        audio->set_EffectsVolume(value);
}

void OptionsScreen::OnControlSliderChanged()
{
    if (loadingControls || !Alive(Ref<brisol::Object>(controlSlider.Get())))
        return;
    const float value = controlSlider->get_sliderValue();
    if (value == StoredControlValue())
        return;
    // A running steering object takes the value at once, and the preference below is written
    // either way, so the change also holds when no run is loaded.
    if (const Ref<SteeringInput> steering = Steering())
        steering->set_Sensitivity(value);
    OrvexEngine::PlayerPrefs::SetFloat(Text(SteeringInput::kSensitivityKey), value);
}

void OptionsScreen::OnSettingAChanged()
{
    OnSettingChanged(ignoreSettingAChange, settingAOn, GameController::kTutorialStateKey);
}

void OptionsScreen::OnSettingBChanged()
{
    OnSettingChanged(ignoreSettingBChange, settingBOn, OptionsNames::kSettingBKey);
}

void OptionsScreen::OnSettingChanged(bool& ignore, const Checkbox& on, const char* key)
{
    // Tested before the ignore flag: reports made while loading must not use it up, since it is
    // meant for the first one that arrives outside loading.
    if (loadingControls)
        return;
    // A reference to the caller's own flag, so settings A and B each swallow one report
    // independently.
    if (ignore)
    {
        ignore = false;
        return;
    }
    // The same coding SetPair reads. 0 is not written here; it can only come from a default and is
    // shown as on.
    constexpr int32_t kOn = 1;
    constexpr int32_t kOff = 2;
    // Only the on box is read, so the off box has to be its opposite when the report arrives.
    OrvexEngine::PlayerPrefs::SetInt(Text(key), Checked(on) ? kOn : kOff);
    OrvexEngine::PlayerPrefs::Save();
    PlayToggleSound();
}

void OptionsScreen::OnQualityHighChanged()
{
    // A box reports being turned off too, and only the checked one may ask. Going from high to
    // low, the report from high stops here and the one from low requests level 0.
    if (Checked(qualityHigh))
        RequestQuality(2);
}

void OptionsScreen::OnQualityMediumChanged()
{
    if (Checked(qualityMedium))
        RequestQuality(1);
}

void OptionsScreen::OnQualityLowChanged()
{
    if (Checked(qualityLow))
        RequestQuality(0);
}

void OptionsScreen::RequestQuality(int32_t level)
{
    // Must come first, for the same reason as in OnSettingChanged, and so that restoring the radio
    // after a cancel does not ask again.
    if (loadingControls)
        return;
    if (ignoreQualityChange)
    {
        ignoreQualityChange = false;
        pendingQuality = -1;
        return;
    }
    const Ref<UIManager> manager = *UIManager::Instance;
    // Without a dialog to ask with, the request is dropped: no sound, no pending level and no
    // subscription.
    if (!manager || !Alive(Ref<brisol::Object>(manager->confirmDialog.Get())))
        return;
    PlayToggleSound();
    // Stored before the dialog shows, because OnQualityConfirmed takes the level from here.
    pendingQuality = level;
    // Asked again before an answer: still one answer.
    UnsubscribeQualityAnswers();
    ConfirmDialog::SetAnswerHandlers<&OptionsScreen::OnQualityConfirmed, &OptionsScreen::OnQualityCancelled>(
        Ref<OptionsScreen>(this), true);
    manager->confirmDialog->Show(Text(OptionsNames::kRestartKey), Text(ScreenNames::kDialogYesKey),
                                 Text(ScreenNames::kDialogNoKey));
}

void OptionsScreen::UnsubscribeQualityAnswers()
{
    // Has to name the same two methods as the subscription in RequestQuality. Both answers and
    // OnDestroy come through here, so a later use of the shared dialog does not reach this screen.
    ConfirmDialog::SetAnswerHandlers<&OptionsScreen::OnQualityConfirmed, &OptionsScreen::OnQualityCancelled>(
        Ref<OptionsScreen>(this), false);
}

// Putting the radio back reports the restored box as a choice: it must not
// ask again.
void OptionsScreen::OnQualityCancelled()
{
    UnsubscribeQualityAnswers();
    pendingQuality = -1;
    const LoadingScope loading(loadingControls);
    // The override is set only on confirming, so CurrentQuality still gives the level from before
    // the request.
    SetQualityRadio(CurrentQuality(), qualityHigh, qualityMedium, qualityLow);
}

void OptionsScreen::OnQualityConfirmed()
{
    UnsubscribeQualityAnswers();
    // Reads pendingQuality, which RequestQuality set before the dialog was shown.
    GameController::SetQualityOverride(pendingQuality);
    // The manager may be missing; each step that needs it is then skipped, but the screen still
    // hides and the quit is still scheduled.
    const Ref<UIManager> manager = *UIManager::Instance;
    if (manager)
    {
        manager->ChooseAtlases();
        manager->SetSolidBackground(true);
        if (Alive(Ref<brisol::Object>(manager->confirmDialog.Get())))
            HideObject(manager->confirmDialog->get_gameObject());
    }
    Hide();
    if (manager && Alive(Ref<brisol::Object>(manager->statusBar.Get())))
        manager->statusBar->Hide();
    // Opaque black behind the hidden screen and bar for the time until the game quits.
    if (manager && Alive(Ref<brisol::Object>(manager->uiCamera.Get())))
        manager->uiCamera->set_backgroundColor(OrvexEngine::Color(0.0f, 0.0f, 0.0f, 1.0f));
    // Delayed and called by name, so the steps above take effect before Quit runs.
    Invoke(Text(OptionsNames::kQuitMethod), OptionsNames::kQuitDelay);
}

void OptionsScreen::Quit()
{
    OrvexEngine::Application::Quit();
}
} // namespace Game
