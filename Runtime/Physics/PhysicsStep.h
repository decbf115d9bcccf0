#pragma once

// One fixed step: the kit's scene advances by the fixed delta time, awake
// bodies write their poses back to their transforms parents first, and the
// step's trigger and collision messages are delivered.
void FixedUpdatePhysics();
