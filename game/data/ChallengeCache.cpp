/*
 * Keeps the player's main and event challenges in two lists, each beside a list of ids, and moves
 * them between server replies, a digest-checked file and the player's balances. A usable reply
 * loads the file first, then merges or clears, prunes by date, saves and refreshes the counts.
 * Merge depends on that order, because it copies local progress out of the loaded lists before it
 * replaces their content. Progress reports and grants change memory alone and reach the file with
 * the next Save. The counts, the expired flag and the logger are class-wide, so instances share
 * them.
 */
#include "game/data/ChallengeCache.h"

#include "game/common/GameNames.h"
#include "game/common/ServerNames.h"
#include "game/data/JsonText.h"
#include "game/data/JsonValue.h"
#include "game/data/RecordFields.h"
#include "game/data/SaveDataStore.h"
#include "game/data/SaveDigest.h"
#include "game/data/ServiceRegistry.h"
#include "game/data/SignedRequest.h"
#include "game/data/WholeFile.h"
#include "game/services/AnalyticsFacade.h"
#include "game/services/PlayerAccount.h"
#include "game/services/StateRegistry.h"
#include "game/screens/RewardCredit.h"
#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/File.h"
#include "platform/brisol/Format.h"
#include "platform/brisol/NumberParse.h"
#include "scriptapi/Application.h"

#include <filesystem>
#include <system_error>

