#pragma once

// The environments of the world as the track sees them: each environment's
// definition, the manager holding every environment and the current one,
// and the switcher that changes environments mid-run.

#include "game/common/EnginePresence.h"
#include "game/gameplay/EnvironmentDefinition.h"
#include "game/gameplay/EnvironmentManager.h"
#include "game/gameplay/EnvironmentSwitcher.h"
