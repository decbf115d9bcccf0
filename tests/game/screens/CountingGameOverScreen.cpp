/*
 * Registers the counting screen's class and binds its Show method under that name.
 */
#include "tests/support/CountingGameOverScreen.h"

BRISOL_REGISTER_NAMED(CountingGameOverScreen, "Bilm", "ScreenTests", "CountingGameOverScreen")
void CountingGameOverScreen::Bind(brisol::ClassBuilder<CountingGameOverScreen>& c)
{
    c.Method<&CountingGameOverScreen::Show>("Show");
}
