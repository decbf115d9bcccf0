#include "game/data/ScoreBoard.h"

#include "game/data/ServiceRegistry.h"
#include "game/data/StateRecord.h"
#include "game/services/StateRegistry.h"

#include <algorithm>
#include <vector>

namespace Game
{
namespace
{
brisol::Ref<ScoreBoard::EntryList> Rank(const brisol::Ref<ScoreBoard::EntryList>& entries, int32_t maximumCount,
                                        bool boardA)
{
    if (entries.IsNull())
        return nullptr;
    std::vector<brisol::Ref<PlayerEntry>> sorted;
    for (const brisol::Ref<PlayerEntry>& entry : *entries)
    {
        if (entry)
            sorted.push_back(entry);
    }
    std::sort(sorted.begin(), sorted.end(), [boardA](const auto& a, const auto& b) {
        return boardA ? a->scoreA > b->scoreA : a->scoreB > b->scoreB;
    });
    auto ranked = brisol::New<ScoreBoard::EntryList>();
    for (size_t index = 0; index < sorted.size() && static_cast<int64_t>(index) < maximumCount; ++index)
    {
        (boardA ? sorted[index]->rankA : sorted[index]->rankB) = static_cast<int32_t>(index) + 1;
        ranked->Add(sorted[index]);
    }
    return ranked;
}
} // namespace

BRISOL_REGISTER(PlayerEntry, "Bilm", "Game")
void PlayerEntry::Bind(brisol::ClassBuilder<PlayerEntry>& c)
{
    c.Flags(brisol::kClassSerializable);
}

BRISOL_REGISTER(ScoreBoard, "Bilm", "Game")
void ScoreBoard::Bind(brisol::ClassBuilder<ScoreBoard>& c)
{
    c.Method<&ScoreBoard::Awake>("Awake");
    c.Method<&ScoreBoard::UpdateLocalEntry>("UpdateLocalEntry");
    c.Method<&ScoreBoard::RankBoardA>("RankBoardA");
    c.Method<&ScoreBoard::RankBoardB>("RankBoardB");
}

void ScoreBoard::Awake()
{
    logger = std::make_shared<GameLogger>(GetClass()->GetFullName());
    ServiceRegistry::Register(GetClass()->GetFullName(), brisol::Ref<brisol::Object>(this));
}

void ScoreBoard::UpdateLocalEntry()
{
    if (entries.IsNull())
        return;
    const brisol::Ref<StateRecord> record = StateRegistry::Instance()->GetPlayerRecord();
    for (const brisol::Ref<PlayerEntry>& entry : *entries)
    {
        if (entry && entry->isPlayer)
        {
            entry->scoreA = std::max(entry->scoreA, record->BestScore);
            entry->scoreB = std::max(entry->scoreB, record->BestRunTally);
        }
    }
}

brisol::Ref<ScoreBoard::EntryList> ScoreBoard::RankBoardA(int32_t maximumCount, bool)
{
    return Rank(entries, maximumCount, true);
}

brisol::Ref<ScoreBoard::EntryList> ScoreBoard::RankBoardB(int32_t maximumCount, bool)
{
    return Rank(entries, maximumCount, false);
}
} // namespace Game
