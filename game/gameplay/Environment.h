#pragma once

// The environments of the world as the track sees them: each environment's
// definition, the manager holding every environment and the current one,
// and the switcher that changes environments mid-run.

#include "game/gameplay/EnvironmentDefinition.h"
#include "game/gameplay/EnvironmentManager.h"
#include "game/gameplay/EnvironmentSwitcher.h"
#include "scriptapi/Object.h"

namespace Game
{
// The engine-object presence test: null or destroyed counts as absent.
template <typename T>
bool IsPresent(const Ref<T>& object)
{
    return OrvexEngine::Object::op_Implicit(Ref<OrvexEngine::Object>(object.Get()));
}
} // namespace Game
