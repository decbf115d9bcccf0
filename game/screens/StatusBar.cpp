/*
 * Runs the bar above the menus: balances, title, and the way back from one screen to another.
 * Start fills the typed screen references, which the navigation then compares with currentScreen
 * and previousScreen. Screens report themselves through SetTitle and SetCurrentScreen when they
 * open, and GoBack derives its target from that one step of history. The back key goes through
 * OnBackKey, which asks about quitting on the hub and otherwise calls GoBack.
 */
#include "game/screens/StatusBar.h"

#include "game/common/ScreenNames.h"
#include "game/data/LocalizationService.h"
#include "game/data/ServiceRegistry.h"
#include "game/screens/ConfirmDialog.h"
#include "game/screens/ContentListScreen.h"
#include "game/screens/GameOverScreen.h"
#include "game/screens/HubScreen.h"
#include "game/screens/PrefabResources.h"
#include "game/screens/StoreTabScreen.h"
#include "game/screens/TitleScreen.h"
#include "game/screens/UIManager.h"
#include "game/services/AnalyticsFacade.h"
#include "game/sdkclients/platformservices/PlatformServices.h"
#include "game/services/StateRegistry.h"
#include "platform/brisol/ClassOf.h"
#include "scriptapi/Application.h"
#include "scriptapi/Transform.h"
#include "scriptlibs/tools/ReflectionTools.h"
#include "toolkit/UILocalize.h"

#include <string>

