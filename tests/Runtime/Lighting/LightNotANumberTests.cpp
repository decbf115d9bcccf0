#include "Runtime/Lighting/Light.h"
#include "Runtime/Lighting/LightingClassList.h"
#include "tests/support/ObjectTablesFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace
{
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

class LightNotANumber : public ObjectTablesFixture
{
protected:
    void RegisterTestClasses() override { RegisterLightingClasses(); }
};

// Range, cone and shadow settings come from stored records and scripts:
// validation must leave numbers every light pass, culling and shadow view
// can use, even when what it was given is no number at all.
TEST_F(LightNotANumber, ValidationLeavesEveryRangeConeAndBiasANumber)
{
    struct Case
    {
        const char* what;
        std::function<void(Light&)> set;
    };
    const Case cases[] = {
        {"range", [](Light& light) { light.SetRange(kNaN); }},
        {"spot angle", [](Light& light) { light.SetSpotAngle(kNaN); }},
        {"shadow bias, normal bias and near plane",
         [](Light& light)
         {
             ShadowSettings shadows;
             shadows.m_Bias = kNaN;
             shadows.m_NormalBias = kNaN;
             shadows.m_NearPlane = kNaN;
             light.SetShadows(shadows);
         }},
    };
    for (const Case& c : cases)
    {
        Light& light = *Make<Light>();
        light.Reset();
        light.SetType(kLightSpot);
        c.set(light);
        const SharedLightData& data = light.GetSharedLightData();
        EXPECT_FALSE(std::isnan(data.m_Range)) << c.what;
        EXPECT_GE(data.m_Range, 0.0f) << c.what;
        EXPECT_GE(data.m_SpotAngle, 1.0f) << c.what;
        EXPECT_LE(data.m_SpotAngle, 179.0f) << c.what;
        EXPECT_TRUE(std::isfinite(data.m_CotanHalfSpotAngle)) << c.what;
        EXPECT_TRUE(std::isfinite(data.m_Shadows.m_Bias)) << c.what;
        EXPECT_TRUE(std::isfinite(data.m_Shadows.m_NormalBias)) << c.what;
        EXPECT_TRUE(std::isfinite(data.m_Shadows.m_NearPlane)) << c.what;
    }
}
} // namespace
