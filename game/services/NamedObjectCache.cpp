/*
 * Starts the cache over by putting a new dictionary in the shared slot instead of emptying the
 * old.
 */
#include "game/services/NamedObjectCache.h"

namespace Game
{
BRISOL_REGISTER(NamedObjectCache, "Bilm", "Game")
void NamedObjectCache::Bind(brisol::ClassBuilder<NamedObjectCache>& c)
{
    c.Flags(brisol::kClassSealed);
    c.Method<&NamedObjectCache::Reset>("Reset");
}

void NamedObjectCache::Reset()
{
    entries = NewEntries();
}
} // namespace Game
