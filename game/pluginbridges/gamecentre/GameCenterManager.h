/*
 * Declares the delegate types, a macro that makes static events, and the component whose methods
 * turn native messages into those events. Control runs one way: a message calls a receiver, the
 * receiver invokes one event, and the event calls its handlers. The events belong to the class and
 * not to an instance, so they are the state shared by all users of this header. The multiplayer
 * manager reuses the macro and two of the handler types.
 */
#pragma once

// GameCenterManager: the receiver of the native game centre's answers, on the
// object "GameCenterManager" the plugin addresses. Each receiver turns its
// message into a static event, so any script can listen without holding the
// component. List messages are parsed whether or not anyone listens: a
// malformed one raises, is reported by the message delivery, and raises no
// event.

#include "game/pluginbridges/gamecentre/GameCenterRecords.h"
#include "platform/brisol/Delegate.h"
#include "platform/brisol/Event.h"
#include "platform/brisol/String.h"
#include "scriptapi/MonoBehaviour.h"

namespace Game
{
// Has the same signature as GameCenterEventHandler but is a distinct type, so a delegate made for
// one cannot be added to an event of the other.
class PlayerAuthenticatedHandler : public brisol::DelegateType<void>
{
    BRISOL_CLASS(PlayerAuthenticatedHandler, brisol::MulticastDelegate)
};

// Takes the error text. As with the handler above, it is not interchangeable with
// GameCenterTextHandler despite the equal signature.
class PlayerAuthenticationFailedHandler : public brisol::DelegateType<void, brisol::Ref<brisol::String>>
{
    BRISOL_CLASS(PlayerAuthenticationFailedHandler, brisol::MulticastDelegate)
};

// The handlers of the other events: no argument, or one text (an error, a
// leaderboard or achievement id, a photo's path).
class GameCenterEventHandler : public brisol::DelegateType<void>
{
    BRISOL_CLASS(GameCenterEventHandler, brisol::MulticastDelegate)
};

// The meaning of the text depends on the event: ProfilePhotoLoaded passes a path,
// ReportScoreFailed a leaderboard, LoadPlayerDataFailed an error.
class GameCenterTextHandler : public brisol::DelegateType<void, brisol::Ref<brisol::String>>
{
    BRISOL_CLASS(GameCenterTextHandler, brisol::MulticastDelegate)
};

// One list is built for each message, however many handlers are subscribed, so a handler should
// treat the list as shared and not alter it.
class GameCenterPlayersHandler : public brisol::DelegateType<void, brisol::Ref<GameCenterPlayer::RecordList>>
{
    BRISOL_CLASS(GameCenterPlayersHandler, brisol::MulticastDelegate)
};

class GameCenterLeaderboardsHandler
    : public brisol::DelegateType<void, brisol::Ref<GameCenterLeaderboard::RecordList>>
{
    BRISOL_CLASS(GameCenterLeaderboardsHandler, brisol::MulticastDelegate)
};

// Serves both ScoresLoaded and ScoresForPlayerIdLoaded; one method can be subscribed to both, but
// then it cannot tell from its argument which request was answered.
class GameCenterScoresHandler : public brisol::DelegateType<void, brisol::Ref<GameCenterScore::RecordList>>
{
    BRISOL_CLASS(GameCenterScoresHandler, brisol::MulticastDelegate)
};

class GameCenterAchievementsHandler
    : public brisol::DelegateType<void, brisol::Ref<GameCenterAchievement::RecordList>>
{
    BRISOL_CLASS(GameCenterAchievementsHandler, brisol::MulticastDelegate)
};

class GameCenterAchievementMetadataHandler
    : public brisol::DelegateType<void, brisol::Ref<GameCenterAchievementMetadata::RecordList>>
{
    BRISOL_CLASS(GameCenterAchievementMetadataHandler, brisol::MulticastDelegate)
};

// A static event with its subscribe and unsubscribe operations.
#define GAME_CENTER_EVENT(Name, Handler)                                                                        \
    static void add_##Name(brisol::Ref<Handler> handler) { Name.Add(handler); }                               \
    static void remove_##Name(brisol::Ref<Handler> handler) { Name.Remove(handler); }                         \
    static inline brisol::StaticEvent<Handler> Name;

// The component holds no data of its own; it is needed only as a target for messages. Scripts may
// subscribe before an instance exists, since the events do not depend on one.
class GameCenterManager : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(GameCenterManager, OrvexEngine::MonoBehaviour)

public:
    // Awake writes this name onto the game object. It is half of a contract with the native
    // plugin, so changing it here alone cuts off the messages.
    static constexpr char kObjectName[] = "GameCenterManager";

