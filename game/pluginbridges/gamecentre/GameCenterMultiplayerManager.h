/*
 * Declares the component that receives match, matchmaking and voice messages and republishes them
 * as static events, in the same pattern as GameCenterManager. Receivers either drop the text, pass
 * it on unchanged, or parse it to a count first. It includes that manager's header for the event
 * macro and the two general handler types, and adds only the handler for counts.
 */
#pragma once

// GameCenterMultiplayerManager: the receiver of the native plugin's match,
// matchmaking and voice-chat happenings, on the object
// "GameCenterMultiplayerManager". Each message becomes a static event; an
// integer message that is no decimal 32-bit number raises (reported by the
// message delivery) and raises no event, also when nobody listens.

#include "game/pluginbridges/gamecentre/GameCenterManager.h"

namespace Game
{
// Carries a number that has already been parsed. The range is not checked, so a negative count
// such as "-1" reaches the handlers as -1.
class GameCenterCountHandler : public brisol::DelegateType<void, int32_t>
{
    BRISOL_CLASS(GameCenterCountHandler, brisol::MulticastDelegate)
};

class GameCenterMultiplayerManager : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(GameCenterMultiplayerManager, OrvexEngine::MonoBehaviour)

public:
    // Must equal the name to which the plugin sends these messages; it is separate from
    // GameCenterManager::kObjectName, so each manager receives only its own.
    static constexpr char kObjectName[] = "GameCenterMultiplayerManager";

    // As in GameCenterManager, the events outlive the component, and handlers stay until remove_
    // is called with a matching delegate.
    GAME_CENTER_EVENT(MatchmakerCancelled, GameCenterEventHandler)
    GAME_CENTER_EVENT(MatchmakerFoundMatch, GameCenterCountHandler)
    GAME_CENTER_EVENT(FriendRequestComposerFinished, GameCenterEventHandler)
    GAME_CENTER_EVENT(PlayerConnectedToMatch, GameCenterTextHandler)
    GAME_CENTER_EVENT(PlayerDisconnectedFromMatch, GameCenterTextHandler)
    GAME_CENTER_EVENT(InviteRequestReceived, GameCenterEventHandler)
    GAME_CENTER_EVENT(PlayerIsSpeaking, GameCenterTextHandler)
    GAME_CENTER_EVENT(PlayerIsSilent, GameCenterTextHandler)
    GAME_CENTER_EVENT(FindMatchFailed, GameCenterTextHandler)
    GAME_CENTER_EVENT(FindMatchFinished, GameCenterCountHandler)
    GAME_CENTER_EVENT(AddPlayersToMatchFailed, GameCenterTextHandler)
    GAME_CENTER_EVENT(FindAllActivityFailed, GameCenterTextHandler)
    GAME_CENTER_EVENT(FindAllActivityFinished, GameCenterCountHandler)
    GAME_CENTER_EVENT(FindPlayerGroupActivityFailed, GameCenterTextHandler)
    GAME_CENTER_EVENT(FindPlayerGroupActivityFinished, GameCenterCountHandler)
    GAME_CENTER_EVENT(MatchBestScoresFailed, GameCenterTextHandler)

    // The native side writes counts as "%i": optional white space around an
    // optional sign and decimal digits. FormatException or
    // OverflowException otherwise.
    static int32_t ParseCount(const Ref<brisol::String>& text);

    // Names the object and keeps it across scene loads, so that messages still find it when a
    // match spans several scenes.
    void Awake();

    void matchmakerWasCancelled(Ref<brisol::String>) { MatchmakerCancelled.Invoke(); }
    // ParseCount runs before Invoke, so a malformed count stops here and the event is not raised
    // with a made-up number such as 0.
    void matchmakerFoundMatchWithExpectedPlayerCount(Ref<brisol::String> count)
    {
        MatchmakerFoundMatch.Invoke(ParseCount(count));
    }
    void friendRequestComposeViewControllerDidFinish(Ref<brisol::String>) { FriendRequestComposerFinished.Invoke(); }
    void playerDidConnectToMatch(Ref<brisol::String> playerId) { PlayerConnectedToMatch.Invoke(playerId); }
    void playerDidDisconnectFromMatch(Ref<brisol::String> playerId) { PlayerDisconnectedFromMatch.Invoke(playerId); }
    // Reports only that an invitation came; the text is dropped, so a listener gets no details of
    // it.
    void inviteRequestReceived(Ref<brisol::String>) { InviteRequestReceived.Invoke(); }
    void playerIsSpeaking(Ref<brisol::String> playerId) { PlayerIsSpeaking.Invoke(playerId); }
    void playerIsSilent(Ref<brisol::String> playerId) { PlayerIsSilent.Invoke(playerId); }
    // Receiver names follow the messages and event names are shorter. The programmatic search has
    // its own pair, FindMatchFailed and FindMatchFinished, apart from the MatchmakerCancelled and
    // MatchmakerFoundMatch pair.
    void findMatchProgramaticallyFailed(Ref<brisol::String> error) { FindMatchFailed.Invoke(error); }
    void findMatchProgramaticallyFinishedWithExpectedPlayerCount(Ref<brisol::String> count)
    {
        FindMatchFinished.Invoke(ParseCount(count));
    }
    void addPlayersToCurrentMatchFailed(Ref<brisol::String> error) { AddPlayersToMatchFailed.Invoke(error); }
    void findAllActivityFailed(Ref<brisol::String> error) { FindAllActivityFailed.Invoke(error); }
    void findAllActivityFinished(Ref<brisol::String> count) { FindAllActivityFinished.Invoke(ParseCount(count)); }
    // "ForPlayerGroup" in the message becomes "FindPlayerGroupActivity" in the event; the general
    // activity query above has its own pair, so the two results cannot be confused.
    void findAllActivityForPlayerGroupFailed(Ref<brisol::String> error)
    {
        FindPlayerGroupActivityFailed.Invoke(error);
    }
    void findAllActivityForPlayerGroupFinished(Ref<brisol::String> count)
    {
        FindPlayerGroupActivityFinished.Invoke(ParseCount(count));
    }
    // This class offers only the failure of this request; it has no receiver or event for a
    // success.
    void retrieveMatchesBestScoresDidFail(Ref<brisol::String> error) { MatchBestScoresFailed.Invoke(error); }
};
} // namespace Game
