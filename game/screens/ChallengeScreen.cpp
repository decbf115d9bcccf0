/*
 * Runs a three-tab screen whose buttons, pages, records and name tables share one tab index.
 * `currentTab` links the steps: it is set before `Show`, which styles the buttons and opens the
 * matching page, and later changed by `SelectTab`. A click enters through `OnTabClick`, which
 * turns the button's name into an index; `SelectTab` then restyles, swaps pages, refreshes the
 * list and clears news marks. `Awake` has to come before `Show`, because it creates the styles and
 * records the label scales that styling uses.
 */
#include "game/screens/ChallengeScreen.h"

#include "game/common/ListScreenKeys.h"
#include "game/common/ScreenNames.h"
#include "game/data/ChallengeCache.h"
#include "game/data/ContentManager.h"
#include "game/data/SaveDataStore.h"
#include "game/data/ServiceRegistry.h"
#include "game/screens/ChallengeListPanel.h"
#include "game/screens/PrefabResources.h"
#include "game/screens/ScreenBadges.h"
#include "game/screens/StatusBar.h"
#include "game/screens/UIManager.h"
#include "game/services/AnalyticsFacade.h"
#include "game/sdkclients/platformservices/PlatformServices.h"
#include "game/services/PlayerAccount.h"
#include "scriptapi/Collider.h"
#include "scriptapi/Transform.h"
#include "toolkit/UIDraggablePanel.h"
#include "toolkit/UITools.h"