namespace Game
{
namespace
{
using brisol::Ref;

constexpr char kBackEvent[] = "Back";
constexpr char kTitleTarget[] = "Title";
constexpr char kGameOverTarget[] = "GameOver";
constexpr char kMenuTarget[] = "Menu";
constexpr char kPlayEvent[] = "Play";
constexpr char kOfferWallEvent[] = "OfferWall";
constexpr char kStatusBarContext[] = "StatusBar";

// The caption heights of the languages whose text runs longer.
struct CaptionHeight
{
    const char* language;
    float height;
};
constexpr CaptionHeight kCaptionHeights[] = {{"French", 20.0f},  {"German", 25.0f},     {"Italian", 20.0f},
                                             {"Spanish", 20.0f}, {"Portuguese", 20.0f}, {"Russian", 30.0f},
                                             {"Turkish", 20.0f}};
constexpr float kOtherCaptionHeight = 12.0f;
constexpr float kCaptionX = 65.0f;
constexpr float kCaptionZ = -15.0f;

bool Alive(const Ref<brisol::Object>& object)
{
    return PrefabResources::Alive(object);
}

// Compares identity through the common base, so that differently typed references can be matched.
// A null screen equals nothing, not even another null, so an unset currentScreen never passes for
// an unwired screen.
template <typename T>
bool Same(const Ref<GameScreen>& screen, const Ref<T>& other)
{
    return !screen.IsNull() &&
           static_cast<brisol::Object*>(screen.Get()) == static_cast<brisol::Object*>(other.Get());
}

bool ObjectActive(const Ref<GameScreen>& screen)
{
    return Alive(Ref<brisol::Object>(screen.Get())) && screen->get_gameObject()->get_activeSelf();
}

// Turns null into an empty string, so callers can join and compare titles without a check of their
// own.
std::string Utf8(const Ref<brisol::String>& text)
{
    return text.IsNull() ? std::string() : text->ToUTF8();
}
} // namespace

BRISOL_REGISTER(StatusBar, "Bilm", "Game")
void StatusBar::Bind(brisol::ClassBuilder<StatusBar>& c)
{
    c.Field("titleObject", &StatusBar::titleObject);
    c.Field("extraObject", &StatusBar::extraObject);
    c.Field("coinsLabel", &StatusBar::coinsLabel);
    c.Field("gemsLabel", &StatusBar::gemsLabel);
    c.Field("previousScreen", &StatusBar::previousScreen);
    c.Field("currentScreen", &StatusBar::currentScreen);
    c.Field("titleScreen", &StatusBar::titleScreen);
    c.Field("hubScreen", &StatusBar::hubScreen);
    c.Field("storeScreen", &StatusBar::storeScreen);
    c.Field("coverScreen", &StatusBar::coverScreen);
    c.Field("gameOverScreen", &StatusBar::gameOverScreen);
    c.Field("playTime", &StatusBar::playTime, brisol::kFieldPrivate);
    c.Field("inMenus", &StatusBar::inMenus);
    c.Field("titleKey", &StatusBar::titleKey, brisol::kFieldPrivate);
    c.Field("previousTitleKey", &StatusBar::previousTitleKey, brisol::kFieldPrivate);
    c.Method<&StatusBar::Start>("Start");
    c.Method<&StatusBar::RefreshCounters>("RefreshCounters");
    c.Method<&StatusBar::SetTitle>("SetTitle");
    c.Method<&StatusBar::SetCurrentScreen>("SetCurrentScreen");
    c.Method<&StatusBar::HideExtra>("HideExtra");
    c.Method<&StatusBar::OnBackKey>("OnBackKey");
    c.Method<&StatusBar::GoBack>("GoBack");
    c.Method<&StatusBar::UnsubscribeQuit>("UnsubscribeQuit");
    c.Method<&StatusBar::OnQuitAccepted>("OnQuitAccepted");
    // Registered under the same constant that OnQuitAccepted passes to Invoke, so the two names
    // cannot drift apart.
    c.Method<&StatusBar::QuitApplication>(kQuitMethod);
    c.Method<&StatusBar::IsOnSubScreen>("IsOnSubScreen");
    c.Method<&StatusBar::IsOnGameOver>("IsOnGameOver");
    c.Method<&StatusBar::OnOfferWallButton>("OnOfferWallButton");
    c.Method<&StatusBar::OnPlayButton>("OnPlayButton");
}

void StatusBar::Start()
{
    // The references must be in place before any navigation: until then Same finds no match for
    // them, and GoBack has no hub to show.
    WireScreens();
    playTime = ServiceRegistry::Find<PlayTimeClock>();
}

// Fills each field whose type is a GameScreen subclass with the manager's screen of that type,
// found by reflection. A further screen field of this kind needs no line of its own here.
void StatusBar::WireScreens()
{
    const Ref<UIManager> manager = *UIManager::Instance;
    if (!manager)
        return;
    const brisol::Class* screenBase = brisol::ClassOf<GameScreen>();
    for (const brisol::Field* field : ScriptLibs::ReflectionTools::InstanceFields(GetClass()))
    {
        // The base type itself is left out, because previousScreen and currentScreen are declared
        // as GameScreen and hold navigation state, not a fixed screen.
        if (field->type == nullptr || field->type == screenBase || !field->type->IsSubclassOf(screenBase))
            continue;
        // Writes the field through its byte offset as a plain object reference. This relies on Ref
        // having one layout for every type, and on the subclass test above having let only
        // reference fields to screens through.
        Ref<brisol::Object>& slot =
            *reinterpret_cast<Ref<brisol::Object>*>(reinterpret_cast<char*>(this) + field->offset);
        slot = Ref<brisol::Object>(manager->GetUI(field->type).Get());
    }
}

void StatusBar::Show()
{
    GameScreen::Show();
    RefreshCounters();
    HideExtra();
    // The caption is placed while its object is hidden, so it is already in position when the
    // object is next activated.
    LayoutExtraCaption();
}

void StatusBar::RefreshCounters()
{
    const Ref<StateRegistry> state = StateRegistry::Instance();
    const Ref<StateRecord> player = state ? state->GetPlayerRecord() : nullptr;
    // Without a record the labels keep the text they had.
    if (!player)
        return;
    if (Alive(Ref<brisol::Object>(coinsLabel.Get())))
        coinsLabel->set_text(brisol::NewStringFromUTF8(std::to_string(player->Coins).c_str()));
    if (Alive(Ref<brisol::Object>(gemsLabel.Get())))
        gemsLabel->set_text(brisol::NewStringFromUTF8(std::to_string(player->Gems).c_str()));
}

// Only the key is localized onto the label; the subtitle goes into titleKey, which GoBack uses as
// analytics context. If the title was "Hub", SetTitle("Store", "Hats") leaves "Store/Hats" in
// titleKey and returns "Hub".
Ref<brisol::String> StatusBar::SetTitle(Ref<brisol::String> key, Ref<brisol::String> subtitle)
{
    if (Alive(Ref<brisol::Object>(titleObject.Get())))
    {
        if (const Ref<Toolkit::UILocalize> localize = titleObject->GetComponent<Toolkit::UILocalize>())
        {
            localize->useFormat = false;
            localize->key = key;
            localize->Localize();
        }
    }
    previousTitleKey = titleKey;
    titleKey = key;
    if (!subtitle.IsNull() && subtitle->GetLength() > 0)
        titleKey = brisol::NewStringFromUTF8((Utf8(key) + kTitleSeparator + Utf8(subtitle)).c_str());
    // The first title has no predecessor and so becomes its own, which gives the caller and GoBack
    // a text to work with.
    if (previousTitleKey.IsNull())
        previousTitleKey = titleKey;
    return previousTitleKey;
}

// Keeps one step of history. Setting the same screen twice overwrites that step: after game over,
// store, store, the previous screen is the store, and GoBack leads to the hub instead of the
// game-over screen.
void StatusBar::SetCurrentScreen(Ref<GameScreen> screen)
{
    previousScreen = currentScreen;
    currentScreen = screen;
}

void StatusBar::HideExtra()
{
    if (Alive(Ref<brisol::Object>(extraObject.Get())))
        extraObject->SetActiveRecursively(false);
}

void StatusBar::LayoutExtraCaption()
{
    if (!Alive(Ref<brisol::Object>(extraObject.Get())))
        return;
    const Ref<OrvexEngine::Transform> caption =
        extraObject->get_transform()->Find(brisol::NewStringFromUTF8(kExtraCaptionChild));
    if (!caption)
        return;
    // The service is fetched only once it reports ready. Until then the language is empty, matches
    // no entry and gets the default height.
    const Ref<LocalizationService> localization =
        LocalizationService::IsReady() ? LocalizationService::GetOrCreate() : nullptr;
    const std::string language = localization ? Utf8(localization->get_currentLanguage()) : std::string();
    float height = kOtherCaptionHeight;
    for (const CaptionHeight& entry : kCaptionHeights)
    {
        // The match is exact and by language name: "German" gives 25, an unlisted language keeps
        // 12.
        if (language == entry.language)
            height = entry.height;
    }
    caption->set_localPosition(OrvexEngine::Vector3(kCaptionX, height, kCaptionZ));
}

void StatusBar::OnBackKey()
{
    if (*UIManager::backKeyHandled)
        return;
    // Set before acting, so that other code checking this shared flag sees the key press as taken
    // while the dialog or the next screen opens.
    UIManager::backKeyHandled = true;
    if (Same(currentScreen, hubScreen))
        AskQuit();
    else
        GoBack();
}

// Leaves the current screen for the one behind it. The hub is the usual target and keeps the bar;
// the title and the game-over screen are shown without it, which is why hideBar is set exactly
// where one of them is chosen.
void StatusBar::GoBack()
{
    PlatformServices::HideActivityIndicator();
    if (playTime)
        playTime->UpdateTotal();
    Ref<GameScreen> target(hubScreen.Get());
    bool hideBar = false;
    // Read before the target is shown, because a screen's Show may call SetTitle and shift both
    // keys.
    std::string context = Utf8(previousTitleKey);
    std::string targetText = kMenuTarget;
    if (Same(currentScreen, hubScreen))
    {
        // From the hub, inMenus decides between the title and the game-over screen. OnBackKey does
        // not lead here, since it asks about quitting on the hub; a direct call of GoBack does.
        target = inMenus ? Ref<GameScreen>(titleScreen.Get()) : Ref<GameScreen>(gameOverScreen.Get());
        hideBar = true;
    }
    else if (Same(currentScreen, storeScreen) && Same(previousScreen, gameOverScreen))
    {
        target = Ref<GameScreen>(gameOverScreen.Get());
        hideBar = true;
    }
    // Hidden before the target is shown: a screen's Show may call SetCurrentScreen, as
    // StatsScreen's does, and currentScreen would then already be the target.
    if (Alive(Ref<brisol::Object>(currentScreen.Get())))
        currentScreen->Hide();
    if (Alive(Ref<brisol::Object>(target.Get())))
        target->Show();
    if (Same(target, titleScreen))
    {
        // For the title screen the log takes titleKey as it stands after Show, not the previous
        // key read above.
        context = Utf8(titleKey);
        targetText = kTitleTarget;
    }
    else if (Same(target, gameOverScreen))
    {
        targetText = kGameOverTarget;
    }
    AnalyticsFacade::LogTriple(kBackEvent, context, targetText);
    // Checked after the target is shown, since that may just have activated the hub beneath a
    // cover screen that is still active.
    if (ObjectActive(Ref<GameScreen>(coverScreen.Get())) && ObjectActive(Ref<GameScreen>(hubScreen.Get())))
        hubScreen->Hide();
    if (hideBar)
        Hide();
}

void StatusBar::AskQuit()
{
    const Ref<UIManager> manager = *UIManager::Instance;
    // Leaves before subscribing, so that no handler waits for an answer to a dialog that never
    // opens.
    if (!manager || !Alive(Ref<brisol::Object>(manager->confirmDialog.Get())))
        return;
    const Ref<StatusBar> self(this);
    // Both handlers are added before the dialog is shown, so that no answer can come ahead of
    // them.
    ConfirmDialog::add_Confirmed(
        brisol::MakeDelegate<ConfirmDialog::ResultHandler, &StatusBar::OnQuitAccepted>(self));
    ConfirmDialog::add_Cancelled(
        brisol::MakeDelegate<ConfirmDialog::ResultHandler, &StatusBar::UnsubscribeQuit>(self));
    manager->confirmDialog->Show(brisol::NewStringFromUTF8(kQuitMessageKey),
                                 brisol::NewStringFromUTF8(ScreenNames::kDialogYesKey),
                                 brisol::NewStringFromUTF8(ScreenNames::kDialogNoKey));
}

// Serves as the Cancelled handler and takes both handlers off, so that a later answer to another
// question does not quit the game. The delegates are built anew, so removal relies on equal target
// and method counting as the same handler.
void StatusBar::UnsubscribeQuit()
{
    const Ref<StatusBar> self(this);
    ConfirmDialog::remove_Confirmed(
        brisol::MakeDelegate<ConfirmDialog::ResultHandler, &StatusBar::OnQuitAccepted>(self));
    ConfirmDialog::remove_Cancelled(
        brisol::MakeDelegate<ConfirmDialog::ResultHandler, &StatusBar::UnsubscribeQuit>(self));
}

void StatusBar::OnQuitAccepted()
{
    // Quits through a delayed call by name, not directly, so the game runs on for kQuitDelay after
    // the answer.
    Invoke(brisol::NewStringFromUTF8(kQuitMethod), kQuitDelay);
}

void StatusBar::QuitApplication()
{
    OrvexEngine::Application::Quit();
}

// True only one step away from the hub: hub to store gives true, but going on from the store to
// the content list gives false, because the previous screen is then the store.
bool StatusBar::IsOnSubScreen()
{
    return !Same(currentScreen, titleScreen) && !Same(currentScreen, hubScreen) &&
           Same(previousScreen, hubScreen);
}

bool StatusBar::IsOnGameOver()
{
    return Same(currentScreen, gameOverScreen);
}

void StatusBar::OnOfferWallButton()
{
    AnalyticsFacade::LogTriple(kOfferWallEvent, kStatusBarContext, kOfferWallEvent);
    PlatformServices::ShowOfferWall();
}

void StatusBar::OnPlayButton()
{
    // Logged first, so the press is recorded even when there is no manager to begin a run.
    AnalyticsFacade::LogTriple(kPlayEvent, kStatusBarContext, kPlayEvent);
    if (const Ref<UIManager> manager = *UIManager::Instance)
        manager->BeginRun();
}
} // namespace Game
