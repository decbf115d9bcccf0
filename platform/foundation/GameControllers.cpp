/*
 * Keeps one process-wide list of controllers and forwards a pause press to the handler of the one
 * at a given index.
 */
#include "platform/foundation/GameControllers.h"

namespace foundation
{
std::vector<std::shared_ptr<GameController>>& GameControllers::Connected()
{
    static std::vector<std::shared_ptr<GameController>> controllers;
    return controllers;
}

void GameControllers::PressPause(size_t index)
{
    std::vector<std::shared_ptr<GameController>>& controllers = Connected();
    if (index >= controllers.size())
        return;
    // Holds its own reference, as the handler may empty the list.
    const std::shared_ptr<GameController> controller = controllers[index];
    if (controller->pausedHandler)
        controller->pausedHandler(*controller);
}
} // namespace foundation
