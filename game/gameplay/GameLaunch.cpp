/*
 * Waits, frame by frame, until the game controller and the UI manager both exist, then starts the
 * launch sequence once and switches itself off.
 */
#include "game/gameplay/GameLaunch.h"

#include "game/gameplay/RunController.h"
#include "game/screens/UIManager.h"

namespace Game
{
BRISOL_REGISTER(GameLaunch, "Bilm", "Game")
void GameLaunch::Bind(brisol::ClassBuilder<GameLaunch>& c)
{
    c.Field("launched", &GameLaunch::launched, brisol::kFieldPrivate);
    c.Method<&GameLaunch::Update>("Update");
}

void GameLaunch::Update()
{
    if (launched)
        return;
    const brisol::Ref<GameController> controller = GameController::get_Instance();
    if (!controller || !*UIManager::Instance)
        return;
    // Set before the launch, so an Update after re-enabling returns at once.
    launched = true;
    controller->cameraFollowFlag = false;
    controller->LaunchSequence();
    set_enabled(false);
}
} // namespace Game
