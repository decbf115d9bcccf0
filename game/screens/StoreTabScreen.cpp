/*
 * Drives the store's tabs by keeping one page object active and restyling the buttons to match. A
 * tap enters at OnTabClicked and passes through OpenTab to SelectTab, where a confirmed currency
 * question joins it; each route ends in ShowSelectedPage and Refresh, which read selectedTab.
 * Awake has to run before a tab is styled, because it captures the two styles and the label scales
 * that styling starts from. Show applies everything from selectedTab, so a tab stored beforehand
 * with SetSelectedTab is the one that opens.
 */
#include "game/screens/StoreTabScreen.h"

#include "game/common/ScreenNames.h"
#include "game/data/ChallengeCache.h"
#include "game/data/ContentManager.h"
#include "game/data/OneTimeHints.h"
#include "game/data/SaveDataStore.h"
#include "game/data/ServiceRegistry.h"
#include "game/gameplay/RunController.h"
#include "game/screens/ConfirmDialog.h"
#include "game/screens/NewContentBanner.h"
#include "game/screens/PrefabResources.h"
#include "game/screens/ScreenBadges.h"
#include "game/screens/StatusBar.h"
#include "game/screens/StoreItemList.h"
#include "game/screens/UIManager.h"
#include "game/services/AnalyticsFacade.h"
#include "game/sdkclients/platformservices/PlatformServices.h"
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

constexpr char kStoreEvent[] = "Store";
// Rows follow the tab numbers, since OnTabClicked indexes them with the tab it matched: tab 2 logs
// Items, Store, Open.
constexpr const char* kTabEvents[StoreTabScreen::kTabCount][2] = {
    {"PowerUps", "Open"}, {"Upgrades", "Open"}, {"Items", "Open"}, {"Currency", "Open"}};

bool Alive(const Ref<brisol::Object>& object)
{
    return PrefabResources::Alive(object);
}

Ref<brisol::String> Text(const char* text)
{
    return brisol::NewStringFromUTF8(text);
}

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
} // namespace

// A button's object name is its identity: OnTabClicked compares it with these, so an entry must
// equal the button's name and sit at its page's index.
const char* const StoreTabScreen::kTabNames[kTabCount] = {"TabPowerUps", "TabUpgrades", "TabItems", "TabCurrency"};
const char* const StoreTabScreen::kSubtitleKeys[kTabCount] = {
    ScreenNames::kStoreTabPowerUpsKey, ScreenNames::kStoreTabUpgradesKey, ScreenNames::kStoreTabItemsKey,
    ScreenNames::kStoreTabCurrencyKey};

BRISOL_REGISTER(StoreTabScreen, "Bilm", "Game")
void StoreTabScreen::Bind(brisol::ClassBuilder<StoreTabScreen>& c)
{
    c.Field("pages", &StoreTabScreen::pages);
    c.Field("tabButtons", &StoreTabScreen::tabButtons);
    c.Field("selectedTabStyle", &StoreTabScreen::selectedTabStyle, brisol::kFieldPrivate);
    c.Field("normalTabStyle", &StoreTabScreen::normalTabStyle, brisol::kFieldPrivate);
    c.Field("selectedTab", &StoreTabScreen::selectedTab);
    c.Field("badge", &StoreTabScreen::badge, brisol::kFieldPrivate);
    c.Field("banner", &StoreTabScreen::banner, brisol::kFieldPrivate);
    c.Method<&StoreTabScreen::SetSelectedTab>("SetSelectedTab");
    c.Method<&StoreTabScreen::OpenTab>("OpenTab");
    c.Method<&StoreTabScreen::OnTabClicked>("OnTabClicked");
    c.Method<&StoreTabScreen::Refresh>("Refresh");
    c.Method<&StoreTabScreen::SetBadge>("SetBadge");
    c.Method<&StoreTabScreen::OnBuyConfirmed>("OnBuyConfirmed");
    c.Method<&StoreTabScreen::OnBuyCancelled>("OnBuyCancelled");
    c.Method<&StoreTabScreen::OnDestroy>("OnDestroy");
}

// ResetPagePositions, ShowSelectedPage and EnableTabColliders take the lists' counts without a
// null check, so both lists must exist from construction on, even if empty.
void StoreTabScreen::ctor()
{
    pages = brisol::New<ObjectList>();
    tabButtons = brisol::New<ObjectList>();
}

// Out-of-range indices and a missing list give null, which TabStyle::Apply ignores. With three
// buttons in the list, tab 3 simply goes unstyled.
Ref<OrvexEngine::GameObject> StoreTabScreen::TabButton(int32_t index)
{
    return !tabButtons.IsNull() && index >= 0 && index < tabButtons->get_Count() ? tabButtons->get_Item(index)
                                                                                 : nullptr;
}

Ref<OrvexEngine::GameObject> StoreTabScreen::Page(int32_t index)
{
    return !pages.IsNull() && index >= 0 && index < pages->get_Count() ? pages->get_Item(index) : nullptr;
}

