/*
 * Registers the test screen ReenteringListScreen and binds its Awake method by name.
 */
#include "tests/support/ReenteringListScreen.h"

BRISOL_REGISTER_NAMED(ReenteringListScreen, "Bilm", "ScreenTests", "ReenteringListScreen")
void ReenteringListScreen::Bind(brisol::ClassBuilder<ReenteringListScreen>& c)
{
    c.Method<&ReenteringListScreen::Awake>("Awake");
}
