/*
 * Keeps two ranked lists, their tabs and the connect view in step with the player account. Awake
 * records the tab styles and subscribes to the account; Show opens tab 0 and asks for a refresh,
 * and OnAccountChanged refills the score board and rebuilds the lists. Tab changes, and reports
 * while connected and active, end in ShowConnectedState, which picks the visible page and calls
 * MarkRankChange, where saved rank marks become an arrow and are then deleted. Pages, buttons and
 * lists are indexed by tab, while board numbers run the other way, so the two must not be mixed
 * up.
 */
#include "game/screens/LeaderboardScreen.h"

#include "game/common/LeaderboardNames.h"
#include "game/common/ScreenNames.h"
#include "game/data/SaveDataStore.h"
#include "game/data/ScoreBoard.h"
#include "game/data/ServiceRegistry.h"
#include "game/pluginbridges/gamecentre/GameCenterBinding.h"
#include "game/screens/PrefabResources.h"
#include "game/screens/ScreenBadges.h"
#include "game/screens/StatusBar.h"
#include "game/screens/UIManager.h"
#include "game/services/AnalyticsFacade.h"
#include "game/sdkclients/platformservices/PlatformServices.h"
#include "platform/brisol/Delegate.h"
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
namespace Names = LeaderboardNames;

// Tab 1 shows board 1, tab 0 board 2.
constexpr int32_t kBoardOneTab = 1;

bool Alive(const Ref<brisol::Object>& object)
{
    return PrefabResources::Alive(object);
}

Ref<brisol::String> Text(const char* text)
{
    return brisol::NewStringFromUTF8(text);
}

Ref<StatusBar> Bar()
{
    const Ref<UIManager> manager = *UIManager::Instance;
    return manager && Alive(Ref<brisol::Object>(manager->statusBar.Get())) ? manager->statusBar : nullptr;
}

void ResetPanel(const Ref<OrvexEngine::Component>& component)
{
    if (!Alive(Ref<brisol::Object>(component.Get())))
        return;
    if (const Ref<Toolkit::UIDraggablePanel> panel = component->GetComponent<Toolkit::UIDraggablePanel>())
        panel->ResetPosition();
}
} // namespace

BRISOL_REGISTER(LeaderboardScreen, "Bilm", "Game")
void LeaderboardScreen::Bind(brisol::ClassBuilder<LeaderboardScreen>& c)
{
    c.Field("connectedPages", &LeaderboardScreen::connectedPages);
    c.Field("tabButtons", &LeaderboardScreen::tabButtons);
    c.Field("selectedTabStyle", &LeaderboardScreen::selectedTabStyle, brisol::kFieldPrivate);
    c.Field("normalTabStyle", &LeaderboardScreen::normalTabStyle, brisol::kFieldPrivate);
    c.Field("currentTab", &LeaderboardScreen::currentTab);
    c.Field("connectView", &LeaderboardScreen::connectView);
    c.Field("lists", &LeaderboardScreen::lists);
    c.Field("pictureCache", &LeaderboardScreen::pictureCache, brisol::kFieldPrivate);
    c.Field("badge", &LeaderboardScreen::badge, brisol::kFieldPrivate);
    c.Field("m_AccountHandler", &LeaderboardScreen::m_AccountHandler, brisol::kFieldPrivate);
    c.Method<&LeaderboardScreen::OnDestroy>("OnDestroy");
    c.Method<&LeaderboardScreen::OnTabClicked>("OnTabClicked");
    c.Method<&LeaderboardScreen::ShowPlatformLeaderboard>("ShowPlatformLeaderboard");
    c.Method<&LeaderboardScreen::HideActivityIndicator>("HideActivityIndicator");
    c.Method<&LeaderboardScreen::OnAccountChanged>("OnAccountChanged");
    c.Method<&LeaderboardScreen::ClearPictures>("ClearPictures");
    c.Method<&LeaderboardScreen::SetBadge>("SetBadge");
    c.Method<&LeaderboardScreen::ReleaseAllRows>("ReleaseAllRows");
}

void LeaderboardScreen::ctor()
{
    connectedPages = brisol::New<ObjectList>();
    tabButtons = brisol::New<ObjectList>();
    lists = brisol::New<ListList>();
    pictureCache = brisol::New<PictureTable>();
}

