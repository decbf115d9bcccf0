/*
 * Shows the title and leads away from it: OpenMenus hands over to the hub, Play begins a run, and
 * the back key asks whether to quit. The flag actionTaken ties the first two together; Show clears
 * it and whichever is called first sets it, so a second press does nothing until the title is
 * shown again. Quitting runs from OnBackKey through the confirm dialog's class-wide events to
 * OnQuitAccepted, and after a short delay to QuitApplication. The choice of logo rests on
 * IsDefaultLanguage, asked afresh by Show and CurrentLogo.
 */
#include "game/screens/TitleScreen.h"

#include "game/common/ScreenNames.h"
#include "game/data/LocalizationService.h"
#include "game/data/SaveDataStore.h"
#include "game/gameplay/RunController.h"
#include "game/screens/ConfirmDialog.h"
#include "game/screens/HubScreen.h"
#include "game/screens/PrefabResources.h"
#include "game/screens/ScreenBadges.h"
#include "game/screens/StatusBar.h"
#include "game/screens/UIManager.h"
#include "game/services/AnalyticsFacade.h"
#include "game/services/GameAudio.h"
#include "game/sdkclients/platformservices/PlatformServices.h"
#include "platform/brisol/ClassOf.h"
#include "scriptapi/Application.h"
#include "scriptapi/ParticleSystem.h"
#include "scriptapi/Renderer.h"

