/*
 * Writes the run's score, coins and distance into three labels on Start and again on every Update.
 * Start keeps the runner for later frames, while the controller is asked for afresh at each write.
 */
#include "game/screens/RunCounterLabels.h"

#include "game/gameplay/RunController.h"
#include "game/gameplay/RunnerState.h"
#include "game/screens/PrefabResources.h"
#include "platform/brisol/NumberFormat.h"

#include <string>

namespace Game
{
namespace
{
using brisol::Ref;

void SetText(const Ref<Toolkit::UITextLabel>& label, const std::string& text)
{
    // A label that is missing or no longer alive is passed over, so the other labels are still
    // written.
    if (PrefabResources::Alive(Ref<brisol::Object>(label.Get())))
        label->set_text(brisol::NewStringFromUTF8(text.c_str()));
}
} // namespace

BRISOL_REGISTER(RunCounterLabels, "Bilm", "Game")
void RunCounterLabels::Bind(brisol::ClassBuilder<RunCounterLabels>& c)
{
    c.Field("player", &RunCounterLabels::player, brisol::kFieldPrivate);
    c.Field("scoreLabel", &RunCounterLabels::scoreLabel);
    c.Field("distanceLabel", &RunCounterLabels::distanceLabel);
    c.Field("coinsLabel", &RunCounterLabels::coinsLabel);
    c.Method<&RunCounterLabels::Start>("Start");
    c.Method<&RunCounterLabels::Update>("Update");
}

std::string RunCounterLabels::DistanceText(float distance)
{
    return brisol::FormatFloat(distance, "");
}

void RunCounterLabels::Start()
{
    // Read once, so the runner must exist by Start; without it the score and coins labels are left
    // unwritten.
    player = PlayerCharacter::get_Instance();
    WriteLabels();
}

void RunCounterLabels::Update()
{
    WriteLabels();
}

void RunCounterLabels::WriteLabels()
{
    // A scene without its runner or controller shows nothing rather than stop.
    if (player)
    {
        SetText(scoreLabel, std::to_string(player->get_Score()));
        SetText(coinsLabel, std::to_string(player->RunCoins));
    }
    if (const Ref<GameController> controller = GameController::get_Instance())
        SetText(distanceLabel, DistanceText(controller->get_Distance()));
}
} // namespace Game
