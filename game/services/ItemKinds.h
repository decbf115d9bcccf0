#pragma once

// The item kinds and what claiming each does besides counting the claim: a
// head start boosts the runner over the item's distance (the run-bonus
// items are the gameplay's, game/gameplay/RunBonusItem.h); a run-loop aid marks the runner,
// lights its effect and starts the run loop; a pickup-setting aid switches
// the pickups' spawn setting on for the run; a plain item does nothing more.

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

class RunLoopItem : public ItemDefinition
{
    BRISOL_CLASS(RunLoopItem, ItemDefinition)

public:
    void ctor();
    // Marks the running runner's loop effect, plays its effect when that
    // is active and starts the run loop sound (each only when present), and
    // counts the claim in statistic 15.
    bool Claim() override;
};

class PickupSettingItem : public ItemDefinition
{
    BRISOL_CLASS(PickupSettingItem, ItemDefinition)

public:
    void ctor();
    // Switches the pickups' spawn setting on and counts the claim in
    // statistic 16; the reset switches it off again.
    bool Claim() override;
    void ResetClaim() override;
};

class PlainItem : public ItemDefinition
{
    BRISOL_CLASS(PlainItem, ItemDefinition)

public:
    void ctor();
};
} // namespace Game
