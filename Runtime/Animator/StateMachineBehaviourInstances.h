#pragma once

// The behaviours one animator's controller playable talks to. A behaviour
// keeps per-animator state unless its class is marked shared between
// animators: each animator then works on its own copy, and every animator
// using the controller talks to the one shared instance otherwise.

#include <cstdint>
#include <span>
#include <vector>

// One id per controller behaviour, in order: a fresh copy's id (0 when the
// copy is not a script behaviour), or the reference unchanged for a shared
// behaviour, one that does not resolve or one without a script class.
std::vector<int32_t> InstantiateStateMachineBehaviours(std::span<const int32_t> controllerBehaviours);

// Destroys the per-animator copies among the ids; shared ones stay.
void DestroyStateMachineBehaviourCopies(std::span<const int32_t> behaviours);
