/*
 * Forwards script calls for the quality level, vertical sync, anti-aliasing and colour space to
 * the settings managers, looking the manager up on each call so that an absent one yields 0 or no
 * change.
 */
#include "Runtime/Player/QualitySettingsInternalCalls.h"

#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Player/QualitySettings.h"

namespace QualitySettingsInternalCalls
{

int32_t GetQualityLevel()
{
    const QualitySettings* quality = GetQualitySettingsPtr();
    return quality == nullptr ? 0 : quality->GetQualityLevel();
}

void SetQualityLevel(int32_t index, int32_t applyExpensiveChanges)
{
    // The flag arrives as an integer; any non-zero value allows the level change to re-apply the
    // resolution.
    if (QualitySettings* quality = GetQualitySettingsPtr())
        quality->SetCurrentIndex(index, applyExpensiveChanges != 0);
}

void set_vSyncCount(int32_t count)
{
    if (QualitySettings* quality = GetQualitySettingsPtr())
        quality->SetVSyncCount(count);
}

void set_antiAliasing(int32_t samples)
{
    if (QualitySettings* quality = GetQualitySettingsPtr())
        quality->SetAntiAliasing(samples);
}

int32_t get_activeColorSpace()
{
    const PlayerSettings* settings = GetPlayerSettingsPtr();
    return settings == nullptr ? 0 : settings->GetDesiredColorSpace(GetGraphicsCaps().hasSRGBReadWrite);
}

} // namespace QualitySettingsInternalCalls
