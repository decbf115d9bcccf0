#pragma once

// OptionsScreen: the settings. Three tabs of pages; sliders for the music and
// effects volumes and the steering control value; two on/off settings (the
// first is the tutorial's switch); a quality radio whose change asks first
// and then quits so the next start takes it; four links opened after a native
// alert; the language cycle and the version label. Every value lives in the
// player preferences; the volumes apply at once.
//
// The controls report the state loaded into them as changes: the first
// report of each setting and of the radio, and every report while the screen
// loads them, is not the player's and changes nothing.

#include "game/screens/GameScreen.h"
#include "game/screens/TabStyle.h"
#include "platform/brisol/List.h"
#include "platform/brisol/String.h"
#include "scriptapi/Vector3.h"
#include "toolkit/UICheckbox.h"
#include "toolkit/UISlider.h"
#include "toolkit/UITextLabel.h"

#include <vector>

namespace Game
{
class OptionsScreen : public GameScreen
{
    BRISOL_CLASS(OptionsScreen, GameScreen)

public:
    using ObjectList = brisol::List<brisol::Ref<OrvexEngine::GameObject>>;
    using Checkbox = brisol::Ref<Toolkit::UICheckbox>;

    void ctor();
    void Awake() override;
    void Show() override;
    void OnDestroy();

    // The prefab's controls.
    void OnTabClicked(brisol::Ref<OrvexEngine::GameObject> button);
    void OnLinkClicked(brisol::Ref<OrvexEngine::GameObject> button);
    void OnLanguageClicked();
    void OnMusicSliderChanged();
    void OnEffectsSliderChanged();
    void OnControlSliderChanged();
    void OnSettingAChanged();
    void OnSettingBChanged();
    void OnQualityHighChanged();
    void OnQualityMediumChanged();
    void OnQualityLowChanged();

    void OnAlertButton(brisol::Ref<brisol::String> title);
    void OnQualityCancelled();
    void OnQualityConfirmed();
    void UnsubscribeQualityAnswers();
    void Quit();

    // 1 and 0 check the on box, 2 the off box; other values leave both.
    static void SetPair(int32_t value, Checkbox on, Checkbox off);
    // 0 low, 1 medium, 2 high; other levels leave the boxes.
    static void SetQualityRadio(int32_t level, Checkbox high, Checkbox medium, Checkbox low);
    // The stored settings, with their defaults.
    static int32_t SettingA();
    static int32_t SettingB();
    // The level the game controller runs at.
    static int32_t CurrentQuality();

    brisol::Ref<Toolkit::UISlider> musicSlider;
    brisol::Ref<Toolkit::UISlider> effectsSlider;
    brisol::Ref<Toolkit::UISlider> controlSlider;
    Checkbox settingAOn;
    Checkbox settingAOff;
    Checkbox settingBOn;
    Checkbox settingBOff;
    Checkbox qualityHigh;
    Checkbox qualityMedium;
    Checkbox qualityLow;
    brisol::Ref<Toolkit::UITextLabel> versionLabel;
    brisol::Ref<ObjectList> qualityRows;
    bool ignoreSettingAChange = true;
    bool ignoreSettingBChange = true;
    bool ignoreQualityChange = true;
    brisol::Ref<ObjectList> tabPagesA;
    brisol::Ref<ObjectList> tabPagesB;
    brisol::Ref<ObjectList> tabButtons;
    brisol::Ref<TabStyle> selectedTabStyle;
    brisol::Ref<TabStyle> normalTabStyle;
    // Each tab label's scale as the screen woke.
    std::vector<OrvexEngine::Vector3> tabLabelScales;
    int32_t currentTab = 0;
    bool hideQuality = false;
    brisol::Ref<brisol::String> pendingLink;
    brisol::Ref<brisol::String> linkConfirmText;
    int32_t pendingQuality = -1;
    // Set while the screen writes stored values into its controls.
    bool loadingControls = false;

private:
    void SelectTab(int32_t index);
    void StyleTab(int32_t index, bool selected);
    void ShowTabPages();
    void EnableTabButtons();
    void LoadControls();
    void RequestQuality(int32_t level);
    void OnSettingChanged(bool& ignore, const Checkbox& on, const char* key);
    void SubscribeAlert(bool subscribe);
    brisol::Ref<OrvexEngine::GameObject> TabButton(int32_t index);
    OrvexEngine::Vector3 LabelScale(int32_t index);
};
} // namespace Game