Ref<OrvexEngine::GameObject> LeaderboardScreen::TabButton(int32_t index)
{
    return index >= 0 && index < tabButtons->get_Count() ? tabButtons->get_Item(index) : nullptr;
}

Ref<OrvexEngine::GameObject> LeaderboardScreen::Page(int32_t index)
{
    return index >= 0 && index < connectedPages->get_Count() ? connectedPages->get_Item(index) : nullptr;
}

Ref<LeaderboardList> LeaderboardScreen::List(int32_t index)
{
    const Ref<LeaderboardList> list = index >= 0 && index < lists->get_Count() ? lists->get_Item(index) : nullptr;
    // A destroyed list is turned into null here, so a plain null check is enough for callers;
    // results of Page and TabButton may still refer to destroyed objects.
    return Alive(Ref<brisol::Object>(list.Get())) ? list : nullptr;
}

Vector3 LeaderboardScreen::LabelScale(int32_t index)
{
    // Before Awake has filled the table, or for an index beyond it, the label's scale counts as 1.
    return index >= 0 && index < static_cast<int32_t>(tabLabelScales.size()) ? tabLabelScales[static_cast<size_t>(index)]
                                                                            : Vector3(1.0f, 1.0f, 1.0f);
}

bool LeaderboardScreen::IsConnected()
{
    const Ref<PlayerAccount> account = PlayerAccount::Instance();
    return account && account->get_ServerFlag();
}

void LeaderboardScreen::Awake()
{
    GameScreen::Awake();
    // Both styles are built from the buttons as they stand at waking: tab 0 supplies the selected
    // look and tab 1 the normal one, so the screen must wake with tab 0 drawn as selected.
    selectedTabStyle = brisol::New<TabStyle>(TabButton(0));
    normalTabStyle = brisol::New<TabStyle>(TabButton(1));
    tabLabelScales.clear();
    for (int32_t index = 0; index < Names::kTabCount; ++index)
    {
        const Ref<OrvexEngine::GameObject> button = TabButton(index);
        const Ref<OrvexEngine::Transform> label =
            Alive(Ref<brisol::Object>(button.Get())) ? button->get_transform()->Find(Text(ScreenNames::kTabLabelChild))
                                                     : nullptr;
        // The scale is stored before tab 0's label is enlarged, so the table holds unselected
        // sizes. With a label scale of 1 and a selectedScale of, say, 1.2, tab 0 starts at 1.2
        // while its entry stays 1. A missing label still adds an entry, which keeps the indices
        // equal to the tabs.
        tabLabelScales.push_back(label ? label->get_localScale() : Vector3(1.0f, 1.0f, 1.0f));
        if (index == 0 && label)
            label->set_localScale(label->get_localScale() * *TabStyle::selectedScale);
    }
    badge = GetComponent<BadgeDisplay>();
    m_AccountHandler =
        brisol::MakeDelegate<RefreshedHandler, &LeaderboardScreen::OnAccountChanged>(Ref<LeaderboardScreen>(this));
    PlayerAccount::add_Refreshed(m_AccountHandler);
}

void LeaderboardScreen::OnDestroy()
{
    // The account's event holds its handlers strongly: a gone screen leaves it.
    if (m_AccountHandler)
        PlayerAccount::remove_Refreshed(m_AccountHandler);
    m_AccountHandler = nullptr;
}

void LeaderboardScreen::Show()
{
    GameScreen::Show();
    // SelectTab skips restyling when tab 0 is already open, which on the first showing relies on
    // Awake having enlarged its label.
    SelectTab(0);
    if (const Ref<PlayerAccount> account = PlayerAccount::Instance())
        account->Refresh();
    if (const Ref<StatusBar> bar = Bar())
    {
        bar->SetTitle(Text(Names::kTitleKey), Text(""));
        bar->SetCurrentScreen(Ref<GameScreen>(this));
    }
    EnableTabButtons();
    // Without a platform user the saved marks of both boards and both directions are dropped, so a
    // later connection does not show an arrow from them.
    if (!PlatformServices::HasPlatformUserId())
    {
        if (const Ref<SaveDataStore> save = ServiceRegistry::Find<SaveDataStore>())
        {
            for (const int32_t kind : {ScoreBoard::kMarkUpB, ScoreBoard::kMarkDownB, ScoreBoard::kMarkUpA,
                                       ScoreBoard::kMarkDownA})
                save->RemoveMarksOfKind(kind);
        }
    }
    PlatformServices::SetCurrentScreenName(Names::kScreenName);
    ResetListPositions();
}

