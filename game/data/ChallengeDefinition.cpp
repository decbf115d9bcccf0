/*
 * Reads a challenge from a JSON record and writes it back in the current layout. Construction sets
 * defaults first, then Read replaces the fields whose keys are present, trying older keys and
 * number codes where the current form is missing. Read hands the goal list to ReadGoals, which may
 * also take the category and environment from the first goal. Both dictionary forms go through
 * Write and differ only in the function that converts each goal.
 */
#include "game/data/ChallengeDefinition.h"

#include "game/common/GameNames.h"
#include "game/data/JsonText.h"
#include "game/data/JsonValue.h"
#include "game/data/RecordFields.h"
#include "platform/brisol/Boxing.h"
#include "platform/brisol/Format.h"

namespace Game
{
namespace
{
// The codes in older records do not follow the enumeration's numbering, so a plain cast would pick
// the wrong member: code 1 is category 3 and code 3 is category 1. A code not listed gives
// category 0.
ChallengeCategory CategoryOfCode(int32_t code)
{
    switch (code)
    {
    case 1:
        return static_cast<ChallengeCategory>(3);
    case 3:
        return static_cast<ChallengeCategory>(1);
    case 4:
        return static_cast<ChallengeCategory>(7);
    default:
        return static_cast<ChallengeCategory>(0);
    }
}

// Codes 1 to 4 are mapped by hand, and other codes are shifted down by one: 4 gives 2, while 5
// gives 4 and 0 gives -1.
int32_t EnvironmentOfCode(int32_t code)
{
    switch (code)
    {
    case 1:
        return -1;
    case 2:
        return 1;
    case 3:
        return 3;
    case 4:
        return 2;
    default:
        return code - 1;
    }
}

// Tiers spread over the level range: 2 becomes level 4, 3 becomes level 7, and other numbers
// become level 1.
ChallengeLevel LevelOfTier(int32_t tier)
{
    return static_cast<ChallengeLevel>(tier == 3 ? 7 : tier == 2 ? 4 : 1);
}

// These codes differ from the enumeration's own values: code 1 means Multiplier, although the
// member with value 1 is Gems. Unlisted codes fall back to Coins.
ChallengeReward RewardOfCode(int32_t code)
{
    return code == 1   ? ChallengeReward::Multiplier
           : code == 3 ? ChallengeReward::Gems
                       : ChallengeReward::Coins;
}

brisol::DateTime DateOf(const Ref<brisol::Object>& value)
{
    if (value.IsNull())
        brisol::RaiseNullReferenceOnAccess();
    // The value is turned into text before parsing, so the date depends on its text form and not
    // on its stored type.
    return brisol::DateTime::Parse(brisol::ObjectToText(value.Get()));
}

Ref<brisol::Object> DateText(const brisol::DateTime& date)
{
    return Key(date.ToString().c_str());
}
} // namespace

BRISOL_REGISTER(ChallengeDefinition, "Bilm", "Game")
void ChallengeDefinition::Bind(brisol::ClassBuilder<ChallengeDefinition>& c)
{
    c.Field("Name", &ChallengeDefinition::Name);
    c.Field("Title", &ChallengeDefinition::Title);
    c.Field("TextA", &ChallengeDefinition::TextA);
    c.Field("TextB", &ChallengeDefinition::TextB);
    c.Field("TextC", &ChallengeDefinition::TextC);
    c.Field("TextD", &ChallengeDefinition::TextD);
    c.Field("AchievementPoints", &ChallengeDefinition::AchievementPoints);
    c.Field("FlagA", &ChallengeDefinition::FlagA);
    c.Field("FlagB", &ChallengeDefinition::FlagB);
    c.Field("ChallengeId", &ChallengeDefinition::ChallengeId);
    c.Field("Category", &ChallengeDefinition::Category);
    c.Field("MinLevel", &ChallengeDefinition::MinLevel);
    c.Field("Goals", &ChallengeDefinition::Goals);
    c.Field("RewardKind", &ChallengeDefinition::RewardKind);
    c.Field("EventFlag", &ChallengeDefinition::EventFlag);
    c.Field("RewardAmount", &ChallengeDefinition::RewardAmount);
    c.Field("EnvironmentKey", &ChallengeDefinition::EnvironmentKey);
}

void ChallengeDefinition::ctor(Ref<JsonObject> record)
{
    Name = Key(kDefaultChallengeName);
    Title = Key(kDefaultChallengeName);
    AchievementPoints = 0;
    ChallengeId = -1;
    MinLevel = static_cast<ChallengeLevel>(1);
    // The list must exist before Read runs, because ReadGoals clears it in place.
    Goals = brisol::New<GoalList>();
    EnvironmentKey = -1;
    EndDate = brisol::DateTime{};
    StartDate = brisol::DateTime{};
    if (!record.IsNull())
        Read(record);
}

void ChallengeDefinition::Read(const Ref<JsonObject>& record)
{
    Ref<brisol::Object> value;
    // All lookups share one variable, so a branch has to use the value before the next lookup. In
    // a chain of alternatives the first key found supplies it and the later keys are not tried.
    const auto has = [&](const char* key) { return TryGetEntry(record, key, value); };
    if (has(kNameKey) || has(kLegacyChallengeNameKey))
        Name = TextOf(value);
    // Without a title of its own, a challenge shows its name as the title.
    if (has(kTitleKey) || has(kNameKey) || has(kLegacyChallengeNameKey))
        Title = TextOf(value);
    if (has(kTextBKey))
        TextB = TextOf(value);
    if (has(kTextAKey))
        TextA = TextOf(value);
    if (has(kTextDKey))
        TextD = TextOf(value);
    if (has(kTextCKey) || has(kLegacyTextCKey))
        TextC = TextOf(value);
    if (has(kPointsKey))
        AchievementPoints = LowBitsOfMagnitude(Int64Of(value));
    // The casts keep the low 32 bits, so 4294967295 is stored as -1.
    if (has(kEnvironmentKey))
        EnvironmentKey = static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(Int64Of(value))));
    if (has(kFlagAKey))
        FlagA = BooleanOf(value);
    if (has(kFlagBKey))
        FlagB = BooleanOf(value);
    if (has(kIndexKey) || has(kChallengeIdKey))
        ChallengeId = JsonValue::ToInt(value);
    if (has(kCategoryKey))
        ReadMember(value, Category);
    // Goals are read after the category and environment keys, so codes found on the first goal
    // override those. A value that is no list leaves the goals unchanged.
    if (has(kGoalsKey))
    {
        if (Ref<JsonList> goals = AsJsonList(value))
            ReadGoals(goals);
    }
    // The tier is looked at only when the level key is absent; a record holding both takes the
    // level.
    if (has(kLevelKey))
    {
        MinLevel = static_cast<ChallengeLevel>(1);
        ReadMember(value, MinLevel);
    }
    else if (has(kLegacyTierKey))
        MinLevel = LevelOfTier(WholeNumberByText(value));
    if (has(kRewardKindKey))
    {
        if (value.IsNull())
            brisol::RaiseNullReferenceOnAccess();
        // A boxed number is an older reward code and needs the mapping, so 3 gives Gems. Other
        // values are read as an enumeration member, the form Write produces.
        if (brisol::Unbox<int64_t>(value.Get()) != nullptr || brisol::Unbox<double>(value.Get()) != nullptr)
            RewardKind = RewardOfCode(JsonValue::ToInt(value));
        else
            ReadMember(value, RewardKind);
    }
    if (has(kRewardAmountKey))
        RewardAmount = JsonValue::ToInt(value);
    if (has(kEventFlagKey))
        EventFlag = BooleanOf(value);
    if (has(kEndDateKey))
        EndDate = DateOf(value);
    // A null start date keeps the default, whereas a null end date raises in DateOf.
    if (has(kStartDateKey) && !value.IsNull())
        StartDate = DateOf(value);
}

