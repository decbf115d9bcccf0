/*
 * Keeps fixed lists of piece ids by sequence id, with three parallel lists, indexed by the same
 * id, for minimum level, environment and zone. Build creates all four, and the public readers call
 * EnsureBuilt first, so the first use fills them. PickRandom and PickForLevel collect the ids that
 * fit; AppendDrawn then draws one and hands it to AppendSequence, which copies its pieces to the
 * end of the caller's list.
 */
#include "game/track/PieceSequences.h"

#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Exception.h"
#include "platform/brisol/New.h"
#include "scriptapi/Random.h"

#include <vector>

namespace Game
{
namespace
{
brisol::ClassStatic<Ref<PieceSequences::SequenceMap>> s_Sequences;
brisol::ClassStatic<Ref<PieceSequences::IdList>> s_MinLevel;
brisol::ClassStatic<Ref<PieceSequences::IdList>> s_Environment;
brisol::ClassStatic<Ref<PieceSequences::IdList>> s_Zone;

// Every slot is filled up front because DefineSequence overwrites them by index.
Ref<PieceSequences::IdList> Filled(int32_t value)
{
    Ref<PieceSequences::IdList> list = brisol::New<PieceSequences::IdList>(PieceSequences::kSequenceSlots);
    for (int32_t i = 0; i < PieceSequences::kSequenceSlots; ++i)
        list->Add(value);
    return list;
}

void EnsureBuilt()
{
    if (s_Sequences->IsNull())
        PieceSequences::Build();
}

void AppendDrawn(const std::vector<int32_t>& ids, Ref<PieceSequences::IdList> target)
{
    if (ids.empty())
        return;
    const int32_t at = OrvexEngine::Random::Range(0, static_cast<int32_t>(ids.size()));
    PieceSequences::AppendSequence(ids[static_cast<size_t>(at)], std::move(target));
}
} // namespace

BRISOL_REGISTER(PieceSequences, "Bilm", "Game")
void PieceSequences::Bind(brisol::ClassBuilder<PieceSequences>&) {}

Ref<PieceSequences::SequenceMap> PieceSequences::GetTable()
{
    EnsureBuilt();
    return *s_Sequences;
}

// Writes into the tables Build has just created and does not call EnsureBuilt itself. The id must
// be from 0 to kSequenceSlots - 1, since it also indexes the three parallel lists.
void PieceSequences::DefineSequence(int32_t sequenceId, std::initializer_list<int32_t> ids)
{
    Ref<IdList> list = brisol::New<IdList>();
    for (const int32_t id : ids)
        list->Add(id);
    (*s_Sequences)->Add(sequenceId, list);
    (*s_MinLevel)->set_Item(sequenceId, 0);
    (*s_Environment)->set_Item(sequenceId, 2);
    (*s_Zone)->set_Item(sequenceId, 0);
}

void PieceSequences::Build()
{
    s_Sequences = brisol::New<SequenceMap>();
    // Ids that get no sequence below, 0 and 2 to 5, keep these values; DefineSequence lowers the
    // minimum level of the others to 0.
    s_MinLevel = Filled(4);
    s_Environment = Filled(2);
    s_Zone = Filled(0);
    DefineSequence(1, {9, 9, 9});
    DefineSequence(6, {43, 43, 43, 91, 92, 43});
    DefineSequence(7, {138, 9, 139, 9, 140, 9, 138, 9});
    DefineSequence(8, {203, 203, 201, 222, 204, 205});
    DefineSequence(9, {0, 0, 0, 5, 0, 6});
    DefineSequence(10, {81, 91, 43, 81, 92, 43, 91, 43, 49, 91, 81, 85, 92});
    DefineSequence(11, {43, 92, 43, 91, 43, 81, 85, 86, 91, 45, 43, 92, 44, 92, 43, 91, 43, 92, 43});
    DefineSequence(12, {92, 43, 81, 91, 43, 81, 44, 81, 91, 43, 45, 43});
    DefineSequence(13, {92, 81, 91, 43, 91, 81, 46, 43, 92, 81, 62, 91});
    DefineSequence(14, {6, 0, 6, 0, 6, 5, 0, 6, 63, 6, 6, 6, 9, 5, 5, 5, 0, 0, 6, 6, 6, 0, 42});
    DefineSequence(15, {54, 5, 0, 50, 0});
    DefineSequence(16, {91, 43, 92, 43, 92, 81, 43, 91, 43, 91, 81, 43, 54, 0});
    DefineSequence(17, {5, 0, 6, 5, 0, 6, 5, 0, 6, 0, 68});
}

void PieceSequences::AppendSequence(int32_t sequenceId, Ref<IdList> target)
{
    EnsureBuilt();
    // Tested before the lookup, so a null target raises even for an unknown id. An unknown id with
    // a real target appends nothing.
    if (target.IsNull())
        brisol::RaiseNullReference();
    Ref<IdList> ids;
    if (!(*s_Sequences)->TryGetValue(sequenceId, ids))
        return;
    for (int32_t i = 0; i < ids->get_Count(); ++i)
        target->Add(ids->get_Item(i));
}

// At level 3 in environment 2, zone 0, the 13 defined sequences fit. From level 4 the five empty
// slots fit as well, and drawing one of those appends nothing.
void PieceSequences::PickRandom(int32_t environment, int32_t zone, int32_t level, Ref<IdList> target)
{
    EnsureBuilt();
    std::vector<int32_t> fitting;
    for (int32_t id = 0; id < kSequenceSlots; ++id)
    {
        if ((*s_Environment)->get_Item(id) == environment && (*s_Zone)->get_Item(id) == zone &&
            (*s_MinLevel)->get_Item(id) <= level)
            fitting.push_back(id);
    }
    AppendDrawn(fitting, std::move(target));
}

// Unlike PickRandom, the level has to match exactly, and environment and zone are ignored. Level 1
// fits no slot, so the target stays as it was.
void PieceSequences::PickForLevel(int32_t level, Ref<IdList> target)
{
    EnsureBuilt();
    std::vector<int32_t> fitting;
    for (int32_t id = 0; id < kSequenceSlots; ++id)
    {
        if ((*s_MinLevel)->get_Item(id) == level)
            fitting.push_back(id);
    }
    AppendDrawn(fitting, std::move(target));
}

} // namespace Game
