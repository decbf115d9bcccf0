/*
 * Registers the count delegate and the multiplayer receiver, and implements the two methods that
 * are more than a one-line forward. ParseCount is called by the inline receivers for messages that
 * carry a number, and Awake makes the object reachable for the plugin.
 */
#include "game/pluginbridges/gamecentre/GameCenterMultiplayerManager.h"

#include "game/pluginbridges/gamecentre/GameCenterFields.h"
#include "scriptapi/GameObject.h"

namespace Game
{
BRISOL_REGISTER(GameCenterCountHandler, "Bilm", "Game")
void GameCenterCountHandler::Bind(brisol::ClassBuilder<GameCenterCountHandler>&) {}

BRISOL_REGISTER(GameCenterMultiplayerManager, "Bilm", "Game")
void GameCenterMultiplayerManager::Bind(brisol::ClassBuilder<GameCenterMultiplayerManager>& c)
{
    using M = GameCenterMultiplayerManager;
    // The registered names are those of the receivers, not of the events, and the two often
    // differ: matchmakerWasCancelled raises MatchmakerCancelled. Spellings such as
    // "Programatically" are part of the name and must stay the same in method and string.
    c.Method<&M::Awake>("Awake");
    c.Method<&M::matchmakerWasCancelled>("matchmakerWasCancelled");
    c.Method<&M::matchmakerFoundMatchWithExpectedPlayerCount>("matchmakerFoundMatchWithExpectedPlayerCount");
    c.Method<&M::friendRequestComposeViewControllerDidFinish>("friendRequestComposeViewControllerDidFinish");
    c.Method<&M::playerDidConnectToMatch>("playerDidConnectToMatch");
    c.Method<&M::playerDidDisconnectFromMatch>("playerDidDisconnectFromMatch");
    c.Method<&M::inviteRequestReceived>("inviteRequestReceived");
    c.Method<&M::playerIsSpeaking>("playerIsSpeaking");
    c.Method<&M::playerIsSilent>("playerIsSilent");
    c.Method<&M::findMatchProgramaticallyFailed>("findMatchProgramaticallyFailed");
    c.Method<&M::findMatchProgramaticallyFinishedWithExpectedPlayerCount>(
        "findMatchProgramaticallyFinishedWithExpectedPlayerCount");
    c.Method<&M::addPlayersToCurrentMatchFailed>("addPlayersToCurrentMatchFailed");
    c.Method<&M::findAllActivityFailed>("findAllActivityFailed");
    c.Method<&M::findAllActivityFinished>("findAllActivityFinished");
    c.Method<&M::findAllActivityForPlayerGroupFailed>("findAllActivityForPlayerGroupFailed");
    c.Method<&M::findAllActivityForPlayerGroupFinished>("findAllActivityForPlayerGroupFinished");
    c.Method<&M::retrieveMatchesBestScoresDidFail>("retrieveMatchesBestScoresDidFail");
}

int32_t GameCenterMultiplayerManager::ParseCount(const Ref<brisol::String>& text)
{
    // The string is wrapped as a JSON value so that counts follow the same rules as the record
    // fields. " 4 " gives 4, "4.0" raises FormatException, and "2147483648", one above the largest
    // int32_t, raises OverflowException.
    return GameCenterFields::Int32(Ref<brisol::Object>(text.Get()));
}

void GameCenterMultiplayerManager::Awake()
{
    // Uses a different object name from GameCenterManager, so the two components need separate
    // game objects; on a shared one, the later Awake would overwrite the other's name.
    get_gameObject()->set_name(brisol::NewStringFromUTF8(kObjectName));
    DontDestroyOnLoad(Ref<OrvexEngine::Object>(get_gameObject().Get()));
}
} // namespace Game
