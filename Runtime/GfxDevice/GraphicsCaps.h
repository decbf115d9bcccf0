#pragma once

#include "Runtime/GfxDevice/RenderTextureFormat.h"
#include "Runtime/GfxDevice/TextureFormat.h"

#include <cstdint>
#include <string>

// The OpenGL part of the capabilities; the GL layer fills it from the context
// (zero until then) and only the GL layer and the shader parser read it.
struct GLESCaps
{
    // 1 ES 2.0, 2 ES 3.0, 3 ES 3.1, 4 ES 3.1 with the extension pack, 6-13
    // desktop core levels; 0 before a GL context exists.
    int32_t apiLevel = 0;
    bool forceClamped = false; // probe no extension beyond the level's core set
    int32_t maxVertexAttributes = 0;
    int32_t maxSamples = 0;
    int32_t hasVertexTextures = 0;
    int32_t maxUniformBufferBindings = 0;
    int32_t maxTransformFeedbackBuffers = 0;
    int32_t maxStorageBufferBindings = 0;
    int32_t maxAtomicCounterBufferBindings = 0;
    int32_t maxUniformBlockSize = 0;
    int32_t maxVertexUniformComponents = 0;
    int32_t esVersionFromString = 0;
    // Platform names a sub-program's platform string is matched against.
    const char* rendererTags[10] = {};
    int32_t rendererTagCount = 0;
    int32_t defaultRenderTextureFormat = 0;
    int32_t bufferUpdateTargetKind = 0;
    bool isPowerVR = false;
    bool isMali = false;
    bool isAdreno = false;
    bool isTegra = false;
    bool isIntel = false;
    bool isAMD = false;
    bool isVivante = false;
    bool isNVIDIA = false;
    bool hasAdrenoQuirks = false;
    bool isPowerVROrMali = false;
    bool hasSRGBTextures = false;
    bool hasSRGBDecode = false;
    bool hasSRGBCompressedFormats = false;
    bool hasPVRTCSRGB = false;
    bool hasES2CompatibilityShaders = false;
    bool hasES3Compatibility = false;
    bool hasES31Compatibility = false;
    bool hasGeometryShaders = false;
    bool hasTessellationShaders = false;
    bool hasUniformBuffers = false;
    bool hasBufferStorage = false;
    bool useUniformBuffersForSkinning = false;
    bool debugOutputVerbose = false;
    bool hasDebugOutput = false;
    bool hasDebugLabel = false;
    bool hasBlit = false;
    bool hasMultisampleBlit = false;
    uint32_t drawFramebufferTarget = 0; // GL enum
    bool hasSRGBWriteControl = false;
    bool hasMultisampleBlitScaled = false;
    bool hasInvalidateFramebuffer = false;
    bool hasDrawBuffers = false;
    bool desktopES2CompatQuirk = false;
    bool hasDepth24 = false;
    int32_t hasTextureSwizzleOrBGRA = 0; // 0 none, 1 BGRA, 2 swizzle
    bool hasTextureStorage = false;
    bool isES = false;
    bool hasHalfFloatLinearFilter = false;
    bool hasFloatLinearFilter = false;
    bool isNotES = false;
    bool hasTextureMultisample = false;
    bool hasMipBaseLevel = false;
    bool forceDesktopContext = false;
    bool hasTextureStorageES2 = false;
    bool hasSamplerObjects = false;
    bool hasMapBuffer = false;
    bool hasMapBufferRange = false;
    bool hasQueryBufferObject = false;
    bool hasCopyBuffer = false;
    bool hasIndirectParameters = false;
    bool hasClearBufferData = false;
    bool useLargeDynamicVBO = false;
    bool useVertexArrayObjects = false;
    bool hasDrawIndirect = false;
    bool hasMultiDrawIndirect = false;
    bool hasDrawBaseVertex = false;
    bool hasPackedDepthStencil = false;
    bool hasStencilTexturing = false;
    bool isDesktopOrES3 = false;
    bool needsPointSizeState = false;
    bool isAMDGL45 = false;
    bool hasFragmentHighPrecision = false;
    bool hasShaderTextureLod = false;
    bool vivanteQuirks = false;
    bool maliBufferTargetQuirk = false;
    bool hasPolygonMode = false;
    bool hasClearDepthFloat = false;
    bool hasTimerQueryDisjoint = false;
    bool hasReadFormatQuery = false;
    bool hasInternalFormatQuery = false;
    bool hasDirectStateAccess = false;
    bool hasDepthNonlinear = false;
    bool hasCoverageSample = false;
    bool hasRenderToMipLevels = false;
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
    // Texel centres sit at half-integer coordinates, so pixel-exact
    // projections shift by half a texel (never on OpenGL ES).
    bool needsHalfTexelOffset = false;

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
    int32_t supportedMSAASampleCounts[kRenderTextureFormatCount];     // bit n: n samples
    int32_t supportedMSAASampleCountsSRGB[kRenderTextureFormatCount]; // the same for sRGB targets
    int32_t supportedDepthMSAASampleCounts[3]; // by depth buffer format (none, 16 bits, more)

