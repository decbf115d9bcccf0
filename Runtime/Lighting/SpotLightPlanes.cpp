#include "Runtime/Lighting/SpotLightPlanes.h"

#include "Runtime/Camera/RenderingMath.h"
#include "Runtime/Lighting/Light.h"

void CalculateSpotLightPlanes(const SharedLightData& light, float nearDistance, Plane planes[6])
{
    Matrix4x4f projection;
    projection.SetPerspectiveCotan(light.m_CotanHalfSpotAngle, nearDistance, light.m_Range);
    // The light shines along its +Z, a projection looks along -Z.
    Matrix4x4f flip;
    flip.SetScale(Vector3f(1.0f, 1.0f, -1.0f));
    ExtractProjectionPlanes(projection * flip * light.m_WorldToLight, planes);
}
