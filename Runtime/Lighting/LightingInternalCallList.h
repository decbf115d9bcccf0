#pragma once

// The internal calls of the lighting library, which the scripting bridge below
// it cannot name: X(name, native function), as in Runtime/Mono/InternalCallList.h.

#include "Runtime/Lighting/RenderSettingsInternalCalls.h"

#define ORVEX_LIGHTING_INTERNAL_CALLS(X)                                                                     \
    X("OrvexEngine.RenderSettings::set_fogMode", RenderSettingsSetFogMode)              \
    X("OrvexEngine.RenderSettings::INTERNAL_set_fogColor", RenderSettingsSetFogColor)    \
    X("OrvexEngine.RenderSettings::set_fogDensity", RenderSettingsSetFogDensity)              \
    X("OrvexEngine.RenderSettings::set_fogStartDistance", RenderSettingsSetFogStartDistance)  \
    X("OrvexEngine.RenderSettings::set_fogEndDistance", RenderSettingsSetFogEndDistance)      \
    X("OrvexEngine.RenderSettings::get_fogDensity", RenderSettingsGetFogDensity)

// Adds them to the internal-call table; start-up calls it with the player's.
void RegisterLightingInternalCalls();