    bool isGLES = false;
    bool hasNativeQuads = false;
    // Vertex channels every shader input must be fed from a buffer; a mesh
    // lacking one draws it from a default stream. None on OpenGL ES, which
    // reads absent attributes as constants.
    uint32_t requiredShaderChannels = 0;
    bool has3DTexture = false;
    int32_t npotSupport = 0; // 0 none, 1 restricted, 2 full
    // Under restricted NPOT support compressed textures need power-of-two sizes.
    bool compressedTexturesNeedPOT = false;
    int32_t npotRenderTextureSupport = 0;
    bool hasSRGBReadWrite = false;
    bool hasComputeShaders = false;
    bool hasInstancing = false;
    bool hasRenderTextures = false;
    bool hasRenderToCubemap = false;
    bool hasNativeShadowMap = true;
    // Point-light shadow distances packed into four 8-bit channels instead
    // of a float target.
    bool rgbaPointShadows = false;
    // Native shadow maps filtered bilinearly even for hard shadows, or never.
    bool alwaysFilterShadowMaps = false;
    bool noShadowMapFiltering = false;
    // The device can render and sample shadow maps (with the render-texture
    // abilities, what shadows need); soft shadows may be turned off alone.
    // Capable unless a device knows better: none of ours does.
    bool shadowsCapable = true;
    bool softShadowsDisabled = false;
    bool hasNativeDepthTextureCube = false;
    bool hasNativeDepthTexture = false;
    bool hasStencilInDepthTexture = false;
    bool hasStencil = false;
    bool hasTwoSidedStencil = false;
    bool hasStereoscopic3D = false;
    bool hasRenderTo3D = false;
    bool hasMipmappedRenderTargets = false;
    bool forbidsMipmappedCubeRenderTargets = false;
    bool forbidsMipmappedVolumeRenderTargets = false;
    bool hasDepthTextureFiltering = false;
    // A driver whose sampled depth surfaces misbehave: render textures keep
    // their depth surfaces unsampled.
    bool hasNoDepthTextureQuirk = false;
    // The device's render targets share the back buffer's orientation, so
    // projections are never inverted for them.
    bool neverInvertsProjection = false;
    bool isDesktopGL = true;
    bool hasTransformFeedback = false;
    bool hasHalfFloatVertex = false;
    bool hasSNorm8Vertex = false; // reads signed normalised byte vertex components
    bool immediateUsesDynamicVBO = true;
    bool immediateUsesGenericAttributes = false;
    bool supportsDeferredLighting = false;
    bool supportsDeferredShading = false;
    bool hasSparseTextures = false;
    bool isGLES2 = false;
    bool sRGBWriteNeedsSRGBTarget = false;
    // The opaque queue is not sorted near to far: the GPU removes hidden
    // surfaces itself, so draws group by shader and material instead (and
    // batch). Set by the devices of this platform.
    bool defaultDistanceSortOff = false;

    GLESCaps gles;

    // Derives the render-loop support from the device's answers and the
    // physical memory in MB (0 when unknown).
    void FinalizeAfterDeviceInit(int physicalMemoryMB);
};

GraphicsCaps& GetGraphicsCaps();

// Empty when the device's API version suffices; otherwise the message that
// explains which version the engine needs. rendererType: GfxDeviceRenderer.
std::string FormatGraphicsAPIRequirementMessage(const GraphicsCaps& caps, int32_t rendererType);
