/*
 * Registers the fixture's controller under its own class name and binds no members.
 */
#include "tests/game/gameplay/Frames/FixtureStartController.h"

#include "platform/brisol/ClassLibrary.h"

BRISOL_REGISTER_NAMED(FixtureStartController, "Bilm", "Tests", "FixtureStartController")
void FixtureStartController::Bind(brisol::ClassBuilder<FixtureStartController>&) {}
