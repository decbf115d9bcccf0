/*
 * Stores the three numbers exactly as handed over: nothing is clamped or carried, so 90 minutes
 * stays 90 and a negative value is kept.
 */
#include "game/gameplay/EntryTimer.h"

namespace Game
{
BRISOL_REGISTER(EntryTimer, "Bilm", "Game")
void EntryTimer::Bind(brisol::ClassBuilder<EntryTimer>& c)
{
    c.Field("days", &EntryTimer::days);
    c.Field("hours", &EntryTimer::hours);
    c.Field("minutes", &EntryTimer::minutes);
    c.Method<&EntryTimer::SetValues>("SetValues");
}

void EntryTimer::SetValues(int32_t daysLeft, int32_t hoursLeft, int32_t minutesLeft)
{
    days = daysLeft;
    hours = hoursLeft;
    minutes = minutesLeft;
}
} // namespace Game
