/*
 * Finds or loads the parts of the user interface, keeps them in the manager's fields and switches
 * between menus and run view. Awake prepares the shared state, then Start fills the fields through
 * GetUI, hides what was found and starts the prompt sequence. BeginRun leads to ShowRunView,
 * either directly or after waiting for an ad, and the answers and the timeout of that wait all
 * meet in FinishAdWait. The manager also passes the back key down its object tree, keeps the list
 * of input blockers and places the hint sign on the track.
 */
#include "game/screens/UIManager.h"

#include "game/common/ScreenNames.h"
#include "game/data/ContentManager.h"
#include "game/data/GameConfig.h"
#include "game/data/ServiceRegistry.h"
#include "game/gameplay/RunnerState.h"
#include "game/objects/NamedCalls.h"
#include "game/objects/TrackSign.h"
#include "game/screens/AtlasPackPrompt.h"
#include "game/screens/ChallengeScreen.h"
#include "game/screens/ConfirmDialog.h"
#include "game/screens/ContentListScreen.h"
#include "game/screens/DownloadFailedPanel.h"
#include "game/screens/EnvironmentDownloadPanel.h"
#include "game/screens/EnvironmentPackPrompt.h"
#include "game/screens/GameOverScreen.h"
#include "game/screens/HubScreen.h"
#include "game/screens/LanguagePackPrompt.h"
#include "game/screens/LeaderboardScreen.h"
#include "game/screens/MessagePopup.h"
#include "game/screens/NoticePopup.h"
#include "game/screens/NotifyPanel.h"
#include "game/screens/OptionsScreen.h"
#include "game/screens/PauseScreen.h"
#include "game/screens/PrefabResources.h"
#include "game/screens/PrizePickScreen.h"
#include "game/screens/RunHud.h"
#include "game/screens/StatsScreen.h"
#include "game/screens/StatusBar.h"
#include "game/screens/StoreTabScreen.h"
#include "game/screens/TitleScreen.h"
#include "game/services/RemoteRequestService.h"
#include "game/services/StateRegistry.h"
#include "game/track/TrackPiece.h"
#include "platform/brisol/Array.h"
#include "platform/brisol/Type.h"
#include "scriptapi/Application.h"
#include "scriptapi/Input.h"
#include "scriptapi/PlayerPrefs.h"
#include "scriptapi/Transform.h"
#include "scriptlibs/tools/ReflectionTools.h"
#include "toolkit/UITools.h"

#include <algorithm>