// Falls back to unit scale for an index with no recorded label scale, which includes every index
// before Awake has filled the vector.
Vector3 StoreTabScreen::LabelScale(int32_t index)
{
    return index >= 0 && index < static_cast<int32_t>(tabLabelScales.size()) ? tabLabelScales[static_cast<size_t>(index)]
                                                             : Vector3(1.0f, 1.0f, 1.0f);
}

void StoreTabScreen::Awake()
{
    GameScreen::Awake();
    badge = GetComponent<BadgeDisplay>();
    // Button 0 is the template for the selected look and button 1 for the normal one, so the order
    // of the first two buttons matters.
    selectedTabStyle = brisol::New<TabStyle>(TabButton(0));
    normalTabStyle = brisol::New<TabStyle>(TabButton(1));
    tabLabelScales.clear();
    // One scale is pushed per tab even where the label is missing, which keeps vector index and
    // tab number equal. The scales have to be taken before the label of tab 0 is enlarged below: a
    // label at 20 is stored as 20 and then shown at 28, and later styling computes 20 * 1.4 again
    // instead of 28 * 1.4 = 39.2.
    for (int32_t index = 0; index < kTabCount; ++index)
    {
        const Ref<OrvexEngine::Transform> label = LabelChild(TabButton(index));
        tabLabelScales.push_back(label ? label->get_localScale() : Vector3(1.0f, 1.0f, 1.0f));
    }
    if (const Ref<OrvexEngine::Transform> label = LabelChild(TabButton(0)))
        label->set_localScale(label->get_localScale() * *TabStyle::selectedScale);
}

void StoreTabScreen::Show()
{
    GameScreen::Show();
    if (const Ref<GameController> controller = GameController::get_Instance())
        controller->ReturnToMenu();
    if (const Ref<StatusBar> bar = Bar())
    {
        bar->SetTitle(Text(ScreenNames::kStoreTitleKey), Text(""));
        bar->SetCurrentScreen(Ref<GameScreen>(this));
        bar->RefreshCounters();
    }
    ResetPagePositions();
    ApplyTabStyles(selectedTab);
    EnableTabColliders();
    PlatformServices::SetCurrentScreenName(ScreenNames::kStoreScreenName);
}

void StoreTabScreen::ResetPagePositions()
{
    for (int32_t index = 0; index < pages->get_Count(); ++index)
    {
        const Ref<OrvexEngine::GameObject> page = Page(index);
        if (!Alive(Ref<brisol::Object>(page.Get())))
            continue;
        if (const Ref<Toolkit::UIDraggablePanel> panel = page->GetComponent<Toolkit::UIDraggablePanel>())
            panel->ResetPosition();
    }
}

// The argument chooses only the button styling; the page and the list shown come from selectedTab,
// so a caller must pass the same value. The tweens last 0.001 s, so the look is in place
// practically at once when the store opens.
void StoreTabScreen::ApplyTabStyles(int32_t tab)
{
    TabStyle::Apply(TabButton(tab), selectedTabStyle, kShowStyleSeconds, true, LabelScale(tab));
    for (int32_t index = 0; index < kTabCount; ++index)
    {
        if (index != tab)
            TabStyle::Apply(TabButton(index), normalTabStyle, kShowStyleSeconds, false, LabelScale(index));
    }
    ShowSelectedPage();
    Refresh();
}

void StoreTabScreen::EnableTabColliders()
{
    for (int32_t index = 0; index < tabButtons->get_Count(); ++index)
    {
        const Ref<OrvexEngine::GameObject> button = TabButton(index);
        if (!Alive(Ref<brisol::Object>(button.Get())))
            continue;
        if (const Ref<OrvexEngine::Collider> collider = button->GetComponent<OrvexEngine::Collider>())
            collider->set_enabled(index != selectedTab);
    }
}

void StoreTabScreen::OnTabClicked(Ref<OrvexEngine::GameObject> button)
{
    if (!Alive(Ref<brisol::Object>(button.Get())))
        return;
    const Ref<brisol::String> name = button->get_name();
    if (name.IsNull())
        return;
    const std::string text = name->ToUTF8();
    // The position of the matching name is the tab number; a button whose name matches none is
    // ignored, with nothing logged.
    for (int32_t tab = 0; tab < kTabCount; ++tab)
    {
        if (text != kTabNames[tab])
            continue;
        AnalyticsFacade::LogTriple(kTabEvents[tab][0], kStoreEvent, kTabEvents[tab][1]);
        OpenTab(tab);
        return;
    }
}

// Accepts 0 to 3 and drops anything else, so kSubtitleKeys is not indexed out of bounds.
void StoreTabScreen::OpenTab(int32_t tab)
{
    if (tab < 0 || tab >= kTabCount)
        return;
    SelectTab(tab);
    if (const Ref<StatusBar> bar = Bar())
        bar->SetTitle(Text(ScreenNames::kStoreTitleKey), Text(kSubtitleKeys[tab]));
}

