/*
 * Draws prizes by weight from a list of entries, and maps a prize kind to its name and its item
 * slot. A draw copies kind and amount into a fresh entry, so a caller can change the result
 * without touching the table.
 */
#include "game/screens/PrizeTable.h"

#include <cmath>

namespace Game
{
std::string PrizeKindName(int32_t kind)
{
    static const char* const names[] = {"Nothing", "Coins", "Score", "ItemA", "ItemB", "ItemC", "ItemD"};
    // A kind outside 0 to 6 comes back as its number, so 9 gives "9".
    return kind >= 0 && kind <= 6 ? names[kind] : std::to_string(kind);
}

int32_t ItemSlotOfPrize(int32_t kind)
{
    switch (kind)
    {
    case 3: return 0;
    case 4: return 1;
    case 5: return 3;
    case 6: return 4;
    default: return -1;
    }
}

BRISOL_REGISTER(PrizeTableEntry, "Bilm", "Game")
void PrizeTableEntry::Bind(brisol::ClassBuilder<PrizeTableEntry>& c)
{
    c.Flags(brisol::kClassSerializable);
    c.Field("kind", &PrizeTableEntry::kind);
    c.Field("amount", &PrizeTableEntry::amount);
    c.Field("weight", &PrizeTableEntry::weight);
    c.Field("enabled", &PrizeTableEntry::enabled);
}

BRISOL_REGISTER(PrizeTable, "Bilm", "Game")
void PrizeTable::Bind(brisol::ClassBuilder<PrizeTable>& c)
{
    c.Field("entries", &PrizeTable::entries);
}

void PrizeTable::ctor()
{
    entries = brisol::New<EntryList>();
}

brisol::Ref<PrizeTableEntry> PrizeTable::Draw(float value) const
{
    brisol::Ref<PrizeTableEntry> drawn = brisol::New<PrizeTableEntry>();
    if (!entries)
        return drawn;
    int64_t total = 0;
    for (const brisol::Ref<PrizeTableEntry>& entry : *entries)
    {
        if (entry && entry->enabled)
            total += entry->weight;
    }
    // With enabled weights 1, 3 and 2 the total is 6; value 0.5 gives r = 3, which goes to 2, then
    // -1, and the second entry is drawn. A value of 1 gives 6, which only falls to 0, so nothing
    // is drawn.
    int64_t r = static_cast<int64_t>(std::floor(static_cast<double>(value) * static_cast<double>(total)));
    for (const brisol::Ref<PrizeTableEntry>& entry : *entries)
    {
        if (!entry || !entry->enabled)
            continue;
        r -= entry->weight;
        if (r < 0)
        {
            drawn->kind = entry->kind;
            drawn->amount = entry->amount;
            break;
        }
    }
    return drawn;
}
} // namespace Game
