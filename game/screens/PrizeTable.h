#pragma once

// The prize board's prizes: what a slot may hold (PrizeTableEntry), the
// weighted list the board draws from (PrizeTable, beside the board), and
// the kinds, whose member names go to analytics.

#include "platform/brisol/List.h"
#include "scriptapi/MonoBehaviour.h"

#include <cstdint>
#include <string>

namespace Game
{
enum class PrizeKind : int32_t
{
    Nothing = 0,
    Coins = 1,
    Score = 2,
    ItemA = 3,
    ItemB = 4,
    ItemC = 5,
    ItemD = 6,
};

std::string PrizeKindName(int32_t kind);
// The power-up panel's item slot of an item prize (3 to 6), -1 otherwise;
// slot 2 is never offered.
int32_t ItemSlotOfPrize(int32_t kind);

class PrizeTableEntry : public brisol::Object
{
    BRISOL_CLASS(PrizeTableEntry, brisol::Object)

public:
    int32_t kind = 0;
    int32_t amount = 0;
    int32_t weight = 1;
    bool enabled = true;
};

class PrizeTable : public OrvexEngine::MonoBehaviour
{
    BRISOL_CLASS(PrizeTable, OrvexEngine::MonoBehaviour)

public:
    using EntryList = brisol::List<brisol::Ref<PrizeTableEntry>>;

    void ctor();
    // A new entry drawn by weight with r = the whole part of value × the
    // enabled weights' sum; kind 0 when nothing is drawn. The table's own
    // entries are never handed out.
    brisol::Ref<PrizeTableEntry> Draw(float value) const;

    brisol::Ref<EntryList> entries;
};
} // namespace Game
