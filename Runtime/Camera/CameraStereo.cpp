#include "Runtime/Camera/Camera.h"

#include "Runtime/Modules/ModuleInterfaces.h"

bool Camera::GetStereoEnabled() const
{
    // Stereo output would come from a camera-rendering module driving the
    // target eyes, or from a screen reporting a stereo surface. This player
    // has neither: the module slot stays empty and screens are mono.
    return GetCameraRenderingModule() != nullptr && m_TargetEye != 0 && m_TargetTexture.instanceID == 0;
}