void ChallengeDefinition::ReadGoals(const Ref<JsonList>& goals)
{
    Goals->Clear();
    for (int32_t index = 0; index < goals->get_Count(); ++index)
    {
        Ref<JsonObject> goal = AsJsonObject(goals->get_Item(index));
        Goals->Add(brisol::New<ObjectiveDefinition>(goal));
        // Later goals are added without being searched for codes.
        if (index > 0)
            continue;
        // Older layouts kept the category and the environment on the first goal.
        if (goal.IsNull())
            brisol::RaiseNullReferenceOnAccess();
        Ref<brisol::Object> code;
        if (TryGetEntry(goal, kLegacyCategoryCodeKey, code))
            Category = CategoryOfCode(WholeNumberByText(code));
        if (TryGetEntry(goal, kLegacyEnvironmentCodeKey, code))
            EnvironmentKey = EnvironmentOfCode(JsonValue::ToInt(code));
    }
}

// Builds a fresh record from the fields, leaving the form of each goal to the function passed in.
// Enumerations go out as member names, so renaming a member changes the stored text.
Ref<JsonObject>
ChallengeDefinition::Write(const std::function<Ref<JsonObject>(const ObjectiveDefinition&)>& goalForm) const
{
    Ref<JsonObject> record = NewJsonObject();
    const auto add = [&](const char* key, const Ref<brisol::Object>& value) { record->Add(Key(key), value); };
    add(kNameKey, Name);
    add(kTitleKey, Title);
    add(kTextAKey, TextA);
    add(kTextBKey, TextB);
    add(kTextCKey, TextC);
    add(kTextDKey, TextD);
    add(kPointsKey, BoxedInt(AchievementPoints));
    add(kFlagAKey, BoxedBoolean(FlagA));
    add(kFlagBKey, BoxedBoolean(FlagB));
    add(kEnvironmentKey, BoxedInt(EnvironmentKey));
    Ref<JsonList> goals = NewJsonList();
    for (int32_t index = 0; index < Goals->get_Count(); ++index)
        goals->Add(goalForm(*Goals->get_Item(index)));
    add(kGoalsKey, goals);
    add(kCategoryKey, MemberName(Category));
    add(kLevelKey, MemberName(MinLevel));
    add(kRewardKindKey, MemberName(RewardKind));
    add(kRewardAmountKey, BoxedInt(RewardAmount));
    add(kEventFlagKey, BoxedBoolean(EventFlag));
    add(kEndDateKey, DateText(EndDate));
    add(kStartDateKey, DateText(StartDate));
    // The id is written under the key that Read tries first, ahead of the alternative id key.
    add(kIndexKey, BoxedInt(ChallengeId));
    return record;
}

Ref<JsonObject> ChallengeDefinition::ToDictionary() const
{
    return Write([](const ObjectiveDefinition& goal) { return goal.ToDictionary(); });
}

Ref<JsonObject> ChallengeDefinition::ToDictionaryFor(int32_t goalForm) const
{
    // Only the number 1 turns the flag on; 0, 2 or other numbers give the full form without it.
    return Write([goalForm](const ObjectiveDefinition& goal)
                 { return goal.ToFullDictionary(goalForm == 1); });
}

Ref<brisol::String> ChallengeDefinition::ToJson() const
{
    return JsonText::Serialize(Ref<brisol::Object>(ToDictionary().Get()));
}
} // namespace Game
