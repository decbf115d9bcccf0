/*
 * Reuses a camera's shadow culling record until one of its inputs changes. Prepare has Gather take
 * a snapshot of the inputs, compares it with the one behind the kept record, rebuilds on a
 * difference and copies the record out.
 */
#include "Runtime/Lighting/KeptShadowCullData.h"

#include "Runtime/Camera/Camera.h"
#include "Runtime/Lighting/ShadowQuality.h"

#include <algorithm>
#include <cstring>

// Must write every field of Inputs: Prepare passes it an uninitialised struct, so a field left out
// would compare as garbage and could force a rebuild.
void KeptShadowCullData::Gather(Camera& camera, const Vector3f& position, int32_t replacementShader,
                                int32_t replacementTag, void* userData, Inputs& inputs)
{
    const ShadowQuality quality = GetShadowQuality();
    const Rectf pixelRect = camera.GetPixelRect();
    inputs.camera = &camera;
    inputs.userData = userData;
    // Tells apart two cameras that get the same address one after the other.
    inputs.instanceID = camera.GetInstanceID();
    inputs.replacementShader = replacementShader;
    inputs.replacementTag = replacementTag;
    inputs.shadowProjection = quality.shadowProjection;
    // An orthographic camera with spherical layer culling gives 3.
    inputs.viewFlags = (camera.GetOrthographic() ? 1 : 0) | (camera.GetLayerCullSpherical() ? 2 : 0);
    inputs.position[0] = position.x;
    inputs.position[1] = position.y;
    inputs.position[2] = position.z;
    inputs.pixelWidth = pixelRect.width;
    inputs.pixelHeight = pixelRect.height;
    inputs.qualityShadowDistance = quality.shadowDistance;
    inputs.nearClip = camera.GetNear();
    inputs.farClip = camera.GetFar();
    inputs.fieldOfView = camera.GetFieldOfView();
    inputs.aspect = camera.GetAspect();
    inputs.orthographicSize = camera.GetOrthographicSize();
    // The record's other matrices and planes follow from these two.
    std::copy_n(camera.GetWorldToCameraMatrix().GetPtr(), 16, inputs.worldToCamera);
    std::copy_n(camera.GetProjectionMatrix().GetPtr(), 16, inputs.projection);
    std::copy_n(camera.GetLayerCullDistances(), ShadowCullData::kLayerCount, inputs.layerCullDistances);
}

void KeptShadowCullData::Prepare(Camera& camera, const Vector3f& position, int32_t replacementShader,
                                 int32_t replacementTag, void* userData, ShadowCullData& out)
{
    Inputs inputs;
    Gather(camera, position, replacementShader, replacementTag, userData, inputs);
    // The comparison is by bits, so 0.0 against -0.0 causes a harmless rebuild. m_Kept forces the
    // first build, when m_Inputs holds only zeros.
    if (!m_Kept || std::memcmp(&inputs, &m_Inputs, sizeof(Inputs)) != 0)
    {
        PrepareShadowCullData(camera, position, replacementShader, replacementTag, userData, m_Data);
        m_Inputs = inputs;
        m_Kept = true;
    }
    out = m_Data;
}
