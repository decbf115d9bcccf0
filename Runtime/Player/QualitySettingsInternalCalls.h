#pragma once

// The native side of OrvexEngine.QualitySettings over the quality settings
// manager. Before the manager is loaded the level reads 0 and setters change
// nothing.

#include <cstdint>

namespace QualitySettingsInternalCalls
{

int32_t GetQualityLevel();
// Clamped into the levels and remembered under "OrvexGraphicsQuality".
void SetQualityLevel(int32_t index, int32_t applyExpensiveChanges);
void set_vSyncCount(int32_t count);
void set_antiAliasing(int32_t samples);
// The player settings' colour space where the device writes sRGB, else 0.
int32_t get_activeColorSpace();

} // namespace QualitySettingsInternalCalls
