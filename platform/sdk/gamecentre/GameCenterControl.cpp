/*
 * Runs one text command against the service model: Control looks the verb up in a table, builds a
 * Session and hands it over with the rest of the line. The handlers split that line word by word,
 * check all of it before they change anything, and answer false when it does not fit. Some only
 * fill the model for later requests to read; others play the user or the service and also send the
 * plugin's messages. Sign-in verbs serve two listeners, the plugin and the framework side behind
 * kit::, and either may be absent.
 */
#include "platform/sdk/gamecentre/GameCenterPlugin.h"
#include "platform/sdk/gamecentre/GameCenterRequests.h"
#include "platform/sdk/gamecentre/SocialKitControl.h"

#include <charconv>
#include <functional>
#include <map>
#include <optional>

namespace gamecentre
{
namespace
{
// The first word of `text` and the rest after one space.
std::pair<std::string, std::string> FirstWord(const std::string& text)
{
    const size_t space = text.find(' ');
    // Without a space the whole text is the word and the rest is empty, which the verbs take as a
    // missing argument. Of two spaces in a row the second stays at the head of the rest.
    if (space == std::string::npos)
        return {text, {}};
    return {text.substr(0, space), text.substr(space + 1)};
}

// Reads the whole text or nothing: "12" gives 12, while "12x", "+12", " 12" and a value out of T's
// range give no number.
template <typename T>
std::optional<T> Number(const std::string& text)
{
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

std::optional<bool> Flag(const std::string& text)
{
    if (text == "0" || text == "1")
        return text == "1";
    return std::nullopt;
}

// These must be spelled as the requests pass them to Session::Failure; `fail` refuses a name that
// is not listed, so a typing error shows at once.
const char* const kOperations[] = {"report",      "retrieve",     "players", "friends",  "photo", "categories",
                                   "achievement", "achievements", "reset",   "metadata", "image"};

bool KnownOperation(const std::string& name)
{
    for (const char* operation : kOperations)
        if (name == operation)
            return true;
    return false;
}

using Verb = std::function<bool(Session&, const std::string&)>;

// The service's answer when the player closes its sign-in view.
constexpr char kSignInCancelled[] = "The requested operation has been cancelled.";

// The alias is a single word, and the id is all that follows the first space. The same player
// signing in again is no change, so the plugin hears nothing the second time.
bool Authenticate(Session& session, const std::string& arguments)
{
    const auto [alias, id] = FirstWord(arguments);
    if (alias.empty() || id.empty())
        return false;
    ServiceModel& service = session.service;
    const bool changed = !service.authenticated || service.playerId != id;
    // Taken before signInPending is cleared below. It also covers a player already signed in whose
    // sign-in is still pending: no change, but the wait has to end.
    const bool kitWaited = service.signInPending || changed;
    service.authenticated = true;
    service.signInPending = false;
    session.CloseView("login");
    service.alias = alias;
    service.playerId = id;
    // The plugin follows the service's change notification from its
    // creation on; before that nothing is told.
    if (changed && session.plugin.created)
        OnAuthenticated(session);
    if (kitWaited)
        kit::EndSignIn(session, std::nullopt);
    return true;
}

// Needs a pending sign-in and someone to tell, the plugin or the framework side. With only the
// framework side waiting, its sign-in ends and no plugin message is sent.
bool Deny(Session& session, const std::string& text)
{
    // Read before kit::EndSignIn is called, since both the refusal below and the choice of
    // listener rest on it.
    const bool kitWaits = session.service.kit.signInShown || !session.service.kit.signInWaiters.empty();
    if (!session.service.signInPending || (!session.plugin.created && !kitWaits))
        return false;
    session.service.signInPending = false;
    if (kitWaits)
        kit::EndSignIn(session, text);
    if (!session.plugin.created)
        return true;
    session.CloseView("login");
    session.Send("playerAuthenticationFailed", text);
    return true;
}

// Logging out twice is accepted, but only the first one reaches OnLoggedOut. The alias and id are
// gone by the time it runs.
bool Logout(Session& session, const std::string&)
{
    ServiceModel& service = session.service;
    const bool changed = service.authenticated;
    service.authenticated = false;
    service.alias.reset();
    service.playerId.reset();
    if (changed && session.plugin.created)
        OnLoggedOut(session);
    return true;
}

// "G1 1 Ann Lee" makes G1 a friend called "Ann Lee": the alias comes last so that it may hold
// spaces. A known id is replaced.
bool AddPlayer(Session& session, const std::string& arguments)
{
    const auto [id, rest] = FirstWord(arguments);
    const auto [friendFlag, alias] = FirstWord(rest);
    const std::optional<bool> isFriend = Flag(friendFlag);
    if (id.empty() || !isFriend || alias.empty())
        return false;
    session.service.players[id] = {alias, *isFriend};
    return true;
}

// Each call adds an entry, so a player can have several scores on one board. The date is 0, unlike
// that of a score reported through the plugin.
bool AddScore(Session& session, const std::string& arguments)
{
    const auto [board, rest] = FirstWord(arguments);
    const auto [id, valueText] = FirstWord(rest);
    const std::optional<int64_t> value = Number<int64_t>(valueText);
    if (board.empty() || id.empty() || !value)
        return false;
    session.service.scores.push_back({board, id, *value, 0.0});
    return true;
}

// Order matters: the first leaderboard added is the one used when a score request names none.
bool AddLeaderboard(Session& session, const std::string& arguments)
{
    const auto [id, title] = FirstWord(arguments);
    if (id.empty() || title.empty())
        return false;
    session.service.leaderboards.emplace_back(id, title);
    return true;
}

// "a1 50 0 First Win" reads as id a1, 50 points, not hidden, title "First Win".
bool AddDescription(Session& session, const std::string& arguments)
{
    const auto [id, afterId] = FirstWord(arguments);
    const auto [pointsText, afterPoints] = FirstWord(afterId);
    const auto [hiddenText, title] = FirstWord(afterPoints);
    const std::optional<int32_t> points = Number<int32_t>(pointsText);
    const std::optional<bool> hidden = Flag(hiddenText);
    if (id.empty() || !points || !hidden || title.empty())
        return false;
    session.service.descriptions.push_back({id, title, *points, *hidden});
    return true;
}

bool Fail(Session& session, const std::string& arguments)
{
    const auto [operation, text] = FirstWord(arguments);
    if (!KnownOperation(operation) || text.empty())
        return false;
    session.service.failures[operation] = text;
    return true;
}

// Clearing an operation that was not failing is accepted too; only an unknown name answers false.
bool Succeed(Session& session, const std::string& operation)
{
    if (!KnownOperation(operation))
        return false;
    session.service.failures.erase(operation);
    return true;
}

bool Close(Session& session, const std::string&)
{
    const std::string kind = session.CloseView();
    if (kind == "matchmaker")
        session.SendMultiplayer("matchmakerWasCancelled", "");
    // Closing the login view by hand counts as a failed sign-in, so the pending flag must go as
    // well, or a later `deny` would still find a sign-in to fail.
    if (kind == "login")
    {
        session.service.signInPending = false;
        session.Send("playerAuthenticationFailed", kSignInCancelled);
    }
    // Without a view of the plugin's, the framework's own are closed.
    return !kind.empty() || kit::CancelSignIn(session) || kit::FinishView(session);
}

// Works only between OnAuthenticated and OnLoggedOut, which set and clear multiplayerCreated.
bool Invite(Session& session, const std::string&)
{
    if (!session.plugin.multiplayerCreated)
        return false;
    session.SendMultiplayer("inviteRequestReceived", "");
    session.OpenView("matchmaker", "matchmaker");
    return true;
}

bool MatchmakerOnTop(Session& session)
{
    return !session.plugin.openViews.empty() && session.plugin.openViews.back() == "matchmaker";
}

// The count is parsed before the view is closed, so a bad one leaves the matchmaker open. From
// here on inMatch lets the match player verbs through.
bool Matched(Session& session, const std::string& countText)
{
    const std::optional<int32_t> count = Number<int32_t>(countText);
    if (!count || !MatchmakerOnTop(session))
        return false;
    session.CloseView();
    session.plugin.inMatch = true;
    session.SendMultiplayer("matchmakerFoundMatchWithExpectedPlayerCount", std::to_string(*count));
    return true;
}

// Close sends the cancel message itself; the check keeps this verb from closing a view of another
// kind.
bool Cancel(Session& session, const std::string& arguments)
{
    return MatchmakerOnTop(session) && Close(session, arguments);
}

// The returned function keeps only the pointer, so `method` must outlive it. The table below
// passes string literals, which do.
Verb MatchPlayerVerb(const char* method)
{
    return [method](Session& session, const std::string& id) {
        if (!session.plugin.inMatch || id.empty())
            return false;
        session.SendMultiplayer(method, id);
        return true;
    };
}

bool SetAvailable(Session& session, const std::string& text)
{
    const std::optional<bool> flag = Flag(text);
    if (flag)
        session.service.present = *flag;
    return flag.has_value();
}

// "NAME 0|1": whether the framework answers the optional selector NAME.
bool SetSelector(Session& session, const std::string& arguments)
{
    const auto [selector, answeredText] = FirstWord(arguments);
    const std::optional<bool> answered = Flag(answeredText);
    if (selector.empty() || !answered)
        return false;
    // The set holds the selectors that are not answered, so a name nobody mentioned counts as
    // answered.
    if (*answered)
        session.service.kit.unansweredSelectors.erase(selector);
    else
        session.service.kit.unansweredSelectors.insert(selector);
    return true;
}

bool HoldAnswers(Session& session, const std::string& text)
{
    const std::optional<bool> flag = Flag(text);
    if (flag)
        session.service.kit.holdAnswers = *flag;
    return flag.has_value();
}

bool ReleaseAnswers(Session& session, const std::string& key)
{
    return kit::ReleaseAnswers(session, key);
}

bool SetUnderage(Session& session, const std::string& text)
{
    const std::optional<bool> flag = Flag(text);
    if (flag)
        session.service.underage = *flag;
    return flag.has_value();
}

// Built on the first call and kept, so that a command may come in before this file's own globals
// would be ready. Both calls in Control get the same map, which its comparison with end() needs.
const std::map<std::string, Verb>& Verbs()
{
    static const std::map<std::string, Verb> verbs = {
        {"available", SetAvailable},
        {"authenticate", Authenticate},
        {"deny", Deny},
        {"logout", Logout},
        {"underage", SetUnderage},
        {"selector", SetSelector},
        {"hold", HoldAnswers},
        {"answer", ReleaseAnswers},
        {"player", AddPlayer},
        {"score", AddScore},
        {"leaderboard", AddLeaderboard},
        {"description", AddDescription},
        {"fail", Fail},
        {"succeed", Succeed},
        {"close", Close},
        {"invite", Invite},
        {"matched", Matched},
        {"cancel", Cancel},
        {"connect", MatchPlayerVerb("playerDidConnectToMatch")},
        {"disconnect", MatchPlayerVerb("playerDidDisconnectFromMatch")},
        {"speaking", MatchPlayerVerb("playerIsSpeaking")},
        {"silent", MatchPlayerVerb("playerIsSilent")},
    };
    return verbs;
}
} // namespace

bool Control(const std::string& verb, const std::string& arguments)
{
    const auto found = Verbs().find(verb);
    if (found == Verbs().end())
        return false;
    // Made only for a known verb; an unknown one returns without touching the model.
    Session session;
    return found->second(session, arguments);
}
} // namespace gamecentre
