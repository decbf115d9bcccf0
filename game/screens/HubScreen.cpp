/*
 * Turns a button's object name, or a name from outside, into an index, and the index into a log
 * entry and a screen to open. Names, events and store tabs are parallel tables read with that one
 * index. Control runs from OnButton through OpenDestination to ShowDestination, and
 * OpenDestination hides the hub only when a screen was really shown. Show first puts the shared
 * state (controller, status bar, badges, music) into its menu form, then opens a destination left
 * waiting in pendingDestination.
 */
#include "game/screens/HubScreen.h"

#include "game/common/ScreenNames.h"
#include "game/data/GameConfig.h"
#include "game/data/SaveDataStore.h"
#include "game/data/ServiceRegistry.h"
#include "game/gameplay/RunController.h"
#include "game/screens/ChallengeScreen.h"
#include "game/screens/ContentListScreen.h"
#include "game/screens/LeaderboardScreen.h"
#include "game/screens/MessagePopup.h"
#include "game/screens/OptionsScreen.h"
#include "game/screens/PrefabResources.h"
#include "game/screens/ScreenBadges.h"
#include "game/screens/StatsScreen.h"
#include "game/screens/StatusBar.h"
#include "game/screens/StoreTabScreen.h"
#include "game/screens/UIManager.h"
#include "game/services/AnalyticsFacade.h"
#include "game/services/GameAudio.h"
#include "game/sdkclients/platformservices/PlatformServices.h"
#include "scriptapi/Application.h"
#include "scriptapi/Transform.h"
#include "toolkit/UITools.h"

