#pragma once

// TitleScreen: the first screen shown, the logo over the scene. The game
// controller prepares and plays its intro; its play action starts a run and
// fades it out, its menus action opens the hub (at a pending destination
// when one is set); the back key asks whether to quit.

#include "game/gameplay/BadgeDisplay.h"
#include "game/screens/GameScreen.h"
#include "platform/brisol/Array.h"
#include "platform/brisol/Delegate.h"
#include "platform/brisol/Event.h"
#include "platform/brisol/List.h"
#include "platform/brisol/String.h"
#include "scriptapi/Texture.h"
#include "toolkit/UIPanelAlpha.h"
#include "toolkit/UIWidget.h"

namespace Game
{
class TitleIntroHandler : public brisol::DelegateType<void>
{
    BRISOL_CLASS(TitleIntroHandler, brisol::MulticastDelegate)
};

class TitleScreen : public GameScreen
{
    BRISOL_CLASS(TitleScreen, GameScreen)

public:
    using IntroHandler = TitleIntroHandler;
    using ObjectList = brisol::List<brisol::Ref<OrvexEngine::GameObject>>;
    using AlphaArray = brisol::ArrayOf<brisol::Ref<Toolkit::UIPanelAlpha>>;

    static constexpr float kGroupARise = 1000.0f;
    static constexpr float kGroupBRise = 200.0f;
    static constexpr int32_t kGroupEase = 13;
    static constexpr int32_t kFadeEase = 4;

    void ctor();
    void Awake() override;
    void Start();
    void Show() override;

    // The intro (TitleScreenIntro.cpp).
    void PrepareIntro();
    void PlayIntro();
    void RaiseGroupB();
    void PlayMenuMusic();
    void OnGroupALanded();
    void OnGroupBLanded();

    void OpenMenus();
    void Play();
    void SetLogoTexture(brisol::Ref<OrvexEngine::Texture> texture);
    void SetBadge(int32_t key, int32_t count);

    // The fade-out after play (TitleScreenIntro.cpp).
    void FadeOut();
    void SetAlpha(float alpha);
    void OnFadedOut();

    void OnBackKey();
    void OnQuitAccepted();
    void OnQuitCancelled();
    void QuitApplication();
    void OnDestroy();

    brisol::Ref<brisol::String> get_pendingDestination() { return pendingDestination; }
    void set_pendingDestination(brisol::Ref<brisol::String> value) { pendingDestination = value; }
    static void add_IntroStarted(brisol::Ref<IntroHandler> handler) { IntroStarted.Add(handler); }
    static void remove_IntroStarted(brisol::Ref<IntroHandler> handler) { IntroStarted.Remove(handler); }
    static inline brisol::StaticEvent<IntroHandler> IntroStarted;

    brisol::Ref<ObjectList> groupA;
    brisol::Ref<ObjectList> groupB;
    brisol::Ref<OrvexEngine::GameObject> logoLocalised;
    brisol::Ref<Toolkit::UIWidget> logoWidget;
    brisol::Ref<Toolkit::UIWidget> logoDefault;
    brisol::Ref<OrvexEngine::GameObject> logoSprite;
    brisol::Ref<OrvexEngine::GameObject> logoRenderer;
    brisol::Ref<AlphaArray> fadeWidgets;
    brisol::Ref<BadgeDisplay> badge;
    bool actionTaken = false;
    float fadeTime = 1.5f;
    brisol::Ref<brisol::String> pendingDestination;
    // Set by the launch before it opens the menus for a pending notice.
    bool noticeShown = false;

private:
    // The current language is the default one.
    static bool IsDefaultLanguage();
    // The logo the current language shows.
    brisol::Ref<OrvexEngine::GameObject> CurrentLogo();
    void RemoveQuitHandlers();
};
} // namespace Game
