#pragma once

// The native side of the scripts' NetworkPlayer: addresses, ports and unique
// identifiers of players by index, and this peer's own. A player index that
// no connected player has gives the empty text, port 0 or the identifier "0".

#include "Runtime/Mono/ScriptingAPI.h"

#include <cstdint>

ScriptingStringRef NetworkPlayerGetIPAddress(int32_t index);
int32_t NetworkPlayerGetPort(int32_t index);
ScriptingStringRef NetworkPlayerGetExternalIP();
int32_t NetworkPlayerGetExternalPort();
ScriptingStringRef NetworkPlayerGetLocalIP();
int32_t NetworkPlayerGetLocalPort();
int32_t NetworkPlayerGetPlayerIndex();
ScriptingStringRef NetworkPlayerGetGUID(int32_t index);
ScriptingStringRef NetworkPlayerGetLocalGUID();
