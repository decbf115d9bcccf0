#pragma once

#include "Runtime/Math/ColorRGBAf.h"

#include <cstdint>

// The native side of the script class RenderSettings: the active scene's
// render settings. Without one the setters change nothing and the getter
// answers 0.
void RenderSettingsSetFogMode(int32_t mode);
void RenderSettingsSetFogColor(const ColorRGBAf* color);
void RenderSettingsSetFogDensity(float density);
void RenderSettingsSetFogStartDistance(float start);
void RenderSettingsSetFogEndDistance(float end);
float RenderSettingsGetFogDensity();
