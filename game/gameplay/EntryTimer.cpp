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

void EntryTimer::SetValues(int32_t a, int32_t b, int32_t c)
{
    days = a;
    hours = b;
    minutes = c;
}
} // namespace Game
