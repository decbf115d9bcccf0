/*
 * Binds the counter's two message handlers by name, so pool messages can reach them in the tests.
 */
#include "tests/scriptlibs/pool/PoolFixture.h"

namespace PoolTests
{

BRISOL_REGISTER(PoolMessageCounter, "Bilm", "PoolTests")
void PoolMessageCounter::Bind(brisol::ClassBuilder<PoolMessageCounter>& c)
{
    c.Method<&PoolMessageCounter::OnSpawned>("OnSpawned");
    c.Method<&PoolMessageCounter::OnDespawned>("OnDespawned");
}

} // namespace PoolTests
