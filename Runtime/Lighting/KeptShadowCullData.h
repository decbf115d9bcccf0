#pragma once

#include "Runtime/Lighting/ShadowCulling.h"

#include <cstdint>

class Camera;

// A camera's shadow culling record stays the same frame after frame while
// the camera does not move or change, yet building it (frustum corners,
// inverses, planes) is a good part of a cull. This keeps the last record with
// everything it was built from, and builds it again only when any of that
// differs, compared bit for bit.
class KeptShadowCullData
{
public:
    // Writes into `out` what PrepareShadowCullData writes for the same arguments.
    void Prepare(Camera& camera, const Vector3f& position, int32_t replacementShader, int32_t replacementTag,
                 void* userData, ShadowCullData& out);

private:
    // Everything PrepareShadowCullData reads; pointers first and an even
    // number of four-byte fields, so there is no padding to compare.
    struct Inputs
    {
        const Camera* camera;
        void* userData;
        int32_t instanceID;
        int32_t replacementShader;
        int32_t replacementTag;
        int32_t shadowProjection;
        int32_t viewFlags; // orthographic, spherical layer culling
        float position[3];
        float pixelWidth;
        float pixelHeight;
        float qualityShadowDistance;
        float nearClip;
        float farClip;
        float fieldOfView;
        float aspect;
        float orthographicSize;
        float worldToCamera[16];
        float projection[16];
        float layerCullDistances[ShadowCullData::kLayerCount];
    };
    static_assert(sizeof(Inputs) == 2 * sizeof(void*) + (5 + 11 + 16 + 16 + ShadowCullData::kLayerCount) * 4);

    static void Gather(Camera& camera, const Vector3f& position, int32_t replacementShader,
                       int32_t replacementTag, void* userData, Inputs& inputs);

    Inputs m_Inputs{};
    ShadowCullData m_Data;
    bool m_Kept = false;
};
