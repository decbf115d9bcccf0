/*
 * Registers the delegate types and the receiver component with the class system, then implements
 * the receivers whose message carries JSON. A message arrives by method name, its text goes to the
 * ListFromJson of the matching record type, and the finished list goes to a static event. The
 * receivers that forward a text or ignore it are inline in the header and appear here as
 * registrations alone. Awake gives the object its address, so a message sent to that name before
 * Awake has run has no object named by this code to reach.
 */
#include "game/pluginbridges/gamecentre/GameCenterManager.h"

#include "scriptapi/GameObject.h"

namespace Game
{
// The delegate types have no members of their own to register, so their Bind bodies stay empty;
// the registration itself is what makes each type known under its name.
BRISOL_REGISTER(PlayerAuthenticatedHandler, "Bilm", "Game")
void PlayerAuthenticatedHandler::Bind(brisol::ClassBuilder<PlayerAuthenticatedHandler>&) {}

BRISOL_REGISTER(PlayerAuthenticationFailedHandler, "Bilm", "Game")
void PlayerAuthenticationFailedHandler::Bind(brisol::ClassBuilder<PlayerAuthenticationFailedHandler>&) {}

BRISOL_REGISTER(GameCenterEventHandler, "Bilm", "Game")
void GameCenterEventHandler::Bind(brisol::ClassBuilder<GameCenterEventHandler>&) {}

BRISOL_REGISTER(GameCenterTextHandler, "Bilm", "Game")
void GameCenterTextHandler::Bind(brisol::ClassBuilder<GameCenterTextHandler>&) {}

BRISOL_REGISTER(GameCenterPlayersHandler, "Bilm", "Game")
void GameCenterPlayersHandler::Bind(brisol::ClassBuilder<GameCenterPlayersHandler>&) {}

BRISOL_REGISTER(GameCenterLeaderboardsHandler, "Bilm", "Game")
void GameCenterLeaderboardsHandler::Bind(brisol::ClassBuilder<GameCenterLeaderboardsHandler>&) {}

BRISOL_REGISTER(GameCenterScoresHandler, "Bilm", "Game")
void GameCenterScoresHandler::Bind(brisol::ClassBuilder<GameCenterScoresHandler>&) {}

BRISOL_REGISTER(GameCenterAchievementsHandler, "Bilm", "Game")
void GameCenterAchievementsHandler::Bind(brisol::ClassBuilder<GameCenterAchievementsHandler>&) {}

BRISOL_REGISTER(GameCenterAchievementMetadataHandler, "Bilm", "Game")
void GameCenterAchievementMetadataHandler::Bind(brisol::ClassBuilder<GameCenterAchievementMetadataHandler>&) {}

BRISOL_REGISTER(GameCenterManager, "Bilm", "Game")
void GameCenterManager::Bind(brisol::ClassBuilder<GameCenterManager>& c)
{
    // The strings are separate from the C++ names: renaming a method without its string leaves the
    // old name registered, and a receiver left out of this list compiles but is not registered for
    // calls by name.
    c.Method<&GameCenterManager::Awake>("Awake");
    c.Method<&GameCenterManager::loadPlayerDataDidFail>("loadPlayerDataDidFail");
    c.Method<&GameCenterManager::loadPlayerDataDidLoad>("loadPlayerDataDidLoad");
    c.Method<&GameCenterManager::playerDidLogOut>("playerDidLogOut");
    c.Method<&GameCenterManager::playerDidAuthenticate>("playerDidAuthenticate");
    c.Method<&GameCenterManager::playerAuthenticationFailed>("playerAuthenticationFailed");
    c.Method<&GameCenterManager::loadProfilePhotoDidLoad>("loadProfilePhotoDidLoad");
    c.Method<&GameCenterManager::loadProfilePhotoDidFail>("loadProfilePhotoDidFail");
    c.Method<&GameCenterManager::loadCategoryTitlesDidFail>("loadCategoryTitlesDidFail");
    c.Method<&GameCenterManager::categoriesDidLoad>("categoriesDidLoad");
    c.Method<&GameCenterManager::reportScoreDidFail>("reportScoreDidFail");
    c.Method<&GameCenterManager::reportScoreDidFinish>("reportScoreDidFinish");
    c.Method<&GameCenterManager::retrieveScoresDidFail>("retrieveScoresDidFail");
    c.Method<&GameCenterManager::retrieveScoresDidLoad>("retrieveScoresDidLoad");
    c.Method<&GameCenterManager::retrieveScoresForPlayerIdDidFail>("retrieveScoresForPlayerIdDidFail");
    c.Method<&GameCenterManager::retrieveScoresForPlayerIdDidLoad>("retrieveScoresForPlayerIdDidLoad");
    c.Method<&GameCenterManager::reportAchievementDidFail>("reportAchievementDidFail");
    c.Method<&GameCenterManager::reportAchievementDidFinish>("reportAchievementDidFinish");
    c.Method<&GameCenterManager::loadAchievementsDidFail>("loadAchievementsDidFail");
    c.Method<&GameCenterManager::achievementsDidLoad>("achievementsDidLoad");
    c.Method<&GameCenterManager::resetAchievementsDidFail>("resetAchievementsDidFail");
    c.Method<&GameCenterManager::resetAchievementsDidFinish>("resetAchievementsDidFinish");
    c.Method<&GameCenterManager::retrieveAchievementsMetaDataDidFail>("retrieveAchievementsMetaDataDidFail");
    c.Method<&GameCenterManager::achievementMetadataDidLoad>("achievementMetadataDidLoad");
}

void GameCenterManager::Awake()
{
    // The name is set in code, so the object the component sits on may be called something else in
    // the scene; from here on it carries the plugin's address.
    get_gameObject()->set_name(brisol::NewStringFromUTF8(kObjectName));
    // It is the whole game object that is kept, with its other components, because an answer may
    // arrive after the scene that asked for it is gone.
    DontDestroyOnLoad(Ref<OrvexEngine::Object>(get_gameObject().Get()));
}

void GameCenterManager::loadPlayerDataDidLoad(Ref<brisol::String> json)
{
    // The argument is evaluated before Invoke runs, so an exception from the parser leaves before
    // a handler is called. Handlers therefore see a complete list or nothing.
    PlayerDataLoaded.Invoke(GameCenterPlayer::ListFromJson(json));
}

void GameCenterManager::categoriesDidLoad(Ref<brisol::String> json)
{
    // Unlike the other list messages this one is a JSON object, not an array, which is why its
    // record type has a parser of its own.
    CategoriesLoaded.Invoke(GameCenterLeaderboard::ListFromJson(json));
}

void GameCenterManager::retrieveScoresDidLoad(Ref<brisol::String> json)
{
    ScoresLoaded.Invoke(GameCenterScore::ListFromJson(json));
}

void GameCenterManager::retrieveScoresForPlayerIdDidLoad(Ref<brisol::String> json)
{
    // Same parser as for retrieveScoresDidLoad; the separate event is the only thing that tells a
    // listener which of the two requests was answered.
    ScoresForPlayerIdLoaded.Invoke(GameCenterScore::ListFromJson(json));
}

void GameCenterManager::achievementsDidLoad(Ref<brisol::String> json)
{
    AchievementsLoaded.Invoke(GameCenterAchievement::ListFromJson(json));
}

void GameCenterManager::achievementMetadataDidLoad(Ref<brisol::String> json)
{
    AchievementMetadataLoaded.Invoke(GameCenterAchievementMetadata::ListFromJson(json));
}
} // namespace Game
