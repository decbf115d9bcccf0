/*
 * Registers a component whose messages are empty, and binds both of them by name.
 */
#include "game/data/InertBehaviour.h"

namespace Game
{
BRISOL_REGISTER(InertBehaviour, "Bilm", "Game")
void InertBehaviour::Bind(brisol::ClassBuilder<InertBehaviour>& c)
{
    c.Method<&InertBehaviour::Start>("Start");
    c.Method<&InertBehaviour::Update>("Update");
}
} // namespace Game
