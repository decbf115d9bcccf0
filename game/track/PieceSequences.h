#pragma once

// PieceSequences: fixed stretches of track by sequence id, which the game
// controller and the tutorial lay and the selection may drop into a run.
// Built once on first use; the ids are looked up in the current table only
// when their pieces are spawned.

#include "platform/brisol/Dictionary.h"
#include "platform/brisol/List.h"
#include "scriptapi/ScriptableObject.h"

namespace Game
{
using brisol::Ref;

class PieceSequences : public OrvexEngine::ScriptableObject
{
    BRISOL_CLASS(PieceSequences, OrvexEngine::ScriptableObject)

public:
    using IdList = brisol::List<int32_t>;
    using SequenceMap = brisol::Dictionary<int32_t, Ref<IdList>>;
    static constexpr int32_t kSequenceSlots = 18;

    static Ref<SequenceMap> GetTable();
    static void Build();
    static void AppendSequence(int32_t sequenceId, Ref<IdList> target);
    static void PickRandom(int32_t environment, int32_t zone, int32_t level, Ref<IdList> target);
    static void PickForLevel(int32_t level, Ref<IdList> target);

private:
    static void DefineSequence(int32_t sequenceId, std::initializer_list<int32_t> ids);
};

} // namespace Game