namespace Game
{
namespace
{
using brisol::Ref;

constexpr char kHubEvent[] = "Hub";

// What each destination logs beside the hub's shared text.
struct DestinationEvent
{
    // Logged before the hub's text; the second field is logged after it.
    const char* first;
    const char* second;
};
// Rows follow kDestinationNames. A destination added or moved there must be added or moved here
// and in kStoreTabs too, or it logs and opens as another one.
constexpr DestinationEvent kEvents[HubScreen::kDestinationCount] = {
    {"Store", "PowerUps"},   {"Challenges", "Challenges"}, {"Challenges", "Achievements"},
    {"Challenges", "Daily"}, {"Leaderboard", "Leaderboard"}, {"Statistics", "Statistics"},
    {"Store", "Upgrades"},   {"Store", "Items"},            {"Store", "Currency"},
    {"Options", "Options"},  {"MoreGames", "MoreGames"},    {"Content", "Characters"},
    {"Content", "Packs"}};

// The store's tab for the store rows, -1 elsewhere.
constexpr int32_t kStoreTabs[HubScreen::kDestinationCount] = {0, -1, -1, -1, -1, -1, 1, 2, 3, -1, -1, -1, -1};
// The index of "MoreGames", the one destination that opens through the platform layer and has no
// screen of its own.
constexpr int32_t kReferralStore = 10;

bool Alive(const Ref<brisol::Object>& object)
{
    return PrefabResources::Alive(object);
}

Ref<brisol::String> Text(const char* text)
{
    return brisol::NewStringFromUTF8(text);
}

// Turns a screen that is null or no longer alive into a plain null, so ShowDestination needs a
// single test before it calls Show.
template <typename T>
Ref<GameScreen> Screen(const Ref<T>& screen)
{
    return Alive(Ref<brisol::Object>(screen.Get())) ? Ref<GameScreen>(screen.Get()) : nullptr;
}
} // namespace

// Matched exactly, case included, against the buttons' object names, so renaming a button in its
// prefab cuts it off from its destination. For example "Upgrades" is index 6: it logs Store and
// Upgrades around the hub's text and opens the store on tab 1.
const char* const HubScreen::kDestinationNames[kDestinationCount] = {
    "Store",       "Challenges", "Achievements", "DailyChallenges", "Leaderboard", "Statistics", "Upgrades",
    "Items",       "Currency",   "Options",      "MoreGames",       "Characters",  "ContentPacks"};

BRISOL_REGISTER(HubScreen, "Bilm", "Game")
void HubScreen::Bind(brisol::ClassBuilder<HubScreen>& c)
{
    // Awake, Show and Hide are not bound here; GameScreen binds them as virtual methods.
    c.Field("buttonA", &HubScreen::buttonA);
    c.Field("buttonB", &HubScreen::buttonB);
    c.Field("slotA", &HubScreen::slotA);
    c.Field("slotB", &HubScreen::slotB);
    c.Field("badge", &HubScreen::badge, brisol::kFieldPrivate);
    c.Field("pendingDestination", &HubScreen::pendingDestination, brisol::kFieldPrivate);
    c.Method<&HubScreen::Start>("Start");
    c.Method<&HubScreen::OnButton>("OnButton");
    c.Method<&HubScreen::OpenDestination>("OpenDestination");
    c.Method<&HubScreen::SetBadge>("SetBadge");
    c.Method<&HubScreen::SetButtonsActive>("SetButtonsActive");
    c.Method<&HubScreen::get_pendingDestination>("get_pendingDestination");
    c.Method<&HubScreen::set_pendingDestination>("set_pendingDestination");
}

void HubScreen::Awake()
{
    GameScreen::Awake();
    // Looked up on the hub's own game object; SetBadge passes it on to ScreenBadges.
    badge = GetComponent<BadgeDisplay>();
}

void HubScreen::Start()
{
    // Without the switch the default is the empty text, which differs from the layout value, so
    // buttons and slots stay as they were placed.
    if (GameConfig::GetString(kLayoutKey, "") != kLayoutValue)
        return;
    // The positions are local, so a button lands on its slot only while both have parents with the
    // same placement. Both pairs are handled before the slots are destroyed, since the slots are
    // the source of the positions.
    if (Alive(Ref<brisol::Object>(buttonA.Get())) && Alive(Ref<brisol::Object>(slotA.Get())))
        buttonA->get_transform()->set_localPosition(slotA->get_transform()->get_localPosition());
    if (Alive(Ref<brisol::Object>(buttonB.Get())) && Alive(Ref<brisol::Object>(slotB.Get())))
        buttonB->get_transform()->set_localPosition(slotB->get_transform()->get_localPosition());
    if (Alive(Ref<brisol::Object>(slotA.Get())))
        OrvexEngine::Object::Destroy(slotA);
    if (Alive(Ref<brisol::Object>(slotB.Get())))
        OrvexEngine::Object::Destroy(slotB);
}

void HubScreen::Show()
{
    GameScreen::Show();
    if (const Ref<GameController> controller = GameController::get_Instance())
        controller->ReturnToMenu();
    // The hub's buttons are switched explicitly here and in Hide, apart from the hub's own game
    // object.
    SetButtonsActive(true);
    const Ref<UIManager> manager = *UIManager::Instance;
    if (manager && Alive(Ref<brisol::Object>(manager->statusBar.Get())))
    {
        const Ref<StatusBar> bar = manager->statusBar;
        bar->HideExtra();
        bar->SetCurrentScreen(Ref<GameScreen>(this));
        bar->SetTitle(Text(ScreenNames::kHubTitleKey), Text(""));
        bar->RefreshCounters();
    }
    ScreenBadges::Refresh(ScreenBadges::kHubGroup);
    AnalyticsFacade::SetCanUseNetwork(true);
    if (const Ref<GameAudio> audio = GameAudio::get_Instance())
    {
        audio->StopAll(true);
        audio->PlayMenuMusic(0.2f);
        audio->FadeMusic(0.2f, 0.6f);
    }
    PlatformServices::SetCurrentScreenName(ScreenNames::kHubScreenName);
    // Comes last, so the hub is fully set up before it gives way to the destination. If that
    // destination cannot be shown, the player is left with a working hub.
    if (!pendingDestination.IsNull())
    {
        // The name is copied and the field cleared before opening, so one request opens one
        // destination and the next Show does not repeat it.
        const Ref<brisol::String> destination = pendingDestination;
        pendingDestination = nullptr;
        OpenDestination(destination);
    }
}

void HubScreen::Hide()
{
    SetButtonsActive(false);
    const Ref<UIManager> manager = *UIManager::Instance;
    if (manager && Alive(Ref<brisol::Object>(manager->statusBar.Get())))
        manager->statusBar->HideExtra();
    // The base call deactivates the game object, so it follows the steps that still work on the
    // buttons and the status bar.
    GameScreen::Hide();
}

void HubScreen::OnButton(Ref<OrvexEngine::GameObject> button)
{
    if (!Alive(Ref<brisol::Object>(button.Get())))
        return;
    OpenDestination(button->get_name());
}

int32_t HubScreen::DestinationIndex(const std::string& name)
{
    for (int32_t index = 0; index < kDestinationCount; ++index)
    {
        if (name == kDestinationNames[index])
            return index;
    }
    return -1;
}

void HubScreen::OpenDestination(Ref<brisol::String> name)
{
    // A null name takes the same path as an unknown one: index -1, a warning, and no change of
    // screen.
    const int32_t index = name.IsNull() ? -1 : DestinationIndex(name->ToUTF8());
    if (index < 0)
    {
        // A name from outside that is none of ours: the hub stays as it is.
        EnsureLogger();
        logger->Warning("unknown hub destination '" + (name.IsNull() ? std::string() : name->ToUTF8()) + "'");
        return;
    }
    // Logged before the outcome is known, so a choice whose screen is missing, or that finds no
    // connection, is recorded as well.
    AnalyticsFacade::LogTriple(kEvents[index].first, kHubEvent, kEvents[index].second);
    // The destination is shown before the hub hides, and a false result leaves the hub in front.
    if (ShowDestination(index))
        Hide();
}

bool HubScreen::ShowDestination(int32_t index)
{
    const Ref<UIManager> manager = *UIManager::Instance;
    if (!manager)
        return false;
    Ref<GameScreen> destination;
    // Indexes 0, 6, 7 and 8 share one store screen and differ only in the tab, which is chosen
    // before the common Show call below.
    if (kStoreTabs[index] >= 0)
    {
        if (Alive(Ref<brisol::Object>(manager->screen6.Get())))
            manager->screen6->SetSelectedTab(kStoreTabs[index]);
        destination = Screen(manager->screen6);
    }
    else if (index >= 1 && index <= 3)
    {
        const Ref<ChallengeScreen> challenges = manager->challengeScreen;
        // Index 2 selects tab 2 and index 3 selects tab 1. Index 1, the plain challenges button,
        // leaves the tab as it last stood.
        if (Alive(Ref<brisol::Object>(challenges.Get())) && index > 1)
            challenges->currentTab = index == 2 ? 2 : 1;
        destination = Screen(challenges);
    }
    else if (index == 4)
        destination = Screen(manager->screen11);
    else if (index == 5)
        destination = Screen(manager->screen10);
    else if (index == 9)
        destination = Screen(manager->screen9);
    else if (index == kReferralStore)
    {
        // A nonzero value means that some network is reachable. Either way the result is false:
        // the store or the message appears while the hub stays active underneath.
        if (OrvexEngine::Application::get_internetReachability() != 0)
            PlatformServices::ShowReferralStore();
        else if (Alive(Ref<brisol::Object>(manager->messagePopup.Get())))
            manager->messagePopup->Show(Text(ScreenNames::kConnectionMessageKey),
                                        Text(ScreenNames::kConnectionCaptionKey), 0, nullptr);
        return false;
    }
    else
    {
        // Only indexes 11 and 12 get here: characters open tab 1, content packs tab 0. A new
        // destination without a branch of its own would also end up on this screen.
        const Ref<ContentListScreen> content = manager->contentListScreen;
        if (Alive(Ref<brisol::Object>(content.Get())))
            content->selectedTab = index == 11 ? 1 : 0;
        destination = Screen(content);
    }
    // A missing screen must not count as shown, or the hub would hide with nothing to replace it.
    if (!destination)
        return false;
    destination->Show();
    return true;
}

void HubScreen::SetBadge(int32_t key, int32_t count)
{
    ScreenBadges::Show(badge, key, count);
}

void HubScreen::SetButtonsActive(bool active)
{
    if (Alive(Ref<brisol::Object>(buttonA.Get())))
        Toolkit::UITools::SetActive(buttonA, active);
    if (Alive(Ref<brisol::Object>(slotA.Get())))
        Toolkit::UITools::SetActive(slotA, active);
}
} // namespace Game