namespace Game
{
namespace
{
// Gives the static methods a logger before an instance's Awake has replaced it with one under the
// class's full name.
brisol::ClassStatic<std::shared_ptr<GameLogger>> s_Logger(+[]() {
    return std::make_shared<GameLogger>("Game.ChallengeCache");
});
// Sizes of the two lists as UpdateCounts last saw them, not live values: Load, PruneByDates and
// Clear do not touch them.
brisol::ClassStatic<int32_t> s_MainCount(0);
brisol::ClassStatic<int32_t> s_EventCount(0);
// Result of the last UpdateExpiredFlag call; nothing else here writes it.
brisol::ClassStatic<bool> s_HasExpired(false);

using ChallengeList = ChallengeCache::ChallengeList;
using IdList = ChallengeCache::IdList;

brisol::DateTime Now()
{
    return brisol::DateTime::get_Now();
}

std::string MessageOf(const brisol::ScriptException& raised)
{
    return brisol::StringToUTF8(raised.GetException()->m_Message.Get());
}

// Appends the decimal int32 text forms the list holds that `ids` lacks, at
// most `limit` entries read.
void AddIds(const Ref<JsonList>& list, const Ref<IdList>& ids, int32_t limit)
{
    for (int32_t index = 0; index < list->get_Count() && index < limit; ++index)
    {
        const Ref<brisol::Object> element = list->get_Item(index);
        int32_t id = 0;
        const Ref<brisol::String> text =
            brisol::NewStringFromUTF8(brisol::ObjectToText(element.Get()).c_str());
        // Going through text lets the number 7 and the string "7" both read as id 7, and the
        // second one is dropped as a duplicate. Null elements and text that is no int32 are passed
        // over.
        if (!element.IsNull() && brisol::TryParseInt32(text.Get(), id) && !ids->Contains(id))
            ids->Add(id);
    }
}

Ref<JsonList> IdsAsJson(const Ref<IdList>& ids)
{
    Ref<JsonList> list = NewJsonList();
    for (int32_t index = 0; index < ids->get_Count(); ++index)
        list->Add(BoxedInt(ids->get_Item(index)));
    return list;
}

Ref<JsonList> ChallengesAsJson(const Ref<ChallengeList>& challenges, int32_t goalForm)
{
    Ref<JsonList> list = NewJsonList();
    for (int32_t index = 0; index < challenges->get_Count(); ++index)
        list->Add(Ref<brisol::Object>(challenges->get_Item(index)->ToDictionaryFor(goalForm).Get()));
    return list;
}

// Takes the four lists as arguments so that ResetFile can write empty ones without an instance. A
// failed write is logged and not passed on to the caller; the lists in memory stay as they are.
void WriteFile(const Ref<ChallengeList>& main, const Ref<IdList>& granted, const Ref<ChallengeList>& events,
               const Ref<IdList>& completed)
{
    Ref<JsonObject> data = NewJsonObject();
    data->Add(Key(kChallengeMainKey), Ref<brisol::Object>(ChallengesAsJson(main, 0).Get()));
    data->Add(Key(kChallengeGrantedKey), Ref<brisol::Object>(IdsAsJson(granted).Get()));
    data->Add(Key(kChallengeEventKey), Ref<brisol::Object>(ChallengesAsJson(events, 1).Get()));
    data->Add(Key(kChallengeCompletedKey), Ref<brisol::Object>(IdsAsJson(completed).Get()));
    // The wrapping adds the envelope that ReadFileText verifies before it takes anything from the
    // data, so unwrapped text would not load again.
    const std::string text = JsonCodec::SerializeUTF8(Ref<brisol::Object>(SaveDigest::Wrap(data).Get()));
    std::string error;
    if (!WriteWholeFile(ChallengeCache::FilePath(), text, &error))
        ChallengeCache::Logger().Error("Challenge file not saved: " + error);
}

bool ContainsChallenge(const Ref<ChallengeList>& list, int32_t id)
{
    for (int32_t index = 0; index < list->get_Count(); ++index)
    {
        if (list->get_Item(index)->ChallengeId == id)
            return true;
    }
    return false;
}

// The challenges that run now: started, not yet ended.
void KeepRunning(const Ref<ChallengeList>& list, const brisol::DateTime& now)
{
    // The start counts as inside and the end as outside: a challenge from 10:00 to 12:00 is kept
    // at exactly 10:00 and removed at exactly 12:00.
    list->RemoveAll([&](const Ref<ChallengeDefinition>& challenge)
                    { return challenge->EndDate <= now || challenge->StartDate > now; });
}

// A reward is the server's word: a negative one would take from the player,
// and no sum may wrap past the balance's range.
void AddToRecord(ChallengeReward kind, int32_t amount)
{
    Ref<StateRegistry> registry = StateRegistry::Instance();
    if (registry.IsNull())
        return;
    if (amount < 0)
    {
        ChallengeCache::Logger().Error("A challenge reward of " + std::to_string(amount) + " is refused");
        return;
    }
    // The multiplier lives in the registry itself, the other balances in its player record. The
    // last branch takes every kind that is neither Multiplier nor Gems, so a new kind is paid in
    // coins until it has a branch of its own.
    if (kind == ChallengeReward::Multiplier)
        registry->BonusMultiplier = AddBounded(registry->BonusMultiplier, amount);
    else if (kind == ChallengeReward::Gems)
        registry->GetPlayerRecord()->Gems = AddBounded(registry->GetPlayerRecord()->Gems, amount);
    else
        registry->GetPlayerRecord()->Coins = AddBounded(registry->GetPlayerRecord()->Coins, amount);
}

void SetBonusMultiplier(int32_t value)
{
    Ref<StateRegistry> registry = StateRegistry::Instance();
    if (!registry.IsNull())
        registry->BonusMultiplier = value;
}
} // namespace

BRISOL_REGISTER(ChallengeCache, "Bilm", "Game")
void ChallengeCache::Bind(brisol::ClassBuilder<ChallengeCache>& c)
{
    c.Method<&ChallengeCache::ctor>(".ctor");
    c.Method<&ChallengeCache::Awake>("Awake");
    c.Method<&ChallengeCache::Load>("Load");
    c.Method<&ChallengeCache::Save>("Save");
    c.Method<&ChallengeCache::PruneByDates>("PruneByDates");
    c.Method<&ChallengeCache::Clear>("Clear");
    c.Method<&ChallengeCache::HasMainChallenge>("HasMainChallenge");
    c.Method<&ChallengeCache::UpdateExpiredFlag>("UpdateExpiredFlag");
    c.Method<&ChallengeCache::GrantCompleted>("GrantCompleted");
    c.Method<&ChallengeCache::GrantById>("GrantById");
    c.Method<&ChallengeCache::ReportProgress>("ReportProgress");
}

// The rest of the class uses these lists without null checks. Later code empties and refills them
// instead of assigning new ones, so a caller that holds a list from a getter sees the changes.
void ChallengeCache::ctor()
{
    MainChallenges = brisol::New<ChallengeList>();
    EventChallenges = brisol::New<ChallengeList>();
    CompletedEventIds = brisol::New<IdList>();
    GrantedMainIds = brisol::New<IdList>();
}

void ChallengeCache::Awake()
{
    s_Logger = std::make_shared<GameLogger>(GetClass()->GetFullName());
}

GameLogger& ChallengeCache::Logger()
{
    return **s_Logger;
}

int32_t ChallengeCache::get_MainCount()
{
    return *s_MainCount;
}
int32_t ChallengeCache::get_EventCount()
{
    return *s_EventCount;
}
bool ChallengeCache::get_HasExpired()
{
    return *s_HasExpired;
}

// Hands out the live list after the refresh check. The methods of this class read the field
// directly and so do not set off a refresh.
Ref<ChallengeCache::ChallengeList> ChallengeCache::get_MainChallenges()
{
    if (Ref<PlayerAccount> account = PlayerAccount::Instance(); !account.IsNull())
        account->CheckRefresh();
    return MainChallenges;
}

Ref<ChallengeCache::IdList> ChallengeCache::get_GrantedMainIds()
{
    if (Ref<PlayerAccount> account = PlayerAccount::Instance(); !account.IsNull())
        account->CheckRefresh();
    return GrantedMainIds;
}

std::string ChallengeCache::FilePath()
{
    return PersistentFilePath(kChallengeFileName);
}

void ChallengeCache::Save()
{
    WriteFile(MainChallenges, GrantedMainIds, EventChallenges, CompletedEventIds);
}

// Empties the file only. An instance that still holds challenges writes them back with its next
// Save.
void ChallengeCache::ResetFile()
{
    WriteFile(brisol::New<ChallengeList>(), brisol::New<IdList>(), brisol::New<ChallengeList>(),
              brisol::New<IdList>());
}

// A missing, overlong or unreadable file leaves the lists as they were, so the callers go on with
// what is in memory.
void ChallengeCache::Load()
{
    const std::string path = FilePath();
    // With an error code passed in, the filesystem calls report a failure through it instead of
    // throwing, so it ends in one of the warnings below.
    std::error_code failure;
    if (!std::filesystem::is_regular_file(path, failure))
    {
        Logger().Warning("No challenge file");
        return;
    }
    const auto length = std::filesystem::file_size(path, failure);
    // Checked before reading, so that an overlong file is not pulled into memory. A file of
    // exactly 2097152 bytes is still read.
    if (failure || length > static_cast<uintmax_t>(kMaxFileBytes))
    {
        Logger().Warning("Challenge file too long: " + std::to_string(length));
        return;
    }
    Ref<brisol::String> text;
    try
    {
        text = brisol::File::ReadAllText(brisol::NewStringFromUTF8(path.c_str()));
    }
    catch (const brisol::ScriptException& raised)
    {
        Logger().Warning("Challenge file unreadable: " + MessageOf(raised));
        return;
    }
    ReadFileText(text);
}

void ChallengeCache::ReadFileText(const Ref<brisol::String>& text)
{
    try
    {
        Ref<JsonObject> envelope = AsJsonObject(JsonText::Deserialize(text.Get()));
        // Nothing reaches the lists before the digest has matched. Text that holds no JSON object,
        // or fails the check, is dropped without a log entry.
        if (envelope.IsNull() || !SaveDigest::Verify(envelope))
            return;
        Ref<JsonObject> data = AsJsonObject(envelope->get_Item(Key(kDigestDataKey)));
        if (!data.IsNull())
            ReadData(data);
    }
    catch (const brisol::ScriptException& raised)
    {
        Logger().Warning("Challenge file unreadable: " + MessageOf(raised));
    }
}

// Adds to the main challenges and to both id lists, skipping ids already there, so a repeated Load
// does not double them. The event list is emptied and refilled from the file instead.
void ChallengeCache::ReadData(const Ref<JsonObject>& data)
{
    if (Ref<JsonList> main = AsJsonList(data->get_Item(Key(kChallengeMainKey))); !main.IsNull())
    {
        for (int32_t index = 0; index < main->get_Count(); ++index)
        {
            Ref<ChallengeDefinition> challenge = ParseChallenge(main->get_Item(index));
            // A main challenge needs at least one goal, and its first goal a value other than 0.
            // When the id is already in memory the file's entry is skipped, so progress made since
            // the last Save is not overwritten by older counts.
            if (!challenge->Goals.IsNull() && challenge->Goals->get_Count() > 0 &&
                challenge->Goals->get_Item(0)->value != 0 && !HasMainChallenge(challenge->ChallengeId))
                MainChallenges->Add(challenge);
        }
    }
    // The limit counts entries read, not ids added: at most 10001 entries are looked at,
    // duplicates and unusable ones included.
    if (Ref<JsonList> granted = AsJsonList(data->get_Item(Key(kChallengeGrantedKey))); !granted.IsNull())
        AddIds(granted, GrantedMainIds, kMaxGrantedEntries + 1);
    EventChallenges->Clear();
    Ref<brisol::Object> entry;
    // This key and the completed one may be absent. Without them the event list stays empty and
    // the completed ids stay as they were.
    if (data->TryGetValue(Key(kChallengeEventKey), entry))
    {
        if (Ref<JsonList> events = AsJsonList(entry); !events.IsNull())
        {
            for (int32_t index = 0; index < events->get_Count(); ++index)
                EventChallenges->Add(ParseChallenge(events->get_Item(index)));
        }
    }
    if (data->TryGetValue(Key(kChallengeCompletedKey), entry))
    {
        if (Ref<JsonList> completed = AsJsonList(entry); !completed.IsNull())
            AddIds(completed, CompletedEventIds, completed->get_Count());
    }
}

Ref<ChallengeDefinition> ChallengeCache::ParseChallenge(const Ref<brisol::Object>& value)
{
    return brisol::New<ChallengeDefinition>(AsJsonObject(value));
}

bool ChallengeCache::HasMainChallenge(int32_t id)
{
    return ContainsChallenge(MainChallenges, id);
}

// One clock reading serves both lists, so they are judged at the same moment. The id lists are not
// pruned: a granted id outlives its challenge.
void ChallengeCache::PruneByDates()
{
    const brisol::DateTime now = Now();
    KeepRunning(MainChallenges, now);
    KeepRunning(EventChallenges, now);
}

// One ended main challenge is enough to set the flag. If none has ended, the event challenges
// decide, and with both lists empty the flag keeps its earlier value.
void ChallengeCache::UpdateExpiredFlag()
{
    const brisol::DateTime now = Now();
    if (MainChallenges->get_Count() > 0)
    {
        *s_HasExpired = false;
        for (int32_t index = 0; index < MainChallenges->get_Count(); ++index)
        {
            if (MainChallenges->get_Item(index)->EndDate < now)
            {
                *s_HasExpired = true;
                return;
            }
        }
    }
    for (int32_t index = 0; index < EventChallenges->get_Count(); ++index)
    {
        const bool ended = EventChallenges->get_Item(index)->EndDate < now;
        *s_HasExpired = ended;
        // The first event challenge still open ends the search with the flag false, so it stays
        // true only if all of them have ended. At 12:00, ends of 10:00 and 14:00 set it true, then
        // false.
        if (!ended)
            return;
    }
}

// An empty list also answers true, so the caller cannot tell "none held" from "one has ended". The
// class-wide flag is neither read nor changed.
bool ChallengeCache::AnyMainExpired()
{
    if (MainChallenges->get_Count() == 0)
    {
        Logger().Info("No main challenges");
        return true;
    }
    const brisol::DateTime now = Now();
    for (int32_t index = 0; index < MainChallenges->get_Count(); ++index)
    {
        if (MainChallenges->get_Item(index)->EndDate < now)
            return true;
    }
    return false;
}

// Covers the main side only. The event challenges and completed ids stay in memory and are written
// out again by the Save.
void ChallengeCache::Clear()
{
    GrantedMainIds->Clear();
    MainChallenges->Clear();
    Save();
}

// Replaces the content of `existing` with `downloaded` in place and may change `ids` too. The two
// challenge lists must be different objects, since `existing` is emptied before `downloaded` is
// copied into it.
void ChallengeCache::Merge(const Ref<ChallengeList>& existing, const Ref<ChallengeList>& downloaded,
                           const Ref<IdList>& ids, bool eventFlag)
{
    // Ids already dealt with, so that an id occurring twice in a list cannot add its multiplier
    // twice.
    Ref<IdList> handled = brisol::New<IdList>();
    Ref<StateRegistry> registry = StateRegistry::Instance();
    for (int32_t d = 0; d < downloaded->get_Count(); ++d)
    {
        Ref<ChallengeDefinition> fresh = downloaded->get_Item(d);
        for (int32_t e = 0; e < existing->get_Count(); ++e)
        {
            Ref<ChallengeDefinition> cached = existing->get_Item(e);
            if (cached->ChallengeId != fresh->ChallengeId || handled->Contains(cached->ChallengeId))
                continue;
            // A multiplier already granted but not yet among the player's claimed rewards is added
            // to the bonus again, with the amount of the cached challenge, not the downloaded one.
            if (ids->Contains(cached->ChallengeId) && cached->RewardKind == ChallengeReward::Multiplier &&
                !registry.IsNull() &&
                !registry->GetPlayerRecord()->ClaimedRewards->Contains(cached->ChallengeId))
                AddToRecord(ChallengeReward::Multiplier, cached->RewardAmount);
            handled->Add(cached->ChallengeId);
            for (int32_t g = 0; g < fresh->Goals->get_Count(); ++g)
            {
                Ref<ObjectiveDefinition> goal = fresh->Goals->get_Item(g);
                for (int32_t h = 0; h < cached->Goals->get_Count(); ++h)
                {
                    // Goals are paired by value, not by position, and only the count is carried
                    // over; everything else comes from the server. A cached goal with value 5 and
                    // count 3 gives its 3 to the new goal with value 5, while a new goal without a
                    // partner keeps the count it arrived with.
                    if (cached->Goals->get_Item(h)->value == goal->value)
                        goal->count = cached->Goals->get_Item(h)->count;
                }
            }
        }
    }
    // Must be collected before `existing` is emptied: it later tells new challenges from known
    // ones.
    Ref<IdList> existingIds = brisol::New<IdList>();
    for (int32_t e = 0; e < existing->get_Count(); ++e)
        existingIds->Add(existing->get_Item(e)->ChallengeId);
    // Completed event ids are kept only if their challenge was held before this merge: with ids 4
    // and 9 and only challenge 9 held, 4 goes. Granted main ids are left whole, so a main
    // challenge that returns later is not paid again.
    if (eventFlag)
        ids->RemoveAll([&](int32_t id) { return !existingIds->Contains(id); });
    existing->Clear();
    // Without the save data store the new challenges go unmarked rather than
    // leaving the list half replaced.
    Ref<SaveDataStore> store;
    if (ServiceRegistry::TheServices()->ContainsKey(
            ServiceRegistry::KeyOf(SaveDataStore::StaticClass()->GetFullName())))
        store = ServiceRegistry::Get<SaveDataStore>();
    for (int32_t d = 0; d < downloaded->get_Count(); ++d)
    {
        Ref<ChallengeDefinition> fresh = downloaded->get_Item(d);
        existing->Add(fresh);
        // Only ids absent from the old list are marked, so a reply that repeats known challenges
        // adds no marks.
        if (!existingIds->Contains(fresh->ChallengeId) && !store.IsNull())
            store->AddMark(fresh->ChallengeId, eventFlag ? 7 : 0);
    }
    // The environment-and-character key needs the environment manager,
    // which this game does not have yet.
    const std::string environment;
    for (int32_t index = 0; index < existing->get_Count(); ++index)
    {
        Ref<ChallengeDefinition> challenge = existing->get_Item(index);
        // Known challenges are logged as well, on each merge, for as long as their id is not in
        // `ids`.
        if (!ids->Contains(challenge->ChallengeId))
            AnalyticsFacade::LogEventWithPlayer(kReplyChallengesKey, kChallengeAnalyticsText,
                                                brisol::StringToUTF8(challenge->Name.Get()), environment, 0);
    }
}

// The main count is always refreshed, the event count only on request; ApplyRequestReply leaves
// the event count as it was.
void ChallengeCache::UpdateCounts(bool events)
{
    *s_MainCount = MainChallenges->get_Count();
    if (events)
        *s_EventCount = EventChallenges->get_Count();
}

void ChallengeCache::ApplyServerChallenges(const Ref<JsonList>& challenges, int32_t status)
{
    // Brings the saved progress into memory for Merge to carry over. Challenges already in memory
    // win over the file's.
    Load();
    if (status == 204)
    {
        Clear();
        Save();
    }
    else if (status == 200)
    {
        // Raised before the bonus is reset and before either merge, so a missing list does not
        // cost the player what is held.
        if (challenges.IsNull())
            brisol::Raise<brisol::ArgumentNullException>("Value cannot be null.\nParameter name: challenges");
        Ref<ChallengeList> main = brisol::New<ChallengeList>();
        Ref<ChallengeList> events = brisol::New<ChallengeList>();
        for (int32_t index = 0; index < challenges->get_Count(); ++index)
        {
            // The challenge's own flag picks its side, so one server list can mix both sorts.
            Ref<ChallengeDefinition> challenge = ParseChallenge(challenges->get_Item(index));
            (challenge->EventFlag ? events : main)->Add(challenge);
        }
        // Merge adds the granted, unclaimed multipliers anew, so the bonus has to start from zero.
        // Without the reset, a granted multiplier of 2 would stand at 4 after the next update.
        SetBonusMultiplier(0);
        Merge(MainChallenges, main, GrantedMainIds, false);
        Merge(EventChallenges, events, CompletedEventIds, true);
        PruneByDates();
        Save();
    }
    else
    {
        // Any other status brings no new list: what is held stays, less the challenges outside
        // their dates.
        PruneByDates();
        Save();
    }
    UpdateCounts(true);
}

void ChallengeCache::Request()
{
    // The callback keeps its own reference to this component, because the reply may come after
    // Request has returned.
    Ref<ChallengeCache> self(this);
    SendSignedRequest(LanguageRequestBody(), [self](const Ref<brisol::Object>& transfer, bool succeeded,
                                                    const Ref<brisol::Object>& reply)
                      { self->OnRequestReply(transfer, succeeded, reply); });
}

void ChallengeCache::OnRequestReply(const Ref<brisol::Object>& transfer, bool succeeded,
                                    const Ref<brisol::Object>& reply)
{
    // Comes before the test for success, so that a failed transfer still leaves the saved
    // challenges in memory.
    Load();
    if (!succeeded)
        return;
    // The reply object only has to exist; the text that gets parsed is the transfer's.
    if (reply.IsNull())
    {
        Logger().Error("Challenge reply missing");
        return;
    }
    Ref<JsonObject> document = AsJsonObject(JsonText::Deserialize(TransferText(transfer).Get()));
    // Text that is no JSON object is raised to the caller, unlike the missing reply above, which
    // is only logged.
    if (document.IsNull())
        brisol::RaiseInvalidCast(reply->GetClass(), brisol::ClassOf<JsonObject>());
    ApplyRequestReply(document);
}

void ChallengeCache::ApplyRequestReply(const Ref<JsonObject>& document)
{
    Ref<brisol::Object> status;
    // A document without a status fails both tests and is handled like any other status: prune and
    // save.
    if (document->TryGetValue(Key(kReplyStatusKey), status) && JsonValue::ToInt(status) == 204)
    {
        Clear();
        Save();
    }
    else if (!status.IsNull() && JsonValue::ToInt(status) == 200)
    {
        Ref<JsonList> list = AsJsonList(document->get_Item(Key(kReplyChallengesKey)));
        // Raised before Merge, so a reply without a usable list leaves the held challenges in
        // place.
        if (list.IsNull())
            brisol::RaiseInvalidCast(brisol::ClassOf<brisol::Object>(), brisol::ClassOf<JsonList>());
        Ref<ChallengeList> downloaded = brisol::New<ChallengeList>();
        for (int32_t index = 0; index < list->get_Count(); ++index)
            downloaded->Add(ParseChallenge(list->get_Item(index)));
        // The whole list goes to the main side; the challenges' event flag is not consulted here,
        // unlike in ApplyServerChallenges.
        Merge(MainChallenges, downloaded, GrantedMainIds, false);
        PruneByDates();
        Save();
    }
    else
    {
        PruneByDates();
        Save();
    }
    UpdateCounts(false);
}

// Updates each main challenge goal that matches on statistic, goal kind and selector alike, so one
// report can advance several challenges. Event challenges are not touched, and the caller has to
// Save.
void ChallengeCache::ReportProgress(int32_t statistic, int32_t goalKind, int32_t selector, int32_t amount)
{
    if (goalKind == 2)
        return;
    for (int32_t index = 0; index < MainChallenges->get_Count(); ++index)
    {
        Ref<ChallengeDefinition> challenge = MainChallenges->get_Item(index);
        if (challenge.IsNull() || challenge->Goals.IsNull())
            continue;
        for (int32_t g = 0; g < challenge->Goals->get_Count(); ++g)
        {
            Ref<ObjectiveDefinition> goal = challenge->Goals->get_Item(g);
            if (static_cast<int32_t>(goal->kind) != statistic ||
                static_cast<int32_t>(goal->flag) != goalKind ||
                static_cast<int32_t>(goal->subject) != selector)
                continue;
            // Kind 0 keeps the best single amount, kind 1 adds the amounts up. From a count of 8,
            // an amount of 5 leaves kind 0 at 8 and takes kind 1 to 13.
            if (goalKind == 0 && amount >= goal->count)
                goal->count = amount;
            else if (goalKind == 1)
                goal->count += amount;
            // `targetId` is used as the number to reach: with 10 there, a count of 13 is cut back
            // to 10.
            if (goal->targetId < goal->count)
                goal->count = goal->targetId;
        }
    }
}

// Pays each main challenge whose goals are met, once per id, with GrantedMainIds as the guard.
// Neither the ids nor the balances are saved here.
void ChallengeCache::GrantCompleted()
{
    for (int32_t index = 0; index < MainChallenges->get_Count(); ++index)
    {
        Ref<ChallengeDefinition> challenge = MainChallenges->get_Item(index);
        if (GrantedMainIds->Contains(challenge->ChallengeId))
            continue;
        // The goals are pooled, not judged one by one, and the sums are 64 bits wide so that
        // several int32 amounts fit. Targets of 10 and 5 need 15 in all: saved values of 4 and 0
        // with counts of 6 and 5 reach it.
        int64_t server = 0;
        int64_t target = 0;
        int64_t progress = 0;
        for (int32_t g = 0; g < challenge->Goals->get_Count(); ++g)
        {
            Ref<ObjectiveDefinition> goal = challenge->Goals->get_Item(g);
            server += goal->savedValue;
            target += goal->targetId;
            progress += goal->count;
        }
        // Reaching the target exactly is enough. With an empty goal list, 0 stands against 0 and
        // the challenge counts as completed.
        if (server + progress < target)
            continue;
        // Entered before the payment, so that an exception raised while paying cannot lead to a
        // second payment on the next call.
        GrantedMainIds->Add(challenge->ChallengeId);
        GrantReward(challenge->RewardKind, challenge->RewardAmount);
    }
}

void ChallengeCache::GrantReward(ChallengeReward kind, int32_t amount)
{
    Logger().Warning("Challenge reward " + brisol::ObjectToText(MemberName(kind).Get()) + " of " +
                     std::to_string(amount));
    AddToRecord(kind, amount);
}

// Looks neither at progress nor at GrantedMainIds and adds no id there, so each call pays. An id
// present in both lists is paid from both.
void ChallengeCache::GrantById(int32_t id)
{
    Logger().Warning("Challenge reward granted by id");
    for (const Ref<ChallengeList>& list : {MainChallenges, EventChallenges})
    {
        for (int32_t index = 0; index < list->get_Count(); ++index)
        {
            Ref<ChallengeDefinition> challenge = list->get_Item(index);
            // Kinds above 2 are passed over, since AddToRecord would pay an unknown kind in coins.
            if (challenge->ChallengeId == id && static_cast<int32_t>(challenge->RewardKind) <= 2)
                AddToRecord(challenge->RewardKind, challenge->RewardAmount);
        }
    }
}
} // namespace Game
