/*
 * Fills the labels of a statistics block from the player record. WriteBests and WriteTotals fetch
 * the record anew on each call and send each figure through Number and then Write, which looks up
 * the child by name. The name constants must therefore match the children of the prefab.
 */
#include "game/screens/StatLabels.h"

#include "game/data/StatTracker.h"
#include "game/data/StateRecord.h"
#include "game/services/StateRegistry.h"
#include "platform/brisol/Exception.h"
#include "scriptapi/Transform.h"
#include "toolkit/UITextLabel.h"


namespace Game::StatLabels
{
void Write(const brisol::Ref<OrvexEngine::GameObject>& block, const char* child, const std::string& text)
{
    if (block.IsNull())
        return;
    // Looked up on every call, so no reference to a label outlives a rebuilt block.
    brisol::Ref<OrvexEngine::Transform> found = block->get_transform()->Find(brisol::NewStringFromUTF8(child));
    if (found.IsNull())
        return;
    if (const brisol::Ref<Toolkit::UITextLabel> label = found->GetComponent<Toolkit::UITextLabel>())
        label->set_text(brisol::NewStringFromUTF8(text.c_str()));
}

// Takes 64 bits so that narrower counters widen without loss.
std::string Number(int64_t value)
{
    return std::to_string(value);
}

void WriteBests(const brisol::Ref<OrvexEngine::GameObject>& block)
{
    const brisol::Ref<StateRecord> record = StateRegistry::Instance()->GetPlayerRecord();
    Write(block, kBestScore, Number(record->BestScore));
    Write(block, kBestDistance, Number(record->BestRunTally));
    Write(block, kBestCoins, Number(record->BestRunCoins));
    Write(block, kBestGems, Number(record->BestRunGems));
}

void WriteTotals(const brisol::Ref<OrvexEngine::GameObject>& block)
{
    const brisol::Ref<StateRecord> record = StateRegistry::Instance()->GetPlayerRecord();
    Write(block, kRuns, Number(record->RunsCompleted));
    Write(block, kTotalDistance, Number(record->LifetimeRunTally));
    // The one figure here that comes from the stat tracker and not from the record.
    Write(block, kStatistic, Number(StatTracker::GetRecordStat(0, -1)));
    Write(block, kTotalGems, Number(record->LifetimeRunGems));
}
} // namespace Game::StatLabels
