/*
 * Drives a two-tab screen whose pages and tabButtons lists share one index. Awake records the
 * styles and label scales that later styling relies on. Show styles both tabs and fills the status
 * bar, while a click goes through SelectTab; both paths then show the page of selectedTab and
 * refresh it. The answer handlers for the currency question are subscribed on request and removed
 * again by either answer or when the screen is destroyed.
 */
#include "game/screens/ContentListScreen.h"

#include "game/common/ScreenNames.h"
#include "game/data/ChallengeCache.h"
#include "game/data/ContentManager.h"
#include "game/data/SaveDataStore.h"
#include "game/data/ServiceRegistry.h"
#include "game/gameplay/RunController.h"
#include "game/screens/CharacterStoreList.h"
#include "game/screens/ConfirmDialog.h"
#include "game/screens/ContentPackList.h"
#include "game/screens/NewContentBanner.h"
#include "game/screens/PrefabResources.h"
#include "game/screens/StatusBar.h"
#include "game/screens/StoreTabScreen.h"
#include "game/screens/UIManager.h"
#include "game/services/AnalyticsFacade.h"
#include "game/sdkclients/platformservices/PlatformServices.h"
#include "scriptapi/Transform.h"
#include "toolkit/UIDraggablePanel.h"
#include "toolkit/UITools.h"

