/*
 * Runs lighting tests against a device that records what the render settings write. SetUp sets the
 * device before it initialises the RenderSettings class, and TearDown lets the class clean-up run
 * while the device is still set, then clears the device and the colour-space sources. Tests make
 * settings active with MakeActiveRenderSettings and read the results with BuiltinVector.
 */
#pragma once

#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Lighting/LightingClassList.h"
#include "Runtime/Lighting/RenderSettings.h"
#include "Runtime/Math/ColorSpace.h"
#include "Runtime/Serialize/FastPropertyName.h"
#include "Runtime/Textures/TextureClasses.h"
#include "tests/support/ObjectTablesFixture.h"
#include "tests/support/RecordingGfxDevice.h"

#include <array>

// The lighting and texture classes, the render settings' class set up (the
// reflection-probe manager, the hooks, the active-scene callback) and the
// recording device, whose built-in vectors the settings write.
class LightingTest : public ObjectTablesFixture
{
protected:
    void RegisterTestClasses() override
    {
        RegisterTextureClasses();
        RegisterLightingClasses();
    }
    void SetUp() override
    {
        ObjectTablesFixture::SetUp();
        SetGfxDevice(&device);
        RenderSettings::InitializeClass();
    }
    void TearDown() override
    {
        ObjectTablesFixture::TearDown(); // runs the class clean-up
        SetGfxDevice(nullptr);
        SetPlayerSettingsColorSpaceSource(nullptr);
        SetSRGBReadWriteSource(nullptr);
    }

    RenderSettings* MakeActiveRenderSettings()
    {
        RenderSettings* settings = Make<RenderSettings>();
        settings->Reset();
        SetManagerInTable(kRenderSettings, settings);
        return settings;
    }

    // The name has to be that of a built-in vector, as its index goes straight into the device's
    // table. The values are copied, so a later write does not change a result already taken.
    std::array<float, 4> BuiltinVector(const char* name)
    {
        const float* v = device.GetBuiltinParamValues().vectors[FastPropertyName(name).BuiltinIndex()];
        return {v[0], v[1], v[2], v[3]};
    }

    static void UseLinearColorSpace()
    {
        SetPlayerSettingsColorSpaceSource(
            [](int& colorSpace)
            {
                colorSpace = kLinearColorSpace;
                return true;
            });
        SetSRGBReadWriteSource([] { return true; });
    }

    // As a member, the device lives until after TearDown has cleared the global pointer to it.
    RecordingGfxDevice device;
};
