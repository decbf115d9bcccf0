#pragma once

#include "platform/physicskit/KitScene.h"

#include <cstdint>

// The scene's pair filter: ignored layers and shapes whose body detects no
// collisions are suppressed; other pairs get the reports their shapes ask
// for, solve contacts unless a trigger is involved, and detect continuously
// where a shape asks for it against the other's kind.
uint32_t PhysicsSimulationFilterShader(uint32_t attributes0, const physicskit::FilterData& data0,
                                       uint32_t attributes1, const physicskit::FilterData& data1,
                                       uint32_t& pairFlags);