void StoreTabScreen::SelectTab(int32_t tab)
{
    // Both buttons are restyled while selectedTab still names the old tab. Going from 0 to 2
    // returns button 0 to the normal style and gives button 2 the selected one; choosing the
    // current tab again starts no tween but still shows and refreshes its page.
    if (tab != selectedTab)
    {
        StyleTab(selectedTab, false);
        StyleTab(tab, true);
    }
    selectedTab = tab;
    ShowSelectedPage();
    Refresh();
}

void StoreTabScreen::StyleTab(int32_t index, bool selected)
{
    if (index < 0 || index >= tabButtons->get_Count())
        return;
    TabStyle::Apply(TabButton(index), selected ? selectedTabStyle : normalTabStyle, kSwitchStyleSeconds, selected,
                    LabelScale(index));
}

void StoreTabScreen::ShowSelectedPage()
{
    // Every page goes off first, the chosen one too, so it is switched off and on again even when
    // the tab has not changed.
    for (int32_t index = 0; index < pages->get_Count(); ++index)
    {
        const Ref<OrvexEngine::GameObject> page = Page(index);
        if (Alive(Ref<brisol::Object>(page.Get())))
            Toolkit::UITools::SetActive(page, false);
    }
    const Ref<OrvexEngine::GameObject> page = Page(selectedTab);
    if (!Alive(Ref<brisol::Object>(page.Get())))
        return;
    Toolkit::UITools::SetActive(page, true);
    if (const Ref<Toolkit::UIDraggablePanel> panel = page->GetComponent<Toolkit::UIDraggablePanel>())
        panel->ResetPosition();
    // Each item page's hint kind is its tab.
    if (selectedTab < kCurrencyTab)
        OneTimeHints::ShowInScene(selectedTab);
}

void StoreTabScreen::Refresh()
{
    // Pruning comes before the list and the badges are refreshed, and is skipped if the content
    // manager or its cache is absent.
    if (const Ref<ContentManager> content = ServiceRegistry::Find<ContentManager>();
        content && content->DownloadCache)
        content->DownloadCache->PruneByDates();
    const Ref<OrvexEngine::GameObject> page = Page(selectedTab);
    // Tabs 0 to 2 refresh the list on their page; tab 3 takes the other branch and only hides the
    // banner. An item tab whose page is gone does neither, but the badges are still refreshed.
    if (selectedTab < kCurrencyTab && Alive(Ref<brisol::Object>(page.Get())))
    {
        if (const Ref<StoreItemList> list = page->GetComponent<StoreItemList>())
            list->Refresh();
    }
    else if (selectedTab == kCurrencyTab)
    {
        HideBanner();
    }
    ScreenBadges::Refresh(ScreenBadges::kStoreGroup);
}

void StoreTabScreen::HideBanner()
{
    // The banner is searched for once, inactive children included, and kept; a kept banner that
    // has since been destroyed is searched for again. Finding none ends the call.
    if (!Alive(Ref<brisol::Object>(banner.Get())))
    {
        const auto found = brisol::New<brisol::List<Ref<NewContentBanner>>>();
        get_gameObject()->GetComponentsInChildren<NewContentBanner>(true, found);
        if (found->get_Count() == 0)
            return;
        banner = found->get_Item(0);
    }
    banner->get_gameObject()->SetActive(false);
}

void StoreTabScreen::SetBadge(int32_t key, int32_t count)
{
    ScreenBadges::Show(badge, key, count);
}

// The subscription lasts for one question: either answer, or the store's destruction, takes both
// handlers off again.
void StoreTabScreen::AddAnswerHandlers()
{
    // Asked again before an answer: still one answer each.
    RemoveAnswerHandlers();
    ConfirmDialog::SetAnswerHandlers<&StoreTabScreen::OnBuyConfirmed, &StoreTabScreen::OnBuyCancelled>(
        Ref<StoreTabScreen>(this), true);
}

void StoreTabScreen::RemoveAnswerHandlers()
{
    ConfirmDialog::SetAnswerHandlers<&StoreTabScreen::OnBuyConfirmed, &StoreTabScreen::OnBuyCancelled>(
        Ref<StoreTabScreen>(this), false);
}

// The dialog's answers are class-wide: a store gone with its question open
// must not answer the next one.
void StoreTabScreen::OnDestroy()
{
    RemoveAnswerHandlers();
}

// Unsubscribes before switching, so the switch runs with this store no longer listening to the
// dialog.
void StoreTabScreen::OnBuyConfirmed()
{
    RemoveAnswerHandlers();
    SelectTab(kCurrencyTab);
}

void StoreTabScreen::OnBuyCancelled()
{
    RemoveAnswerHandlers();
}
} // namespace Game
