/*
 * Declares a component with one small method per multiplayer event, each of which passes its own
 * name and argument to Write. The overloads for counts and texts turn the argument into a standard
 * string and meet in the base overload, which does the logging. Subscriptions last from OnEnable
 * to OnDisable, so the component logs only while it is enabled.
 */
#pragma once

// GameCenterMultiplayerListener: a debugging aid that logs every event of
// the multiplayer manager, one line each, in debug builds only. Enabling it
// subscribes one handler per event; disabling it removes them all.

#include "game/pluginbridges/gamecentre/GameCenterMultiplayerManager.h"

#include <string>

namespace Game
{
class GameCenterMultiplayerListener : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(GameCenterMultiplayerListener, OrvexEngine::MonoBehaviour)

public:
    // The engine calls the two in turn as the component is switched on and off, which keeps each
    // subscription matched by one removal.
    void OnEnable() { Subscribe(true); }
    void OnDisable() { Subscribe(false); }

    // The text logged repeats the method's name by hand, so a renamed method needs its string
    // changed as well, along with its entry in Bind.
    void matchmakerCancelled() { Write("matchmakerCancelled"); }
    void matchmakerFoundMatch(int32_t expected) { Write("matchmakerFoundMatch", expected); }
    void friendRequestComposerFinished() { Write("friendRequestComposerFinished"); }
    void playerConnectedToMatch(Ref<brisol::String> playerId) { Write("playerConnectedToMatch", playerId); }
    void playerDisconnectedFromMatch(Ref<brisol::String> playerId)
    {
        Write("playerDisconnectedFromMatch", playerId);
    }
    void inviteRequestReceived() { Write("inviteRequestReceived"); }
    void playerIsSpeaking(Ref<brisol::String> playerId) { Write("playerIsSpeaking", playerId); }
    void playerIsSilent(Ref<brisol::String> playerId) { Write("playerIsSilent", playerId); }
    void findMatchFailed(Ref<brisol::String> error) { Write("findMatchFailed", error); }
    void findMatchFinished(int32_t expected) { Write("findMatchFinished", expected); }
    void addPlayersToMatchFailed(Ref<brisol::String> error) { Write("addPlayersToMatchFailed", error); }
    void findAllActivityFailed(Ref<brisol::String> error) { Write("findAllActivityFailed", error); }
    void findAllActivityFinished(int32_t players) { Write("findAllActivityFinished", players); }
    void findPlayerGroupActivityFailed(Ref<brisol::String> error)
    {
        Write("findPlayerGroupActivityFailed", error);
    }
    void findPlayerGroupActivityFinished(int32_t players)
    {
        Write("findPlayerGroupActivityFinished", players);
    }
    void matchBestScoresFailed(Ref<brisol::String> error) { Write("matchBestScoresFailed", error); }

private:
    void Subscribe(bool add);
    // Nothing outside debug builds.
    static void Write(const char* event, const std::string& detail = {});
    // A number never becomes an empty text, so a count of 0 is still shown, as in
    // "findAllActivityFinished 0". An empty string in the overload below logs the name alone.
    static void Write(const char* event, int32_t value) { Write(event, std::to_string(value)); }
    static void Write(const char* event, const Ref<brisol::String>& text)
    {
        Write(event, brisol::StringToUTF8(text.Get()));
    }
};
} // namespace Game
