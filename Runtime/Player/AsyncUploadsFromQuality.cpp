/*
 * Ties object loading to the streamed texture uploads. A load asks the first hook which upload an
 * object still waits for, keeps the request and generation it gets, polls the second hook with
 * that pair, and calls the third to move uploads forward. The third is also the ordinary update
 * step, so both routes follow the same quality settings.
 */
#include "Runtime/Player/AsyncUploadsFromQuality.h"

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Loading/PreloadUploads.h"
#include "Runtime/Meshes/AsyncUploadManager.h"
#include "Runtime/Player/QualitySettings.h"
#include "Runtime/Textures/Texture2D.h"

namespace
{
bool PendingTextureUpload(Object& object, PendingUpload& upload)
{
    // The class check is what makes the static cast below valid.
    if (!object.IsDerivedFrom(ClassID::Texture2D))
        return false;
    const StreamedUploadHandle handle = static_cast<Texture2D&>(object).GetStreamUploadHandle();
    if (handle.request == nullptr)
        return false;
    // Written only when the answer is true; on false the caller's value stays untouched.
    upload = {handle.request, handle.generation};
    return true;
}

bool IsTextureUploadDone(const PendingUpload& upload)
{
    const StreamedTextureUploader* uploader = GetStreamedTextureUploader();
    // Without an uploader nothing could ever finish the request, so it counts as done and the load
    // does not wait forever.
    return uploader == nullptr || uploader->IsDone({upload.request, upload.generation});
}
} // namespace

void UpdateAsyncUploadsFromQuality()
{
    AsyncUploadManager* manager = GetAsyncUploadManager();
    if (manager == nullptr || !IsGfxDevice())
        return;
    // Before the global managers load, a level's own defaults stand in.
    static const QualitySetting defaults;
    const QualitySettings* quality = GetQualitySettingsPtr();
    const QualitySetting& level = quality != nullptr ? quality->GetCurrent() : defaults;
    manager->Update(GetGfxDevice(), static_cast<float>(level.asyncUploadTimeSlice), level.asyncUploadBufferSize);
}

void InstallPreloadUploadHooks()
{
    PreloadUploadHooks& hooks = GetPreloadUploadHooks();
    hooks.pendingUpload = &PendingTextureUpload;
    hooks.isDone = &IsTextureUploadDone;
    hooks.update = &UpdateAsyncUploadsFromQuality;
}
