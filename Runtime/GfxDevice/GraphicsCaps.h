#pragma once

#include "Runtime/GfxDevice/RenderTextureFormat.h"
#include "Runtime/GfxDevice/TextureFormat.h"

#include <cstdint>
#include <string>

// The OpenGL part of the capabilities; the GL layer fills it from the context.
struct GLESCaps
{
    // 1 ES 2.0, 2 ES 3.0, 3 ES 3.1, 4 ES 3.1 with the extension pack, 6-13
    // desktop core levels; 0 before a GL context exists.
    int32_t apiLevel = 0;
    bool hasES2CompatibilityShaders = false;
    bool hasES3Compatibility = false;
    bool hasES31Compatibility = false;
    int32_t majorVersion = 0;
    int32_t minorVersion = 0;
};

// What the current graphics device can do. The constructor holds safe
// defaults; the device's initialisation overwrites them, then device creation
// runs FinalizeAfterDeviceInit. Read-only afterwards.
struct GraphicsCaps
{
    GraphicsCaps();

    std::string rendererString;
    std::string vendorString;
    std::string versionString;
    std::string fixedVersionString;
    std::string driverVersionString;
    int32_t vendorId = 0;
    int32_t rendererId = 0;

    int32_t shaderLevel = 20;                 // shader model times ten
    int32_t alwaysAvailableChannels = 1 << 2; // ShaderChannel bits every mesh supplies
    float videoMemoryMB = 16.0f;
    bool usesOpenGLTextureCoords = false;

    int32_t maxAnisotropy = 1;
    int32_t maxTextureUnits = 8;
    int32_t maxTextureSize = 256;
    int32_t maxCubeMapSize = 64;
    int32_t maxRenderTextureSize = 128;
    int32_t maxMRTs = 1;

    bool hasDepth24Texture = false;
    bool hasAnisoFilter = false;
    bool hasMipLevelBias = false;
    bool hasMipMaxLevel = false;
    bool hasMultiSample = false;
    bool hasMultiSampleAutoResolve = false;

    bool hasBlendColorFactors = false;
    bool hasSeparateAlphaBlend = false;
    bool hasBlendSub = false;
    bool hasBlendMinMax = false;
    bool hasBlendLogicOps = false;
    bool hasBlendAdvanced = false;
    bool hasBlendAdvancedCoherent = false;

    bool hasS3TCCompression = false;
    bool hasTimerQuery = false;

    bool supportsTextureFormat[kTextureFormatCount] = {};
    bool supportsRenderTextureFormat[kRenderTextureFormatCount] = {};
    bool supportsRandomWriteFormat[kRenderTextureFormatCount] = {};
    int32_t supportedMSAASampleCounts[kRenderTextureFormatCount]; // bit n: n samples

    bool isGLES = false;
    bool hasNativeQuads = false;
    bool has3DTexture = false;
    int32_t npotSupport = 0; // 0 none, 1 restricted, 2 full
    int32_t npotRenderTextureSupport = 0;
    bool hasSRGBReadWrite = false;
    bool hasComputeShaders = false;
    bool hasInstancing = false;
    bool hasRenderTextures = false;
    bool hasRenderToCubemap = false;
    bool hasNativeShadowMap = true;
    bool hasNativeDepthTextureCube = false;
    bool hasNativeDepthTexture = false;
    bool hasStencilInDepthTexture = false;
    bool hasTwoSidedStencil = false;
    bool isDesktopGL = true;
    bool hasTransformFeedback = false;
    bool hasHalfFloatVertex = false;
    bool immediateUsesDynamicVBO = true;
    bool immediateUsesGenericAttributes = false;
    bool supportsDeferredLighting = false;
    bool supportsDeferredShading = false;
    bool hasSparseTextures = false;
    bool isGLES2 = false;
    bool sRGBWriteNeedsSRGBTarget = false;

    GLESCaps gles;

    // Derives the render-loop support from the device's answers and the
    // physical memory in MB (0 when unknown).
    void FinalizeAfterDeviceInit(int physicalMemoryMB);
};

GraphicsCaps& GetGraphicsCaps();

// Empty when the device's API version suffices; otherwise the message that
// explains which version the engine needs. rendererType: GfxDeviceRenderer.
std::string FormatGraphicsAPIRequirementMessage(const GraphicsCaps& caps, int32_t rendererType);
