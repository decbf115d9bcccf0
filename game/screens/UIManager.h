#pragma once

// UIManager: the one owner of the game scene's interface. It finds or loads
// the 22 UI parts, hides them, keeps the open popups, answers the back key
// and hands a run from the menus to the run view. The run controller
// follows its three run events: the run view was shown, the run was paused,
// the pause menu resumed it.

#include "game/data/GameLogger.h"
#include "game/services/AdManager.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Delegate.h"
#include "platform/brisol/Dictionary.h"
#include "platform/brisol/Event.h"
#include "platform/brisol/List.h"
#include "platform/brisol/String.h"
#include "scriptapi/Camera.h"
#include "scriptapi/GameObject.h"
#include "scriptapi/MonoBehaviour.h"
#include "toolkit/UIAtlas.h"
#include "toolkit/UICamera.h"

#include <memory>
#include <unordered_set>
#include <vector>

namespace Game
{
class RunEventHandler : public brisol::DelegateType<void>
{
    BRISOL_CLASS(RunEventHandler, brisol::MulticastDelegate)
};

class StatusBar;
class HubScreen;
class TitleScreen;
class GameOverScreen;
class RunHud;
class StoreTabScreen;
class PauseScreen;
class ChallengeScreen;
class OptionsScreen;
class StatsScreen;
class LeaderboardScreen;
class PrizePickScreen;
class ContentListScreen;
class ConfirmDialog;
class MessagePopup;
class NoticePopup;
class EnvironmentPackPrompt;
class AtlasPackPrompt;
class LanguagePackPrompt;
class EnvironmentDownloadPanel;
class DownloadFailedPanel;
class NotifyPanel;
class GameScreen;
class RemoteRequestService;

class UIManager : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(UIManager, OrvexEngine::MonoBehaviour)

public:
    static constexpr int32_t kPopupLayer = 20;
    static constexpr int32_t kPopupEventMask = 1 << kPopupLayer;
    static constexpr int32_t kAdPlacement = 1;

    void ctor();
    void Awake();
    void Start();
    void Update();
    // A manager that goes while a pre-run ad is awaited stops waiting.
    void OnDestroy();

    // The part of class T: found under the manager, or loaded from its
    // prefab, once; later calls give the same component.
    template <typename T>
    brisol::Ref<T> GetUI()
    {
        return brisol::Ref<T>::FromObject(GetUI(brisol::ClassOf<T>()).Get());
    }
    // The same by class record: the part table is the manager's first field
    // declared with that class. None when there is no such field or prefab.
    brisol::Ref<OrvexEngine::MonoBehaviour> GetUI(const brisol::Class* partClass);
    void FindAllUI();
    static void PrepareLoadedUI(brisol::Ref<OrvexEngine::GameObject> part);
    void HideAllScreens();
    static void HideScreen(brisol::Ref<GameScreen> screen);

    void BeginRun();
    void ShowRunView();
    void ShowPauseScreen(int32_t mode, bool fromRevivePrompt);
    // The run's objects reach the run HUD by this name.
    brisol::Ref<RunHud> get_RunHud() { return runHud; }
    void SetSolidBackground(bool solid);
    void SetPopupInputMask(bool restricted);

    void AddBlocker(brisol::Ref<brisol::Object> blocker);
    void RemoveBlocker(brisol::Ref<brisol::Object> blocker);
    bool IsBlockerListEmpty();

    // The atlases behind the UI's three reference atlases, by screen size
    // and device tier, falling back to lower tiers when a set is incomplete.
    void ChooseAtlases();
    void ApplyAtlases(brisol::Ref<OrvexEngine::GameObject> atlas1,
                      brisol::Ref<OrvexEngine::GameObject> atlas2,
                      brisol::Ref<OrvexEngine::GameObject> atlas3, int32_t tier);
    static bool IsSmallScreen();
    static int32_t ScreenClass();
    int32_t AtlasFamily();
    static void FitRootsToTallScreen();
    static int32_t NoTier() { return -1; }

    void ShowOverlay();
    void HideOverlay();
    static void SetObjectHidden(brisol::Ref<OrvexEngine::GameObject> part, bool hidden);
    void ShowTrackHint(brisol::Ref<brisol::String> text);

    // The start-up prompts, one at a time; each prompt's reply continues.
    void StartPromptSequence(bool interactiveRequest, bool contentRequested, bool autoStart,
                             brisol::Ref<OrvexEngine::GameObject> notifyTarget);
    void AdvancePromptSequence();
    // Applies the current language's texts everywhere, then goes on.
    void ContinueAfterLanguage();
    void Close(bool ignored);
    void OnPromptClosed(bool ignored);
    void OnPanelClosed(bool ignored);
    static bool IsPromptSequenceRunning();
    static void ResetPromptCounters();
    // Whether a file directly in the persistent data folder has the text in
    // its name; an empty text names none.
    static bool HasPersistentFile(brisol::Ref<brisol::String> text);
    // Asks the alert plugin for its rating prompt, online and with nothing open.
    void PromptForReview();
    // A return from the background may ask for a rating and run the prompts.
    void OnApplicationPause(bool paused);

    // The ad shown before a run: the first of its answers starts the run,
    // or the wait's end when none comes.
    void OnAdFinishedA(const std::string& argument);
    void OnAdFinishedB(const std::string& argument);
    void OnAdFinishedC(int32_t code);
    void OnAdWaitOver();