    // Each line makes three members: for PlayerDataLoaded these are add_PlayerDataLoaded,
    // remove_PlayerDataLoaded and the event itself. The events have static storage and nothing in
    // this class clears them, so a subscriber that goes away must remove its handler itself.
    GAME_CENTER_EVENT(LoadPlayerDataFailed, GameCenterTextHandler)
    GAME_CENTER_EVENT(PlayerDataLoaded, GameCenterPlayersHandler)
    GAME_CENTER_EVENT(PlayerAuthenticated, PlayerAuthenticatedHandler)
    GAME_CENTER_EVENT(PlayerAuthenticationFailed, PlayerAuthenticationFailedHandler)
    GAME_CENTER_EVENT(PlayerLoggedOut, GameCenterEventHandler)
    GAME_CENTER_EVENT(ProfilePhotoLoaded, GameCenterTextHandler)
    GAME_CENTER_EVENT(ProfilePhotoFailed, GameCenterTextHandler)
    GAME_CENTER_EVENT(LoadCategoryTitlesFailed, GameCenterTextHandler)
    GAME_CENTER_EVENT(CategoriesLoaded, GameCenterLeaderboardsHandler)
    GAME_CENTER_EVENT(ReportScoreFailed, GameCenterTextHandler)
    GAME_CENTER_EVENT(ReportScoreFinished, GameCenterTextHandler)
    GAME_CENTER_EVENT(RetrieveScoresFailed, GameCenterTextHandler)
    GAME_CENTER_EVENT(ScoresLoaded, GameCenterScoresHandler)
    GAME_CENTER_EVENT(RetrieveScoresForPlayerIdFailed, GameCenterTextHandler)
    GAME_CENTER_EVENT(ScoresForPlayerIdLoaded, GameCenterScoresHandler)
    GAME_CENTER_EVENT(ReportAchievementFailed, GameCenterTextHandler)
    GAME_CENTER_EVENT(ReportAchievementFinished, GameCenterTextHandler)
    GAME_CENTER_EVENT(LoadAchievementsFailed, GameCenterTextHandler)
    GAME_CENTER_EVENT(AchievementsLoaded, GameCenterAchievementsHandler)
    GAME_CENTER_EVENT(ResetAchievementsFailed, GameCenterTextHandler)
    GAME_CENTER_EVENT(ResetAchievementsFinished, GameCenterEventHandler)
    GAME_CENTER_EVENT(RetrieveAchievementMetadataFailed, GameCenterTextHandler)
    GAME_CENTER_EVENT(AchievementMetadataLoaded, GameCenterAchievementMetadataHandler)

    // Names the object as the plugin addresses it and keeps it across loads.
    void Awake();

    // Failure texts are passed on as they came, with no parsing, so these receivers cannot raise a
    // format error of their own.
    void loadPlayerDataDidFail(Ref<brisol::String> error) { LoadPlayerDataFailed.Invoke(error); }
    void loadPlayerDataDidLoad(Ref<brisol::String> json);
    // The receiver takes a text like all the others, but it is left unnamed and dropped because
    // the event has no argument.
    void playerDidLogOut(Ref<brisol::String>) { PlayerLoggedOut.Invoke(); }
    void playerDidAuthenticate(Ref<brisol::String>) { PlayerAuthenticated.Invoke(); }
    void playerAuthenticationFailed(Ref<brisol::String> error) { PlayerAuthenticationFailed.Invoke(error); }
    void loadProfilePhotoDidLoad(Ref<brisol::String> path) { ProfilePhotoLoaded.Invoke(path); }
    void loadProfilePhotoDidFail(Ref<brisol::String> error) { ProfilePhotoFailed.Invoke(error); }
    void loadCategoryTitlesDidFail(Ref<brisol::String> error) { LoadCategoryTitlesFailed.Invoke(error); }
    void categoriesDidLoad(Ref<brisol::String> json);
    // The failure carries the leaderboard and not a reason, so a listener learns which report
    // failed but not why. The achievement pair below differs: its failure carries the error, its
    // success the identifier.
    void reportScoreDidFail(Ref<brisol::String> leaderboard) { ReportScoreFailed.Invoke(leaderboard); }
    void reportScoreDidFinish(Ref<brisol::String> leaderboard) { ReportScoreFinished.Invoke(leaderboard); }
    void retrieveScoresDidFail(Ref<brisol::String> error) { RetrieveScoresFailed.Invoke(error); }
    void retrieveScoresDidLoad(Ref<brisol::String> json);
    void retrieveScoresForPlayerIdDidFail(Ref<brisol::String> error) { RetrieveScoresForPlayerIdFailed.Invoke(error); }
    void retrieveScoresForPlayerIdDidLoad(Ref<brisol::String> json);
    void reportAchievementDidFail(Ref<brisol::String> error) { ReportAchievementFailed.Invoke(error); }
    void reportAchievementDidFinish(Ref<brisol::String> identifier) { ReportAchievementFinished.Invoke(identifier); }
    void loadAchievementsDidFail(Ref<brisol::String> error) { LoadAchievementsFailed.Invoke(error); }
    void achievementsDidLoad(Ref<brisol::String> json);
    void resetAchievementsDidFail(Ref<brisol::String> error) { ResetAchievementsFailed.Invoke(error); }
    // The success event has no argument while the matching failure passes an error, so the two
    // need handlers of different types.
    void resetAchievementsDidFinish(Ref<brisol::String>) { ResetAchievementsFinished.Invoke(); }
    // The receiver's name and the event's name differ in spelling, MetaData against Metadata. The
    // registered name follows the receiver, so the two must not be made equal on one side alone.
    void retrieveAchievementsMetaDataDidFail(Ref<brisol::String> error)
    {
        RetrieveAchievementMetadataFailed.Invoke(error);
    }
    void achievementMetadataDidLoad(Ref<brisol::String> json);
};
} // namespace Game
