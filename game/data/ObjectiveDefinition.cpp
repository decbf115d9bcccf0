/*
 * Converts challenge goals between JSON dictionaries and typed fields. Both constructors set the
 * defaults first, and reading then overwrites just the fields whose keys are present, trying the
 * current key before the older one. Writing builds on one short form, which the full form extends
 * with the id and, on request, the saved progress.
 */
#include "game/data/ObjectiveDefinition.h"

#include "game/common/GameNames.h"
#include "game/data/JsonText.h"
#include "game/data/JsonValue.h"
#include "game/data/RecordFields.h"

namespace Game
{
namespace
{
// Older subject codes are not the enum's own numbers: 2, 3 and 14 become 1, 2 and 3, while 4 to 13
// keep their value. Any other code falls back to 0.
GoalSubject SubjectOfCode(int32_t code)
{
    if (code == 2)
        return static_cast<GoalSubject>(1);
    if (code == 3)
        return static_cast<GoalSubject>(2);
    if (code >= 4 && code <= 13)
        return static_cast<GoalSubject>(code);
    if (code == 14)
        return static_cast<GoalSubject>(3);
    return static_cast<GoalSubject>(0);
}

// Older statistic codes 4, 3 and 2 become 2, 4 and 0; any other code gives 1, the same value as
// the default.
StatIndex StatOfCode(int32_t code)
{
    switch (code)
    {
    case 4:
        return static_cast<StatIndex>(2);
    case 3:
        return static_cast<StatIndex>(4);
    case 2:
        return static_cast<StatIndex>(0);
    default:
        return static_cast<StatIndex>(1);
    }
}

// Codes 2 to 4 become modes 1 to 3, and anything outside that range gives mode 0.
int32_t ModeOfCode(int32_t code)
{
    return code >= 2 && code <= 4 ? code - 1 : 0;
}
} // namespace

BRISOL_REGISTER(ObjectiveDefinition, "Bilm", "Game")
void ObjectiveDefinition::Bind(brisol::ClassBuilder<ObjectiveDefinition>& c)
{
    c.Field("kind", &ObjectiveDefinition::kind);
    c.Field("flag", &ObjectiveDefinition::flag);
    c.Field("subject", &ObjectiveDefinition::subject);
    c.Field("mode", &ObjectiveDefinition::mode);
    c.Field("targetId", &ObjectiveDefinition::targetId);
    c.Field("count", &ObjectiveDefinition::count);
    c.Field("value", &ObjectiveDefinition::value);
    c.Field("savedValue", &ObjectiveDefinition::savedValue);
}

// Run by both constructors before any record is read, so a field whose key is absent from the
// record ends up with the value set here.
void ObjectiveDefinition::SetDefaults()
{
    kind = static_cast<StatIndex>(1);
    flag = GoalKind::SingleRun;
    subject = static_cast<GoalSubject>(0);
    mode = 0;
    targetId = -1;
    count = 0;
    value = 0;
    savedValue = 0;
}

void ObjectiveDefinition::ctor()
{
    SetDefaults();
}

void ObjectiveDefinition::ctor(Ref<JsonObject> record)
{
    SetDefaults();
    if (!record.IsNull())
        FromDictionary(record);
}

// Does not reset anything itself: called on an object already in use, it keeps the old value of
// each field whose keys are absent.
void ObjectiveDefinition::FromDictionary(const Ref<JsonObject>& record)
{
    Ref<brisol::Object> entry;
    // All lookups share the one entry variable, so each value must be used before the next lookup.
    // In a pair joined by ||, the current key wins because the older one is not tried after a hit.
    const auto has = [&](const char* key) { return TryGetEntry(record, key, entry); };
    if (has(kGoalTargetKey) || has(kLegacyGoalTargetKey))
        targetId = JsonValue::ToInt(entry);
    if (has(kGoalCountKey))
        count = JsonValue::ToInt(entry);
    if (has(kGoalSavedKey))
        savedValue = JsonValue::ToInt(entry);
    // The subject has to be read before the statistic, whose translation below depends on it.
    if (has(kGoalSubjectKey))
        ReadMember(entry, subject);
    else if (has(kLegacyGoalSubjectKey))
        subject = SubjectOfCode(JsonValue::ToInt(entry));
    // Tells a statistic that was read as 1 from one that merely kept its value; only the former
    // may be translated.
    bool kindRead = true;
    if (has(kGoalStatKey))
        ReadMember(entry, kind);
    else if (has(kLegacyGoalStatKey))
        kind = StatOfCode(JsonValue::ToInt(entry));
    else
        kindRead = false;
    // Older tables named the statistics 41 to 45 by the subject of kind 1.
    const int32_t subjectNumber = static_cast<int32_t>(subject);
    // Applies to both the current and the older key. An older statistic code 7 gives kind 1; with
    // older subject code 14, which gives subject 3, the kind becomes 43.
    if (kindRead && static_cast<int32_t>(kind) == 1 && subjectNumber >= 1 && subjectNumber <= 5)
        kind = static_cast<StatIndex>(40 + subjectNumber);
    if (has(kGoalKindKey))
        ReadMember(entry, flag);
    else if (has(kLegacyGoalKindKey))
        flag = BooleanOf(entry) ? GoalKind::SingleRun : GoalKind::Cumulative;
    if (has(kValueKey))
        value = JsonValue::ToInt(entry);
    if (has(kGoalModeKey))
        mode = ModeOfCode(JsonValue::ToInt(entry));
}

Ref<JsonObject> ObjectiveDefinition::ToDictionary() const
{
    Ref<JsonObject> record = NewJsonObject();
    record->Add(Key(kGoalStatKey), MemberName(kind));
    record->Add(Key(kGoalKindKey), MemberName(flag));
    record->Add(Key(kGoalSubjectKey), MemberName(subject));
    record->Add(Key(kGoalTargetKey), BoxedInt(targetId));
    record->Add(Key(kGoalCountKey), BoxedInt(count));
    return record;
}

Ref<brisol::String> ObjectiveDefinition::ToJson() const
{
    return JsonText::Serialize(Ref<brisol::Object>(ToDictionary().Get()));
}

Ref<JsonObject> ObjectiveDefinition::ToFullDictionary(bool includeSaved) const
{
    Ref<JsonObject> record = NewJsonObject();
    record->Add(Key(kValueKey), BoxedInt(value));
    // Copying the short form instead of listing its keys again keeps the two forms in step when
    // one is added.
    ToDictionary()->ForEach([&](const Ref<brisol::String>& key, const Ref<brisol::Object>& entry)
                            { record->Add(key, entry); });
    if (includeSaved)
        record->Add(Key(kGoalSavedKey), BoxedInt(savedValue));
    return record;
}

Ref<brisol::String> ObjectiveDefinition::ToFullJson() const
{
    // The saved progress is left out of this text; a caller that needs it must ask
    // ToFullDictionary for it.
    return JsonText::Serialize(Ref<brisol::Object>(ToFullDictionary(false).Get()));
}
} // namespace Game
