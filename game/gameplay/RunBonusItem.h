#pragma once

// The run-bonus items: claiming a run bonus raises the run's extra score
// multiplier (the registry's, which every run starts at 0) by its amount;
// the plain bonus item claims like any item and does nothing more.

#include "game/services/ItemDefinition.h"

namespace Game
{
class RunBonusItem : public ItemDefinition
{
    BRISOL_CLASS(RunBonusItem, ItemDefinition)

public:
    void ctor();
    // Adds the amount, truncated toward zero, to the registry's extra
    // multiplier (when the registry exists) and counts the claim in
    // statistic 17.
    bool Claim() override;
};

class PlainBonusItem : public ItemDefinition
{
    BRISOL_CLASS(PlainBonusItem, ItemDefinition)

public:
    void ctor();
};
} // namespace Game
