/*
 * Lays out the pages shown after a run and moves between them. ShowFirstPage picks the challenge
 * page or the level page, and LayoutPages puts the chosen one in the middle with the others parked
 * to the side. The summary page then slides in, either through ShowSummaryPage or by the page
 * arrow, which answers only once BeginContinue has set resultsReady. RevealButtons raises the
 * bottom buttons and re-arms the play button. Leaving for the store or the menu shows the next
 * screen first and hides this one last. The popup flag and skip button are shared with the reward
 * popup's methods.
 */
#include "game/screens/GameOverScreen.h"

#include "game/data/GameConfig.h"
#include "game/data/StatTracker.h"
#include "game/data/OneTimeHints.h"
#include "game/data/SaveDataStore.h"
#include "game/data/ServiceRegistry.h"
#include "game/data/StateRecord.h"
#include "game/gameplay/ContentDownloadQueue.h"
#include "game/gameplay/RunController.h"
#include "game/hud/MissionPanel.h"
#include "game/screens/ChallengePanel.h"
#include "game/screens/HubScreen.h"
#include "game/screens/RunResultsPanel.h"
#include "game/screens/StatusBar.h"
#include "game/screens/StoreTabScreen.h"
#include "game/screens/UIManager.h"
#include "game/services/AnalyticsFacade.h"
#include "game/sdkclients/platformservices/PlatformServices.h"
#include "game/services/StateRegistry.h"
#include "platform/brisol/Boxing.h"
#include "scriptapi/Collider.h"
#include "scriptapi/Quaternion.h"
#include "scriptapi/Resources.h"
#include "scriptapi/Time.h"
#include "scriptapi/Transform.h"
#include "toolkit/UITools.h"
#include "tween/TweenLibrary.h"

