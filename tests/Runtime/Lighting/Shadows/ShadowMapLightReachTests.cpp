#include "tests/Runtime/Lighting/Shadows/ShadowMapJobFixture.h"

#include <gtest/gtest.h>

#include <limits>

namespace shadow_map_job_tests
{
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// A point or spot light whose range or cone is no usable number has no view
// to draw its casters from: its projection would be infinite or NaN (and a
// point light's 1 / range reaches the receivers), so it gets no map.
TEST_F(ShadowMapJobTest, ALocalLightWithoutAFiniteReachGetsNoMap)
{
    Camera& camera = MakeCamera();
    const int32_t casting = m_Casting->GetInstanceID();
    struct Case
    {
        const char* what;
        int32_t lightType;
        float range;
        float spotCotangent;
    };
    const Case cases[] = {
        {"point of range 0", kLightPoint, 0.0f, 1.0f},   {"point of infinite range", kLightPoint, kInf, 1.0f},
        {"point of NaN range", kLightPoint, kNaN, 1.0f}, {"spot of range 0", kLightSpot, 0.0f, 1.0f},
        {"spot of NaN range", kLightSpot, kNaN, 1.0f},   {"spot of angle 0", kLightSpot, 10.0f, kInf},
        {"spot of NaN angle", kLightSpot, 10.0f, kNaN},
    };
    for (const Case& c : cases)
    {
        ShadowScene scene;
        Build(scene, camera, c.lightType, {{casting}});
        scene.lightData->m_Range = c.range;
        scene.lightData->m_CotanHalfSpotAngle = c.spotCotangent;
        ShadowMapJob* job = StartShadowMapJob(scene.results, scene.light);
        EXPECT_EQ(job, nullptr) << c.what;
        ReleaseShadowMapJob(job);
    }
    ShadowScene scene;
    Build(scene, camera, kLightSpot, {{casting}});
    scene.lightData->m_CotanHalfSpotAngle = 1.0f;
    ShadowMapJob* job = StartShadowMapJob(scene.results, scene.light);
    EXPECT_NE(job, nullptr) << "the same spot light with range 10 and a 90-degree cone";
    ReleaseShadowMapJob(job);
}
} // namespace shadow_map_job_tests
