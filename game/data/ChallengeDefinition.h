#pragma once

// One challenge: an objective offered for the player's level, an
// achievement tracked by statistic, or a downloaded challenge. Its reader
// accepts the older layouts (other keys, numeric codes, codes on the first
// goal); its writer always writes the current one.

#include "game/data/ChallengeKinds.h"
#include "game/data/JsonTree.h"
#include "game/data/ObjectiveDefinition.h"
#include "platform/brisol/DateTime.h"
#include "platform/brisol/List.h"

#include <cstdint>
#include <functional>

namespace Game
{
class ChallengeDefinition : public brisol::Object
{
    BRISOL_CLASS(ChallengeDefinition, brisol::Object)

public:
    using GoalList = brisol::List<Ref<ObjectiveDefinition>>;

    // Null keeps the defaults; a wrongly typed value, a bad number or date
    // text raises (InvalidCast, NullReference, Format) and ends the reading.
    void ctor(Ref<JsonObject> record);

    // Goals in their short form.
    Ref<JsonObject> ToDictionary() const;
    // Goals in their full form, with the server's progress when `goalForm` is 1.
    Ref<JsonObject> ToDictionaryFor(int32_t goalForm) const;
    Ref<brisol::String> ToJson() const;

    Ref<brisol::String> Name;
    Ref<brisol::String> Title;
    Ref<brisol::String> TextA;
    Ref<brisol::String> TextB;
    Ref<brisol::String> TextC;
    Ref<brisol::String> TextD;
    int32_t AchievementPoints = 0;
    bool FlagA = false;
    bool FlagB = false;
    int32_t ChallengeId = -1;
    ChallengeCategory Category = static_cast<ChallengeCategory>(0);
    ChallengeLevel MinLevel = static_cast<ChallengeLevel>(1);
    // The first goal is the one tracked.
    Ref<GoalList> Goals;
    ChallengeReward RewardKind = ChallengeReward::Coins;
    bool EventFlag = false;
    int32_t RewardAmount = 0;
    // -1 reads the run's values, another number that environment's row.
    int32_t EnvironmentKey = -1;
    brisol::DateTime EndDate{};
    brisol::DateTime StartDate{};

private:
    void Read(const Ref<JsonObject>& record);
    void ReadGoals(const Ref<JsonList>& goals);
    Ref<JsonObject> Write(const std::function<Ref<JsonObject>(const ObjectiveDefinition&)>& goalForm) const;
};
} // namespace Game
