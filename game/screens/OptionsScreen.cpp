/*
 * Sets up the options screen, shows it and switches its tabs. Awake samples the tab styles and
 * label scales and removes the quality rows on devices with a fixed quality; Show then selects the
 * first tab and sets the button colliders. Both Show and a tab click go through SelectTab, which
 * restyles the buttons, swaps the pages and reloads the controls from the stored values.
 * currentTab links these steps: the styling, the pages and the colliders all depend on it.
 */
#include "game/screens/OptionsScreen.h"

#include "game/common/OptionsNames.h"
#include "game/data/BundleVersion.h"
#include "game/screens/PrefabResources.h"
#include "game/screens/StatusBar.h"
#include "game/screens/UIManager.h"
#include "game/services/AnalyticsFacade.h"
#include "game/sdkclients/platformservices/PlatformServices.h"
#include "scriptapi/Application.h"
#include "scriptapi/Collider.h"
#include "scriptapi/SystemInfo.h"
#include "scriptapi/Transform.h"
#include "toolkit/UITools.h"

namespace Game
{
namespace
{
using brisol::Ref;
using OrvexEngine::Vector3;

bool Alive(const Ref<brisol::Object>& object)
{
    return PrefabResources::Alive(object);
}

Ref<brisol::String> Text(const char* text)
{
    return brisol::NewStringFromUTF8(text);
}

// Null when there is no manager or its bar is gone, so callers test the result before use.
Ref<StatusBar> Bar()
{
    const Ref<UIManager> manager = *UIManager::Instance;
    return manager && Alive(Ref<brisol::Object>(manager->statusBar.Get())) ? manager->statusBar : nullptr;
}

// Null for a dead button, so callers test the result here too.
Ref<OrvexEngine::Transform> LabelChild(const Ref<OrvexEngine::GameObject>& button)
{
    return Alive(Ref<brisol::Object>(button.Get())) ? button->get_transform()->Find(Text(TabStyle::kLabelChild))
                                                    : nullptr;
}

// Turns a null list or an index outside it into null. The page lists may therefore be shorter than
// the number of tabs: index 2 in a list of two simply gives no page.
Ref<OrvexEngine::GameObject> Item(const Ref<OptionsScreen::ObjectList>& list, int32_t index)
{
    return !list.IsNull() && index >= 0 && index < list->get_Count() ? list->get_Item(index) : nullptr;
}

// Either the platform or an exact match of the device model is enough; an unknown model counts as
// not fixed.
bool FixedQualityDevice()
{
    if (OrvexEngine::Application::get_platform() == OptionsNames::kFixedQualityPlatform)
        return true;
    const Ref<brisol::String> model = OrvexEngine::SystemInfo::get_deviceModel();
    return !model.IsNull() && model->ToUTF8() == OptionsNames::kFixedQualityModel;
}
} // namespace

BRISOL_REGISTER(OptionsScreen, "Bilm", "Game")
void OptionsScreen::Bind(brisol::ClassBuilder<OptionsScreen>& c)
{
    c.Field("musicSlider", &OptionsScreen::musicSlider);
    c.Field("effectsSlider", &OptionsScreen::effectsSlider);
    c.Field("controlSlider", &OptionsScreen::controlSlider);
    c.Field("settingAOn", &OptionsScreen::settingAOn);
    c.Field("settingAOff", &OptionsScreen::settingAOff);
    c.Field("settingBOn", &OptionsScreen::settingBOn);
    c.Field("settingBOff", &OptionsScreen::settingBOff);
    c.Field("qualityHigh", &OptionsScreen::qualityHigh);
    c.Field("qualityMedium", &OptionsScreen::qualityMedium);
    c.Field("qualityLow", &OptionsScreen::qualityLow);
    c.Field("versionLabel", &OptionsScreen::versionLabel);
    c.Field("qualityRows", &OptionsScreen::qualityRows);
    c.Field("ignoreSettingAChange", &OptionsScreen::ignoreSettingAChange, brisol::kFieldPrivate);
    c.Field("ignoreSettingBChange", &OptionsScreen::ignoreSettingBChange, brisol::kFieldPrivate);
    c.Field("ignoreQualityChange", &OptionsScreen::ignoreQualityChange, brisol::kFieldPrivate);
    c.Field("tabPagesA", &OptionsScreen::tabPagesA);
    c.Field("tabPagesB", &OptionsScreen::tabPagesB);
    c.Field("tabButtons", &OptionsScreen::tabButtons);
    c.Field("selectedTabStyle", &OptionsScreen::selectedTabStyle, brisol::kFieldPrivate);
    c.Field("normalTabStyle", &OptionsScreen::normalTabStyle, brisol::kFieldPrivate);
    c.Field("currentTab", &OptionsScreen::currentTab, brisol::kFieldPrivate);
    c.Field("hideQuality", &OptionsScreen::hideQuality, brisol::kFieldPrivate);
    c.Field("pendingLink", &OptionsScreen::pendingLink, brisol::kFieldPrivate);
    c.Field("linkConfirmText", &OptionsScreen::linkConfirmText, brisol::kFieldPrivate);
    c.Field("pendingQuality", &OptionsScreen::pendingQuality, brisol::kFieldPrivate);
    c.Method<&OptionsScreen::OnDestroy>("OnDestroy");
    c.Method<&OptionsScreen::OnTabClicked>("OnTabClicked");
    c.Method<&OptionsScreen::OnLinkClicked>("OnLinkClicked");
    c.Method<&OptionsScreen::OnLanguageClicked>("OnLanguageClicked");
    c.Method<&OptionsScreen::OnMusicSliderChanged>("OnMusicSliderChanged");
    c.Method<&OptionsScreen::OnEffectsSliderChanged>("OnEffectsSliderChanged");
    c.Method<&OptionsScreen::OnControlSliderChanged>("OnControlSliderChanged");
    c.Method<&OptionsScreen::OnSettingAChanged>("OnSettingAChanged");
    c.Method<&OptionsScreen::OnSettingBChanged>("OnSettingBChanged");
    c.Method<&OptionsScreen::OnQualityHighChanged>("OnQualityHighChanged");
    c.Method<&OptionsScreen::OnQualityMediumChanged>("OnQualityMediumChanged");
    c.Method<&OptionsScreen::OnQualityLowChanged>("OnQualityLowChanged");
    c.Method<&OptionsScreen::OnAlertButton>("OnAlertButton");
    c.Method<&OptionsScreen::OnQualityCancelled>("OnQualityCancelled");
    c.Method<&OptionsScreen::OnQualityConfirmed>("OnQualityConfirmed");
    c.Method<&OptionsScreen::UnsubscribeQualityAnswers>("UnsubscribeQualityAnswers");
    // Bound under the constant that OnQualityConfirmed passes to Invoke; the two must stay the
    // same or the delayed quit finds no method.
    c.Method<&OptionsScreen::Quit>(OptionsNames::kQuitMethod);
}

void OptionsScreen::ctor()
{
    qualityRows = brisol::New<ObjectList>();
    tabPagesA = brisol::New<ObjectList>();
    tabPagesB = brisol::New<ObjectList>();
    tabButtons = brisol::New<ObjectList>();
    // All three start true so that the first report of each control, which comes from its own
    // start-up, is swallowed and not stored as a choice.
    ignoreSettingAChange = ignoreSettingBChange = ignoreQualityChange = true;
    currentTab = 0;
    // -1 means no quality is waiting for an answer; the real levels are 0 to 2.
    pendingQuality = -1;
}

Ref<OrvexEngine::GameObject> OptionsScreen::TabButton(int32_t index)
{
    return Item(tabButtons, index);
}

// Falls back to a scale of 1 for an index with no recorded entry, which includes every index
// before Awake has filled the list.
Vector3 OptionsScreen::LabelScale(int32_t index)
{
    return index >= 0 && index < static_cast<int32_t>(tabLabelScales.size())
               ? tabLabelScales[static_cast<size_t>(index)]
               : Vector3(1.0f, 1.0f, 1.0f);
}

void OptionsScreen::Awake()
{
    GameScreen::Awake();
    if (Alive(Ref<brisol::Object>(versionLabel.Get())))
        versionLabel->set_text(Text((OptionsNames::kVersionPrefix + GetBundleVersion()).c_str()));
    // The looks are sampled from the prefab: tab 0 has to be laid out as selected and tab 1 as
    // normal, because every later switch applies these two styles.
    selectedTabStyle = brisol::New<TabStyle>(TabButton(0));
    normalTabStyle = brisol::New<TabStyle>(TabButton(1));
    tabLabelScales.clear();
    // One entry is pushed per tab even when the label is missing, so positions in the vector stay
    // equal to tab indices. This has to run before the first label is scaled below, or its
    // enlarged size would be recorded as its base.
    for (int32_t index = 0; index < OptionsNames::kTabCount; ++index)
    {
        const Ref<OrvexEngine::Transform> label = LabelChild(TabButton(index));
        tabLabelScales.push_back(label ? label->get_localScale() : Vector3(1.0f, 1.0f, 1.0f));
    }
    // Tab 0 is already the current tab at the first Show, so SelectTab does not style it; its
    // label gets the selected scale here instead.
    if (const Ref<OrvexEngine::Transform> label = LabelChild(TabButton(0)))
        label->set_localScale(label->get_localScale() * *TabStyle::selectedScale);
    // Decided once per screen. LoadControls reads the flag too and leaves the radio alone when the
    // rows are destroyed.
    hideQuality = FixedQualityDevice();
    if (!hideQuality)
        return;
    for (int32_t index = 0; index < qualityRows->get_Count(); ++index)
    {
        const Ref<OrvexEngine::GameObject> row = Item(qualityRows, index);
        if (Alive(Ref<brisol::Object>(row.Get())))
            OrvexEngine::Object::Destroy(row);
    }
}

void OptionsScreen::Show()
{
    GameScreen::Show();
    if (const Ref<StatusBar> bar = Bar())
    {
        bar->SetTitle(Text(OptionsNames::kTitleKey), Text(""));
        bar->SetCurrentScreen(Ref<GameScreen>(this));
    }
    // Goes before EnableTabButtons, which reads the currentTab set here. It also returns a
    // reopened screen to the first tab.
    SelectTab(0);
    EnableTabButtons();
    PlatformServices::SetCurrentScreenName(OptionsNames::kScreenName);
}

// Handlers on the class-wide events outlive no screen.
void OptionsScreen::OnDestroy()
{
    UnsubscribeQualityAnswers();
    SubscribeAlert(false);
}

void OptionsScreen::SelectTab(int32_t index)
{
    // Choosing the current tab again skips the restyling but still refreshes the pages and
    // controls, which is what Show relies on when tab 0 is already selected.
    if (index != currentTab)
    {
        StyleTab(currentTab, false);
        StyleTab(index, true);
    }
    // Assigned only after the styling, which needs the old index to return that button to normal,
    // and before ShowTabPages, which reads the new one.
    currentTab = index;
    ShowTabPages();
    LoadControls();
}

void OptionsScreen::StyleTab(int32_t index, bool selected)
{
    constexpr float kStyleSeconds = 0.1f;
    // Protects against a tab with no button in the prefab.
    if (index < 0 || index >= tabButtons->get_Count())
        return;
    TabStyle::Apply(TabButton(index), selected ? selectedTabStyle : normalTabStyle, kStyleSeconds, selected,
                    LabelScale(index));
}

void OptionsScreen::ShowTabPages()
{
    // Both lists are indexed by tab, and a tab may have a page in each. Everything is hidden
    // before anything is shown: in a single pass, an object listed in both under different tabs
    // could be shown from the first list and hidden again by the second.
    for (const Ref<ObjectList>& pages : {tabPagesA, tabPagesB})
    {
        for (int32_t index = 0; index < pages->get_Count(); ++index)
        {
            const Ref<OrvexEngine::GameObject> page = Item(pages, index);
            if (Alive(Ref<brisol::Object>(page.Get())))
                Toolkit::UITools::SetActive(page, false);
        }
    }
    for (const Ref<ObjectList>& pages : {tabPagesA, tabPagesB})
    {
        const Ref<OrvexEngine::GameObject> page = Item(pages, currentTab);
        if (Alive(Ref<brisol::Object>(page.Get())))
            Toolkit::UITools::SetActive(page, true);
    }
}

void OptionsScreen::EnableTabButtons()
{
    for (int32_t index = 0; index < tabButtons->get_Count(); ++index)
    {
        const Ref<OrvexEngine::GameObject> button = TabButton(index);
        if (!Alive(Ref<brisol::Object>(button.Get())))
            continue;
        // The selected tab's button has its collider off and so takes no clicks; the others are
        // switched back on.
        if (const Ref<OrvexEngine::Collider> collider = button->GetComponent<OrvexEngine::Collider>())
            collider->set_enabled(index != currentTab);
    }
}

void OptionsScreen::OnTabClicked(Ref<OrvexEngine::GameObject> button)
{
    if (!Alive(Ref<brisol::Object>(button.Get())) || button->get_name().IsNull())
        return;
    const std::string name = button->get_name()->ToUTF8();
    // The button is recognised by its object name, so renaming it in the prefab cuts it off. The
    // position found is the tab index and also picks the event and the subtitle, so kTabButtons,
    // kTabEvents and kSubtitleKeys must keep the same order.
    for (int32_t tab = 0; tab < OptionsNames::kTabCount; ++tab)
    {
        if (name != OptionsNames::kTabButtons[static_cast<size_t>(tab)])
            continue;
        AnalyticsFacade::LogTriple(OptionsNames::kTabEventA, OptionsNames::kTabEventB,
                                   OptionsNames::kTabEvents[static_cast<size_t>(tab)]);
        SelectTab(tab);
        // Set after the switch; a click shows the tab's subtitle, while Show opens with an empty
        // one.
        if (const Ref<StatusBar> bar = Bar())
            bar->SetTitle(Text(OptionsNames::kTitleKey), Text(OptionsNames::kSubtitleKeys[static_cast<size_t>(tab)]));
        return;
    }
}
} // namespace Game
