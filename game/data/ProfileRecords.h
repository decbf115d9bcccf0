#pragma once

// The nested records of the server's player profile document: a row of
// statistic values, the progress the server holds for one challenge, and a
// distance message entry (a profile header whose message a run shows once
// it passes the entry's distance).

#include "game/data/JsonTree.h"
#include "platform/brisol/List.h"

#include <cstdint>

namespace Game
{
class StatRowRecord : public brisol::Object
{
    BRISOL_CLASS(StatRowRecord, brisol::Object)

public:
    static constexpr int32_t ValueCount = 23;
    using ValueList = brisol::List<float>;

    void ctor();
    // Each value present read as a number.
    void ctor(Ref<JsonObject> record);
    // The first values of a player-record row (at most ValueCount).
    void ctor(Ref<ValueList> row);
    Ref<JsonObject> ToDictionary() const;
    Ref<brisol::String> ToJson() const;

    Ref<ValueList> Values;
};

class ChallengeProgressRecord : public brisol::Object
{
    BRISOL_CLASS(ChallengeProgressRecord, brisol::Object)

public:
    void ctor() {}
    // Each number present read as an integer (a fraction gives 0).
    void ctor(Ref<JsonObject> record);
    // All three numbers; the short form leaves out the progress.
    Ref<JsonObject> ToDictionary() const;
    Ref<JsonObject> ToShortDictionary() const;
    Ref<brisol::String> ToJson() const;
    Ref<brisol::String> ToShortJson() const;

    int32_t ChallengeId = 0;
    int32_t SecondValue = 0;
    int32_t ProgressValue = 0;
};

class DistanceMessageRecord : public brisol::Object
{
    BRISOL_CLASS(DistanceMessageRecord, brisol::Object)

public:
    using CounterList = brisol::List<Ref<ChallengeProgressRecord>>;

    // Null keeps the defaults; a bad value raises as the profile's reader.
    // An entry without a distance is shown from the start.
    void ctor(Ref<JsonObject> record);
    // Every field but `Shown`; the counters in their full form.
    Ref<JsonObject> ToDictionary() const;
    Ref<brisol::String> ToJson() const;

    Ref<brisol::String> Id;
    Ref<brisol::String> PlatformPlayerId;
    Ref<brisol::String> AlternateId;
    Ref<brisol::String> Message;
    int32_t BestScore = 0;
    // The run distance the message waits for.
    int32_t BestRunTally = 0;
    int32_t BestRunCoins = 0;
    int32_t BestRunGems = 0;
    bool Shown = false;
    Ref<CounterList> Counters;
};

// The profile's reading rules, shared by the model and its records.
namespace ProfileRead
{
// A text or null; another value raises InvalidCast.
bool Text(const Ref<JsonObject>& record, const char* key, Ref<brisol::String>& field);
// The primary key when present, else the older one.
void TextOrLegacy(const Ref<JsonObject>& record, const char* key, const char* legacyKey,
                  Ref<brisol::String>& field);
// The value's text form as a decimal integer: null raises NullReference, a
// fraction Format.
void WholeNumber(const Ref<JsonObject>& record, const char* key, int32_t& field);
// Each element of a present list; a null element raises NullReference.
Ref<ChallengeProgressRecord> CounterOf(const Ref<brisol::Object>& element);
} // namespace ProfileRead
} // namespace Game