    static void RaiseRunResumed();
    static void RaiseRunPaused();
    static void add_RunViewShown(brisol::Ref<RunEventHandler> handler);
    static void remove_RunViewShown(brisol::Ref<RunEventHandler> handler);
    static void add_RunPaused(brisol::Ref<RunEventHandler> handler);
    static void remove_RunPaused(brisol::Ref<RunEventHandler> handler);
    static void add_RunResumed(brisol::Ref<RunEventHandler> handler);
    static void remove_RunResumed(brisol::Ref<RunEventHandler> handler);

    static inline brisol::ClassStatic<std::shared_ptr<GameLogger>> Logger;
    static inline brisol::ClassStatic<brisol::Ref<UIManager>> Instance;
    static inline brisol::ClassStatic<int32_t> promptCountKey{-1};
    static inline brisol::ClassStatic<bool> backKeyHandled{false};
    static inline brisol::StaticEvent<RunEventHandler> RunViewShown;
    static inline brisol::StaticEvent<RunEventHandler> RunResumed;
    static inline brisol::StaticEvent<RunEventHandler> RunPaused;

    bool findPartsOnStart = true;
    brisol::Ref<StatusBar> statusBar;
    brisol::Ref<HubScreen> hubScreen;
    brisol::Ref<TitleScreen> titleScreen;
    brisol::Ref<GameOverScreen> screen4;
    brisol::Ref<RunHud> runHud;
    brisol::Ref<StoreTabScreen> screen6;
    brisol::Ref<PauseScreen> pauseScreen;
    brisol::Ref<ChallengeScreen> challengeScreen;
    brisol::Ref<OptionsScreen> screen9;
    brisol::Ref<StatsScreen> screen10;
    brisol::Ref<LeaderboardScreen> screen11;
    brisol::Ref<PrizePickScreen> screen12;
    brisol::Ref<ContentListScreen> contentListScreen;
    brisol::Ref<ConfirmDialog> confirmDialog;
    brisol::Ref<MessagePopup> messagePopup;
    brisol::Ref<NoticePopup> popup16;
    brisol::Ref<EnvironmentPackPrompt> offerPrompt;
    brisol::Ref<AtlasPackPrompt> atlasDownloadPrompt;
    brisol::Ref<LanguagePackPrompt> languagePrompt;
    brisol::Ref<EnvironmentDownloadPanel> downloadPanel;
    brisol::Ref<DownloadFailedPanel> downloadFailedPanel;
    brisol::Ref<NotifyPanel> notifyPanel;

    // The resident prefab, loaded (not instantiated) so its assets stay.
    brisol::Ref<OrvexEngine::GameObject> prefabResource;
    brisol::Ref<OrvexEngine::GameObject> overlay;
    brisol::Ref<OrvexEngine::Camera> mainCamera;
    // The world-space sign that flies onto the track ahead of the runner.
    brisol::Ref<OrvexEngine::MonoBehaviour> trackHint;
    brisol::Ref<OrvexEngine::Camera> uiCamera;
    brisol::Ref<brisol::List<brisol::Ref<brisol::Object>>> blockers;
    int32_t normalEventMask = -1;
    int32_t popupEventMask = kPopupEventMask;
    brisol::Ref<Toolkit::UICamera> uiEventComponent;
    // The parts found or loaded, by class name.
    brisol::Ref<brisol::Dictionary<brisol::Ref<brisol::String>, brisol::Ref<OrvexEngine::MonoBehaviour>>>
        registry;

    int32_t promptStep = -1;
    bool firstSequencePending = true;
    int32_t promptStartCount = 0;
    int32_t promptInterval = 2147483647;
    bool interactive = false;
    bool contentRequest = false;
    bool promptFlag = false;
    brisol::Ref<OrvexEngine::GameObject> sequenceNotifyTarget;
    bool sequenceDone = false;
    brisol::Ref<RemoteRequestService> requestService;

    using NameList = brisol::List<brisol::Ref<brisol::String>>;
    brisol::Ref<Toolkit::UIAtlas> referenceAtlas1;
    brisol::Ref<Toolkit::UIAtlas> referenceAtlas2;
    brisol::Ref<Toolkit::UIAtlas> referenceAtlas3;
    // Entry n of list k names the atlas prefab of reference atlas k at tier n.
    brisol::Ref<NameList> atlasNames1;
    brisol::Ref<NameList> atlasNames2;
    brisol::Ref<NameList> atlasNames3;
    int32_t atlasTier = 1;
    bool fallbackAtlases = true;

    // An ad before the run: its answer or the wait's end starts the run once.
    bool awaitingAd = false;
    bool adWaitWarned = false;

    // The list cards' new-content badge before and after it was seen.
    brisol::Ref<Toolkit::UIAtlas> unseenBadgeAtlas;
    brisol::Ref<Toolkit::UIAtlas> seenBadgeAtlas;

private:
    // The manager's logger, also before the manager wakes.
    static GameLogger& ManagerLogger();
    void FinishAdWait();
    // Runs one step of the prompt sequence; false when it waits or ended.
    bool RunPromptStep();
    bool RunLanguageStep();
    bool RunAtlasStep();
    bool RunContentStep();
    // False when no panel could take the interrupted download over.
    bool OpenDownloadPanel();
    // The start count is a multiple of the prompt interval.
    bool IsPromptTurn() const;
    void RefreshRemoteRequests();
    void DeactivatePart(const brisol::Ref<OrvexEngine::MonoBehaviour>& part);

    std::vector<AdManager::Token> m_AdTokens;
    // The blocker list's members, so many open popups are added and
    // removed without a walk of the list each; rebuilt when the list's
    // length shows it was changed behind the manager's back.
    std::unordered_set<const brisol::Object*> m_BlockerSet;
    void SyncBlockerSet();
    // The part classes whose prefab is being instantiated (their parts wake).
    std::vector<const brisol::Class*> m_PartsLoading;
};
} // namespace Game