namespace Game
{
namespace
{
using brisol::Ref;
using OrvexEngine::Vector3;

constexpr char kChallengesEvent[] = "Challenges";
constexpr const char* kTabEvents[ChallengeScreen::kTabCount] = {"Current", "Events", "All"};
constexpr char kOpenEvent[] = "Open";

bool Alive(const Ref<brisol::Object>& object)
{
    return PrefabResources::Alive(object);
}

Ref<brisol::String> Text(const char* text)
{
    return brisol::NewStringFromUTF8(text);
}

// Gives null for a missing or destroyed button as well as for a button without the label child, so
// callers test a single result.
Ref<OrvexEngine::Transform> LabelChild(const Ref<OrvexEngine::GameObject>& button)
{
    return Alive(Ref<brisol::Object>(button.Get())) ? button->get_transform()->Find(Text(ScreenNames::kTabLabelChild))
                                                    : nullptr;
}

Ref<StatusBar> Bar()
{
    const Ref<UIManager> manager = *UIManager::Instance;
    return manager && Alive(Ref<brisol::Object>(manager->statusBar.Get())) ? manager->statusBar : nullptr;
}

void SetMarker(const Ref<OrvexEngine::Behaviour>& marker, bool on)
{
    if (Alive(Ref<brisol::Object>(marker.Get())))
        marker->set_enabled(on);
}
} // namespace

const char* const ChallengeScreen::kTabNames[kTabCount] = {"TabCurrent", "TabEvents", "TabAll"};
const char* const ChallengeScreen::kSubtitleKeys[kTabCount] = {
    ListScreenKeys::kChallengesCurrentKey, ListScreenKeys::kChallengesEventsKey, ListScreenKeys::kChallengesAllKey};

BRISOL_REGISTER(ChallengeTabRecord, "Bilm", "Game")
void ChallengeTabRecord::Bind(brisol::ClassBuilder<ChallengeTabRecord>& c)
{
    c.Field("hasNew", &ChallengeTabRecord::hasNew);
}

BRISOL_REGISTER(ChallengeScreen, "Bilm", "Game")
void ChallengeScreen::Bind(brisol::ClassBuilder<ChallengeScreen>& c)
{
    c.Field("currentTab", &ChallengeScreen::currentTab);
    c.Field("pages", &ChallengeScreen::pages);
    c.Field("tabButtons", &ChallengeScreen::tabButtons);
    c.Field("tabEntries", &ChallengeScreen::tabEntries, brisol::kFieldPrivate);
    c.Field("selectedStyle", &ChallengeScreen::selectedStyle, brisol::kFieldPrivate);
    c.Field("normalStyle", &ChallengeScreen::normalStyle, brisol::kFieldPrivate);
    c.Field("badge", &ChallengeScreen::badge, brisol::kFieldPrivate);
    c.Field("newMarker0", &ChallengeScreen::newMarker0);
    c.Field("newMarker1", &ChallengeScreen::newMarker1);
    c.Method<&ChallengeScreen::OnTabClick>("OnTabClick");
    c.Method<&ChallengeScreen::SelectTab>("SelectTab");
    c.Method<&ChallengeScreen::SetTab>("SetTab");
    c.Method<&ChallengeScreen::IsTab1Selected>("IsTab1Selected");
    c.Method<&ChallengeScreen::RebuildTab0>("RebuildTab0");
    c.Method<&ChallengeScreen::RebuildTab1>("RebuildTab1");
    c.Method<&ChallengeScreen::SetBadge>("SetBadge");
}

// One record per tab is added here, so `SelectTab` and `SetBadge` can use a record after a range
// check alone. `pages` and `tabButtons` start empty, which is why their accessors check the range.
void ChallengeScreen::ctor()
{
    currentTab = 2;
    pages = brisol::New<ObjectList>();
    tabButtons = brisol::New<ObjectList>();
    tabEntries = brisol::New<TabList>();
    for (int32_t tab = 0; tab < kTabCount; ++tab)
        tabEntries->Add(brisol::New<ChallengeTabRecord>());
}

Ref<OrvexEngine::GameObject> ChallengeScreen::TabButton(int32_t index)
{
    return index >= 0 && index < tabButtons->get_Count() ? tabButtons->get_Item(index) : nullptr;
}

Ref<OrvexEngine::GameObject> ChallengeScreen::Page(int32_t index)
{
    return index >= 0 && index < pages->get_Count() ? pages->get_Item(index) : nullptr;
}

// Walks from the page object to its list child and then to the panel component. A gap at any step
// gives null, and the refresh and rebuild methods then skip that page.
Ref<ChallengeListPanel> ChallengeScreen::PanelOf(int32_t page)
{
    const Ref<OrvexEngine::GameObject> object = Page(page);
    if (!Alive(Ref<brisol::Object>(object.Get())))
        return nullptr;
    const Ref<OrvexEngine::Transform> list = object->get_transform()->Find(Text(kListChild));
    return list ? list->get_gameObject()->GetComponent<ChallengeListPanel>() : nullptr;
}

// Falls back to unit scale for an index with no recorded value, which covers every index until
// `Awake` has filled the list.
Vector3 ChallengeScreen::LabelScale(int32_t index)
{
    return index >= 0 && index < static_cast<int32_t>(labelScales.size()) ? labelScales[static_cast<size_t>(index)]
                                                                          : Vector3(1.0f, 1.0f, 1.0f);
}

void ChallengeScreen::Awake()
{
    GameScreen::Awake();
    badge = GetComponent<BadgeDisplay>();
    // Button 2 supplies the selected look and button 1 the normal one. Both are captured here,
    // before `InitTabs` or `StyleTab` applies a style to any button.
    selectedStyle = brisol::New<TabStyle>(TabButton(2));
    normalStyle = brisol::New<TabStyle>(TabButton(1));
    labelScales.clear();
    // A missing label still pushes a unit scale, so entry n belongs to tab n. The loop has to
    // finish before label 0 is enlarged below; otherwise the enlarged size would be recorded as
    // that label's base scale.
    for (int32_t tab = 0; tab < kTabCount; ++tab)
    {
        const Ref<OrvexEngine::Transform> label = LabelChild(TabButton(tab));
        labelScales.push_back(label ? label->get_localScale() : Vector3(1.0f, 1.0f, 1.0f));
    }
    if (const Ref<OrvexEngine::Transform> label = LabelChild(TabButton(0)))
        label->set_localScale(label->get_localScale() * *TabStyle::selectedScale);
}

void ChallengeScreen::Show()
{
    GameScreen::Show();
    ScreenBadges::Refresh(kBadgeGroup);
    SetTitle(0);
    if (const Ref<StatusBar> bar = Bar())
        bar->SetCurrentScreen(Ref<GameScreen>(this));
    // Opens whichever tab was stored beforehand, for instance through `SetTab`, which only writes
    // the number and leaves styling and pages to this call.
    InitTabs(currentTab);
    UpdateTabColliders();
    PlatformServices::SetCurrentScreenName(kScreenName);
    // Only the objectives' tab button is offered.
    for (int32_t tab = 0; tab < 2; ++tab)
    {
        const Ref<OrvexEngine::GameObject> button = TabButton(tab);
        if (Alive(Ref<brisol::Object>(button.Get())))
            button->SetActive(false);
    }
}

// `tab` indexes the subtitle table unchecked, so it must be 0 to 2. `Show` passes 0 and
// `OnTabClick` passes its loop index, which both satisfy this.
void ChallengeScreen::SetTitle(int32_t tab)
{
    if (const Ref<StatusBar> bar = Bar())
        bar->SetTitle(Text(kTitleKey), Text(kSubtitleKeys[tab]));
}

// Needs both conditions: with challenges cached but the player logged in, the marker goes off. It
// is worked out only when tab 0 is opened, so a login in between shows at the next opening.
void ChallengeScreen::UpdateMarker0()
{
    const Ref<ContentManager> content = ServiceRegistry::Find<ContentManager>();
    const bool cached = content && content->DownloadCache && content->DownloadCache->MainChallenges;
    SetMarker(newMarker0, !PlayerAccount::get_LoggedIn() && cached);
}

// Styles every button over 0.001 seconds instead of the 0.1 used for a switch, so the screen
// appears with its tabs practically settled. The page shown comes from `currentTab`, not from the
// argument, so the two must be equal, as they are in the call from `Show`.
void ChallengeScreen::InitTabs(int32_t tab)
{
    for (int32_t index = 0; index < kTabCount; ++index)
        TabStyle::Apply(TabButton(index), index == tab ? selectedStyle : normalStyle, kShowStyleSeconds, index == tab,
                        LabelScale(index));
    if (tab == 1)
        SetMarker(newMarker1, false);
    else if (tab == 0)
        UpdateMarker0();
    ShowCurrentPage();
    RefreshCurrentPage();
}

void ChallengeScreen::OnTabClick(Ref<OrvexEngine::GameObject> button)
{
    if (!Alive(Ref<brisol::Object>(button.Get())))
        return;
    const Ref<brisol::String> name = button->get_name();
    if (name.IsNull())
        return;
    const std::string text = name->ToUTF8();
    // The matching position serves all the tables: "TabEvents" is found at 1, logs "Events", opens
    // page 1 and takes subtitle 1. A button with an unknown name falls out of the loop without
    // effect.
    for (int32_t tab = 0; tab < kTabCount; ++tab)
    {
        if (text != kTabNames[tab])
            continue;
        // Logged before the selection and without comparing tabs, so a click on the tab already
        // open counts too.
        AnalyticsFacade::LogTriple(kChallengesEvent, kTabEvents[tab], kOpenEvent);
        SelectTab(tab);
        SetTitle(tab);
        return;
    }
}

void ChallengeScreen::SelectTab(int32_t tab)
{
    if (tab < 0 || tab >= kTabCount)
        return;
    // Choosing the open tab again skips the restyling but still shows and refreshes its page.
    if (tab != currentTab)
    {
        // The old button is found through `currentTab`, so this must run before the assignment
        // below; afterwards both calls would address the new tab.
        StyleTab(currentTab, false);
        StyleTab(tab, true);
    }
    currentTab = tab;
    ShowCurrentPage();
    RefreshCurrentPage();
    if (tab == 0)
        UpdateMarker0();
    else if (tab == 1)
        SetMarker(newMarker1, false);
    const Ref<SaveDataStore> save = ServiceRegistry::Find<SaveDataStore>();
    if (!save || tab >= 2 || !tabEntries->get_Item(tab)->hasNew)
        return;
    // Tab 0 clears kind 0 and tab 1 clears kind 7; tab 2 has no kind and returned above. The page
    // was refreshed earlier in this method, while the save still held these marks.
    save->RemoveMarksOfKind(tab == 0 ? kCurrentNewsKind : kEventNewsKind);
}

void ChallengeScreen::StyleTab(int32_t tab, bool selected)
{
    if (tab < 0 || tab >= tabButtons->get_Count())
        return;
    TabStyle::Apply(TabButton(tab), selected ? selectedStyle : normalStyle, kSwitchStyleSeconds, selected,
                    LabelScale(tab));
}

void ChallengeScreen::ShowCurrentPage()
{
    // Everything is switched off before the current page goes on, so two pages never stay visible
    // together. If the current page is missing, none is shown.
    for (int32_t index = 0; index < pages->get_Count(); ++index)
    {
        const Ref<OrvexEngine::GameObject> page = Page(index);
        if (Alive(Ref<brisol::Object>(page.Get())))
            Toolkit::UITools::SetActive(page, false);
    }
    const Ref<OrvexEngine::GameObject> page = Page(currentTab);
    if (!Alive(Ref<brisol::Object>(page.Get())))
        return;
    Toolkit::UITools::SetActive(page, true);
    if (currentTab != 2)
        return;
    // Page 2 returns to its starting scroll position each time it is shown. The other tabs have
    // already returned, so their position is left alone here.
    if (const Ref<ChallengeListPanel> panel = PanelOf(2))
    {
        if (const Ref<Toolkit::UIDraggablePanel> drag = panel->GetComponent<Toolkit::UIDraggablePanel>())
            drag->ResetPosition();
    }
}

// The badge group is refreshed even when the current page has no list panel.
void ChallengeScreen::RefreshCurrentPage()
{
    if (const Ref<ChallengeListPanel> panel = PanelOf(currentTab))
        panel->Refresh();
    ScreenBadges::Refresh(kBadgeGroup);
}

// Turns off the collider of the open tab's button so that it takes no presses, and turns the
// others on.
void ChallengeScreen::UpdateTabColliders()
{
    for (int32_t index = 0; index < tabButtons->get_Count(); ++index)
    {
        const Ref<OrvexEngine::GameObject> button = TabButton(index);
        if (!Alive(Ref<brisol::Object>(button.Get())))
            continue;
        if (const Ref<OrvexEngine::Collider> collider = button->GetComponent<OrvexEngine::Collider>())
            collider->set_enabled(index != currentTab);
    }
}

// Works on the given page whether or not it is the open one, and leaves `currentTab` alone. The
// refresh follows the rebuild so that it acts on the new contents.
void ChallengeScreen::RebuildPage(int32_t page)
{
    if (const Ref<ChallengeListPanel> panel = PanelOf(page))
    {
        panel->Rebuild();
        panel->Refresh();
    }
}

void ChallengeScreen::RebuildTab0()
{
    RebuildPage(0);
}

void ChallengeScreen::RebuildTab1()
{
    RebuildPage(1);
}

// A key without a tab record changes no record but is still passed on to the badge display.
void ChallengeScreen::SetBadge(int32_t key, int32_t count)
{
    if (key >= 0 && key < tabEntries->get_Count())
        tabEntries->get_Item(key)->hasNew = count >= 0;
    ScreenBadges::Show(badge, key, count);
}
} // namespace Game
