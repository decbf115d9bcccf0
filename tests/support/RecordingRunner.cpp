#include "tests/support/RecordingRunner.h"

BRISOL_REGISTER_NAMED(TrackDoubles::RecordingRunner, "Bilm", "Game", "RecordingRunner")
void TrackDoubles::RecordingRunner::Bind(brisol::ClassBuilder<RecordingRunner>& c)
{
    c.Method<&RecordingRunner::get_HasDistanceMultiplier>("get_HasDistanceMultiplier");
    c.Method<&RecordingRunner::get_IsBoosted>("get_IsBoosted");
    c.Method<&RecordingRunner::get_IsLongBoost>("get_IsLongBoost");
    c.Method<&RecordingRunner::get_CurrentPiece>("get_CurrentPiece");
}
