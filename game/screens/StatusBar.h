#pragma once

// StatusBar: the menu screens' top bar. It shows the coin and gem balances
// and the current screen's title, keeps the current and previous screen,
// and owns the back navigation between the menus, with the question
// whether to quit on the hub.

#include "game/common/ScreenNames.h"
#include "game/screens/GameScreen.h"
#include "game/services/PlayTimeClock.h"
#include "platform/brisol/String.h"
#include "toolkit/UITextLabel.h"

namespace Game
{
class TitleScreen;
class HubScreen;
class StoreTabScreen;
class ContentListScreen;
class GameOverScreen;

class StatusBar : public GameScreen
{
    BRISOL_CLASS(StatusBar, GameScreen)

public:
    static constexpr char kTitleSeparator[] = "/";
    static constexpr char kExtraCaptionChild[] = "Caption";
    static constexpr const char* kQuitMessageKey = ScreenNames::kQuitMessageKey;
    static constexpr char kQuitMethod[] = "QuitApplication";
    static constexpr float kQuitDelay = 0.2f;

    void Start();
    void WireScreens();
    void Show() override;
    void RefreshCounters();
    brisol::Ref<brisol::String> SetTitle(brisol::Ref<brisol::String> key,
                                         brisol::Ref<brisol::String> subtitle);
    void SetCurrentScreen(brisol::Ref<GameScreen> screen);
    void HideExtra();
    void LayoutExtraCaption();
    void OnBackKey();
    void GoBack();
    void AskQuit();
    void UnsubscribeQuit();
    void OnQuitAccepted();
    void QuitApplication();
    bool IsOnSubScreen();
    bool IsOnGameOver();
    void OnOfferWallButton();
    void OnPlayButton();

    brisol::Ref<OrvexEngine::GameObject> titleObject;
    brisol::Ref<OrvexEngine::GameObject> extraObject;
    brisol::Ref<Toolkit::UITextLabel> coinsLabel;
    brisol::Ref<Toolkit::UITextLabel> gemsLabel;
    brisol::Ref<GameScreen> previousScreen;
    brisol::Ref<GameScreen> currentScreen;
    brisol::Ref<TitleScreen> titleScreen;
    brisol::Ref<HubScreen> hubScreen;
    brisol::Ref<StoreTabScreen> storeScreen;
    // A screen over the hub: going back from it also hides the hub.
    brisol::Ref<ContentListScreen> coverScreen;
    brisol::Ref<GameOverScreen> gameOverScreen;
    brisol::Ref<PlayTimeClock> playTime;
    // Set while the player came to the menus from the title; a run clears it.
    bool inMenus = true;
    brisol::Ref<brisol::String> titleKey;
    brisol::Ref<brisol::String> previousTitleKey;
};
} // namespace Game
