#pragma once

// The built-in skin "GameSkin/GameSkin.guiskin", loaded on first request.

#include "Runtime/Mono/ScriptingAPI.h"

#include <cstdint>

// The skin's script object (every skin mode answers skin 0); null when the
// built-in resource is missing.
brisol::Object* GetDefaultSkin(int32_t skinMode);
