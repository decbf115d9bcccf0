/*
 * Checks the built-in shader vectors that SetShaderTimeParameters writes to the current device:
 * time, its sines and cosines, frame steps and colour space constants. The fixture installs a
 * recording device, a test sets its sources and calls SetShaderTimeParameters, and ExpectVector
 * reads the result back by name. The device pointer and the sources are global, so the destructor
 * clears them.
 */
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Math/ColorSpace.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Shaders/ShaderTimeParameters.h"
#include "tests/support/RecordingGfxDevice.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace
{
// ReadTestClock takes no arguments, so the tests hand it their clock through this global.
ShaderClock g_Clock;

ShaderClock ReadTestClock()
{
    return g_Clock;
}

bool LinearSettings(int& colorSpace)
{
    colorSpace = kLinearColorSpace;
    return true;
}

bool HasSRGB()
{
    return true;
}

class ShaderTimeParameters : public ::testing::Test
{
protected:
    ShaderTimeParameters() { SetGfxDevice(&device); }
    // This body runs before the device member is destroyed, so the global pointer never refers to
    // a dead device.
    ~ShaderTimeParameters() override
    {
        SetGfxDevice(nullptr);
        SetShaderClockSource(nullptr);
        SetPlayerSettingsColorSpaceSource(nullptr);
        SetSRGBReadWriteSource(nullptr);
    }

    std::array<float, 4> Vector(const char* name)
    {
        // The lookup only maps the name to a slot; the numbers come from the device's own table.
        // ASSERT cannot be used in a function that returns a value, hence EXPECT.
        int index = -1;
        EXPECT_TRUE(LookupBuiltinVector(name, index)) << name;
        const float* v = device.GetBuiltinParamValues().vectors[index];
        return {v[0], v[1], v[2], v[3]};
    }

    void ExpectVector(const char* name, std::array<float, 4> expected)
    {
        const std::array<float, 4> actual = Vector(name);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(actual[i], expected[i], 1e-5f) << name << " component " << i;
    }

    RecordingGfxDevice device;
};

TEST_F(ShaderTimeParameters, TimeVectorsFollowTheGivenTime)
{
    SetShaderTimeParameters(10.0);
    const float t = 10.0f;
    // The components are t/20, t, 2t and 3t.
    ExpectVector("_Time", {0.5f, 10.0f, 20.0f, 30.0f});
    ExpectVector("_SinTime", {std::sin(t / 8), std::sin(t / 4), std::sin(t / 2), std::sin(t)});
    ExpectVector("_CosTime", {std::cos(t / 8), std::cos(t / 4), std::cos(t / 2), std::cos(t)});
    // fmod by pi: 10 - 3 pi, 20 - 6 pi, 30 - 9 pi, 40 - 12 pi.
    ExpectVector("_PiTime", {0.5752220f, 1.1504440f, 1.7256660f, 2.3008881f});
}

TEST_F(ShaderTimeParameters, ANegativeTimeReadsTheClock)
{
    g_Clock = {4.0, 0.02f, 0.03f};
    SetShaderClockSource(&ReadTestClock);
    SetShaderTimeParameters(-1.0);
    ExpectVector("_Time", {0.2f, 4.0f, 8.0f, 12.0f});
    // Each step is followed by its inverse: 1 / 0.02 = 50.
    ExpectVector("orvex_DeltaTime", {0.02f, 50.0f, 0.03f, 1.0f / 0.03f});

    // The clock source is still set and still says 4.
    SetShaderTimeParameters(2.0);
    EXPECT_EQ(Vector("_Time")[1], 2.0f) << "a given time wins over the clock";
}

TEST_F(ShaderTimeParameters, StepsAreClampedSoTheirInversesStayFinite)
{
    struct Case
    {
        float delta, smooth;
        std::array<float, 4> expected;
    };
    // Both steps are held between 0.005 and 0.2, which keeps the inverses between 200 and 5. NaN
    // ends at the lower bound like a negative step; ordinary comparisons with NaN are false, so
    // the clamp must be written with that in mind.
    const Case cases[] = {
        {0.0f, 0.0f, {0.005f, 200.0f, 0.005f, 200.0f}},
        {1.0f, 1.0f, {0.2f, 5.0f, 0.2f, 5.0f}},
        {-3.0f, 0.1f, {0.005f, 200.0f, 0.1f, 10.0f}},
        {NAN, 0.05f, {0.005f, 200.0f, 0.05f, 20.0f}},
    };
    SetShaderClockSource(&ReadTestClock);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.delta);
        g_Clock = {1.0, c.delta, c.smooth};
        SetShaderTimeParameters(-1.0);
        ExpectVector("orvex_DeltaTime", c.expected);
    }
}

TEST_F(ShaderTimeParameters, ColourSpaceConstantsFollowTheActiveColourSpace)
{
    SetShaderTimeParameters(0.0);
    ExpectVector("orvex_ColorSpaceGrey", {0.5f, 0.5f, 0.5f, 0.5f});
    ExpectVector("orvex_ColorSpaceDouble", {2.0f, 2.0f, 2.0f, 2.0f});
    // The last component is one minus the others: 1 - 0.2209163 = 0.7790837.
    ExpectVector("orvex_ColorSpaceDielectricSpec", {0.2209163f, 0.2209163f, 0.2209163f, 0.7790837f});
    ExpectVector("orvex_ColorSpaceLuminance", {0.22f, 0.707f, 0.071f, 0.0f});

    // New sources show up in the vectors only after the next SetShaderTimeParameters call.
    SetSRGBReadWriteSource(&HasSRGB);
    SetPlayerSettingsColorSpaceSource(&LinearSettings);
    SetShaderTimeParameters(0.0);
    // 0.21404114 is 0.5 converted from sRGB to linear; the fourth component is not converted.
    ExpectVector("orvex_ColorSpaceGrey", {0.21404114f, 0.21404114f, 0.21404114f, 0.5f});
    ExpectVector("orvex_ColorSpaceDouble", {4.5947938f, 4.5947938f, 4.5947938f, 2.0f});
    ExpectVector("orvex_ColorSpaceDielectricSpec", {0.04f, 0.04f, 0.04f, 0.96f});
    ExpectVector("orvex_ColorSpaceLuminance", {0.0396819152f, 0.45802179f, 0.0060965395f, 1.0f});
}

TEST_F(ShaderTimeParameters, WithoutADeviceNothingHappens)
{
    SetGfxDevice(nullptr);
    SetShaderTimeParameters(1.0); // must not touch a device that is not there
    SetGfxDevice(&device);
    // Vector reads the fixture's own recording, where 0 shows that the time 1.0 never arrived.
    EXPECT_EQ(Vector("_Time")[1], 0.0f);
}
} // namespace
