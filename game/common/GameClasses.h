#pragma once

namespace Game
{
// The game library's one registration function, called at scripting start-up
// beside the demo's: every script class of the game.
void RegisterGameClasses();
} // namespace Game
