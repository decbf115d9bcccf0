#pragma once

// One goal of a challenge: the statistic it watches (`kind`), how it counts
// (`flag`), its third selector (`subject`), its target (`targetId`), its
// progress (`count`), its id (`value`) and the progress the server holds
// (`savedValue`). Its reader takes the current keys and, where one is
// absent, the older key with its fixed translation.

#include "game/data/ChallengeKinds.h"
#include "game/data/JsonTree.h"

namespace Game
{
class ObjectiveDefinition : public brisol::Object
{
    BRISOL_CLASS(ObjectiveDefinition, brisol::Object)

public:
    void ctor();
    // Null keeps the defaults.
    void ctor(Ref<JsonObject> record);
    void FromDictionary(const Ref<JsonObject>& record);

    // The short form: statistic, goal kind, subject, target, progress.
    Ref<JsonObject> ToDictionary() const;
    Ref<brisol::String> ToJson() const;
    // The id first, then the short form, then the server's progress when asked.
    Ref<JsonObject> ToFullDictionary(bool includeSaved) const;
    Ref<brisol::String> ToFullJson() const;

    StatIndex kind = static_cast<StatIndex>(1);
    GoalKind flag = GoalKind::SingleRun;
    GoalSubject subject = static_cast<GoalSubject>(0);
    int32_t mode = 0;
    int32_t targetId = -1;
    int32_t count = 0;
    int32_t value = 0;
    int32_t savedValue = 0;

private:
    void SetDefaults();
};
} // namespace Game
