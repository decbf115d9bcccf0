#include "Runtime/Player/AsyncUploadsFromQuality.h"

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Meshes/AsyncUploadManager.h"
#include "Runtime/Player/QualitySettings.h"

void UpdateAsyncUploadsFromQuality()
{
    AsyncUploadManager* manager = GetAsyncUploadManager();
    if (manager == nullptr || !IsGfxDevice())
        return;
    // Before the global managers load, a level's own defaults stand in.
    static const QualitySetting defaults;
    const QualitySettings* quality = GetQualitySettingsPtr();
    const QualitySetting& level = quality != nullptr ? quality->GetCurrent() : defaults;
    manager->Update(GetGfxDevice(), static_cast<float>(level.asyncUploadTimeSlice),
                    level.asyncUploadBufferSize);
}
