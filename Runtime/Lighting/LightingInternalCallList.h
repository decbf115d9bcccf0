/*
 * Pairs managed method names with the native functions that serve them, as one X-macro list. A
 * user passes a two-argument macro, which is expanded once for each pair, so an edit to the list
 * reaches every place that expands it. The includes bring in the native functions' declarations,
 * so the pairs can be used wherever this header is.
 */
#pragma once

// The internal calls of the lighting library, which the scripting bridge below
// it cannot name: X(name, native function), as in Runtime/Mono/InternalCallList.h.

#include "Runtime/Lighting/CullingGroupInternalCalls.h"
#include "Runtime/Lighting/LightInternalCalls.h"
#include "Runtime/Lighting/ProjectorInternalCalls.h"
#include "Runtime/Lighting/RenderSettingsInternalCalls.h"

// The string is the key of the managed method, namespace and class included, so renaming the
// method on the script side means changing it here too. Each line but the last ends in a
// backslash; a new last entry needs one added to the line before it.
#define ORVEX_LIGHTING_INTERNAL_CALLS(X)                                                                     \
    X("OrvexEngine.RenderSettings::set_fogMode", RenderSettingsSetFogMode)              \
    X("OrvexEngine.RenderSettings::INTERNAL_set_fogColor", RenderSettingsSetFogColor)    \
    X("OrvexEngine.RenderSettings::set_fogDensity", RenderSettingsSetFogDensity)              \
    X("OrvexEngine.RenderSettings::set_fogStartDistance", RenderSettingsSetFogStartDistance)  \
    X("OrvexEngine.RenderSettings::set_fogEndDistance", RenderSettingsSetFogEndDistance)      \
    X("OrvexEngine.RenderSettings::get_fogDensity", RenderSettingsGetFogDensity)                          \
    X("OrvexEngine.Light::set_type", LightSetType)                                                           \
    X("OrvexEngine.Light::INTERNAL_get_color", LightGetColor)                                                \
    X("OrvexEngine.Light::INTERNAL_set_color", LightSetColor)                                                \
    X("OrvexEngine.Light::set_intensity", LightSetIntensity)                                                \
    X("OrvexEngine.Projector::get_material", ProjectorGetMaterial)                                          \
    X("OrvexEngine.CullingGroup::Dispose", CullingGroupDispose)                                            \
    X("OrvexEngine.CullingGroup::FinalizerFailure", CullingGroupFinalizerFailure)

// Adds them to the internal-call table; start-up calls it with the player's.
void RegisterLightingInternalCalls();
