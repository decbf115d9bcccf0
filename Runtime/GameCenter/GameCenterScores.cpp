// Score reports, the top score of a leaderboard and the loads of script
// leaderboards, with the score records they hand over.

#include "Runtime/GameCenter/GameCenterCallbacks.h"
#include "Runtime/GameCenter/GameCenterLeaderboards.h"
#include "Runtime/GameCenter/GameCenterPlatform.h"
#include "Runtime/GameCenter/GameCenterState.h"
#include "Runtime/GameCenter/GameCenterRecordFields.h"
#include "Runtime/GameCenter/ScriptRecord.h"
#include "Runtime/Mono/InternalCallConventions.h"
#include "platform/brisol/Array.h"
#include "platform/brisol/Boxing.h"
#include "platform/brisol/String.h"
#include "platform/foundation/SystemLog.h"

#include <memory>

namespace kit = gamecentre::kit;
namespace field = GameCenterRecordFields;

namespace
{
constexpr int32_t kAllTime = 2;
// A load by user ids starts its range at 1, so it covers places 1 to 10.
constexpr int32_t kUsersRangeLength = 10;

// What a script leaderboard's handle points at. Loads in flight share it;
// the owner is cleared when the script object lets go, so a late completion
// touches nothing.
struct LeaderboardRecord
{
    kit::LeaderboardRef board;
    // A plain pointer that ReleaseHandle clears, so a completion has to test it before it calls
    // into the script object.
    brisol::Object* owner = nullptr;
};
using RecordRef = std::shared_ptr<LeaderboardRecord>;

// The native handle points at a heap-allocated shared_ptr, not at the record itself. Deleting it
// drops one reference, and the record lives on while a load still holds its own.
RecordRef* HandleOf(brisol::Object* leaderboard)
{
    return static_cast<RecordRef*>(ScriptingObjectGetNativeHandle(leaderboard));
}

void ReleaseHandle(RecordRef* handle)
{
    // Null is a valid argument: a leaderboard that has no record yet has no handle either.
    if (handle == nullptr)
        return;
    (*handle)->owner = nullptr;
    delete handle;
}

// Gives the leaderboard a fresh record and cuts it off from its old one, so after a second load on
// the same object the results of the first go nowhere. Returns null when the object cannot hold a
// handle.
RecordRef AttachNewRecord(brisol::Object* leaderboard)
{
    auto* handleObject = dynamic_cast<ScriptingHandleObject*>(leaderboard);
    if (handleObject == nullptr)
        return nullptr;
    // Must come before the handle is overwritten, since the old shared_ptr can be reached only
    // through it.
    ReleaseHandle(static_cast<RecordRef*>(handleObject->m_NativeHandle));
    auto* handle = new RecordRef(std::make_shared<LeaderboardRecord>());
    (*handle)->owner = leaderboard;
    handleObject->m_NativeHandle = handle;
    return *handle;
}

void FillScore(ScriptRecordWriter writer, const kit::Score& score)
{
    // The 64-bit score is split over two 32-bit fields, through unsigned types so that the shift
    // brings in no sign bits. A score of 4294967301 (2^32 + 5) gives low 5 and high 1; -1 gives -1
    // in both.
    const auto value = static_cast<uint64_t>(score.value);
    writer.SetString(field::kCategory, score.leaderboard);
    writer.SetInt(field::kValueLow, static_cast<int32_t>(static_cast<uint32_t>(value)));
    writer.SetInt(field::kValueHigh, static_cast<int32_t>(static_cast<uint32_t>(value >> 32)));
    writer.SetInt(field::kDate, static_cast<int32_t>(score.date));
    writer.SetString(field::kFormattedValue, score.formattedValue);
    writer.SetString(field::kPlayerID, score.playerId);
    writer.SetInt(field::kRank, score.rank);
}

// The load of `board`; with a record whose owner is still there, the
// results go to that script leaderboard, else to the top-score callback.
void StartScoreLoad(const kit::LeaderboardRef& board, const RecordRef& record)
{
    // The closure keeps board and record alive until the load completes. A record whose owner is
    // gone gets no callback at all, not even the top-score one.
    kit::LoadScores(board, [board, record](std::optional<std::vector<kit::Score>> scores, kit::Error error) {
        const std::vector<kit::Score> loaded = scores.value_or(std::vector<kit::Score>{});
        // Null when the score class is not found; the loop below then still logs each score but
        // fills no record.
        ScriptingArrayRef records = NewRecordArray(field::kScoreData, loaded.size());
        brisol::Object* owner = record ? record->owner : nullptr;
        if (error)
        {
            foundation::SystemLog("Failed to load scores %s\n", error->c_str());
            if (owner != nullptr)
                QueueGameCenterCallback("LeaderboardCallbackWrapper", 0);
        }
        else
        {
            for (size_t i = 0; i < loaded.size(); ++i)
            {
                // Player id and formatted value are optional, and %s needs a real string, hence
                // the empty fallbacks.
                foundation::SystemLog("Nr %d: %s - %s - %.0f\n", static_cast<int>(i),
                                      loaded[i].playerId.value_or("").c_str(),
                                      loaded[i].formattedValue.value_or("").c_str(), loaded[i].date);
                if (records)
                    FillScore(RecordElement(*records, i), loaded[i]);
            }
            if (owner != nullptr)
            {
                // The owner is given its scores, local score, range and title before the success
                // notice is queued, so the notice stands for a leaderboard that has been filled
                // in.
                InvokeGameCenterInstanceCallback(owner, "SetScores", records.Get());
                if (board->localPlayerScore)
                {
                    // The record lives in this block's native buffer, so its address is good only
                    // until the call returns.
                    ScriptRecord local(field::kScoreData);
                    FillScore(local.Writer(), *board->localPlayerScore);
                    if (local.Valid())
                        InvokeGameCenterInstanceCallback(owner, "SetLocalScore", local.Address());
                }
                InvokeGameCenterInstanceCallback(owner, "SetMaxRange", brisol::Box<uint32_t>(board->maxRange).Get());
                InvokeGameCenterInstanceCallback(
                    owner, "SetTitle", brisol::NewStringFromUTF8(board->title.value_or("").c_str()).Get());
                QueueGameCenterCallback("LeaderboardCallbackWrapper", 1);
            }
        }
        // Tests the record, not the owner: the load of a disposed leaderboard must not be answered
        // as a top score. This also runs after an error; if no scores came with it, the array has
        // no elements.
        if (!record)
            InvokeGameCenterCallback("ScoreLoaderCallbackWrapper", records.Get());
    });
}

void Configure(kit::Leaderboard& board, const std::string& identifier, int32_t timeScope, int32_t playerScope,
               int32_t rangeStart, int32_t rangeLength)
{
    board.identifier = identifier;
    board.timeScope = timeScope;
    board.playerScope = playerScope;
    board.rangeStart = rangeStart;
    board.rangeLength = rangeLength;
}
} // namespace

