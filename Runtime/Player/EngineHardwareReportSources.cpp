/*
 * Fills the reporter's four callbacks from the running engine: whether analytics may be sent,
 * whether the process runs unattended, the hardware facts and the clock. The facts are gathered
 * afresh at each call into a record returned by value: device queries first, then the graphics
 * capabilities packed into bit sets, then the screen, player and build settings. The screen
 * manager and both settings objects may be absent, and the fields they would fill then keep the
 * record's defaults.
 */
#include "Runtime/Player/HardwareInfoReporter.h"

#include "Classes/Orvex/DeviceSettings.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Misc/BuildSettings.h"
#include "Runtime/PlatformEntry/DeviceQueries.h"
#include "Runtime/PlatformEntry/ScreenManager.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Utilities/CommandLine.h"
#include "Runtime/Utilities/EngineLiterals.h"

#include <ctime>
#include <initializer_list>

namespace
{
// Bit 0 always, then bit n+1 for the n-th capability that holds.
uint32_t CapabilityBits(std::initializer_list<bool> capabilities)
{
    // For {true, false, true} the result is 1 | 2 | 8 = 11.
    uint32_t bits = 1;
    uint32_t bit = 2;
    for (const bool holds : capabilities)
    {
        if (holds)
            bits |= bit;
        // The bit moves on for a capability that is missing too, so each position keeps its
        // meaning. The 32-bit set has room for 31 capabilities; the longest list below has 13.
        bit <<= 1;
    }
    return bits;
}

// The bit sets follow the capabilities record field by field; their order
// is the server's, so new capabilities only ever go at the end.
void AddGraphicsFacts(HardwareFacts& facts)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    facts.graphicsRenderer = caps.rendererString;
    facts.graphicsVendor = caps.vendorString;
    facts.graphicsVersion = caps.versionString;
    facts.graphicsDriver = caps.driverVersionString;
    facts.shaderLevel = caps.shaderLevel;
    facts.videoMemoryMB = static_cast<int>(caps.videoMemoryMB);
    facts.hasGraphicsDevice = IsGfxDevice();
    // Without a device the code keeps its default 0, and the report body leaves the field out
    // because hasGraphicsDevice is false.
    if (facts.hasGraphicsDevice)
        facts.graphicsRendererCode = GetGfxDevice().GetRenderer();
    // Only the value 2 of npotSupport sets bit 1; a lower level of support is reported as none.
    facts.textureCapabilityBits =
        CapabilityBits({caps.npotSupport == 2, caps.has3DTexture, caps.hasAnisoFilter, caps.hasMipLevelBias,
                        caps.hasMipMaxLevel, caps.hasSRGBReadWrite, caps.hasS3TCCompression,
                        caps.hasNativeDepthTexture, caps.hasNativeShadowMap});
    // The number of simultaneous targets is reduced to a yes or no: maxMRTs of 4 sets bit 5 (value
    // 32), just as 2 would.
    facts.renderTargetCapabilityBits =
        CapabilityBits({caps.hasRenderTextures, caps.hasRenderToCubemap, caps.hasRenderTo3D,
                        caps.hasMipmappedRenderTargets, caps.maxMRTs > 1, caps.hasMultiSample, caps.hasStencil});
    facts.featureBits = CapabilityBits(
        {caps.hasComputeShaders, caps.hasInstancing, caps.hasBlendSub, caps.hasBlendMinMax,
         caps.hasSeparateAlphaBlend, caps.hasTwoSidedStencil, caps.hasTimerQuery, caps.hasStereoscopic3D,
         caps.hasSparseTextures, caps.supportsDeferredShading, caps.supportsDeferredLighting,
         caps.hasTransformFeedback, caps.isGLES});
}

HardwareFacts GatherEngineHardwareFacts()
{
    HardwareFacts facts;
    facts.operatingSystem = GetOperatingSystem();
    facts.processorType = GetProcessorType();
    facts.processorCount = GetProcessorCount();
    facts.processorFrequencyMHz = GetProcessorFrequencyMHz();
    facts.physicalMemoryMB = GetPhysicalMemoryMB();
    facts.deviceUniqueIdentifier = GetDeviceUniqueIdentifier();
    facts.deviceModel = GetDeviceModel();
    AddGraphicsFacts(facts);
    // Without a screen manager the sizes stay 0 and the report says "0 x 0".
    if (const ScreenManager* screen = GetScreenManager())
    {
        facts.screenWidth = static_cast<unsigned>(screen->GetWidth());
        facts.screenHeight = static_cast<unsigned>(screen->GetHeight());
        facts.dotsPerInch = static_cast<int>(screen->GetDPI());
    }
    facts.platformCode = GetRuntimePlatform();
    // The texts are copied into the record's own strings, so the facts don't depend on the
    // settings object afterwards. An empty cloudProjectId drops the project field from both
    // bodies.
    if (const PlayerSettings* player = GetPlayerSettingsPtr())
    {
        facts.bundleIdentifier = player->bundleIdentifier.c_str();
        facts.cloudProjectId = player->cloudProjectId.c_str();
    }
    facts.engineVersion = kEngineVersionString;
    if (const BuildSettings* build = GetBuildSettings())
    {
        facts.buildVersion = build->m_Version.c_str();
        // Bit 0: the data was built for debugging.
        if (build->isDebugBuild)
            facts.flags |= 1u;
    }
    // Only the short update body carries the language.
    facts.languageCode = SystemLanguageToISOCode(GetSystemLanguage());
    return facts;
}
} // namespace

HardwareReportSources EngineHardwareReportSources()
{
    HardwareReportSources sources;
    // The settings are looked up at each call, so a change made after the reporter was built
    // counts. Missing settings read as no permission, which keeps both the report and the resume
    // update from going out.
    sources.submitsAnalytics = [] {
        const PlayerSettings* player = GetPlayerSettingsPtr();
        return player != nullptr && player->GetSubmitAnalytics();
    };
    sources.runsUnattended = [] { return IsBatchmode() || IsAutomated(); };
    sources.gatherFacts = &GatherEngineHardwareFacts;
    sources.now = [] { return static_cast<int64_t>(std::time(nullptr)); };
    return sources;
}
