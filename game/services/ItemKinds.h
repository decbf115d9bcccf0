#pragma once

// The item kinds and what claiming each does besides counting the claim: a
// head start boosts the runner over the item's distance; a multiplier aid
// raises the run's extra score multiplier; a plain item does nothing more.

#include "game/services/ItemDefinition.h"

namespace Game
{
class HeadStartItem : public ItemDefinition
{
    BRISOL_CLASS(HeadStartItem, ItemDefinition)

public:
    void ctor();
    // Starts the runner's boost (when a runner runs) and counts a short
    // (at most 1000) or a long head start.
    bool Claim() override;
    bool IsSpecialKind() const override { return true; }
};

class MultiplierItem : public ItemDefinition
{
    BRISOL_CLASS(MultiplierItem, ItemDefinition)

public:
    void ctor();
    // Adds the value, truncated, to the registry's extra multiplier (when
    // the registry exists) and counts the claim in statistic 17.
    bool Claim() override;
};

class PlainItem : public ItemDefinition
{
    BRISOL_CLASS(PlainItem, ItemDefinition)

public:
    void ctor();
};
} // namespace Game