namespace Game
{
using OrvexEngine::Vector3;
using Tween::TweenLibrary;

namespace
{
brisol::Ref<brisol::String> Text(const char* text)
{
    return brisol::NewStringFromUTF8(text);
}

// A null target gives the zero vector, so callers can read a position and pass it on without a
// check of their own.
Vector3 LocalPosition(const brisol::Ref<OrvexEngine::GameObject>& target)
{
    return target ? target->get_transform()->get_localPosition() : Vector3{};
}

void Place(const brisol::Ref<OrvexEngine::GameObject>& target, const Vector3& position)
{
    if (target)
        target->get_transform()->set_localPosition(position);
}

// Changes x and keeps y; z is either kept or reset to 0. The pages are reset, while the arrow
// keeps its depth.
void PlaceX(const brisol::Ref<OrvexEngine::GameObject>& target, float x, bool keepZ)
{
    const Vector3 at = LocalPosition(target);
    Place(target, Vector3{x, at.y, keepZ ? at.z : 0.0f});
}

void SetActive(const brisol::Ref<OrvexEngine::GameObject>& target, bool active)
{
    if (target)
        Toolkit::UITools::SetActive(target, active);
}

// Null for a missing page as well as for a page without the component, so a single test by the
// caller covers both.
template <typename T>
brisol::Ref<T> PartOf(const brisol::Ref<OrvexEngine::GameObject>& page)
{
    return page ? page->GetComponent<T>() : nullptr;
}

// May be null, so callers test the result before they use it.
brisol::Ref<UIManager> Manager()
{
    return *UIManager::Instance;
}
} // namespace

BRISOL_REGISTER(GameOverScreen, "Bilm", "Game")
void GameOverScreen::Bind(brisol::ClassBuilder<GameOverScreen>& c)
{
    c.Field("challengePage", &GameOverScreen::challengePage);
    c.Field("levelPage", &GameOverScreen::levelPage);
    c.Field("summaryPage", &GameOverScreen::summaryPage);
    c.Field("summaryPanel", &GameOverScreen::summaryPanel);
    c.Field("pageArrow", &GameOverScreen::pageArrow);
    c.Field("rewardPopup", &GameOverScreen::rewardPopup);
    c.Field("rewardTitle", &GameOverScreen::rewardTitle);
    c.Field("rewardIcon", &GameOverScreen::rewardIcon);
    c.Field("skipButton", &GameOverScreen::skipButton);
    c.Field("bottomButtons", &GameOverScreen::bottomButtons);
    c.Field("popupParticlesA", &GameOverScreen::popupParticlesA);
    c.Field("popupParticlesB", &GameOverScreen::popupParticlesB);
    // Timers and tweens call back by these names: OpenRewardPopup, OnButtonsSlide and FreeMemory,
    // for example, are reached through strings. Renaming one here without changing the string at
    // its call site breaks the callback.
    c.Method<&GameOverScreen::Awake>("Awake");
    c.Method<&GameOverScreen::Start>("Start");
    c.Method<&GameOverScreen::Show>("Show");
    c.Method<&GameOverScreen::ShowFirstPage>("ShowFirstPage");
    c.Method<&GameOverScreen::ShowChallengePage>("ShowChallengePage");
    c.Method<&GameOverScreen::ShowLevelPage>("ShowLevelPage");
    c.Method<&GameOverScreen::ShowSummaryPage>("ShowSummaryPage");
    c.Method<&GameOverScreen::ShowSummaryPageAnimated>("ShowSummaryPageAnimated");
    c.Method<&GameOverScreen::BeginContinue>("BeginContinue");
    c.Method<&GameOverScreen::RevealButtons>("RevealButtons");
    c.Method<&GameOverScreen::IsRewardPopupOpen>("IsRewardPopupOpen");
    c.Method<&GameOverScreen::SetRewardPopupOpen>("SetRewardPopupOpen");
    c.Method<&GameOverScreen::OpenRewardPopupAfter>("OpenRewardPopupAfter");
    c.Method<&GameOverScreen::SetBadge>("SetBadge");
    c.Method<&GameOverScreen::ReturnToMenu>("ReturnToMenu");
    c.Method<&GameOverScreen::MoveX>("MoveX");
    c.Method<&GameOverScreen::OnPageArrow>("OnPageArrow");
    c.Method<&GameOverScreen::OnPlayAgain>("OnPlayAgain");
    c.Method<&GameOverScreen::OpenStore>("OpenStore");
    c.Method<&GameOverScreen::OpenStoreOnTab3>("OpenStoreOnTab3");
    c.Method<&GameOverScreen::OnSkipTapped>("OnSkipTapped");
    c.Method<&GameOverScreen::OnBackKey>("OnBackKey");
    c.Method<&GameOverScreen::OnPromptSequenceFinished>("OnPromptSequenceFinished");
    c.Method<&GameOverScreen::OnButtonsSlide>("OnButtonsSlide");
    c.Method<&GameOverScreen::FreeMemory>("FreeMemory");
    c.Method<&GameOverScreen::OpenRewardPopup>("OpenRewardPopup");
    c.Method<&GameOverScreen::OnRewardPopupShown>("OnRewardPopupShown");
    c.Method<&GameOverScreen::OnRewardTitleLanded>("OnRewardTitleLanded");
    c.Method<&GameOverScreen::OnRewardIconLanded>("OnRewardIconLanded");
    c.Method<&GameOverScreen::CloseRewardPopup>("CloseRewardPopup");
    c.Method<&GameOverScreen::OnRewardPopupClosed>("OnRewardPopupClosed");
}

void GameOverScreen::ctor()
{
    // The list exists from construction on, because LayoutPages and OnButtonsSlide walk it without
    // a null check.
    bottomButtons = brisol::New<brisol::List<brisol::Ref<OrvexEngine::GameObject>>>();
}

void GameOverScreen::Awake()
{
    // The base class wakes first. The badge display is looked up once and kept for SetBadge, which
    // does nothing when there is none.
    GameScreen::Awake();
    badge = GetComponent<BadgeDisplay>();
}

void GameOverScreen::Start()
{
    summaryPanel = PartOf<RunResultsPanel>(summaryPage);
}

// Looks the panel up again when the field is still empty, so it also works when called before
// Start has run.
brisol::Ref<RunResultsPanel> GameOverScreen::SummaryPanel()
{
    if (!summaryPanel)
        summaryPanel = PartOf<RunResultsPanel>(summaryPage);
    return summaryPanel;
}

void GameOverScreen::Show()
{
    const brisol::Ref<UIManager> manager = Manager();
    // The status bar is told about the screen before the base class shows it.
    if (manager && manager->statusBar)
        manager->statusBar->SetCurrentScreen(brisol::Ref<GameScreen>(manager->screen4.Get()));
    GameScreen::Show();
    if (rewardPopup)
        rewardPopup->SetActiveRecursively(false);
    if (const brisol::Ref<SaveDataStore> store = ServiceRegistry::Find<SaveDataStore>())
    {
        // The position in the list is the badge key: a list of 4, 0, 2 sets key 0 to 4, key 1 to 0
        // and key 2 to 2.
        const std::vector<int32_t> values = store->BadgeValues(kBadgeArea);
        for (size_t key = 0; key < values.size(); ++key)
            SetBadge(static_cast<int32_t>(key), values[key]);
    }
    // Parks the popup at its hidden height, the same place OpenRewardPopup starts it from.
    Place(rewardPopup, Vector3{0.0f, kPopupHiddenY, -100.0f});
    SetSkipEnabled(false);
    // The progress segments are filled from the player's record here, before ShowLevelPage starts
    // the panel itself.
    if (const brisol::Ref<MissionPanel> panel = PartOf<MissionPanel>(levelPage))
        panel->SetProgressSegments(StateRegistry::Instance()->GetPlayerRecord()->GetLevelProgress());
    // The main camera is off while this screen is up; BeginContinue switches it off once more.
    if (manager && manager->mainCamera)
        manager->mainCamera->set_enabled(false);
}

void GameOverScreen::SetSkipEnabled(bool enabled)
{
    if (!skipButton)
        return;
    // Only the collider is switched, so the button stays visible but takes no taps.
    if (const brisol::Ref<OrvexEngine::Collider> collider = skipButton->GetComponent<OrvexEngine::Collider>())
        collider->set_enabled(enabled);
}

// Puts everything at its starting place without animation. With the challenge in front, the
// challenge page is at x 0 and the level page at the page offset; otherwise the two swap. The
// summary page is parked at the offset in both cases, so the flag for it is cleared and the arrow
// points its first way.
void GameOverScreen::LayoutPages(bool challengeInFront)
{
    PlaceX(challengePage, challengeInFront ? 0.0f : kPageOffset, false);
    PlaceX(summaryPage, kPageOffset, false);
    PlaceX(levelPage, challengeInFront ? kPageOffset : 0.0f, false);
    PlaceX(pageArrow, kArrowX, true);
    SetArrowRotation(0.0f);
    showingSummary = false;
    // The buttons wait below until RevealButtons slides them up.
    for (const brisol::Ref<OrvexEngine::GameObject>& button : *bottomButtons)
        Place(button, Vector3{0.0f, kButtonsHiddenY, 0.0f});
}

void GameOverScreen::SetArrowRotation(float degrees)
{
    if (!pageArrow)
        return;
    // Turns the sprite child and not the arrow object, so the arrow's own transform carries only
    // its position.
    if (const brisol::Ref<OrvexEngine::Transform> sprite = pageArrow->get_transform()->Find(Text(kArrowSpritePath)))
        sprite->set_localRotation(OrvexEngine::Quaternion::Euler(0.0f, 0.0f, degrees));
}

void GameOverScreen::ShowFirstPage()
{
    // Either reason is enough for the challenge page: the configured flag, or a downloaded
    // challenge that was newly completed. The flag is read first, and when it is set the tracker
    // is not asked.
    if (GameConfig::GetBool(kChallengeResultsKey, false) || StatTracker::AnyDownloadedChallengeNewlyCompleted())
        ShowChallengePage();
    else
        ShowLevelPage();
}

void GameOverScreen::ShowChallengePage()
{
    // Locks the page arrow until BeginContinue, so the player cannot leave the page before the
    // results are through.
    resultsReady = false;
    SetActive(challengePage, true);
    SetActive(levelPage, false);
    SetActive(pageArrow, false);
    LayoutPages(true);
    if (const brisol::Ref<ChallengePanel> panel = PartOf<ChallengePanel>(challengePage))
    {
        // When the panel exists, this method ends here and leaves the next step to it.
        panel->Show();
        return;
    }
    // A page without its panel would never hand over: the level page follows.
    EnsureLogger();
    logger->Warning("The challenge page has no challenge panel; the level page follows");
    ShowLevelPage();
}

void GameOverScreen::ShowLevelPage()
{
    resultsReady = false;
    SetActive(challengePage, false);
    SetActive(levelPage, true);
    // The arrow appears with the level page, but taps on it are ignored while resultsReady is
    // false.
    SetActive(pageArrow, true);
    LayoutPages(false);
    if (const brisol::Ref<MissionPanel> panel = PartOf<MissionPanel>(levelPage))
        panel->Show();
}

// Tweens the whole local position, not just x. Callers pass the target's present y, which is what
// keeps the movement horizontal.
void GameOverScreen::MoveX(brisol::Ref<OrvexEngine::GameObject> target, Vector3 position, float time)
{
    if (!target)
        return;
    TweenLibrary::MoveTo(target, TweenLibrary::Hash("position", position, "islocal", true, "time", time,
                                                    "easetype", static_cast<Tween::EaseType>(13)));
}

void GameOverScreen::ShowSummaryPage()
{
    // The labels are refreshed before the slide, so the page does not come in with old figures.
    if (const brisol::Ref<RunResultsPanel> panel = PartOf<RunResultsPanel>(summaryPage))
        panel->RefreshLabels();
    MoveX(summaryPage, Vector3{0.0f, LocalPosition(summaryPage).y, 0.0f}, 0.2f);
    // The level page leaves to the left as the summary comes in from the right, so the two move as
    // one strip.
    MoveX(levelPage, Vector3{-kPageOffset, LocalPosition(levelPage).y, 0.0f}, 0.2f);
    const Vector3 arrow = LocalPosition(pageArrow);
    MoveX(pageArrow, Vector3{kArrowSummaryX, arrow.y, arrow.z}, 0.2f);
    SetArrowRotation(180.0f);
    showingSummary = true;
}

void GameOverScreen::ShowSummaryPageAnimated()
{
    const brisol::Ref<RunResultsPanel> panel = SummaryPanel();
    // Reset comes before the slide, so the page arrives in its cleared state; ShowLater then
    // starts the panel's own display afterwards. The panel is fetched once and may be null, in
    // which case the page still slides in.
    if (panel)
        panel->Reset();
    ShowSummaryPage();
    if (panel)
        panel->ShowLater(0.8f);
}

void GameOverScreen::OnPageArrow()
{
    if (!resultsReady)
        return;
    // Read before any tween starts, since both branches reuse its y and z as the arrow moves
    // across.
    const Vector3 arrow = LocalPosition(pageArrow);
    // The flag decides the direction. From the summary, both pages move right by one page offset
    // and the arrow turns back to 0 degrees; from the level page, both move left and it turns to
    // 180.
    if (showingSummary)
    {
        AnalyticsFacade::LogTriple(kAnalyticsScreen, kToLevelEvent, kAnalyticsScreen);
        MoveX(summaryPage, Vector3{kPageOffset, LocalPosition(summaryPage).y, 0.0f}, 0.2f);
        MoveX(levelPage, Vector3{0.0f, LocalPosition(levelPage).y, 0.0f}, 0.2f);
        MoveX(pageArrow, Vector3{kArrowX, arrow.y, arrow.z}, 0.2f);
        SetArrowRotation(0.0f);
        showingSummary = false;
        return;
    }
    AnalyticsFacade::LogTriple(kAnalyticsScreen, kToSummaryEvent, kAnalyticsScreen);
    if (const brisol::Ref<RunResultsPanel> panel = PartOf<RunResultsPanel>(summaryPage))
        panel->RefreshLabels();
    MoveX(summaryPage, Vector3{0.0f, LocalPosition(summaryPage).y, 0.0f}, 0.2f);
    MoveX(levelPage, Vector3{-kPageOffset, LocalPosition(levelPage).y, 0.0f}, 0.2f);
    MoveX(pageArrow, Vector3{-kArrowX, arrow.y, arrow.z}, 0.2f);
    SetArrowRotation(180.0f);
    showingSummary = true;
}

void GameOverScreen::BeginContinue()
{
    // From here on the page arrow responds.
    resultsReady = true;
    OneTimeHints::ShowInScene(OneTimeHints::kStoreHint);
    if (const brisol::Ref<GameController> controller = GameController::get_Instance())
        controller->ReturnToMenu();
    // Comes after the controller's call, so the camera ends up off whatever that call did with it.
    if (const brisol::Ref<UIManager> manager = Manager(); manager && manager->mainCamera)
        manager->mainCamera->set_enabled(false);
}

void GameOverScreen::RevealButtons()
{
    // Runs a value from 0 to 1 over 0.3 seconds. Each step goes to OnButtonsSlide, and the end
    // calls FreeMemory.
    TweenLibrary::ValueTo(get_gameObject(),
                          TweenLibrary::Hash("from", 0.0f, "to", 1.0f, "time", 0.3f, "easetype",
                                             static_cast<Tween::EaseType>(4), "onupdate", Text("OnButtonsSlide"),
                                             "onupdatetarget", get_gameObject(), "oncomplete", Text("FreeMemory"),
                                             "oncompletetarget", get_gameObject()));
    // Re-arms the play button for this visit, since OnPlayAgain ignores presses while the flag is
    // set.
    playPressed = false;
}

void GameOverScreen::OnButtonsSlide(float t)
{
    for (const brisol::Ref<OrvexEngine::GameObject>& button : *bottomButtons)
    {
        const Vector3 at = LocalPosition(button);
        // At t 0 a button is at its hidden height, at 0.5 halfway up, and at 1 at y 0. Its x and z
        // are kept, so buttons side by side stay apart.
        Place(button, Vector3{at.x, kButtonsHiddenY * (1.0f - t), at.z});
    }
}

void GameOverScreen::FreeMemory()
{
    // Called when the buttons have arrived, so the sweep for unused assets does not interrupt
    // their slide.
    OrvexEngine::Resources::UnloadUnusedAssets();
}

void GameOverScreen::SetBadge(int32_t key, int32_t count)
{
    if (badge)
        badge->SetCount(key, count);
}

void GameOverScreen::OnSkipTapped()
{
    // Skipping changes the global time scale instead of jumping ahead, so the callbacks still run
    // in their usual order. The button then disables itself, so it works once until it is enabled
    // again.
    OrvexEngine::Time::set_timeScale(kSkipTimeScale);
    SetSkipEnabled(false);
}

void GameOverScreen::OnPlayAgain()
{
    // A second tap before the screen changes would otherwise log and begin the run twice.
    if (playPressed)
        return;
    // A held environment batch is seen through first: the prompt sequence
    // resumes it, and the next press starts the run.
    if (ContentDownloadQueue::IsBusy())
    {
        if (const brisol::Ref<UIManager> manager = Manager())
            manager->StartPromptSequence(true, false, true, get_gameObject());
        return;
    }
    // Set only after the busy check, so a press that went to the prompt sequence does not use up
    // the button.
    playPressed = true;
    PlatformServices::HideActivityIndicator();
    AnalyticsFacade::LogTriple(kAnalyticsScreen, kPlayAgainEvent, kAnalyticsScreen);
    if (const brisol::Ref<UIManager> manager = Manager())
        manager->BeginRun();
}

void GameOverScreen::OpenStore()
{
    AnalyticsFacade::LogTriple(kStoreEvent, kAnalyticsScreen, kStoreEvent);
    const brisol::Ref<UIManager> manager = Manager();
    // The store is shown before this screen hides at the end. Without a manager or store the
    // method still hides this screen.
    if (manager && manager->screen6)
        manager->screen6->Show();
    if (manager && manager->statusBar)
    {
        manager->statusBar->Show();
        manager->statusBar->HideExtra();
    }
    Hide();
}

void GameOverScreen::OpenStoreOnTab3()
{
    AnalyticsFacade::LogTriple(kStoreEvent, kAnalyticsScreen, kCurrencyStoreEvent);
    const brisol::Ref<UIManager> manager = Manager();
    if (manager && manager->screen6)
        manager->screen6->Show();
    if (manager && manager->statusBar)
    {
        manager->statusBar->Show();
        manager->statusBar->HideExtra();
    }
    // The store opens its currency page by its tab operation's name.
    if (manager && manager->screen6)
        manager->screen6->get_gameObject()->SendMessage(Text("OpenTab"), brisol::Box<int32_t>(3),
                                                        OrvexEngine::SendMessageOptions::DontRequireReceiver);
    Hide();
}

void GameOverScreen::ReturnToMenu()
{
    AnalyticsFacade::LogTriple(kMenuEvent, kAnalyticsScreen, kMenuEvent);
    const brisol::Ref<UIManager> manager = Manager();
    // The hub and the status bar come up before this screen goes, the same order as on the way to
    // the store.
    if (manager && manager->hubScreen)
        manager->hubScreen->Show();
    if (manager && manager->statusBar)
        manager->statusBar->Show();
    Hide();
}

void GameOverScreen::OnBackKey()
{
    // The key is left to others when the popup is missing or inactive, or when the press has
    // already been claimed.
    if (!rewardPopup || !rewardPopup->get_activeSelf() || *UIManager::backKeyHandled)
        return;
    // Claims the press before closing, so other code that checks the flag does not act on it too.
    UIManager::backKeyHandled = true;
    CloseRewardPopup();
}
} // namespace Game
