/*
 * Subscribes and unsubscribes the listener's logging methods and writes the log lines. OnEnable
 * and OnDisable both end in Subscribe, which walks one table of event and method pairs and hands
 * each to Toggle with the same flag. When the manager raises an event, the subscribed method
 * formats its argument through a Write overload, and the base Write decides whether the line
 * reaches the log.
 */
#include "game/pluginbridges/gamecentre/GameCenterMultiplayerListener.h"

#include "scriptapi/Debug.h"

namespace Game
{
namespace
{
using Listener = GameCenterMultiplayerListener;
using Manager = GameCenterMultiplayerManager;

// Handler must be the delegate type of the event and must fit the signature of Method. The method
// is a template argument, so a mismatch is found when compiling and not when the event is raised.
template <typename Handler, auto Method, typename Event>
void Toggle(Event& event, const Ref<Listener>& listener, bool add)
{
    // A new delegate is made on each call, for removal too. Removal thus depends on the event
    // matching delegates by target and method, not by object identity; a handler that captured
    // something else could not be taken off this way.
    const Ref<Handler> handler = brisol::MakeDelegate<Handler, Method>(listener);
    if (add)
        event.Add(handler);
    else
        event.Remove(handler);
}
} // namespace

BRISOL_REGISTER(GameCenterMultiplayerListener, "Bilm", "Game")
void GameCenterMultiplayerListener::Bind(brisol::ClassBuilder<GameCenterMultiplayerListener>& c)
{
    // OnEnable and OnDisable are registered alongside the handlers because the engine finds its
    // lifecycle callbacks by name.
    c.Method<&Listener::OnEnable>("OnEnable");
    c.Method<&Listener::OnDisable>("OnDisable");
    c.Method<&Listener::matchmakerCancelled>("matchmakerCancelled");
    c.Method<&Listener::matchmakerFoundMatch>("matchmakerFoundMatch");
    c.Method<&Listener::friendRequestComposerFinished>("friendRequestComposerFinished");
    c.Method<&Listener::playerConnectedToMatch>("playerConnectedToMatch");
    c.Method<&Listener::playerDisconnectedFromMatch>("playerDisconnectedFromMatch");
    c.Method<&Listener::inviteRequestReceived>("inviteRequestReceived");
    c.Method<&Listener::playerIsSpeaking>("playerIsSpeaking");
    c.Method<&Listener::playerIsSilent>("playerIsSilent");
    c.Method<&Listener::findMatchFailed>("findMatchFailed");
    c.Method<&Listener::findMatchFinished>("findMatchFinished");
    c.Method<&Listener::addPlayersToMatchFailed>("addPlayersToMatchFailed");
    c.Method<&Listener::findAllActivityFailed>("findAllActivityFailed");
    c.Method<&Listener::findAllActivityFinished>("findAllActivityFinished");
    c.Method<&Listener::findPlayerGroupActivityFailed>("findPlayerGroupActivityFailed");
    c.Method<&Listener::findPlayerGroupActivityFinished>("findPlayerGroupActivityFinished");
    c.Method<&Listener::matchBestScoresFailed>("matchBestScoresFailed");
}

// Keeping both directions in one list means that an event added here is also removed here. A new
// manager event needs a line here, a method in the header and a registration in Bind.
void GameCenterMultiplayerListener::Subscribe(bool add)
{
    // One reference serves as the target of all the delegates below. The static events can hold
    // these delegates after the scene has dropped the component, so disabling it is what ends the
    // subscriptions.
    const Ref<Listener> self(this);
    Toggle<GameCenterEventHandler, &Listener::matchmakerCancelled>(Manager::MatchmakerCancelled, self, add);
    // The count events use their own handler type because the manager has already parsed the
    // number; the listener never sees the message text.
    Toggle<GameCenterCountHandler, &Listener::matchmakerFoundMatch>(Manager::MatchmakerFoundMatch, self, add);
    Toggle<GameCenterEventHandler, &Listener::friendRequestComposerFinished>(
        Manager::FriendRequestComposerFinished, self, add);
    Toggle<GameCenterTextHandler, &Listener::playerConnectedToMatch>(Manager::PlayerConnectedToMatch, self,
                                                                     add);
    Toggle<GameCenterTextHandler, &Listener::playerDisconnectedFromMatch>(
        Manager::PlayerDisconnectedFromMatch, self, add);
    Toggle<GameCenterEventHandler, &Listener::inviteRequestReceived>(Manager::InviteRequestReceived, self,
                                                                     add);
    Toggle<GameCenterTextHandler, &Listener::playerIsSpeaking>(Manager::PlayerIsSpeaking, self, add);
    Toggle<GameCenterTextHandler, &Listener::playerIsSilent>(Manager::PlayerIsSilent, self, add);
    Toggle<GameCenterTextHandler, &Listener::findMatchFailed>(Manager::FindMatchFailed, self, add);
    Toggle<GameCenterCountHandler, &Listener::findMatchFinished>(Manager::FindMatchFinished, self, add);
    Toggle<GameCenterTextHandler, &Listener::addPlayersToMatchFailed>(Manager::AddPlayersToMatchFailed, self,
                                                                      add);
    Toggle<GameCenterTextHandler, &Listener::findAllActivityFailed>(Manager::FindAllActivityFailed, self,
                                                                    add);
    Toggle<GameCenterCountHandler, &Listener::findAllActivityFinished>(Manager::FindAllActivityFinished, self,
                                                                       add);
    // The listener's method takes the event's name here, not the name of the manager's receiver,
    // which is findAllActivityForPlayerGroupFailed.
    Toggle<GameCenterTextHandler, &Listener::findPlayerGroupActivityFailed>(
        Manager::FindPlayerGroupActivityFailed, self, add);
    Toggle<GameCenterCountHandler, &Listener::findPlayerGroupActivityFinished>(
        Manager::FindPlayerGroupActivityFinished, self, add);
    Toggle<GameCenterTextHandler, &Listener::matchBestScoresFailed>(Manager::MatchBestScoresFailed, self,
                                                                    add);
}

void GameCenterMultiplayerListener::Write(const char* event, const std::string& detail)
{
    // The test is made at each write and not at subscription, so in a release build the handlers
    // still run, and the overloads still convert their argument, before this returns.
    if (!OrvexEngine::Debug::get_isDebugBuild())
        return;
    // The separating space is added only with a detail: "findMatchFinished" with "3" gives
    // "GameCenterMultiplayer: findMatchFinished 3", while "matchmakerCancelled" alone ends after
    // the name.
    const std::string line =
        std::string("GameCenterMultiplayer: ") + event + (detail.empty() ? "" : " " + detail);
    OrvexEngine::Debug::Log(brisol::NewStringFromUTF8(line.c_str()));
}
} // namespace Game
