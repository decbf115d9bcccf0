/*
 * Binds the doubles' getters under string names, so lookups by name return the values a test has
 * set.
 */
#include "tests/support/RecordingRunner.h"

BRISOL_REGISTER_NAMED(TrackDoubles::RecordingRunner, "Bilm", "Game", "RecordingRunner")
void TrackDoubles::RecordingRunner::Bind(brisol::ClassBuilder<RecordingRunner>& c)
{
    // Callers ask by this string, so it must stay even if the C++ method is renamed.
    c.Method<&RecordingRunner::get_HasDistanceMultiplier>("get_HasDistanceMultiplier");
    c.Method<&RecordingRunner::get_IsBoosted>("get_IsBoosted");
}

BRISOL_REGISTER_NAMED(TrackDoubles::TieredController, "Bilm", "Game", "TieredController")
void TrackDoubles::TieredController::Bind(brisol::ClassBuilder<TieredController>& c)
{
    c.Method<&TieredController::GetDeviceTier>("GetDeviceTier");
}