namespace Game
{
namespace
{
using brisol::Ref;
using OrvexEngine::Vector3;

constexpr char kTabEvent[] = "ContentTab";
// Indexed by kPackTab and kCharacterTab, so the order must match kTabNames.
constexpr const char* kTabEvents[ContentListScreen::kTabCount] = {"ContentPacks", "Characters"};

bool Alive(const Ref<brisol::Object>& object)
{
    return PrefabResources::Alive(object);
}

Ref<brisol::String> Text(const char* text)
{
    return brisol::NewStringFromUTF8(text);
}

// Null when the button is gone or has no such child; callers then leave the label out.
Ref<OrvexEngine::Transform> LabelChild(const Ref<OrvexEngine::GameObject>& button)
{
    return Alive(Ref<brisol::Object>(button.Get())) ? button->get_transform()->Find(Text(ScreenNames::kTabLabelChild))
                                                    : nullptr;
}

// Null when there is no manager or its bar has been destroyed, so callers test the result before
// use.
Ref<StatusBar> Bar()
{
    const Ref<UIManager> manager = *UIManager::Instance;
    return manager && Alive(Ref<brisol::Object>(manager->statusBar.Get())) ? manager->statusBar : nullptr;
}
} // namespace

// OnTabClicked compares these with the clicked object's name, so renaming a tab button without
// changing them makes its clicks do nothing.
const char* const ContentListScreen::kTabNames[kTabCount] = {"TabPacks", "TabCharacters"};

BRISOL_REGISTER(ContentListScreen, "Bilm", "Game")
void ContentListScreen::Bind(brisol::ClassBuilder<ContentListScreen>& c)
{
    c.Field("pages", &ContentListScreen::pages);
    c.Field("tabButtons", &ContentListScreen::tabButtons);
    c.Field("selectedTab", &ContentListScreen::selectedTab);
    c.Field("selectedTabStyle", &ContentListScreen::selectedTabStyle, brisol::kFieldPrivate);
    c.Field("normalTabStyle", &ContentListScreen::normalTabStyle, brisol::kFieldPrivate);
    c.Field("badge", &ContentListScreen::badge, brisol::kFieldPrivate);
    c.Field("banner", &ContentListScreen::banner, brisol::kFieldPrivate);
    c.Method<&ContentListScreen::Refresh>("Refresh");
    c.Method<&ContentListScreen::OnTabClicked>("OnTabClicked");
    c.Method<&ContentListScreen::SetBadge>("SetBadge");
    c.Method<&ContentListScreen::OnBuyConfirmed>("OnBuyConfirmed");
    c.Method<&ContentListScreen::OnBuyCancelled>("OnBuyCancelled");
    c.Method<&ContentListScreen::OnDestroy>("OnDestroy");
}

void ContentListScreen::ctor()
{
    pages = brisol::New<ObjectList>();
    tabButtons = brisol::New<ObjectList>();
}

// An index outside the list gives null instead of reaching get_Item; Page follows the same rule.
Ref<OrvexEngine::GameObject> ContentListScreen::TabButton(int32_t index)
{
    return index >= 0 && index < tabButtons->get_Count() ? tabButtons->get_Item(index) : nullptr;
}

Ref<OrvexEngine::GameObject> ContentListScreen::Page(int32_t index)
{
    return index >= 0 && index < pages->get_Count() ? pages->get_Item(index) : nullptr;
}

// Falls back to a scale of one for an unknown index, and for every index until Awake has filled
// the list.
Vector3 ContentListScreen::LabelScale(int32_t index)
{
    return index >= 0 && index < static_cast<int32_t>(tabLabelScales.size())
               ? tabLabelScales[static_cast<size_t>(index)]
               : Vector3(1.0f, 1.0f, 1.0f);
}

void ContentListScreen::Awake()
{
    GameScreen::Awake();
    badge = GetComponent<BadgeDisplay>();
    // The two styles are built from the buttons as they stand at waking, so button 0 has to start
    // out looking selected and button 1 unselected.
    selectedTabStyle = brisol::New<TabStyle>(TabButton(0));
    normalTabStyle = brisol::New<TabStyle>(TabButton(1));
    // Emptied first so that a second run does not append more scales behind the old ones.
    tabLabelScales.clear();
    for (int32_t index = 0; index < kTabCount; ++index)
    {
        const Ref<OrvexEngine::Transform> label = LabelChild(TabButton(index));
        // A missing label still adds an entry, which keeps positions equal to tab indices.
        tabLabelScales.push_back(label ? label->get_localScale() : Vector3(1.0f, 1.0f, 1.0f));
    }
    // Enlarged only after the loop has recorded the plain scales. With a factor of 1.2, a label at
    // 1.0 is recorded as 1.0 and shown at 1.2; in the other order 1.2 would be kept as its base
    // scale.
    if (const Ref<OrvexEngine::Transform> label = LabelChild(TabButton(0)))
        label->set_localScale(label->get_localScale() * *TabStyle::selectedScale);
}

void ContentListScreen::Show()
{
    GameScreen::Show();
    if (const Ref<GameController> controller = GameController::get_Instance())
        controller->ReturnToMenu();
    if (const Ref<StatusBar> bar = Bar())
    {
        bar->SetCurrentScreen(Ref<GameScreen>(this));
        bar->SetTitle(Text(kTitleKey), Text(""));
        bar->RefreshCounters();
    }
    ApplyTabStyles(selectedTab);
    Refresh();
    PlatformServices::SetCurrentScreenName(kScreenName);
}

// Styles both tabs over the near-instant show time, whatever they looked like before. For tab 1,
// button 0 gets the normal style and button 1 the selected one.
void ContentListScreen::ApplyTabStyles(int32_t tab)
{
    for (int32_t index = 0; index < kTabCount; ++index)
        TabStyle::Apply(TabButton(index), index == tab ? selectedTabStyle : normalTabStyle, kShowStyleSeconds,
                        index == tab, LabelScale(index));
    ShowSelectedPage();
    Refresh();
}

void ContentListScreen::OnTabClicked(Ref<OrvexEngine::GameObject> button)
{
    // The button may have been destroyed by the time its click arrives.
    if (!Alive(Ref<brisol::Object>(button.Get())))
        return;
    const Ref<brisol::String> name = button->get_name();
    if (name.IsNull())
        return;
    const std::string text = name->ToUTF8();
    if (text == kTabNames[kPackTab])
    {
        AnalyticsFacade::LogTriple(kTabEvents[kPackTab], kTabEvent, kTabEvents[kPackTab]);
        SelectTab(kPackTab);
        HideBanner();
    }
    else if (text == kTabNames[kCharacterTab])
    {
        AnalyticsFacade::LogTriple(kTabEvents[kCharacterTab], kTabEvent, kTabEvents[kCharacterTab]);
        // The characters' tab badge counts until the page has been seen.
        if (const Ref<SaveDataStore> save = ServiceRegistry::Find<SaveDataStore>())
            save->ClearIntroBadge();
        // Comes after the intro badge is cleared, so the badge refresh at the end of SelectTab
        // works from the cleared state.
        SelectTab(kCharacterTab);
    }
}

// A click on the tab already selected skips the styling but still resets the page's position and
// refreshes it.
void ContentListScreen::SelectTab(int32_t tab)
{
    if (tab != selectedTab)
    {
        // Needs selectedTab to hold the old tab still, so the field is assigned after both style
        // changes.
        StyleTab(selectedTab, false);
        StyleTab(tab, true);
    }
    selectedTab = tab;
    ShowSelectedPage();
    Refresh();
}

void ContentListScreen::StyleTab(int32_t index, bool selected)
{
    // selectedTab is public and set from outside, so the old tab passed here may be out of range.
    if (index < 0 || index >= tabButtons->get_Count())
        return;
    TabStyle::Apply(TabButton(index), selected ? selectedTabStyle : normalTabStyle, kSwitchStyleSeconds, selected,
                    LabelScale(index));
}

// Hides the pages first and then shows one, so no two stay active together. If selectedTab has no
// live page, all of them stay hidden.
void ContentListScreen::ShowSelectedPage()
{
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
}

void ContentListScreen::Refresh()
{
    // Pruned before the page and the badges refresh, so neither works from entries this call
    // drops.
    if (const Ref<ContentManager> content = ServiceRegistry::Find<ContentManager>();
        content && content->DownloadCache)
        content->DownloadCache->PruneByDates();
    const Ref<OrvexEngine::GameObject> page = Page(selectedTab);
    if (Alive(Ref<brisol::Object>(page.Get())))
    {
        if (selectedTab == kCharacterTab)
        {
            if (const Ref<CharacterStoreList> characters = page->GetComponent<CharacterStoreList>())
                characters->Refresh();
        }
        else if (selectedTab == kPackTab)
        {
            if (const Ref<ContentPackList> packs = page->GetComponent<ContentPackList>())
                packs->Refresh();
            HideBanner();
        }
    }
    // Outside the page check, so the badges are refreshed even when the selected page is missing.
    ScreenBadges::Refresh(kBadgeGroup);
}

void ContentListScreen::HideBanner()
{
    // The banner is looked up on first use and kept; a destroyed one is searched for again, and
    // finding none is no error.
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

void ContentListScreen::SetBadge(int32_t key, int32_t count)
{
    ScreenBadges::Show(badge, key, count);
}

void ContentListScreen::AddAnswerHandlers()
{
    // Drops the pair left from an unanswered question. The pair added next is made of new
    // delegates, which the dialog treats as a new subscription; the old pair, once taken, would
    // not be taken by another showing.
    RemoveAnswerHandlers();
    ConfirmDialog::SetAnswerHandlers<&ContentListScreen::OnBuyConfirmed, &ContentListScreen::OnBuyCancelled>(
        Ref<ContentListScreen>(this), true);
}

void ContentListScreen::RemoveAnswerHandlers()
{
    // Builds fresh delegates just to remove the old ones, so removal relies on matching target and
    // method, not the same object.
    ConfirmDialog::SetAnswerHandlers<&ContentListScreen::OnBuyConfirmed, &ContentListScreen::OnBuyCancelled>(
        Ref<ContentListScreen>(this), false);
}

// The dialog's answers are class-wide: a screen gone with its question open
// must not answer the next one.
void ContentListScreen::OnDestroy()
{
    RemoveAnswerHandlers();
}

void ContentListScreen::OnBuyConfirmed()
{
    // Removes both handlers, not just the one running, since the decline handler would otherwise
    // stay subscribed after the question is settled.
    RemoveAnswerHandlers();
    Hide();
    const Ref<UIManager> manager = *UIManager::Instance;
    if (!manager || !Alive(Ref<brisol::Object>(manager->screen6.Get())))
        return;
    // The tab is chosen before Show, so the screen comes up on the currency page.
    manager->screen6->SetSelectedTab(StoreTabScreen::kCurrencyTab);
    manager->screen6->Show();
}

void ContentListScreen::OnBuyCancelled()
{
    // Nothing else to undo: the dialog hides itself once its handlers have run.
    RemoveAnswerHandlers();
}
} // namespace Game
