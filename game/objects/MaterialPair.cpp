/*
 * Binds two material fields on a plain object class flagged as serialisable, with no further
 * logic.
 */
#include "game/objects/MaterialPair.h"

namespace Game
{
BRISOL_REGISTER(MaterialPair, "Bilm", "Game")
void MaterialPair::Bind(brisol::ClassBuilder<MaterialPair>& c)
{
    c.Flags(brisol::kClassSerializable);
    c.Field("Ordinary", &MaterialPair::Ordinary);
    c.Field("Named", &MaterialPair::Named);
}
} // namespace Game
