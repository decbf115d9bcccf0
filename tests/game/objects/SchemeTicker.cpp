/*
 * Registers SchemeTicker with the script runtime, with no members bound.
 */
#include "tests/game/objects/InputFrameFixture.h"

BRISOL_REGISTER(SchemeTicker, "Bilm", "Tests")
void SchemeTicker::Bind(brisol::ClassBuilder<SchemeTicker>&) {}
