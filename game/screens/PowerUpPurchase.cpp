/*
 * Decides whether a power-up can be bought and carries the purchase out on the record passed in.
 * Buy leaves its checks to CanAfford, then changes the record, saves through the registry if there
 * is one, and logs the event last.
 */
#include "game/screens/PowerUpPurchase.h"

#include "game/gameplay/EnvironmentManager.h"
#include "game/services/AnalyticsFacade.h"
#include "game/services/StateRegistry.h"

namespace Game::PowerUpPurchase
{
namespace
{
// Returns a reference into the record, so the subtraction in Buy changes the stored balance
// itself.
int32_t& Balance(StateRecord& record, CurrencyKind currency)
{
    return currency == CurrencyKind::Coins ? record.Coins : record.Gems;
}
} // namespace

std::string AnalyticsCharacterKey()
{
    const Ref<EnvironmentManager> environments = EnvironmentManager::Instance();
    const Ref<StateRegistry> state = StateRegistry::Instance();
    if (!environments || environments->current.IsNull() || !state)
        return std::string();
    return state->GetEnvironmentCharacterKey();
}

bool CanAfford(const StateRecord& record, const PowerUp& powerUp)
{
    // A price of 0 passes with a balance of 0, while -5 is refused, since subtracting it would
    // raise the balance.
    const int32_t price = powerUp.GetEffectivePrice();
    const int32_t balance = powerUp.Currency == CurrencyKind::Coins ? record.Coins : record.Gems;
    return !record.OwnsPowerUp(powerUp.Kind) && price >= 0 && balance >= price;
}

bool Buy(StateRecord& record, const PowerUp& powerUp)
{
    if (!CanAfford(record, powerUp))
        return false;
    const int32_t price = powerUp.GetEffectivePrice();
    Balance(record, powerUp.Currency) -= price;
    record.OwnedPowerUps->Add(powerUp.Kind);
    const Ref<StateRegistry> state = StateRegistry::Instance();
    if (state)
        state->Save();
    // The price is logged as a loss: a cost of 300 goes out as -300.
    AnalyticsFacade::LogEventWithPlayer(kPowerUpEvent, kBuyValue,
                                        powerUp.NameKey.IsNull() ? std::string() : powerUp.NameKey->ToUTF8(),
                                        AnalyticsCharacterKey(), -price);
    return true;
}
} // namespace Game::PowerUpPurchase