namespace Game
{
namespace
{
using brisol::Ref;

constexpr char kMenusEvent[] = "Menus";
constexpr char kPlayEvent[] = "Play";
constexpr char kTitleContext[] = "Title";
// Shared by Bind and Invoke, so the name registered and the name scheduled cannot drift apart.
constexpr char kQuitMethod[] = "QuitApplication";
constexpr float kQuitDelay = 0.2f;

bool Alive(const Ref<brisol::Object>& object)
{
    return PrefabResources::Alive(object);
}

Ref<brisol::String> Text(const char* text)
{
    return brisol::NewStringFromUTF8(text);
}
} // namespace

BRISOL_REGISTER(TitleIntroHandler, "Bilm", "Game")
void TitleIntroHandler::Bind(brisol::ClassBuilder<TitleIntroHandler>&) {}

BRISOL_REGISTER(TitleScreen, "Bilm", "Game")
void TitleScreen::Bind(brisol::ClassBuilder<TitleScreen>& c)
{
    c.Field("groupA", &TitleScreen::groupA);
    c.Field("groupB", &TitleScreen::groupB);
    c.Field("logoLocalised", &TitleScreen::logoLocalised);
    c.Field("logoWidget", &TitleScreen::logoWidget, brisol::kFieldPrivate);
    c.Field("logoDefault", &TitleScreen::logoDefault);
    c.Field("logoSprite", &TitleScreen::logoSprite);
    c.Field("logoRenderer", &TitleScreen::logoRenderer);
    c.Field("fadeWidgets", &TitleScreen::fadeWidgets);
    c.Field("badge", &TitleScreen::badge, brisol::kFieldPrivate);
    c.Field("actionTaken", &TitleScreen::actionTaken, brisol::kFieldPrivate);
    c.Field("fadeTime", &TitleScreen::fadeTime);
    c.Field("pendingDestination", &TitleScreen::pendingDestination, brisol::kFieldPrivate);
    c.Field("noticeShown", &TitleScreen::noticeShown, brisol::kFieldPrivate);
    c.Method<&TitleScreen::Start>("Start");
    c.Method<&TitleScreen::PrepareIntro>("PrepareIntro");
    c.Method<&TitleScreen::PlayIntro>("PlayIntro");
    c.Method<&TitleScreen::RaiseGroupB>("RaiseGroupB");
    c.Method<&TitleScreen::PlayMenuMusic>("PlayMenuMusic");
    c.Method<&TitleScreen::OnGroupALanded>("OnGroupALanded");
    c.Method<&TitleScreen::OnGroupBLanded>("OnGroupBLanded");
    c.Method<&TitleScreen::OpenMenus>("OpenMenus");
    c.Method<&TitleScreen::Play>("Play");
    c.Method<&TitleScreen::SetLogoTexture>("SetLogoTexture");
    c.Method<&TitleScreen::SetBadge>("SetBadge");
    c.Method<&TitleScreen::FadeOut>("FadeOut");
    c.Method<&TitleScreen::SetAlpha>("SetAlpha");
    c.Method<&TitleScreen::OnFadedOut>("OnFadedOut");
    c.Method<&TitleScreen::OnBackKey>("OnBackKey");
    c.Method<&TitleScreen::OnQuitAccepted>("OnQuitAccepted");
    c.Method<&TitleScreen::OnQuitCancelled>("OnQuitCancelled");
    c.Method<&TitleScreen::QuitApplication>(kQuitMethod);
    c.Method<&TitleScreen::OnDestroy>("OnDestroy");
    c.Method<&TitleScreen::get_pendingDestination>("get_pendingDestination");
    c.Method<&TitleScreen::set_pendingDestination>("set_pendingDestination");
    c.Method<&TitleScreen::add_IntroStarted>("add_IntroStarted");
    c.Method<&TitleScreen::remove_IntroStarted>("remove_IntroStarted");
}

void TitleScreen::ctor()
{
    groupA = brisol::New<ObjectList>();
    groupB = brisol::New<ObjectList>();
    fadeWidgets = brisol::NewArray(brisol::ClassOf<Toolkit::UIPanelAlpha>(), 2);
}

void TitleScreen::Awake()
{
    GameScreen::Awake();
    badge = GetComponent<BadgeDisplay>();
}

// Show looks up the same widget itself, so it does not depend on Start having run.
void TitleScreen::Start()
{
    if (Alive(Ref<brisol::Object>(logoLocalised.Get())))
        logoWidget = logoLocalised->GetComponent<Toolkit::UIWidget>();
}

bool TitleScreen::IsDefaultLanguage()
{
    // The service lives in the scene, not in the registry; before it has loaded a
    // language the title keeps the default logo rather than making a service.
    const Ref<LocalizationService> localization =
        LocalizationService::IsReady() ? LocalizationService::GetOrCreate() : nullptr;
    const Ref<brisol::String> code = localization ? localization->GetLanguageCode() : nullptr;
    // A service that is ready but gives no code counts as the default language, as does having no
    // service.
    return code.IsNull() || code->ToUTF8() == ScreenNames::kDefaultLanguageCode;
}

void TitleScreen::Show()
{
    const Ref<UIManager> manager = *UIManager::Instance;
    if (manager)
    {
        if (Alive(Ref<brisol::Object>(manager->mainCamera.Get())))
            manager->mainCamera->set_enabled(true);
        // The counterpart of OpenMenus, which turns the solid background on.
        manager->SetSolidBackground(false);
        if (Alive(Ref<brisol::Object>(manager->statusBar.Get())))
            manager->statusBar->SetCurrentScreen(Ref<GameScreen>(this));
    }
    GameScreen::Show();
    // Without this reset both buttons would stay dead once either had been used.
    actionTaken = false;
    ScreenBadges::Refresh(ScreenBadges::kTitleGroup);
    if (const Ref<GameAudio> audio = GameAudio::get_Instance(); audio && audio->IsMenuMusicPlaying())
        audio->FadeMusic(0.2f, 1.0f);
    const bool defaultLanguage = IsDefaultLanguage();
    if (Alive(Ref<brisol::Object>(logoLocalised.Get())))
    {
        // The localised logo is switched as a whole object, while the default one below stays
        // active and only its component is switched. With the default language the first goes off
        // and the second on; otherwise the reverse.
        logoLocalised->SetActiveRecursively(!defaultLanguage);
        if (const Ref<Toolkit::UIWidget> widget = logoLocalised->GetComponent<Toolkit::UIWidget>())
            widget->set_enabled(!defaultLanguage);
    }
    if (Alive(Ref<brisol::Object>(logoDefault.Get())))
    {
        logoDefault->get_gameObject()->SetActive(true);
        logoDefault->set_enabled(defaultLanguage);
    }
    PlatformServices::SetCurrentScreenName(ScreenNames::kTitleScreenName);
}

void TitleScreen::OpenMenus()
{
    if (actionTaken)
        return;
    // Set before any work, so a second tap in the same showing cannot open the hub twice or start
    // a run as well.
    actionTaken = true;
    AnalyticsFacade::LogTriple(kMenusEvent, kTitleContext, kMenusEvent);
    const Ref<UIManager> manager = *UIManager::Instance;
    if (!manager)
        return;
    manager->SetSolidBackground(true);
    if (Alive(Ref<brisol::Object>(manager->hubScreen.Get())))
    {
        // The hub gets the destination before it is shown, and clearing ours keeps it from being
        // used again at the next opening. If the hub is gone, the destination is kept.
        manager->hubScreen->pendingDestination = pendingDestination;
        pendingDestination = nullptr;
        manager->hubScreen->Show();
    }
    if (Alive(Ref<brisol::Object>(manager->statusBar.Get())))
        manager->statusBar->Show();
    Hide();
}

void TitleScreen::Play()
{
    if (actionTaken)
        return;
    actionTaken = true;
    // With runState at 1 the call ends before anything is logged or begun.
    if (const Ref<GameController> controller = GameController::get_Instance(); controller && controller->runState == 1)
        return;
    AnalyticsFacade::LogTriple(kPlayEvent, kTitleContext, kPlayEvent);
    if (const Ref<UIManager> manager = *UIManager::Instance)
        manager->BeginRun();
    // Takes back a scheduled start of the menu music, which could otherwise come in after the run
    // has begun.
    CancelInvoke(Text("PlayMenuMusic"));
    if (const Ref<OrvexEngine::GameObject> logo = CurrentLogo())
    {
        // Particles already emitted are removed before the fade, on inactive children too, so none
        // linger over it.
        auto systems = brisol::New<brisol::List<Ref<OrvexEngine::ParticleSystem>>>();
        logo->GetComponentsInChildren<OrvexEngine::ParticleSystem>(true, systems);
        for (int32_t i = 0; i < systems->get_Count(); ++i)
            systems->get_Item(i)->Clear();
    }
    FadeOut();
}

// Must choose as Show does, so that Play clears the logo on screen; null when that logo is gone.
// The default logo is held as a component and the localised one as an object, hence the different
// returns.
Ref<OrvexEngine::GameObject> TitleScreen::CurrentLogo()
{
    if (IsDefaultLanguage())
        return Alive(Ref<brisol::Object>(logoDefault.Get())) ? logoDefault->get_gameObject() : nullptr;
    return Alive(Ref<brisol::Object>(logoLocalised.Get())) ? logoLocalised : nullptr;
}

void TitleScreen::SetLogoTexture(Ref<OrvexEngine::Texture> texture)
{
    // All three are checked before anything changes, so a missing texture or target leaves the
    // sprite logo as it is.
    if (!Alive(Ref<brisol::Object>(texture.Get())) || !Alive(Ref<brisol::Object>(logoSprite.Get())) ||
        !Alive(Ref<brisol::Object>(logoRenderer.Get())))
        return;
    if (const Ref<Toolkit::UIWidget> sprite = logoSprite->GetComponent<Toolkit::UIWidget>())
        sprite->set_enabled(false);
    if (const Ref<OrvexEngine::Renderer> renderer = logoRenderer->GetComponent<OrvexEngine::Renderer>())
    {
        renderer->set_enabled(true);
        if (const Ref<OrvexEngine::Material> material = renderer->get_material())
            material->set_mainTexture(texture);
    }
}

void TitleScreen::SetBadge(int32_t key, int32_t count)
{
    ScreenBadges::Show(badge, key, count);
}

void TitleScreen::OnBackKey()
{
    if (*UIManager::backKeyHandled)
        return;
    // The flag lives on UIManager, so other code that checks it sees this key press as taken; it
    // is set even when there is no dialog to ask with.
    UIManager::backKeyHandled = true;
    const Ref<UIManager> manager = *UIManager::Instance;
    if (!manager || !Alive(Ref<brisol::Object>(manager->confirmDialog.Get())))
        return;
    // Asked again while the question is open, the title still answers once.
    RemoveQuitHandlers();
    ConfirmDialog::SetAnswerHandlers<&TitleScreen::OnQuitAccepted, &TitleScreen::OnQuitCancelled>(
        Ref<TitleScreen>(this), true);
    manager->confirmDialog->Show(Text(StatusBar::kQuitMessageKey), Text(ScreenNames::kDialogYesKey),
                                 Text(ScreenNames::kDialogNoKey));
}

void TitleScreen::RemoveQuitHandlers()
{
    ConfirmDialog::SetAnswerHandlers<&TitleScreen::OnQuitAccepted, &TitleScreen::OnQuitCancelled>(
        Ref<TitleScreen>(this), false);
}

// The handlers go first, so a further answer during the 0.2 s delay cannot reach the title and
// schedule a second quit.
void TitleScreen::OnQuitAccepted()
{
    RemoveQuitHandlers();
    Invoke(Text(kQuitMethod), kQuitDelay);
}

// Only the subscription is undone; the question did not touch actionTaken, so the title's buttons
// work as before.
void TitleScreen::OnQuitCancelled()
{
    RemoveQuitHandlers();
}

void TitleScreen::QuitApplication()
{
    OrvexEngine::Application::Quit();
}

// The dialog's answers are class-wide: a title gone with its question open
// must not quit at the next one's yes.
void TitleScreen::OnDestroy()
{
    RemoveQuitHandlers();
}
} // namespace Game
