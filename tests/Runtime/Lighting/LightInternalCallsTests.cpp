#include "Runtime/Lighting/Light.h"
#include "Runtime/Lighting/LightInternalCalls.h"
#include "Runtime/Lighting/LightingClassList.h"
#include "Runtime/Lighting/LightingInternalCallList.h"
#include "Runtime/Lighting/Projector.h"
#include "Runtime/Lighting/ProjectorInternalCalls.h"
#include "Runtime/Mono/InternalCallRegistry.h"
#include "Runtime/Mono/EngineScriptObject.h"
#include "Runtime/Mono/ScriptingAPI.h"
#include "Runtime/Mono/ScriptingObjectBridge.h"
#include "platform/brisol/ClassLibrary.h"
#include "platform/brisol/Registration.h"
#include "tests/support/ScriptedSceneFixture.h"

#include <gtest/gtest.h>

#include <limits>

namespace LightScripts
{
// OrvexEngine.Object's link words and OrvexEngine.Light, enough to stand for a light.
class EngineObject : public EngineScriptObject
{
    BRISOL_CLASS(EngineObject, brisol::Object)
};
class Light : public EngineObject
{
    BRISOL_CLASS(Light, EngineObject)
};
class Projector : public EngineObject
{
    BRISOL_CLASS(Projector, EngineObject)
};

// The class is registered to scripts as Object, a name that differs from its C++ one, so the plain
// registration macro used for the other two does not fit.
BRISOL_REGISTER_NAMED(EngineObject, "OrvexEngine", "OrvexEngine", "Object")
void EngineObject::Bind(brisol::ClassBuilder<EngineObject>& c)
{
    // These two fields link a wrapper to its native object, and Light and Projector inherit them.
    // That is why their own Bind functions are empty.
    c.Field("m_InstanceID", &EngineObject::m_InstanceID);
    c.Field("m_NativeObjectPtr", &EngineObject::m_NativeObjectPtr);
}
BRISOL_REGISTER(Light, "OrvexEngine", "OrvexEngine")
void Light::Bind(brisol::ClassBuilder<Light>&) {}
BRISOL_REGISTER(Projector, "OrvexEngine", "OrvexEngine")
void Projector::Bind(brisol::ClassBuilder<Projector>&) {}
} // namespace LightScripts

namespace
{
class LightInternalCallsTest : public ScriptedSceneTest
{
protected:
    void SetUp() override
    {
        // The script classes are registered before the base fixture sets up, so they are already
        // known when it starts the scripting side.
        brisol::RegisterClasses<LightScripts::EngineObject, LightScripts::Light, LightScripts::Projector>();
        ScriptedSceneTest::SetUp();
    }
    void RegisterScriptedSceneClasses() override { RegisterLightingClasses(); }
};

TEST_F(LightInternalCallsTest, CallsReachTheLightAndANullOneRaises)
{
    ::Light& light = Produce<::Light>();
    light.Reset();
    // Binding ties the new script object to the native light. The internal calls below receive
    // only the script object and find the light through it.
    ScriptingObjectRef script =
        BindScriptingWrapper(ScriptingObjectNew(LightScripts::Light::StaticClass()), &light);
    ASSERT_FALSE(script.IsNull());
    LightSetType(script.Get(), kLightSpot);
    EXPECT_EQ(light.GetType(), kLightSpot);
    const ColorRGBAf red(1, 0, 0, 1);
    LightSetColor(script.Get(), &red);
    ColorRGBAf read;
    LightGetColor(script.Get(), &read);
    EXPECT_EQ(read, red);
    LightSetIntensity(script.Get(), 20.0f);
    // The 20 passed in is stored as 8, the upper limit.
    EXPECT_EQ(light.GetSharedLightData().m_Intensity, 8.0f);

    // This object exists but was never bound to a light. It must raise just as a null reference
    // does, instead of leading to a null native pointer being used.
    ScriptingObjectRef unbound = ScriptingObjectNew(LightScripts::Light::StaticClass());
    EXPECT_THROW(LightSetIntensity(unbound.Get(), 1.0f), brisol::ScriptException);
    EXPECT_THROW(LightGetColor(nullptr, &read), brisol::ScriptException);
}

TEST_F(LightInternalCallsTest, IntensityIsKeptBetweenZeroAndEightAndNaNStoresZero)
{
    ::Light& light = Produce<::Light>();
    light.Reset();
    ScriptingObjectRef script =
        BindScriptingWrapper(ScriptingObjectNew(LightScripts::Light::StaticClass()), &light);
    // NaN needs its own case because it compares false with both limits, so a plain pair of
    // comparisons could let it through unchanged.
    const struct
    {
        float set;
        float stored;
    } cases[] = {{-1.0f, 0.0f}, {20.0f, 8.0f}, {3.5f, 3.5f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                 {-std::numeric_limits<float>::infinity(), 0.0f}, {std::numeric_limits<float>::infinity(), 8.0f}};
    for (const auto& c : cases)
    {
        // Setting 1 first gives each case a known start that matches none of the expected values.
        // A call that ignored its input would leave 1 behind and fail, even where 0 is expected.
        LightSetIntensity(script.Get(), 1.0f);
        LightSetIntensity(script.Get(), c.set);
        EXPECT_EQ(light.GetSharedLightData().m_Intensity, c.stored) << "set " << c.set;
    }
}

TEST_F(LightInternalCallsTest, TheCallsAreRegisteredUnderTheirNames)
{
    // Names resolve only after registration, so this has to come before the lookups.
    RegisterLightingInternalCalls();
    EXPECT_EQ(ResolveInternalCall("OrvexEngine.Light::set_type"), reinterpret_cast<ScriptingInternalCall>(&LightSetType));
    for (const char* name : {"OrvexEngine.Light::INTERNAL_get_color", "OrvexEngine.Light::INTERNAL_set_color",
                             "OrvexEngine.Light::set_intensity"})
        EXPECT_NE(ResolveInternalCall(name), nullptr) << name;
    EXPECT_EQ(ResolveInternalCall("OrvexEngine.Projector::get_material"),
              reinterpret_cast<ScriptingInternalCall>(&ProjectorGetMaterial));
}

TEST_F(LightInternalCallsTest, AProjectorWithoutAMaterialAnswersNullAndANullOneRaises)
{
    ::Projector& projector = Produce<::Projector>();
    projector.Reset();
    ScriptingObjectRef script =
        BindScriptingWrapper(ScriptingObjectNew(LightScripts::Projector::StaticClass()), &projector);
    // A missing material is an ordinary state and gives a null reference, while a missing
    // projector is an error and raises.
    EXPECT_TRUE(ProjectorGetMaterial(script.Get()).IsNull());
    EXPECT_THROW(ProjectorGetMaterial(nullptr), brisol::ScriptException);
}
} // namespace