namespace Game
{
using brisol::Ref;
using OrvexEngine::GameObject;
using OrvexEngine::MonoBehaviour;

namespace
{
constexpr int32_t kIPhonePlatform = 8;
constexpr int32_t kEscapeKey = 27;
constexpr float kHintLookAhead = 30.0f;
constexpr int32_t kHintMaxPieces = 1000;
// The channels equal 120, 100 and 60 out of 255, fully opaque.
constexpr OrvexEngine::Color kSolidBackground(0.47058824f, 0.39215687f, 0.23529412f, 1.0f);

Ref<brisol::String> Text(const char* text)
{
    return brisol::NewStringFromUTF8(text);
}

bool Alive(const Ref<brisol::Object>& object)
{
    return PrefabResources::Alive(object);
}

// Alive takes a plain object reference, so a part is converted here before the test.
Ref<brisol::Object> AsObject(const Ref<MonoBehaviour>& part)
{
    return Ref<brisol::Object>(part.Get());
}

// The part table of a class: the manager's field that holds its part.
Ref<MonoBehaviour>* PartSlot(UIManager* manager, const brisol::Field* field)
{
    // Reads the field through its raw offset and treats it as a reference to MonoBehaviour,
    // whatever part class it was declared with. This relies on both reference types having the
    // same layout, and on the caller storing nothing there but an object of the field's own class.
    return reinterpret_cast<Ref<MonoBehaviour>*>(reinterpret_cast<char*>(manager) + field->offset);
}

} // namespace

// Makes a fallback logger on first use, so messages logged before Awake still have somewhere to
// go. Awake then replaces it with one that carries the full class name.
GameLogger& UIManager::ManagerLogger()
{
    if (!*Logger)
        Logger = std::make_shared<GameLogger>("UIManager");
    return **Logger;
}

BRISOL_REGISTER(RunEventHandler, "Bilm", "Game")
void RunEventHandler::Bind(brisol::ClassBuilder<RunEventHandler>&) {}

BRISOL_REGISTER(UIManager, "Bilm", "Game")
void UIManager::Bind(brisol::ClassBuilder<UIManager>& c)
{
    c.Field("findPartsOnStart", &UIManager::findPartsOnStart);
    c.Field("statusBar", &UIManager::statusBar);
    c.Field("hubScreen", &UIManager::hubScreen);
    c.Field("titleScreen", &UIManager::titleScreen);
    c.Field("screen4", &UIManager::screen4);
    c.Field("runHud", &UIManager::runHud);
    c.Field("screen6", &UIManager::screen6);
    c.Field("pauseScreen", &UIManager::pauseScreen);
    c.Field("challengeScreen", &UIManager::challengeScreen);
    c.Field("screen9", &UIManager::screen9);
    c.Field("screen10", &UIManager::screen10);
    c.Field("screen11", &UIManager::screen11);
    c.Field("screen12", &UIManager::screen12);
    c.Field("contentListScreen", &UIManager::contentListScreen);
    c.Field("confirmDialog", &UIManager::confirmDialog);
    c.Field("messagePopup", &UIManager::messagePopup);
    c.Field("popup16", &UIManager::popup16);
    c.Field("offerPrompt", &UIManager::offerPrompt);
    c.Field("atlasDownloadPrompt", &UIManager::atlasDownloadPrompt);
    c.Field("languagePrompt", &UIManager::languagePrompt);
    c.Field("downloadPanel", &UIManager::downloadPanel);
    c.Field("downloadFailedPanel", &UIManager::downloadFailedPanel);
    c.Field("notifyPanel", &UIManager::notifyPanel);
    c.Field("prefabResource", &UIManager::prefabResource, brisol::kFieldPrivate);
    c.Field("overlay", &UIManager::overlay);
    c.Field("mainCamera", &UIManager::mainCamera, brisol::kFieldPrivate);
    c.Field("trackHint", &UIManager::trackHint);
    c.Field("uiCamera", &UIManager::uiCamera);
    c.Field("blockers", &UIManager::blockers, brisol::kFieldPrivate);
    c.Field("normalEventMask", &UIManager::normalEventMask, brisol::kFieldPrivate);
    c.Field("popupEventMask", &UIManager::popupEventMask, brisol::kFieldPrivate);
    c.Field("uiEventComponent", &UIManager::uiEventComponent, brisol::kFieldPrivate);
    c.Field("registry", &UIManager::registry, brisol::kFieldPrivate);
    c.Field("referenceAtlas1", &UIManager::referenceAtlas1);
    c.Field("referenceAtlas2", &UIManager::referenceAtlas2);
    c.Field("referenceAtlas3", &UIManager::referenceAtlas3);
    c.Field("atlasNames1", &UIManager::atlasNames1);
    c.Field("atlasNames2", &UIManager::atlasNames2);
    c.Field("atlasNames3", &UIManager::atlasNames3);
    c.Field("atlasTier", &UIManager::atlasTier, brisol::kFieldPrivate);
    c.Field("fallbackAtlases", &UIManager::fallbackAtlases, brisol::kFieldPrivate);
    c.Field("promptStep", &UIManager::promptStep, brisol::kFieldPrivate);
    c.Field("firstSequencePending", &UIManager::firstSequencePending, brisol::kFieldPrivate);
    c.Field("promptStartCount", &UIManager::promptStartCount, brisol::kFieldPrivate);
    c.Field("promptInterval", &UIManager::promptInterval);
    c.Field("sequenceNotifyTarget", &UIManager::sequenceNotifyTarget, brisol::kFieldPrivate);
    c.Field("sequenceDone", &UIManager::sequenceDone, brisol::kFieldPrivate);
    c.Field("requestService", &UIManager::requestService, brisol::kFieldPrivate);
    c.Field("awaitingAd", &UIManager::awaitingAd, brisol::kFieldPrivate);
    c.Field("adWaitWarned", &UIManager::adWaitWarned, brisol::kFieldPrivate);
    c.Field("unseenBadgeAtlas", &UIManager::unseenBadgeAtlas);
    c.Field("seenBadgeAtlas", &UIManager::seenBadgeAtlas);
    c.Method<&UIManager::Awake>("Awake");
    c.Method<&UIManager::Start>("Start");
    c.Method<&UIManager::Update>("Update");
    c.Method<&UIManager::OnDestroy>("OnDestroy");
    c.Method<&UIManager::FindAllUI>("FindAllUI");
    c.Method<&UIManager::PrepareLoadedUI>("PrepareLoadedUI");
    c.Method<&UIManager::HideAllScreens>("HideAllScreens");
    c.Method<&UIManager::HideScreen>("HideScreen");
    c.Method<&UIManager::BeginRun>("BeginRun");
    c.Method<&UIManager::ShowRunView>("ShowRunView");
    c.Method<&UIManager::ShowPauseScreen>("ShowPauseScreen");
    c.Method<&UIManager::get_RunHud>("get_RunHud");
    c.Method<&UIManager::SetSolidBackground>("SetSolidBackground");
    c.Method<&UIManager::SetPopupInputMask>("SetPopupInputMask");
    c.Method<&UIManager::AddBlocker>("AddBlocker");
    c.Method<&UIManager::RemoveBlocker>("RemoveBlocker");
    c.Method<&UIManager::IsBlockerListEmpty>("IsBlockerListEmpty");
    c.Method<&UIManager::ChooseAtlases>("ChooseAtlases");
    c.Method<&UIManager::ApplyAtlases>("ApplyAtlases");
    c.Method<&UIManager::IsSmallScreen>("IsSmallScreen");
    c.Method<&UIManager::AtlasFamily>("AtlasFamily");
    c.Method<&UIManager::FitRootsToTallScreen>("FitRootsToTallScreen");
    c.Method<&UIManager::NoTier>("NoTier");
    c.Method<&UIManager::StartPromptSequence>("StartPromptSequence");
    c.Method<&UIManager::AdvancePromptSequence>("AdvancePromptSequence");
    c.Method<&UIManager::ContinueAfterLanguage>("ContinueAfterLanguage");
    c.Method<&UIManager::Close>(ScreenNames::kCloseMessage);
    c.Method<&UIManager::OnPromptClosed>("OnPromptClosed");
    c.Method<&UIManager::OnPanelClosed>("OnPanelClosed");
    c.Method<&UIManager::IsPromptSequenceRunning>("IsPromptSequenceRunning");
    c.Method<&UIManager::ResetPromptCounters>("ResetPromptCounters");
    c.Method<&UIManager::HasPersistentFile>("HasPersistentFile");
    c.Method<&UIManager::PromptForReview>("PromptForReview");
    c.Method<&UIManager::OnApplicationPause>("OnApplicationPause");
    c.Method<&UIManager::ShowOverlay>("ShowOverlay");
    c.Method<&UIManager::HideOverlay>("HideOverlay");
    c.Method<&UIManager::SetObjectHidden>("SetObjectHidden");
    c.Method<&UIManager::ShowTrackHint>("ShowTrackHint");
    // BeginRun starts the timeout by this name and FinishAdWait cancels it by the same name, so
    // the three strings must stay equal.
    c.Method<&UIManager::OnAdWaitOver>("OnAdWaitOver");
    c.Method<&UIManager::RaiseRunResumed>("RaiseRunResumed");
    c.Method<&UIManager::RaiseRunPaused>("RaiseRunPaused");
    c.Method<&UIManager::add_RunViewShown>("add_RunViewShown");
    c.Method<&UIManager::remove_RunViewShown>("remove_RunViewShown");
    c.Method<&UIManager::add_RunPaused>("add_RunPaused");
    c.Method<&UIManager::remove_RunPaused>("remove_RunPaused");
    c.Method<&UIManager::add_RunResumed>("add_RunResumed");
    c.Method<&UIManager::remove_RunResumed>("remove_RunResumed");
}

// The name lists are empty rather than null from construction on.
void UIManager::ctor()
{
    atlasNames1 = brisol::New<NameList>();
    atlasNames2 = brisol::New<NameList>();
    atlasNames3 = brisol::New<NameList>();
}

// Instance is published before the other steps, so code that runs during them can already reach
// the manager. A manager that wakes later takes the place of the earlier one.
void UIManager::Awake()
{
    Instance = Ref<UIManager>(this);
    Logger = std::make_shared<GameLogger>(GetClass()->GetFullName());
    // Blockers and registry do not exist before this point, which is why the methods that use them
    // test for null first.
    blockers = brisol::New<brisol::List<Ref<brisol::Object>>>();
    registry = brisol::New<brisol::Dictionary<Ref<brisol::String>, Ref<MonoBehaviour>>>();
    prefabResource = PrefabResources::Load(ScreenNames::kResidentPrefab);
    // Set from the constant at each wake, so a value stored in the field earlier does not last.
    popupEventMask = kPopupEventMask;
    // A scene's reference to a script behaviour read after the manager
    // arrives empty, so the sign the scene puts under the manager is also
    // taken from there.
    if (!Alive(Ref<brisol::Object>(trackHint.Get())))
        trackHint = Ref<MonoBehaviour>::FromObject(
            GetComponentInChildren(brisol::TypeOf<TrackSign>(), true).Get());
    if (Alive(Ref<brisol::Object>(uiCamera.Get())))
    {
        // The camera's own mask is remembered here as the normal one, so lifting a popup's
        // restriction gives back what the scene had set up. It has to be read before
        // SetPopupInputMask first changes it. Without a camera or its event component, that method
        // does nothing.
        uiEventComponent = uiCamera->get_gameObject()->GetComponent<Toolkit::UICamera>();
        if (uiEventComponent)
            normalEventMask = uiEventComponent->eventMask;
    }
}

// The order matters: the parts must be in their fields before the two loops below can hide them,
// and the prompt sequence starts after the hiding.
void UIManager::Start()
{
    // The value -1 is read when nothing has been stored yet, which keeps that case apart from a
    // stored zero.
    promptStartCount = OrvexEngine::PlayerPrefs::GetInt(Text(ScreenNames::kPromptStartCountKey), -1);
    promptCountKey = OrvexEngine::PlayerPrefs::GetInt(Text(ScreenNames::kPromptLevelKey), -1);
    mainCamera = OrvexEngine::Camera::get_main();
    requestService = ServiceRegistry::Find<RemoteRequestService>();
    // With the switch off, the manager works with the references that its fields already hold.
    if (findPartsOnStart)
        FindAllUI();
    HideOverlay();
    // These screens are switched off through HideObject and not through their own Hide, so no
    // closing logic of a screen runs for a screen that was not opened.
    for (const Ref<GameScreen>& screen :
         {Ref<GameScreen>(statusBar.Get()), Ref<GameScreen>(hubScreen.Get()), Ref<GameScreen>(screen11.Get()),
          Ref<GameScreen>(screen9.Get()), Ref<GameScreen>(screen10.Get()), Ref<GameScreen>(screen4.Get()),
          Ref<GameScreen>(pauseScreen.Get()), Ref<GameScreen>(titleScreen.Get()),
          Ref<GameScreen>(screen12.Get()), Ref<GameScreen>(screen6.Get()),
          Ref<GameScreen>(challengeScreen.Get()), Ref<GameScreen>(contentListScreen.Get())})
    {
        if (Alive(Ref<brisol::Object>(screen.Get())))
            GameScreen::HideObject(screen->get_gameObject());
    }
    // The remaining parts, such as the dialogs, prompts and the HUD, are handed over as plain
    // behaviours and have just their objects deactivated. An empty field is skipped.
    for (const Ref<MonoBehaviour>& part :
         {Ref<MonoBehaviour>(runHud.Get()), Ref<MonoBehaviour>(confirmDialog.Get()),
          Ref<MonoBehaviour>(messagePopup.Get()), Ref<MonoBehaviour>(popup16.Get()),
          Ref<MonoBehaviour>(offerPrompt.Get()), Ref<MonoBehaviour>(atlasDownloadPrompt.Get()),
          Ref<MonoBehaviour>(languagePrompt.Get()), Ref<MonoBehaviour>(downloadPanel.Get()),
          Ref<MonoBehaviour>(downloadFailedPanel.Get()), Ref<MonoBehaviour>(notifyPanel.Get())})
        DeactivatePart(part);
    ChooseAtlases();
    FitRootsToTallScreen();
    // Comes last because a prompt opened before the loops above would be deactivated again by
    // them.
    StartPromptSequence(false, false, false, nullptr);
}

// The ad subscriptions hold a reference to the manager, so a wait still open at this point is
// ended; otherwise a late answer would call into the destroyed manager.
void UIManager::OnDestroy()
{
    if (awaitingAd)
        FinishAdWait();
}

void UIManager::DeactivatePart(const Ref<MonoBehaviour>& part)
{
    if (Alive(AsObject(part)))
        Toolkit::UITools::SetActive(part->get_gameObject(), false);
}

// Acts when the key is released, and not at all on the platform tested here. The back key is
// offered in two rounds: first to the parts that react to the back key message, and when none of
// them marks it as handled, the fallback message goes out.
void UIManager::Update()
{
    if (OrvexEngine::Application::get_platform() == kIPhonePlatform ||
        !OrvexEngine::Input::GetKeyUpInt(kEscapeKey))
        return;
    // Cleared before each broadcast, or a press handled earlier would suppress the fallback for
    // this one. The broadcast runs its receivers before it returns, so the flag can be read right
    // after it.
    backKeyHandled = false;
    get_gameObject()->BroadcastMessage(Text(ScreenNames::kBackKeyMessage),
                                       OrvexEngine::SendMessageOptions::DontRequireReceiver);
    if (!*backKeyHandled)
        get_gameObject()->BroadcastMessage(Text(ScreenNames::kBackKeyFallbackMessage),
                                           OrvexEngine::SendMessageOptions::DontRequireReceiver);
}

// Looks for a part from the cheapest place to the costliest: the registry, the manager's field,
// the children of the manager and at last a prefab named after the class. A newly found part is
// written to both registry and field. Failures are logged and give null, so callers must be ready
// for that.
Ref<MonoBehaviour> UIManager::GetUI(const brisol::Class* partClass)
{
    const Ref<brisol::String> key = Text(partClass->GetName());
    Ref<MonoBehaviour> found;
    // A registered part counts as found only while it is alive; a reference to a destroyed object
    // does not end the search here.
    if (registry && registry->TryGetValue(key, found) && Alive(AsObject(found)))
        return found;
    // The field is chosen by the class of the part. A class without such a field is refused before
    // the children are searched, even if the scene holds an object of it.
    const brisol::Field* table =
        ScriptLibs::ReflectionTools::FindFieldOfClass(Ref<brisol::Object>(this), partClass);
    if (table == nullptr)
    {
        ManagerLogger().Error(std::string("No part table for the UI class ") + partClass->GetName());
        return nullptr;
    }
    // Bound by reference, so the assignment near the end of the method writes straight into the
    // manager's field.
    Ref<MonoBehaviour>& slot = *PartSlot(this, table);
    if (Alive(AsObject(slot)))
        found = slot;
    if (!found)
    {
        // Inactive children are searched too, since a hidden part is inactive. When several match,
        // the first one is taken.
        const Ref<brisol::Array> children =
            get_gameObject()->GetComponentsInChildren(brisol::Type::Of(partClass), true);
        if (children && children->GetLength() > 0)
            found = Ref<MonoBehaviour>::FromObject(children->GetObject(0).Get());
    }
    if (!found)
    {
        // A part that asks for its own class while it wakes would load a
        // copy per wake without end: that lookup gets nothing.
        if (std::find(m_PartsLoading.begin(), m_PartsLoading.end(), partClass) != m_PartsLoading.end())
        {
            ManagerLogger().Error(std::string("The UI part ") + partClass->GetName() + " was asked for while it loads");
            return nullptr;
        }
        // The path is the fixed prefix followed by the class name, so the prefab has to be named
        // exactly like the class.
        const std::string path = std::string(ScreenNames::kPartPrefix) + partClass->GetName();
        // The mark stands while the prefab is loaded and instantiated, because the part may wake
        // inside that call and ask for other parts. A different class can be loaded from in there
        // and puts its own mark beside this one.
        m_PartsLoading.push_back(partClass);
        const Ref<GameObject> instance = PrefabResources::Instantiate(PrefabResources::Load(path));
        // Removed before the result is looked at, so a prefab that is missing now can be asked for
        // again later.
        m_PartsLoading.erase(std::find(m_PartsLoading.begin(), m_PartsLoading.end(), partClass));
        if (!instance)
        {
            ManagerLogger().Error("No UI prefab at " + path);
            return nullptr;
        }
        found = Ref<MonoBehaviour>::FromObject(instance->GetComponent(brisol::Type::Of(partClass)).Get());
        if (!found)
        {
            // A prefab whose root lacks the part would leave a stray copy
            // in the scene at every lookup.
            OrvexEngine::Object::Destroy(Ref<OrvexEngine::Object>(instance.Get()));
            ManagerLogger().Error("The UI prefab at " + path + " holds no " + partClass->GetName());
            return nullptr;
        }
        // Parts live under the manager, where the back key broadcast and the child search above
        // reach them. The parent is set before PrepareLoadedUI, whose local position, rotation and
        // scale are meant relative to the manager.
        instance->get_transform()->set_parent(get_transform());
    }
    if (!found)
        return nullptr;
    if (registry)
        registry->set_Item(key, found);
    slot = found;
    // Also runs for a part that was already in the scene, so its local placement is reset as well.
    PrepareLoadedUI(found->get_gameObject());
    return found;
}

// Fills the fields one by one in a fixed order. GetUI has already stored each part it finds; the
// assignment here also sets the field to null when the lookup fails, and so the other methods test
// a part before they use it.
void UIManager::FindAllUI()
{
    statusBar = GetUI<StatusBar>();
    hubScreen = GetUI<HubScreen>();
    titleScreen = GetUI<TitleScreen>();
    // The numbered fields get their meaning from the class asked for: screen4 holds the game over
    // screen, screen6 the store, screen9 the options, screen10 the statistics, screen11 the
    // leaderboard, screen12 the prize pick and popup16 the notice popup.
    screen4 = GetUI<GameOverScreen>();
    runHud = GetUI<RunHud>();
    screen6 = GetUI<StoreTabScreen>();
    pauseScreen = GetUI<PauseScreen>();
    challengeScreen = GetUI<ChallengeScreen>();
    screen9 = GetUI<OptionsScreen>();
    screen10 = GetUI<StatsScreen>();
    screen11 = GetUI<LeaderboardScreen>();
    screen12 = GetUI<PrizePickScreen>();
    contentListScreen = GetUI<ContentListScreen>();
    confirmDialog = GetUI<ConfirmDialog>();
    messagePopup = GetUI<MessagePopup>();
    popup16 = GetUI<NoticePopup>();
    offerPrompt = GetUI<EnvironmentPackPrompt>();
    atlasDownloadPrompt = GetUI<AtlasPackPrompt>();
    languagePrompt = GetUI<LanguagePackPrompt>();
    downloadPanel = GetUI<EnvironmentDownloadPanel>();
    downloadFailedPanel = GetUI<DownloadFailedPanel>();
    notifyPanel = GetUI<NotifyPanel>();
}

// Makes a part fit for use under the manager: its own camera is switched off and its transform is
// set to the parent's origin, unrotated and at scale 1. A null or destroyed part is ignored, and a
// part without a camera child just gets the transform reset.
void UIManager::PrepareLoadedUI(Ref<GameObject> part)
{
    if (!Alive(Ref<brisol::Object>(part.Get())))
        return;
    // A part's prefab carries its own camera for working on it alone; in the
    // scene only the manager's UI camera draws and takes touches.
    if (const Ref<OrvexEngine::Transform> camera =
            part->get_transform()->Find(Text(ScreenNames::kPartCameraChild)))
    {
        // Event component and camera are switched off separately, because either of them may be
        // absent.
        if (const Ref<Toolkit::UICamera> events = camera->GetComponent<Toolkit::UICamera>())
            events->set_enabled(false);
        if (const Ref<OrvexEngine::Camera> own = camera->GetComponent<OrvexEngine::Camera>())
            own->set_enabled(false);
    }
    const Ref<OrvexEngine::Transform> transform = part->get_transform();
    transform->set_localPosition(OrvexEngine::Vector3(0.0f, 0.0f, 0.0f));
    transform->set_localEulerAngles(OrvexEngine::Vector3(0.0f, 0.0f, 0.0f));
    transform->set_localScale(OrvexEngine::Vector3(1.0f, 1.0f, 1.0f));
}

// Unlike the loop in Start, this list leaves out the title screen. That screen hides itself when
// its fade-out ends, and hiding it here could cut the fade short. The HUD, the dialogs and the
// prompts are not touched either.
void UIManager::HideAllScreens()
{
    for (const Ref<GameScreen>& screen :
         {Ref<GameScreen>(statusBar.Get()), Ref<GameScreen>(hubScreen.Get()), Ref<GameScreen>(screen4.Get()),
          Ref<GameScreen>(screen6.Get()), Ref<GameScreen>(pauseScreen.Get()),
          Ref<GameScreen>(challengeScreen.Get()), Ref<GameScreen>(screen9.Get()),
          Ref<GameScreen>(screen10.Get()), Ref<GameScreen>(screen11.Get()), Ref<GameScreen>(screen12.Get()),
          Ref<GameScreen>(contentListScreen.Get())})
        HideScreen(screen);
}

// A screen that is already inactive is skipped, so its Hide does not run a second time.
void UIManager::HideScreen(Ref<GameScreen> screen)
{
    if (Alive(Ref<brisol::Object>(screen.Get())) && screen->get_gameObject()->get_activeSelf())
        screen->Hide();
}

// Decides whether an ad comes before the run. A call is ignored while the HUD is active or an ad
// is already awaited, so a repeated tap starts nothing twice. A player with no completed run, a
// missing record or a missing ad unit goes straight to the run: RunsCompleted 0 shows the run view
// at once, while 1 asks for the ad if there is a unit for it.
void UIManager::BeginRun()
{
    if (Alive(Ref<brisol::Object>(runHud.Get())) && runHud->get_gameObject()->get_activeSelf())
        return;
    if (awaitingAd)
        return;
    const Ref<StateRegistry> state = StateRegistry::Instance();
    const Ref<StateRecord> player = state ? state->GetPlayerRecord() : nullptr;
    if (!player || player->RunsCompleted <= 0)
    {
        ShowRunView();
        return;
    }
    AdManager& ads = AdManager::get_Instance();
    if (!ads.HasAdUnit(kAdPlacement))
    {
        ShowRunView();
        return;
    }
    // Each wait has its own subscription: the first answer ends it, and a
    // later interstitial (no run asked for it) starts nothing. A provider
    // that never answers is not waited for past the configured time, kept
    // in game time so a modal ad that pauses the game also pauses the wait.
    awaitingAd = true;
    // The callbacks copy this reference, so the manager is held until FinishAdWait unsubscribes
    // them.
    const Ref<UIManager> self(this);
    // The tokens are stored in the order A, B, C, and FinishAdWait relies on that order when it
    // gives each one back.
    m_AdTokens = {ads.SubscribeProviderEventA([self](const std::string& text) { self->OnAdFinishedA(text); }),
                  ads.SubscribeProviderEventB([self](const std::string& text) { self->OnAdFinishedB(text); }),
                  ads.SubscribeProviderEventC([self](int32_t code) { self->OnAdFinishedC(code); })};
    Invoke(Text("OnAdWaitOver"),
           GameConfig::GetFloat(ScreenNames::kAdWaitConfigKey, ScreenNames::kDefaultAdWaitSeconds));
    // Requested last, so an answer that arrives inside this very call finds the flag set, the
    // subscriptions in place and the timer ready to be cancelled.
    ads.RequestAd(kAdPlacement);
}

// Ends the wait for whichever answer came first, and also for the timeout and for OnDestroy. The
// flag is cleared and the timer cancelled, so a later answer finds nothing to do. It does not
// start the run itself; the callers do that afterwards.
void UIManager::FinishAdWait()
{
    awaitingAd = false;
    CancelInvoke(Text("OnAdWaitOver"));
    AdManager& ads = AdManager::get_Instance();
    // The tokens are used only as a full set, so a call made without subscriptions unsubscribes
    // nothing.
    if (m_AdTokens.size() == 3)
    {
        ads.UnsubscribeProviderEventA(m_AdTokens[0]);
        ads.UnsubscribeProviderEventB(m_AdTokens[1]);
        ads.UnsubscribeProviderEventC(m_AdTokens[2]);
    }
    m_AdTokens.clear();
}

// This handler and the two after it differ just in what they log. A failed, dismissed or expired
// ad leads to the run all the same, and an answer that comes after the wait is over is ignored.
void UIManager::OnAdFinishedA(const std::string&)
{
    if (!awaitingAd)
        return;
    ManagerLogger().Info("The pre-run ad failed to load");
    FinishAdWait();
    ShowRunView();
}

void UIManager::OnAdFinishedB(const std::string&)
{
    if (!awaitingAd)
        return;
    ManagerLogger().Info("The pre-run ad was dismissed");
    FinishAdWait();
    ShowRunView();
}

void UIManager::OnAdFinishedC(int32_t)
{
    if (!awaitingAd)
        return;
    ManagerLogger().Info("The pre-run ad expired");
    FinishAdWait();
    ShowRunView();
}

// Called by name when the configured time has passed without an answer.
void UIManager::OnAdWaitOver()
{
    if (!awaitingAd)
        return;
    // The warning is logged for the first timeout of this manager; later ones start the run
    // without a message.
    if (!adWaitWarned)
    {
        adWaitWarned = true;
        ManagerLogger().Warning("The ad provider did not answer in time: the run starts without it");
    }
    FinishAdWait();
    ShowRunView();
}

// Switches from the menus to the run. The menu screens are hidden before the HUD is shown, and the
// HUD, once active, makes BeginRun ignore further calls. Each part is tested on its own, so a
// missing one does not stop the others.
void UIManager::ShowRunView()
{
    if (Alive(Ref<brisol::Object>(statusBar.Get())))
        statusBar->inMenus = false;
    if (const Ref<ContentManager> content = ServiceRegistry::Find<ContentManager>())
        content->SnapshotDownloadedProgress();
    // The leaderboard gives up its rows before HideAllScreens closes it with the other screens.
    if (Alive(Ref<brisol::Object>(screen11.Get())))
        screen11->ReleaseAllRows();
    HideAllScreens();
    SetSolidBackground(false);
    if (Alive(Ref<brisol::Object>(runHud.Get())))
        runHud->Show();
    // Handlers run with the menus hidden and the HUD shown, but before the main camera is enabled
    // below.
    RunViewShown.Invoke();
    if (Alive(Ref<brisol::Object>(mainCamera.Get())))
        mainCamera->set_enabled(true);
}

// Both values are written before Show, so the pause screen already has them when it opens.
void UIManager::ShowPauseScreen(int32_t mode, bool fromRevivePrompt)
{
    if (!Alive(Ref<brisol::Object>(pauseScreen.Get())))
        return;
    pauseScreen->mode = mode;
    pauseScreen->fromRevivePrompt = fromRevivePrompt;
    pauseScreen->Show();
}

// A solid clear covers whatever was drawn before the UI camera, as a menu needs. Clearing just the
// depth keeps that picture, so the track stays visible behind the HUD during a run.
void UIManager::SetSolidBackground(bool solid)
{
    if (!Alive(Ref<brisol::Object>(uiCamera.Get())))
        return;
    if (solid)
    {
        uiCamera->set_clearFlags(OrvexEngine::CameraClearFlags::SolidColor);
        uiCamera->set_backgroundColor(kSolidBackground);
    }
    else
    {
        uiCamera->set_clearFlags(OrvexEngine::CameraClearFlags::Depth);
    }
}

// Switches between the two masks prepared in Awake. It does not count its calls: one call with
// false restores the normal mask, however many restricted it before.
void UIManager::SetPopupInputMask(bool restricted)
{
    if (Alive(Ref<brisol::Object>(uiEventComponent.Get())))
        uiEventComponent->eventMask = restricted ? popupEventMask : normalEventMask;
}

// The list is the record and the set mirrors its pointers, so that a lookup need not walk the
// list. A difference in size shows that the list was changed elsewhere, and the set is then
// rebuilt: with two entries in the list and three in the set, the set is filled again from those
// two.
void UIManager::SyncBlockerSet()
{
    if (m_BlockerSet.size() == static_cast<size_t>(blockers->get_Count()))
        return;
    m_BlockerSet.clear();
    for (int32_t i = 0; i < blockers->get_Count(); ++i)
        m_BlockerSet.insert(blockers->get_Item(i).Get());
}

// A blocker already in the list is not added again, so two calls with the same object leave one
// entry and a single RemoveBlocker takes it out.
void UIManager::AddBlocker(Ref<brisol::Object> blocker)
{
    if (!blockers)
        return;
    SyncBlockerSet();
    if (m_BlockerSet.insert(blocker.Get()).second)
        blockers->Add(blocker);
}

void UIManager::RemoveBlocker(Ref<brisol::Object> blocker)
{
    if (!blockers)
        return;
    SyncBlockerSet();
    // An object that was not registered is ignored and the list is left as it is.
    if (m_BlockerSet.erase(blocker.Get()) == 0)
        return;
    // Popups close latest first: the search starts at the end.
    for (int32_t i = blockers->get_Count() - 1; i >= 0; --i)
    {
        if (blockers->get_Item(i).Get() == blocker.Get())
        {
            blockers->RemoveAt(i);
            return;
        }
    }
}

// Before Awake there is no list, and that counts as empty.
bool UIManager::IsBlockerListEmpty()
{
    return !blockers || blockers->get_Count() < 1;
}

void UIManager::ShowOverlay()
{
    if (Alive(Ref<brisol::Object>(overlay.Get())))
        overlay->SetActive(true);
}

void UIManager::HideOverlay()
{
    if (Alive(Ref<brisol::Object>(overlay.Get())))
        overlay->SetActive(false);
}

void UIManager::SetObjectHidden(Ref<GameObject> part, bool hidden)
{
    if (Alive(Ref<brisol::Object>(part.Get())))
        part->SetActiveRecursively(!hidden);
}

// Places the hint sign at the end of a piece some way ahead of the runner and gives it the text.
// Without a runner, a living current piece, a sign or two usable path points it logs a warning and
// leaves the sign as it was.
void UIManager::ShowTrackHint(Ref<brisol::String> text)
{
    const Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance();
    Ref<TrackPiece> piece = runner ? runner->get_CurrentPiece() : nullptr;
    if (!Alive(Ref<brisol::Object>(piece.Get())) || !Alive(Ref<brisol::Object>(trackHint.Get())))
    {
        ManagerLogger().Warning("No track hint: no current piece or no hint sign");
        return;
    }
    // Pieces without length linked in a ring would never add up to the
    // distance: the walk also ends after as many pieces as a track holds.
    float walked = 0.0f;
    // Walks on until the total passes 30. With pieces of length 12 the total goes 12, 24, 36, so
    // the walk stops on the third piece after the current one. A total of exactly 30 still takes
    // one more step. If the track ends sooner, the last living piece is used.
    for (int32_t steps = 0; walked <= kHintLookAhead && steps < kHintMaxPieces &&
                            Alive(Ref<brisol::Object>(piece->Next.Get()));
         ++steps)
    {
        // Adds the length of the piece being left, so the total is the distance from the start of
        // the current piece to the start of the one reached.
        walked += piece->Length;
        piece = piece->Next;
    }
    const Ref<PieceLayout::TransformList> points = piece->Waypoints;
    const int32_t count = points ? points->get_Count() : 0;
    // A destroyed path point counts as missing.
    if (count < 2 || !Alive(Ref<brisol::Object>(points->get_Item(count - 1).Get())) ||
        !Alive(Ref<brisol::Object>(points->get_Item(count - 2).Get())))
    {
        ManagerLogger().Warning("No track hint: the target piece has under two path points");
        return;
    }
    const OrvexEngine::Vector3 last = points->get_Item(count - 1)->get_position();
    const OrvexEngine::Vector3 before = points->get_Item(count - 2)->get_position();
    // Points from the last path point back to the one before it, against the running direction.
    // With the last point at z 40 and the one before at z 38, on a straight line, the result is
    // (0, 0, -1).
    const OrvexEngine::Vector3 direction = (before - last).get_normalized();
    trackHint->get_gameObject()->SetActiveRecursively(true);
    // The sign is held as a plain behaviour, so its methods are called by name and argument count.
    // One that lacks a method simply skips that step.
    if (NamedCalls::Has(AsObject(trackHint), "SetText", 1))
        NamedCalls::Call(AsObject(trackHint), "SetText", text);
    if (NamedCalls::Has(AsObject(trackHint), "PlaceRoutine", 2))
    {
        const Ref<brisol::IEnumerator> routine =
            NamedCalls::ObjectOf<brisol::IEnumerator>(AsObject(trackHint), "PlaceRoutine", last, direction);
        // The routine is started on the manager, not on the sign, so it belongs to the manager's
        // coroutines.
        if (routine)
            StartCoroutine(routine);
    }
}

void UIManager::RaiseRunResumed()
{
    RunResumed.Invoke();
}

// ShowPauseScreen does not invoke this event itself; it is raised through this separate call, as
// resuming is through RaiseRunResumed.
void UIManager::RaiseRunPaused()
{
    RunPaused.Invoke();
}

// A handler added here is called at each ShowRunView until the matching remove method takes it
// out, so an object that can go away before the manager should remove its handler first.
void UIManager::add_RunViewShown(Ref<RunEventHandler> handler)
{
    RunViewShown.Add(handler);
}

void UIManager::remove_RunViewShown(Ref<RunEventHandler> handler)
{
    RunViewShown.Remove(handler);
}

void UIManager::add_RunPaused(Ref<RunEventHandler> handler)
{
    RunPaused.Add(handler);
}

void UIManager::remove_RunPaused(Ref<RunEventHandler> handler)
{
    RunPaused.Remove(handler);
}

void UIManager::add_RunResumed(Ref<RunEventHandler> handler)
{
    RunResumed.Add(handler);
}

void UIManager::remove_RunResumed(Ref<RunEventHandler> handler)
{
    RunResumed.Remove(handler);
}
} // namespace Game