void GameCenterReportScore(int64_t value, const std::string& leaderboard)
{
    // Without the class nothing is sent and no callback is queued.
    if (!GameCenterHasClass("GKScore"))
        return;
    kit::Score score;
    score.leaderboard = leaderboard;
    score.value = value;
    // Script code learns only 1 for success or 0 for failure; the error text is not passed on.
    kit::ReportScores({score}, [](kit::Error error) {
        QueueGameCenterCallback("ScoreCallbackWrapper", error ? 0 : 1);
    });
}

void GameCenterLoadTopScore(const std::string& leaderboard)
{
    if (!GameCenterHasClass("GKLeaderboard"))
        return;
    auto board = std::make_shared<kit::Leaderboard>();
    // Start 1 with length 1 asks for a single score, the first of the all-time range.
    Configure(*board, leaderboard, kAllTime, 0, 1, 1);
    // The null record is what routes the result to ScoreLoaderCallbackWrapper.
    StartScoreLoad(board, nullptr);
}

void GcLeaderboardLoadScores(brisol::Object* leaderboard, const std::string& identifier, int32_t rangeStart,
                             int32_t rangeLength, int32_t playerScope, int32_t timeScope)
{
    // Attached before the class check, so an earlier load is cut off even when no new one can
    // start.
    RecordRef record = AttachNewRecord(leaderboard);
    if (!record || !GameCenterHasClass("GKLeaderboard"))
        return;
    record->board = std::make_shared<kit::Leaderboard>();
    Configure(*record->board, identifier, timeScope, playerScope, rangeStart, rangeLength);
    StartScoreLoad(record->board, record);
}

void GcLeaderboardLoadScoresWithUsers(brisol::Object* leaderboard, const std::string& identifier,
                                      int32_t timeScope, const std::vector<std::string>& userIds)
{
    RecordRef record = AttachNewRecord(leaderboard);
    if (!record || !GameCenterHasClass("GKLeaderboard"))
        return;
    // Captures its settings by copy because it may run from the player lookup's completion, after
    // this function has returned.
    auto start = [identifier, timeScope](const RecordRef& record, kit::LeaderboardRef board) {
        record->board = std::move(board);
        Configure(*record->board, identifier, timeScope, 0, 1, kUsersRangeLength);
        StartScoreLoad(record->board, record);
    };
    // Without the player lookup the ids go to the board as given, and the load starts at once.
    if (!kit::Answers("loadPlayersForIdentifiers:withCompletionHandler:"))
    {
        auto board = std::make_shared<kit::Leaderboard>();
        board->playerIds = userIds;
        start(record, board);
        return;
    }
    // Holding the record here keeps it valid through the lookup, even if the script object is
    // disposed meanwhile; its owner then reads null.
    kit::LoadPlayers(userIds, [record, start](std::optional<std::vector<kit::Player>> players, kit::Error error) {
        // Disposed while its players were looked up: no load starts for it.
        if (record->owner == nullptr)
            return;
        auto board = std::make_shared<kit::Leaderboard>();
        if (error || !players)
            foundation::SystemLog("Failed to init leaderboard with player ids %s\n", error.value_or("").c_str());
        else
        {
            // Turns the unset optional into an empty list to fill. After a failed lookup it stays
            // unset, and the load below still starts with the same identifier, time scope and
            // range.
            board->playerIds.emplace();
            for (const kit::Player& player : *players)
                board->playerIds->push_back(player.playerId.value_or(""));
        }
        start(record, board);
    });
}

bool GcLeaderboardLoading(brisol::Object* leaderboard)
{
    RecordRef* handle = HandleOf(leaderboard);
    // The board is set only when a score load is about to start, so this is false before that,
    // including while players are being looked up.
    return handle != nullptr && (*handle)->board && (*handle)->board->loading;
}

void GcLeaderboardDispose(brisol::Object* leaderboard)
{
    // Loads in flight keep the record through their own references, but find its owner null and
    // make no callbacks.
    ReleaseHandle(ScriptingObjectTakeNativeHandle<RecordRef>(leaderboard));
}
