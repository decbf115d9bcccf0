/*
 * Drives a light's animation binding the way a curve would: an attribute name becomes a
 * GenericBinding, BindValue answers which value type it carries, and SetFloatValue and
 * GetFloatValue then work through the resulting BoundCurve. The value tests compare what comes
 * back with the limits the light itself sets. A recording animation module shows that registration
 * and cleanup pass on the same binding pointer.
 */
#include "Runtime/Lighting/Light.h"
#include "Runtime/Lighting/LightPropertyBinding.h"
#include "Runtime/Lighting/LightingClassList.h"
#include "Runtime/Modules/IAnimation.h"
#include "tests/support/ObjectTablesFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Records the bindings a module registers.
class RecordingAnimationModule : public IAnimation
{
public:
    void RegisterAnimationBinding(int32_t classID, int32_t customType, IAnimationBinding* binding) override
    {
        registeredClass = classID;
        registeredType = customType;
        registered = binding;
    }
    void UnregisterAnimationBinding(int32_t customType, IAnimationBinding* binding) override
    {
        unregisteredType = customType;
        unregistered = binding;
    }
    // These tests bind no skin to an animator.
    bool MapBonesToSkeleton(Object&, const uint32_t*, int32_t, uint16_t*) override { return false; }
    JobFence* GetEvaluationFence(Object&) override { return nullptr; }
    int32_t registeredClass = 0;
    int32_t unregisteredType = 0;
    IAnimationBinding* unregistered = nullptr;
    int32_t registeredType = 0;
    IAnimationBinding* registered = nullptr;
};

class LightPropertyBindingTest : public ObjectTablesFixture
{
protected:
    void RegisterTestClasses() override { RegisterLightingClasses(); }

    Light& MakeLight()
    {
        Light& light = *Make<Light>();
        light.Reset();
        return light;
    }

    // Bound as the animation module binds a float curve: the curve preset
    // with the component, then the interface's own answer.
    BoundCurve Bind(Light& light, const char* attribute, int32_t* valueType = nullptr)
    {
        // An unknown name is reported without stopping the helper, because gtest's fatal
        // assertions can't be used in a function that returns a value.
        GenericBinding binding;
        EXPECT_TRUE(m_Binding.GenerateBinding(attribute, false, binding)) << attribute;
        // The curve is given the addresses of the fixture's binding and of the light, so it must
        // not be used after the test that made them.
        BoundCurve bound{nullptr, LightPropertyBinding::kCustomType, &m_Binding, &light};
        const int32_t type = m_Binding.BindValue(light, binding, bound);
        if (valueType != nullptr)
            *valueType = type;
        return bound;
    }

    LightPropertyBinding m_Binding;
};

TEST_F(LightPropertyBindingTest, AttributesAreKnownByCaseSensitiveName)
{
    GenericBinding binding;
    // Near misses: a wrong case at the start, in the channel or in a nested name, then a colour
    // without its channel and an empty name.
    for (const char* unknown : {"m_range", "m_Color.R", "m_Shadows.m_bias", "m_Color", ""})
        EXPECT_FALSE(m_Binding.GenerateBinding(unknown, false, binding)) << unknown;

    Light& light = MakeLight();
    int32_t type = 0;
    Bind(light, "m_DrawHalo", &type);
    EXPECT_EQ(type, kBindValueTypeBool);
    Bind(light, "m_Shadows.m_NormalBias", &type);
    EXPECT_EQ(type, kBindValueTypeFloat);

    ASSERT_TRUE(m_Binding.GenerateBinding("m_Range", true, binding));
    // The name itself resolves; it is BindValue that turns the object-reference curve down, with
    // -1 in place of a value type.
    binding.isPPtrCurve = 1;
    BoundCurve bound;
    EXPECT_EQ(m_Binding.BindValue(light, binding, bound), -1) << "no object references on lights";
}

TEST_F(LightPropertyBindingTest, WritesGoThroughTheLightsOwnRules)
{
    struct Case
    {
        const char* attribute;
        float written;
        float stored;
    };
    const Case cases[] = {
        {"m_Range", -3.0f, 0.0f}, // negative ranges store 0
        {"m_Range", 25.0f, 25.0f},
        {"m_SpotAngle", 200.0f, 179.0f},    // validated
        {"m_Shadows.m_Bias", 50.0f, 50.0f}, // not clamped on this path
        {"m_Shadows.m_NormalBias", 9.0f, 9.0f},
        {"m_Shadows.m_Strength", 0.25f, 0.25f},
        {"m_Intensity", 12.0f, 8.0f}, // the intensity setter clamps
        {"m_Color.g", 0.5f, 0.5f},
        {"m_CookieSize", -2.0f, 0.0f}, // validated
        {"m_DrawHalo", 1.0f, 1.0f},
    };
    // Each row gets a new light, so no value left by an earlier row can pass for a stored one. The
    // bias rows differ from Light::SetShadows, which stores 10 when given 20.
    for (const Case& c : cases)
    {
        Light& light = MakeLight();
        const BoundCurve bound = Bind(light, c.attribute);
        m_Binding.SetFloatValue(bound, c.written);
        EXPECT_EQ(m_Binding.GetFloatValue(bound), c.stored) << c.attribute << " " << c.written;
    }
}

TEST_F(LightPropertyBindingTest, AColourWriteChangesOneChannelOfACopiedRecord)
{
    Light& light = MakeLight();
    light.SetColor(ColorRGBAf(0.1f, 0.2f, 0.3f, 0.4f));
    // The extra reference plays a frame that still uses the record. While it is held, a write has
    // to go to a copy; the Release at the end gives it back.
    SharedLightData* held = light.AcquireSharedLightData();

    m_Binding.SetFloatValue(Bind(light, "m_Color.b"), 0.9f);

    const ColorRGBAf& color = light.GetSharedLightData().m_Color;
    EXPECT_EQ(color.r, 0.1f);
    EXPECT_EQ(color.b, 0.9f);
    EXPECT_EQ(color.a, 0.4f);
    EXPECT_EQ(held->m_Color.b, 0.3f) << "a record a frame still holds is not written";
    held->Release();
}

TEST_F(LightPropertyBindingTest, RegistersWithTheAnimationModuleWhenThereIsOneAndLeavesItOnCleanup)
{
    RecordingAnimationModule module;
    // The module must be in place before initialisation and stay until cleanup has run, since
    // neither call is handed the module.
    SetIAnimation(&module);
    InitializeLightPropertyBinding();
    EXPECT_EQ(module.registeredClass, ClassID::Light);
    EXPECT_EQ(module.registeredType, 25);
    ASSERT_NE(module.registered, nullptr);
    GenericBinding binding;
    EXPECT_TRUE(module.registered->GenerateBinding("m_Intensity", false, binding));
    CleanupLightPropertyBinding();
    SetIAnimation(nullptr);
    EXPECT_EQ(module.unregisteredType, 25);
    // After cleanup the binding may be gone, so the two pointers are only compared, not followed.
    EXPECT_EQ(module.unregistered, module.registered) << "forgotten before it is freed";
}
} // namespace