void LeaderboardScreen::SelectTab(int32_t tab)
{
    // Styling runs only on a real change, and the old tab is restyled while currentTab still names
    // it.
    if (tab != currentTab)
    {
        StyleTab(currentTab, false);
        StyleTab(tab, true);
    }
    currentTab = tab;
    ShowTabPage();
    ScreenBadges::Refresh(ScreenBadges::kLeaderboardGroup);
    // Has the last word on the pages: ShowTabPage has just switched the tab's page on, and this
    // switches it off again while the account is not connected.
    ShowConnectedState(IsConnected(), currentTab);
}

void LeaderboardScreen::StyleTab(int32_t tab, bool selected)
{
    if (tab < 0 || tab >= tabButtons->get_Count())
        return;
    TabStyle::Apply(TabButton(tab), selected ? selectedTabStyle : normalTabStyle, kSwitchStyleSeconds, selected,
                    LabelScale(tab));
}

void LeaderboardScreen::ShowTabPage()
{
    for (int32_t index = 0; index < connectedPages->get_Count(); ++index)
    {
        if (const Ref<OrvexEngine::GameObject> page = Page(index); Alive(Ref<brisol::Object>(page.Get())))
            Toolkit::UITools::SetActive(page, false);
    }
    if (const Ref<OrvexEngine::GameObject> page = Page(currentTab); Alive(Ref<brisol::Object>(page.Get())))
        Toolkit::UITools::SetActive(page, true);
    ResetPanel(Ref<OrvexEngine::Component>(List(currentTab).Get()));
}

void LeaderboardScreen::EnableTabButtons()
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

void LeaderboardScreen::ResetListPositions()
{
    for (int32_t index = 0; index < lists->get_Count(); ++index)
        ResetPanel(Ref<OrvexEngine::Component>(List(index).Get()));
}

void LeaderboardScreen::ShowConnectedState(bool connected, int32_t tab)
{
    for (int32_t index = 0; index < connectedPages->get_Count(); ++index)
    {
        // With the account connected on tab 1 of two, page 0 goes off and page 1 on; not
        // connected, both go off and the connect view is enabled instead.
        if (const Ref<OrvexEngine::GameObject> page = Page(index); Alive(Ref<brisol::Object>(page.Get())))
            Toolkit::UITools::SetActive(page, connected && tab == index);
    }
    if (Alive(Ref<brisol::Object>(connectView.Get())))
        connectView->set_enabled(!connected);
    MarkRankChange(connected, tab);
}

void LeaderboardScreen::MarkRankChange(bool connected, int32_t tab)
{
    const Ref<LeaderboardList> list = List(tab);
    // Old arrows are cleared before the checks that may return, so a visit without new marks shows
    // none.
    if (list)
        list->ClearRankChanges();
    const Ref<SaveDataStore> save = ServiceRegistry::Find<SaveDataStore>();
    if (!connected || !save || !ServiceRegistry::Find<ScoreBoard>() || !list)
        return;
    const bool boardOne = tab == kBoardOneTab;
    const int32_t upKind = boardOne ? ScoreBoard::kMarkUpA : ScoreBoard::kMarkUpB;
    const int32_t downKind = boardOne ? ScoreBoard::kMarkDownA : ScoreBoard::kMarkDownB;
    bool up = false;
    // An up mark wins when both kinds are stored; with neither, nothing is shown and nothing needs
    // removing.
    if (save->CountMarks(upKind) >= 1)
        up = true;
    else if (save->CountMarks(downKind) < 1)
        return;
    // Ranks count from 1 and rows from 0: a stored rank of 7 asks for row 6. A rank with no row
    // shows no arrow.
    const int32_t rank = ScoreBoard::GetStoredRank(boardOne ? 1 : 2);
    list->ShowRankChange(up, rank - 1);
    ScreenBadges::Refresh(ScreenBadges::kLeaderboardGroup);
    // Both kinds go, including a down mark that lost to an up mark, and they go even if the list
    // had no row for the rank; otherwise the same move would show again on the next visit.
    save->RemoveMarksOfKind(upKind);
    save->RemoveMarksOfKind(downKind);
}

