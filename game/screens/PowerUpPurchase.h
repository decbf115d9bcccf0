#pragma once

// Buying a power-up into the player record: affordable when it is not owned
// yet, its price is not negative and the balance of its currency covers the
// price; buying takes the price, adds the power-up to the owned ones, saves
// and tells analytics.

#include "game/data/StateRecord.h"
#include "game/services/PowerUp.h"

#include <string>

namespace Game::PowerUpPurchase
{
inline constexpr char kPowerUpEvent[] = "PowerUp";
inline constexpr char kBuyValue[] = "Buy";
inline constexpr char kEquipValue[] = "Equip";

// The environment and character the analytics events name; empty where no
// environment is current.
std::string AnalyticsCharacterKey();

bool CanAfford(const StateRecord& record, const PowerUp& powerUp);
// False (and nothing changed) when it is not affordable.
bool Buy(StateRecord& record, const PowerUp& powerUp);
} // namespace Game::PowerUpPurchase
