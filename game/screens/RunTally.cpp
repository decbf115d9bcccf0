/*
 * Takes the running game's figures, turns them into ratios and display text, and books them into
 * the player record. Commit takes its own fresh snapshot through Current, so it has to run while
 * the controller and the runner still hold the finished run.
 */
#include "game/screens/RunTally.h"

#include "game/gameplay/RunController.h"
#include "game/gameplay/RunnerState.h"
#include "game/services/StateRegistry.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Game::RunTally
{
Values Current()
{
    Values values;
    if (const brisol::Ref<GameController> controller = GameController::get_Instance())
        values.distance = controller->get_Distance();
    if (const brisol::Ref<PlayerCharacter> runner = PlayerCharacter::get_Instance())
    {
        values.score = runner->get_Score();
        values.coins = runner->RunCoins;
        values.gems = runner->RunGems;
    }
    return values;
}

float Ratio(float value, float best)
{
    // With a best of 0, a value of 5 gives 0.5 instead of a division by zero.
    return value / (best == 0.0f ? 10.0f : best);
}

std::string Whole(float value)
{
    if (!std::isfinite(value))
        return "0";
    // Printed from the double: every float's whole part fits, where an
    // integer type would overflow for the largest; adding 0 turns -0 into 0.
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", std::trunc(static_cast<double>(value)) + 0.0);
    return text;
}

int32_t WholeDistance(float distance)
{
    if (!std::isfinite(distance))
        return 0;
    const double whole = std::trunc(static_cast<double>(distance));
    // Clamped before the cast, because casting a double outside int32 is undefined: 3e9 becomes
    // 2147483647.
    return static_cast<int32_t>(std::clamp(whole, -2147483648.0, 2147483647.0));
}

void Commit()
{
    const Values run = Current();
    const brisol::Ref<StateRegistry> registry = StateRegistry::Instance();
    registry->RecordRunEnd(run.score, run.coins, run.gems, WholeDistance(run.distance));
    // Saved after recording, so that the saved state includes this run.
    registry->Save();
}
} // namespace Game::RunTally