void LeaderboardScreen::OnTabClicked(Ref<OrvexEngine::GameObject> button)
{
    if (!Alive(Ref<brisol::Object>(button.Get())) || button->get_name().IsNull())
        return;
    const std::string name = button->get_name()->ToUTF8();
    for (int32_t tab = 0; tab < Names::kTabCount; ++tab)
    {
        // Buttons are told apart by object name, so a button whose name is not in the table does
        // nothing when clicked.
        if (name != Names::kTabButtons[static_cast<size_t>(tab)])
            continue;
        AnalyticsFacade::LogTriple(Names::kTabEventA, Names::kTabEventB, Names::kTabEvents[static_cast<size_t>(tab)]);
        // Choosing the open tab again leaves its style alone but still resets its scroll position
        // and redraws its page.
        SelectTab(tab);
        if (const Ref<StatusBar> bar = Bar())
            bar->SetTitle(Text(Names::kTitleKey), Text(""));
        return;
    }
}

void LeaderboardScreen::RefreshLists()
{
    const Ref<ScoreBoard> board = ServiceRegistry::Find<ScoreBoard>();
    if (!board)
        return;
    // Board A's ranking goes to tab 1 and board B's to tab 0. A null ranking keeps the list's
    // present rows, while an empty one clears them.
    if (const Ref<ScoreBoard::EntryList> ranked = board->RankBoardA(MaxRows(), false); ranked)
    {
        if (const Ref<LeaderboardList> list = List(kBoardOneTab))
            list->Populate(ranked);
    }
    if (const Ref<ScoreBoard::EntryList> ranked = board->RankBoardB(MaxRows(), false); ranked)
    {
        if (const Ref<LeaderboardList> list = List(0))
            list->Populate(ranked);
    }
}

void LeaderboardScreen::OnAccountChanged()
{
    if (const Ref<ScoreBoard> board = ServiceRegistry::Find<ScoreBoard>())
        board->Fill();
    RefreshLists();
    // Rebuilding has replaced the rows, so the open tab is drawn again to mark a moved rank. A
    // report without a connection, or while the screen is inactive, leaves the pages and marks as
    // they are.
    if (IsConnected() && get_gameObject()->get_activeSelf())
        ShowConnectedState(true, currentTab);
}

void LeaderboardScreen::ShowPlatformLeaderboard()
{
    if (GameCenterBinding::IsGameCenterAvailable())
        GameCenterBinding::ShowLeaderboardWithTimeScope(Names::kPlatformTimeScope);
}

void LeaderboardScreen::HideActivityIndicator()
{
    PlatformServices::HideActivityIndicator();
}

void LeaderboardScreen::PutPicture(Ref<brisol::String> key, Ref<OrvexEngine::Texture> picture)
{
    if (key.IsNull())
        return;
    pictureCache->set_Item(std::move(key), std::move(picture));
}

Ref<OrvexEngine::Texture> LeaderboardScreen::GetPicture(Ref<brisol::String> key)
{
    Ref<OrvexEngine::Texture> picture;
    if (key.IsNull() || !pictureCache->TryGetValue(key, picture))
        return nullptr;
    // A cached texture may have been destroyed since it was stored; its key stays in the table but
    // the answer is null, as for a missing picture.
    return Alive(Ref<brisol::Object>(picture.Get())) ? picture : nullptr;
}

void LeaderboardScreen::ClearPictures()
{
    pictureCache->Clear();
}

void LeaderboardScreen::SetBadge(int32_t key, int32_t count)
{
    ScreenBadges::Show(badge, key, count);
}

void LeaderboardScreen::ReleaseAllRows()
{
    for (int32_t index = 0; index < lists->get_Count(); ++index)
    {
        if (const Ref<LeaderboardList> list = List(index))
            list->ReleaseRows();
    }
}
} // namespace Game
