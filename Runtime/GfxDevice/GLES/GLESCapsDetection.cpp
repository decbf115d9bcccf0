/*
 * Works out what a GL context can do and records it in GraphicsCaps. DetectCapsGLES settles the
 * API level first, then reads the driver strings, features, general limits, multisampling and
 * texture formats in that order, because later steps read fields that earlier ones wrote. Most
 * answers combine the level, seen through LevelKind, with extension lookups through Probe.
 * DetectRenderTextureFormatsGLES is a second pass that relies on the results of the first and
 * creates small textures and framebuffers to see which formats can be rendered to.
 */
#include "Runtime/GfxDevice/GLES/GLESCapsDetection.h"

#include "Runtime/GfxDevice/GLES/GLApi.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Logging/Console.h"
#include "Runtime/Utilities/CommandLine.h"
#include "Runtime/Utilities/WordUtility.h"

#include <EGL/egl.h>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <vector>

namespace
{
// What a GLApiLevel says about the context.
struct LevelKind
{
    // Levels 1 to 4 are OpenGL ES and 6 to 13 desktop; 0 and 5 are neither. Desktop versions
    // follow from the number: 6 is 3.2, 7 is 3.3, and from 8 on 32 is added, so 8 gives 40 and 13
    // gives 45.
    explicit LevelKind(int level)
        : es(level >= 1 && level <= 4), es2(level == 1), es3(level >= 2 && level <= 4),
          es31(level >= 3 && level <= 4), desktop(level >= 6 && level <= 13),
          desktopVersion(level == 6 ? 32 : level == 7 ? 33 : level >= 8 && level <= 13 ? 32 + level : 0)
    {
    }
    // The ES flags build on each other: level 3 sets es, es3 and es31. Only es2 is exclusive,
    // being true for level 1 alone, so !es2 also covers desktop.
    bool es, es2, es3, es31, desktop;
    int desktopVersion; // major * 10 + minor, 0 off desktop
    bool DesktopAtLeast(int version) const { return desktop && desktopVersion >= version; }
};

// Extension probes; a clamped probe answers false under "-force-clamped".
class Probe
{
public:
    // Keeps a reference to the GLApi, which must outlive the probe.
    Probe(const GLApi& api, bool clamped) : m_Api(api), m_Clamped(clamped) {}
    // True if at least one of the names is present, unless the probe is clamped.
    bool Any(std::initializer_list<const char*> names) const
    {
        return !m_Clamped && Always(names);
    }
    // The name refers to the clamp, which is ignored here. It doesn't mean that all names must be
    // present; one is enough, as in Any.
    bool Always(std::initializer_list<const char*> names) const
    {
        return std::any_of(names.begin(), names.end(), [this](const char* name) { return m_Api.QueryExtension(name); });
    }

private:
    const GLApi& m_Api;
    bool m_Clamped;
};

// Turns the requested level into the one the context can serve, and stores the context's version
// in gles. The version kept there is the driver's own, even when the returned level is lower.
int ObtainedLevel(const GLApi& api, int requested, GLESCaps& gles)
{
    // OpenGL ES 2 has no GL_MAJOR_VERSION query, so its version is filled in without asking.
    if (requested == 1)
    {
        gles.majorVersion = 2;
        gles.minorVersion = 0;
        return 1;
    }
    gles.majorVersion = api.GetIntegerv(GL_MAJOR_VERSION);
    gles.minorVersion = api.GetIntegerv(GL_MINOR_VERSION);
    if (requested <= 5)
        return requested;
    // Desktop requests are capped by the context and never raised. A 4.3 context gives 8 + 3 = 11,
    // so a request for 13 becomes 11, while a request for 7 stays 7. A major version other than 3
    // or 4 leaves the request as it is.
    int context = 13;
    if (gles.majorVersion == 4)
        context = 8 + gles.minorVersion;
    else if (gles.majorVersion == 3)
        context = gles.minorVersion > 2 ? 7 : 6;
    return std::min(requested, context);
}

bool Contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

// Must run before the feature checks, several of which depend on the GPU flags and the ES version
// set here.
void DetectStrings(const GLApi& api, GraphicsCaps& caps)
{
    GLESCaps& gles = caps.gles;
    caps.rendererString = api.GetString(1);
    caps.vendorString = api.GetString(0);
    caps.versionString = api.GetString(2);
    std::vector<std::string> tokens;
    SplitString(caps.versionString, ' ', tokens, 4);
    const bool openGLFirst = !tokens.empty() && tokens[0] == "OpenGL";
    // Gives the version a uniform start: a desktop string such as "4.5.0" becomes "OpenGL 4.5.0",
    // and one that already begins with the word is kept.
    caps.fixedVersionString = openGLFirst ? caps.versionString : "OpenGL " + caps.versionString;
    caps.driverVersionString = "n/a";
    gles.esVersionFromString = 0;
    if (tokens.size() >= 3 && openGLFirst && tokens[1] == "ES")
    {
        // Conversion stops at the dot, so "3.1" yields 3 and only the major version is kept. It
        // stays 0 for strings that don't begin with "OpenGL ES".
        gles.esVersionFromString = std::atoi(tokens[2].c_str());
        if (tokens.size() == 4)
            caps.driverVersionString = tokens[3];
    }
    // The matches are case-sensitive substring searches. Vivante and NVIDIA are recognised by the
    // vendor string, the others by the renderer string.
    const std::string& renderer = caps.rendererString;
    gles.isPowerVR = Contains(renderer, "PowerVR");
    gles.isMali = Contains(renderer, "Mali");
    gles.isAdreno = Contains(renderer, "Adreno");
    gles.isTegra = Contains(renderer, "Tegra");
    gles.isIntel = Contains(renderer, "Intel");
    gles.isAMD = Contains(renderer, "AMD") || Contains(renderer, "ATI");
    gles.isVivante = Contains(caps.vendorString, "Vivante");
    gles.isNVIDIA = Contains(caps.vendorString, "NVIDIA");
    // The framebuffer layer's end-of-pass clears depend on it on every GPU.
    gles.isPowerVR = true;
    // Like isPowerVR, this holds on every GPU and can't be used to tell vendors apart. isMali
    // still reflects the renderer string.
    gles.isPowerVROrMali = true;
    gles.hasAdrenoQuirks = gles.isAdreno;
    gles.vivanteQuirks = gles.isVivante;
    gles.maliBufferTargetQuirk = gles.isMali;
}

void LogStrings(const GLApi& api, const GraphicsCaps& caps)
{
    PrintConsole("Renderer: %s\n", caps.rendererString.c_str());
    PrintConsole("Vendor:   %s\n", caps.vendorString.c_str());
    PrintConsole("Version:  %s\n", caps.versionString.c_str());
    PrintConsole("GLES:     %d\n", caps.gles.esVersionFromString);
    const std::string extensions = api.GetExtensionString();
    if (extensions.empty())
        PrintConsole("glGetString(GL_EXTENSIONS) - failure\n");
    else
        PrintConsoleLines(extensions.c_str(), 1023);
}

// Returns 2 if texture channels can be swizzled, 1 if BGRA data can be used instead, and 0 for
// neither. DetectTextureFormats requires 2 for format 9 and any nonzero value for format 14.
int TextureSwizzleOrBGRA(const Probe& probe, const LevelKind& kind, const std::string& renderer)
{
    // Tested ahead of the version, so these renderers get 0 even on a 3.3 context. The match is a
    // prefix of the model number: "Radeon HD 4" also covers a "Radeon HD 4850".
    if (Contains(renderer, "Radeon HD 2") || Contains(renderer, "Radeon HD 3") || Contains(renderer, "Radeon HD 4"))
        return 0;
    if (kind.es3 || kind.DesktopAtLeast(33))
        return 2;
    if (kind.desktop)
        return 1;
    if (probe.Any({"GL_ARB_texture_swizzle", "GL_EXT_texture_swizzle"}))
        return 2;
    if (probe.Any({"GL_APPLE_texture_format_BGRA8888", "GL_EXT_texture_format_BGRA8888",
                   "GL_IMG_texture_format_BGRA8888"}))
        return 1;
    return 0;
}

// Decides whether TexStorage calls may be used. Desktop 4.2 and ES 3 have them in core, and a
// clamped context gets no further than that.
bool TextureStorageRule(const Probe& probe, const LevelKind& kind, bool clamped, int esVersionFromString)
{
    if (kind.DesktopAtLeast(42) || kind.es3)
        return true;
    if (clamped)
        return false;
    if (probe.Any({"GL_ARB_texture_storage"}))
        return true;
    if (!probe.Any({"GL_EXT_texture_storage"}))
        return false;
    // On an ES 2 context the EXT extension alone isn't enough. Without the maximum level extension
    // as well, the driver's version string has to name a major version above 2, as "OpenGL ES 3.0"
    // does.
    if (kind.es2 && !probe.Always({"GL_APPLE_texture_max_level"}))
        return esVersionFromString > 2;
    return true;
}

// The order of assignments matters in places: hasUniformBuffers, hasBlit, hasMultisampleBlit and
// hasCopyBuffer are each read again further down. The GPU flags must already be set by
// DetectStrings.
void DetectGLESFeatures(const GLApi& api, const Probe& probe, const LevelKind& kind, bool clamped,
                        GraphicsCaps& caps)
{
    GLESCaps& gles = caps.gles;
    gles.isES = kind.es;
    gles.isNotES = !kind.es;
    gles.isDesktopOrES3 = kind.desktop || kind.es3;
    gles.needsPointSizeState = gles.isDesktopOrES3;
    gles.maxVertexAttributes = std::min(api.GetIntegerv(GL_MAX_VERTEX_ATTRIBS), 11);
    gles.hasVertexTextures = api.GetIntegerv(GL_MAX_VERTEX_TEXTURE_IMAGE_UNITS) > 0;
    // OpenGL ES 2 reports this limit in vectors of four, so it is multiplied to match the
    // component count of the other contexts: 128 vectors become 512 components.
    gles.maxVertexUniformComponents = kind.es2 ? api.GetIntegerv(GL_MAX_VERTEX_UNIFORM_VECTORS) * 4
                                               : api.GetIntegerv(GL_MAX_VERTEX_UNIFORM_COMPONENTS);
    gles.rendererTagCount = 1;
    gles.rendererTags[0] = kind.es2 ? "gles " : kind.es3 ? "gles3 " : "glcore ";

    gles.hasSRGBTextures = kind.desktop || kind.es3 || probe.Any({"GL_EXT_sRGB", "GL_EXT_texture_sRGB"});
    gles.hasSRGBDecode = probe.Any({"GL_EXT_texture_sRGB_decode"});
    gles.hasSRGBCompressedFormats =
        (kind.desktop && HasS3TC(api, clamped)) || probe.Always({"GL_NV_sRGB_formats"});
    gles.hasPVRTCSRGB = kind.es && probe.Always({"GL_EXT_pvrtc_sRGB"});
    gles.hasES2CompatibilityShaders = false;
    gles.hasES3Compatibility = kind.desktop && probe.Always({"GL_ARB_ES3_compatibility"});
    gles.hasES31Compatibility = kind.desktop && probe.Always({"GL_ARB_ES3_1_compatibility"});
    const bool levelFour = api.GetLevel() == 4;
    // Level 4 keeps its geometry and tessellation probes even when clamped. DetectTextureFormats
    // makes the same exception for ASTC.
    const bool extensionPackProbe = !clamped || levelFour;
    gles.hasGeometryShaders =
        kind.desktop || (extensionPackProbe && probe.Always({"GL_ARB_geometry_shader4", "GL_OES_geometry_shader",
                                                             "GL_EXT_geometry_shader"}));
    gles.hasTessellationShaders =
        kind.DesktopAtLeast(40) ||
        (extensionPackProbe &&
         probe.Always({"GL_ARB_tessellation_shader", "GL_OES_tessellation_shader", "GL_EXT_tessellation_shader"}));
    gles.hasUniformBuffers = kind.desktop || kind.es3 || probe.Any({"GL_ARB_uniform_buffer_object"});
    gles.hasBufferStorage = kind.DesktopAtLeast(44) || probe.Any({"GL_ARB_buffer_storage", "GL_EXT_buffer_storage"});
    // Adreno GPUs are left out even though they may support uniform buffers, so this flag has to
    // be checked separately from hasUniformBuffers.
    gles.useUniformBuffersForSkinning = gles.hasUniformBuffers && !gles.isAdreno;
    gles.debugOutputVerbose = false;
    gles.hasDebugOutput = false;
    gles.hasDebugLabel = probe.Always({"GL_EXT_debug_label"});
    // The NV route needs both extensions, since a blit also has to choose which buffer it reads
    // from.
    gles.hasBlit = kind.desktop || kind.es3 ||
                   (probe.Any({"GL_NV_framebuffer_blit"}) && probe.Any({"GL_NV_read_buffer"})) ||
                   probe.Any({"GL_ARB_framebuffer_blit"});
    gles.hasMultisampleBlit = gles.hasBlit || probe.Always({"GL_APPLE_framebuffer_multisample"});
    // Vivante GPUs with a multisample blit bind the separate draw target; everywhere else the
    // common framebuffer target is used.
    gles.drawFramebufferTarget =
        gles.hasMultisampleBlit && gles.isVivante ? GL_DRAW_FRAMEBUFFER : GL_FRAMEBUFFER;
    gles.hasSRGBWriteControl =
        kind.desktop || probe.Any({"GL_EXT_sRGB_write_control", "GL_ARB_framebuffer_sRGB"});
    gles.hasMultisampleBlitScaled = probe.Any({"GL_EXT_framebuffer_multisample_blit_scaled"});
    gles.hasInvalidateFramebuffer = kind.DesktopAtLeast(43) || kind.es3 ||
                                    probe.Any({"GL_ARB_invalidate_subdata", "GL_EXT_discard_framebuffer"});
    gles.hasDrawBuffers = HasDrawBuffers(api, api.GetLevel());
    gles.desktopES2CompatQuirk =
        kind.desktop && (!probe.Always({"GL_ARB_ES2_compatibility"}) || gles.isIntel || gles.isAMD);
    gles.hasDepth24 = !kind.es2 || probe.Always({"GL_OES_depth24"});
    gles.hasTextureSwizzleOrBGRA = TextureSwizzleOrBGRA(probe, kind, caps.rendererString);
    gles.hasTextureStorage = HasTextureStorage(api, caps, api.GetLevel(), clamped);
    gles.hasHalfFloatLinearFilter =
        !kind.es2 || probe.Always({"GL_OES_texture_half_float_linear", "GL_ARB_texture_float"});
    // Unlike half floats, 32-bit float textures are not filterable in core OpenGL ES 3, so every
    // ES level has to show an extension.
    gles.hasFloatLinearFilter =
        !kind.es || probe.Always({"GL_OES_texture_float_linear", "GL_ARB_texture_float"});
    gles.hasTextureMultisample = kind.desktop || kind.es31 || probe.Any({"GL_ARB_texture_multisample"});
    gles.hasMipBaseLevel = !kind.es2;
    gles.forceDesktopContext = kind.desktop || HasArgument("force-desktop-glcontext");
    gles.hasTextureStorageES2 = kind.es2 && TextureStorageRule(probe, LevelKind(1), clamped, gles.esVersionFromString);
    gles.hasSamplerObjects = kind.DesktopAtLeast(33) || kind.es3 || probe.Any({"GL_ARB_sampler_objects"});
    gles.hasMapBuffer = kind.desktop || probe.Any({"GL_OES_mapbuffer", "GL_ARB_vertex_buffer_object"});
    gles.hasMapBufferRange =
        kind.desktop || kind.es3 || probe.Any({"GL_EXT_map_buffer_range", "GL_ARB_map_buffer_range"});
    gles.hasQueryBufferObject =
        kind.DesktopAtLeast(44) || probe.Any({"GL_ARB_query_buffer_object", "GL_AMD_query_buffer_object"});
    gles.hasCopyBuffer = kind.desktop || kind.es3 || probe.Any({"GL_ARB_copy_buffer"});
    gles.bufferUpdateTargetKind = gles.hasCopyBuffer ? 2 : 1;
    gles.hasIndirectParameters = probe.Any({"GL_ARB_indirect_parameters"});
    gles.hasClearBufferData = kind.DesktopAtLeast(44) || probe.Any({"GL_ARB_clear_buffer_object"});
    gles.useLargeDynamicVBO = false;
    // Stays off for ES 3.0, although that version has vertex array objects. Desktop core profiles
    // can't draw without one.
    gles.useVertexArrayObjects = kind.desktop || kind.es31;
    gles.hasDrawIndirect = kind.DesktopAtLeast(40) || kind.es31 || probe.Any({"GL_ARB_draw_indirect"});
    gles.hasMultiDrawIndirect =
        kind.DesktopAtLeast(43) || probe.Any({"GL_EXT_multi_draw_indirect", "GL_ARB_multi_draw_indirect"});
    gles.hasDrawBaseVertex =
        kind.desktop || probe.Any({"GL_EXT_draw_elements_base_vertex", "GL_OES_draw_elements_base_vertex",
                                   "GL_ARB_draw_elements_base_vertex"});
    gles.hasPackedDepthStencil = kind.es3 || kind.desktop ||
                                 probe.Always({"GL_OES_packed_depth_stencil", "GL_EXT_packed_depth_stencil"});
    gles.hasStencilTexturing = kind.DesktopAtLeast(43) || kind.es31 || probe.Any({"GL_ARB_stencil_texturing"});
    // Uses the context's version and not the level in use, so an AMD 4.5 context counts even if a
    // lower level was requested.
    gles.isAMDGL45 = gles.majorVersion * 10 + gles.minorVersion >= 45 && gles.isAMD;
    gles.hasFragmentHighPrecision = true;
    // High precision in fragment shaders is optional in OpenGL ES 2. A driver without it answers
    // zero for the range and the precision; if the query itself is unavailable, support is
    // assumed.
    if (kind.es2 && api.gl.GetShaderPrecisionFormat != nullptr)
    {
        GLint range[2] = {0, 0};
        GLint precision = 0;
        api.gl.GetShaderPrecisionFormat(GL_FRAGMENT_SHADER, GL_HIGH_FLOAT, range, &precision);
        gles.hasFragmentHighPrecision = range[0] != 0 || range[1] != 0 || precision != 0;
    }
    gles.hasShaderTextureLod = !kind.es2 || probe.Always({"GL_EXT_shader_texture_lod"});
    gles.hasPolygonMode = kind.desktop;
    gles.hasClearDepthFloat = kind.DesktopAtLeast(41) || kind.es || probe.Any({"GL_ARB_ES2_compatibility"});
    gles.hasTimerQueryDisjoint = probe.Any({"GL_EXT_disjoint_timer_query"});
    // ES contexts always qualify. Desktop ones need version 4.1 or the ES 2 compatibility
    // extension, and Intel GPUs are excluded in both cases.
    gles.hasReadFormatQuery =
        kind.es || (kind.DesktopAtLeast(41) ? !gles.isIntel
                                            : probe.Always({"GL_ARB_ES2_compatibility"}) && !gles.isIntel);
    gles.hasInternalFormatQuery = kind.DesktopAtLeast(43) || probe.Any({"GL_ARB_internalformat_query2"});
    gles.hasDirectStateAccess = kind.DesktopAtLeast(45) || probe.Any({"GL_ARB_direct_state_access"});
    gles.hasDepthNonlinear = probe.Any({"GL_NV_depth_nonlinear"});
    gles.hasCoverageSample = probe.Any({"GL_NV_coverage_sample"});
    gles.hasRenderToMipLevels = true;
}

// Separates two abilities: hasMultiSampleAutoResolve means rendering multisampled straight into a
// texture, while hasMultiSample covers multisampling as a whole. ES 3 and desktop have the latter
// by version; a clamped ES 2 context ends up with neither.
void DetectMultisampling(const GLApi& api, const Probe& probe, const LevelKind& kind, bool clamped,
                         GraphicsCaps& caps)
{
    caps.hasMultiSampleAutoResolve = HasMultisampledRenderToTexture(api, clamped);
    if (kind.es3 || kind.desktop)
        caps.hasMultiSample = true;
    else if (caps.hasMultiSampleAutoResolve || clamped)
        caps.hasMultiSample = caps.hasMultiSampleAutoResolve;
    else if (probe.Any({"GL_ARB_framebuffer_object"}) || probe.Always({"GL_APPLE_framebuffer_multisample"}))
        caps.hasMultiSample = true;
    else
        caps.hasMultiSample = probe.Any({"GL_NV_framebuffer_multisample"}) && probe.Any({"GL_NV_framebuffer_blit"});
    caps.gles.maxSamples = 1;
    if (caps.hasMultiSample || caps.hasMultiSampleAutoResolve)
    {
        // The IMG extension defines its own constant for the maximum, so the query has to follow
        // whichever extension is present.
        const bool img = probe.Any({"GL_IMG_multisampled_render_to_texture"});
        const int samples = api.GetIntegerv(img ? GL_MAX_SAMPLES_IMG : GL_MAX_SAMPLES);
        // A driver that reports no samples overrules the version and extension checks, and
        // maxSamples stays 1.
        if (samples == 0)
            caps.hasMultiSample = caps.hasMultiSampleAutoResolve = false;
        else
            caps.gles.maxSamples = samples;
    }
}

// Needs isAMD and hasTextureSwizzleOrBGRA from DetectGLESFeatures. Entries not assigned here, such
// as 3 and 4, keep the value the caller had in the table.
void DetectTextureFormats(const GLApi& api, const Probe& probe, const LevelKind& kind, bool clamped,
                          GraphicsCaps& caps)
{
    bool* formats = caps.supportsTextureFormat;
    formats[2] = formats[5] = formats[6] = false;
    formats[7] = true;
    formats[8] = kind.desktop;
    const bool s3tc = HasS3TC(api, clamped);
    // The S3TC extension covers formats 10, 11 and 12 together; without it each can still be
    // enabled by an extension for its own DXT variant.
    formats[10] = s3tc || probe.Any({"GL_EXT_texture_compression_dxt1", "GL_ANGLE_texture_compression_dxt1"});
    formats[11] = s3tc ||
                  probe.Any({"GL_CHROMIUM_texture_compression_dxt3", "GL_ANGLE_texture_compression_dxt3"});
    formats[12] = s3tc ||
                  probe.Any({"GL_CHROMIUM_texture_compression_dxt5", "GL_ANGLE_texture_compression_dxt5"});
    formats[9] = (kind.desktop || probe.Always({"GL_EXT_texture_norm16"})) && caps.gles.hasTextureSwizzleOrBGRA == 2;
    formats[14] = caps.gles.hasTextureSwizzleOrBGRA != 0;
    const bool rg = HasRGTextures(api, api.GetLevel(), clamped);
    const bool floats = kind.es3 || kind.desktop || probe.Any({"GL_OES_texture_float", "GL_ARB_texture_float"});
    const bool halves =
        kind.es3 || kind.desktop || probe.Any({"GL_OES_texture_half_float", "GL_ARB_texture_float"});
    // One- and two-channel float formats depend on RG textures as well as on the float type.
    // Formats 17 and 20 need just the type.
    formats[15] = formats[16] = rg && halves;
    formats[17] = halves;
    formats[18] = formats[19] = rg && floats;
    formats[20] = floats;
    const bool pvrtc = probe.Any({"GL_IMG_texture_compression_pvrtc", "WEBGL_compressed_texture_pvrtc"});
    for (int format = 30; format <= 33; ++format)
        formats[format] = pvrtc;
    // AMD GPUs are excluded whatever their version or extensions say. Format 34 can still be
    // enabled for them by an ETC1 extension, and elsewhere it comes along with ETC2, whose
    // decoders also read ETC1 data.
    const bool etc2 = !caps.gles.isAMD && (kind.DesktopAtLeast(43) || kind.es3 ||
                                           probe.Any({"GL_ARB_ES3_compatibility", "WEBGL_compressed_texture_es3"}));
    formats[34] = etc2 || probe.Any({"GL_OES_compressed_ETC1_RGB8_texture", "WEBGL_compressed_texture_etc1"});
    formats[35] = formats[36] =
        probe.Any({"GL_AMD_compressed_ATC_texture", "GL_ATI_texture_compression_atitc", "WEBGL_compressed_texture_atc"});
    for (int format = 41; format <= 47; ++format)
        formats[format] = etc2;
    const bool astc = (!clamped || api.GetLevel() == 4) &&
                      probe.Always({"GL_KHR_texture_compression_astc_ldr", "WEBGL_compressed_texture_astc_ldr"});
    for (int format = 48; format <= 59; ++format)
        formats[format] = astc;
}

// Reads the colour depth of the framebuffer bound at the time of the call. Only an exact 5, 6, 5
// split gives RGB565. Desktop returns early, as its core profile no longer has these bit queries.
int DefaultRenderTextureFormat(const GLApi& api, const LevelKind& kind)
{
    if (!kind.es)
        return 0;
    const bool rgb565 = api.GetIntegerv(GL_RED_BITS) == 5 && api.GetIntegerv(GL_GREEN_BITS) == 6 &&
                        api.GetIntegerv(GL_BLUE_BITS) == 5;
    return rgb565 ? kRTFormatRGB565 : kRTFormatARGB32;
}

// Reads hasDrawBuffers, hasUniformBuffers, hasPackedDepthStencil and isAdreno, so it has to follow
// DetectGLESFeatures.
void DetectGeneralCaps(const GLApi& api, const Probe& probe, const LevelKind& kind, bool clamped,
                       GraphicsCaps& caps)
{
    GLESCaps& gles = caps.gles;
    caps.vendorId = caps.rendererId = 0;
    // es31 is tested before es3 because level 3 and 4 contexts set both. The results are 30 for ES
    // 2, 40 for ES 3.0 and 50 from ES 3.1; on desktop 40 up to version 4.0, 41 for 4.1 and 4.2,
    // and 50 from 4.3.
    caps.shaderLevel = kind.es2 ? 30 : kind.es31 ? 50 : kind.es3 ? 40 : kind.desktopVersion <= 40 ? 40
                                                                      : kind.desktopVersion <= 42 ? 41 : 50;
    caps.alwaysAvailableChannels = 134;
    caps.maxAnisotropy = 1;
    // The limit may only be queried when the extension exists. Otherwise it stays 1, which turns
    // hasAnisoFilter off.
    if (probe.Any({"GL_EXT_texture_filter_anisotropic", "WEBKIT_EXT_texture_filter_anisotropic"}))
        caps.maxAnisotropy = api.GetIntegerv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT);
    caps.hasAnisoFilter = caps.maxAnisotropy > 1;
    caps.maxTextureUnits = std::min(api.GetIntegerv(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS), 32);
    caps.maxTextureSize = api.GetIntegerv(GL_MAX_TEXTURE_SIZE);
    caps.maxCubeMapSize = api.GetIntegerv(GL_MAX_CUBE_MAP_TEXTURE_SIZE);
    caps.hasRenderTextures = caps.hasRenderToCubemap = true;
    caps.maxRenderTextureSize = api.GetIntegerv(GL_MAX_RENDERBUFFER_SIZE);
    // Without draw buffers there is a single target, whatever number of attachments the driver
    // reports. With them the count is kept between 1 and 8.
    caps.maxMRTs = gles.hasDrawBuffers ? std::clamp(api.GetIntegerv(GL_MAX_COLOR_ATTACHMENTS), 1, 8) : 1;
    caps.usesOpenGLTextureCoords = caps.hasSeparateAlphaBlend = caps.hasBlendSub = true;
    caps.hasBlendColorFactors = caps.hasStencil = caps.hasTwoSidedStencil = true;
    caps.hasBlendMinMax = !kind.es2 || probe.Always({"GL_EXT_blend_minmax"});
    caps.hasBlendAdvanced = probe.Any({"GL_KHR_blend_equation_advanced", "GL_NV_blend_equation_advanced"});
    caps.hasBlendAdvancedCoherent =
        probe.Any({"GL_KHR_blend_equation_advanced_coherent", "GL_NV_blend_equation_advanced_coherent"});
    caps.hasTimerQuery = kind.DesktopAtLeast(33) || probe.Any({"GL_ARB_timer_query", "GL_NV_timer_query",
                                                               "GL_EXT_disjoint_timer_query", "GL_INTEL_timer_query"});
    caps.hasStereoscopic3D = false;
    // 2 stands for full support of sizes that are not powers of two. 1 is the limited form of
    // plain OpenGL ES 2, which allows them without mipmaps or repeat wrapping.
    caps.npotSupport = kind.desktop || kind.es3 ? 2
                       : probe.Any({"GL_OES_texture_npot", "GL_ARB_texture_non_power_of_two"}) ? 2
                                                                                               : 1;
    caps.npotRenderTextureSupport = caps.npotSupport;
    caps.has3DTexture = !kind.es2 || probe.Always({"GL_OES_texture_3D"});
    // Contexts below these versions must offer all three extensions, because compute shaders are
    // of use here only with image and storage buffer access.
    caps.hasComputeShaders = kind.DesktopAtLeast(43) || kind.es31 ||
                             (probe.Any({"GL_ARB_compute_shader"}) && probe.Any({"GL_ARB_shader_image_load_store"}) &&
                              probe.Any({"GL_ARB_shader_storage_buffer_object"}));
    caps.hasRenderTo3D = caps.has3DTexture && caps.hasComputeShaders;
    caps.hasInstancing = kind.desktop || kind.es3 ||
                         probe.Any({"GL_NV_draw_instanced", "GL_EXT_draw_instanced", "GL_ARB_draw_instanced"});
    caps.hasNativeDepthTexture =
        kind.desktop || kind.es3 ||
        probe.Always({"GL_OES_depth_texture", "GL_GOOGLE_depth_texture", "WEBGL_depth_texture",
                      "GL_WEBGL_depth_texture", "GL_ARB_depth_texture"});
    // On an ES 2 context only Adreno GPUs have to show the extension; other GPUs are taken to
    // support depth cube maps.
    caps.hasNativeDepthTextureCube =
        kind.desktop || kind.es3 || !gles.isAdreno || probe.Always({"GL_OES_depth_texture_cube_map"});
    caps.hasStencilInDepthTexture =
        caps.hasNativeDepthTexture && caps.hasNativeDepthTextureCube && gles.hasPackedDepthStencil;
    caps.hasNativeShadowMap = !kind.es2 || probe.Always({"GL_EXT_shadow_samplers"});
    caps.hasHalfFloatVertex = kind.desktop || kind.es3 || probe.Any({"GL_OES_vertex_half_float"});
    caps.hasSparseTextures = probe.Any({"GL_ARB_sparse_texture", "GL_EXT_sparse_texture"});
    caps.hasMipLevelBias = kind.desktop;
    caps.hasMipMaxLevel = !kind.es2 || probe.Always({"GL_APPLE_texture_max_level"});
    caps.hasDepth24Texture = !kind.es2;
    caps.isGLES = kind.es;
    caps.isGLES2 = kind.es2;
    caps.isDesktopGL = kind.desktop;
    caps.hasS3TCCompression = HasS3TC(api, clamped);

    // ES 2 has no transform feedback. Desktop from 4.0 is asked and capped at 4, and all other
    // contexts count as having one buffer.
    gles.maxTransformFeedbackBuffers =
        kind.es2 ? 0 : kind.DesktopAtLeast(40) ? std::min(api.GetIntegerv(GL_MAX_TRANSFORM_FEEDBACK_BUFFERS), 4) : 1;
    caps.hasTransformFeedback = gles.maxTransformFeedbackBuffers > 0;
    if (gles.hasUniformBuffers)
    {
        gles.maxUniformBufferBindings = std::min(api.GetIntegerv(GL_MAX_UNIFORM_BUFFER_BINDINGS), 64);
        gles.maxUniformBlockSize = api.GetIntegerv(GL_MAX_UNIFORM_BLOCK_SIZE);
    }
    // These limits exist only with compute support, so the queries would raise GL errors
    // elsewhere. Otherwise the fields keep the defaults set by the reset in DetectCapsGLES.
    if (caps.hasComputeShaders)
    {
        gles.maxStorageBufferBindings = std::min(api.GetIntegerv(GL_MAX_SHADER_STORAGE_BUFFER_BINDINGS), 24);
        gles.maxAtomicCounterBufferBindings = std::min(api.GetIntegerv(GL_MAX_ATOMIC_COUNTER_BUFFER_BINDINGS), 8);
    }
    gles.defaultRenderTextureFormat = DefaultRenderTextureFormat(api, kind);

    // The table is cleared first because only supported entries are set below, and values from an
    // earlier detection would otherwise remain.
    std::fill(std::begin(caps.supportsRandomWriteFormat), std::end(caps.supportsRandomWriteFormat), false);
    if (caps.hasComputeShaders)
    {
        for (int format : {0, 2, 11, 14, 17, 19})
            caps.supportsRandomWriteFormat[format] = true;
        if (kind.desktop)
            for (int format : {8, 12, 13, 15, 16, 18})
                caps.supportsRandomWriteFormat[format] = true;
    }
}
} // namespace

bool HasRGTextures(const GLApi& api, int level, bool clamped)
{
    const LevelKind kind(level);
    return kind.es3 || kind.desktop || Probe(api, clamped).Any({"GL_EXT_texture_rg", "GL_ARB_texture_rg"});
}

bool HasS3TC(const GLApi& api, bool clamped)
{
    return Probe(api, clamped)
        .Any({"GL_EXT_texture_compression_s3tc", "WEBGL_compressed_texture_s3tc", "WEBKIT_WEBGL_compressed_texture_s3tc"});
}

bool HasMultisampledRenderToTexture(const GLApi& api, bool clamped)
{
    return Probe(api, clamped)
        .Any({"GL_EXT_multisampled_render_to_texture", "GL_IMG_multisampled_render_to_texture"});
}

bool HasTextureStorage(const GLApi& api, const GraphicsCaps& caps, int level, bool clamped)
{
    return TextureStorageRule(Probe(api, clamped), LevelKind(level), clamped, caps.gles.esVersionFromString);
}

// Takes no clamp flag, so "-force-clamped" doesn't affect the result. The NV route needs both of
// its extensions: one for the draw call state, one for the extra colour attachments.
bool HasDrawBuffers(const GLApi& api, int level)
{
    const LevelKind kind(level);
    const Probe probe(api, false);
    return kind.es3 || kind.desktop || probe.Always({"WEBGL_draw_buffers"}) ||
           (probe.Always({"GL_NV_draw_buffers"}) && probe.Always({"GL_NV_fbo_color_attachments"}));
}

// On entry level is the level asked for, and on return the one obtained. Fields of caps outside
// gles are not reset as a whole, so those not assigned during detection keep their earlier values.
void DetectCapsGLES(const GLApi& api, GraphicsCaps& caps, int& level)
{
    GLESCaps& gles = caps.gles;
    // The reset has to come before the clamp flag and the version are stored, or it would wipe
    // them.
    gles = GLESCaps();
    gles.forceClamped = HasArgument("force-clamped");
    const bool clamped = gles.forceClamped;
    level = ObtainedLevel(api, level, gles);
    gles.apiLevel = level;
    const LevelKind kind(level);
    const Probe probe(api, clamped);

    DetectStrings(api, caps);
    LogStrings(api, caps);
    DetectGLESFeatures(api, probe, kind, clamped, caps);
    DetectGeneralCaps(api, probe, kind, clamped, caps);
    DetectMultisampling(api, probe, kind, clamped, caps);
    DetectTextureFormats(api, probe, kind, clamped, caps);
}

// Attaches a 16x16 texture of the format to a framebuffer and asks the driver whether the result
// is complete. Earlier bindings are not restored: framebuffer 0 is bound afterwards and unit 0 has
// no 2D texture.
bool TestRenderTextureFormat(GLApi& api, int format)
{
    const GLTranslationTables& tables = api.GetTables();
    const int row = tables.RenderTextureFormatRow(format, false);
    // Row 0 or below means that the tables have no GL format for this one, so no objects are
    // created.
    if (row <= 0)
        return false;
    const GLFormatRow& gl = tables.FormatRow(row);
    GLuint texture = 0;
    api.gl.GenTextures(1, &texture);
    api.BindTexture(0, texture, 2);
    if ((gl.flags & kGLFormatUsesStorage) != 0 && api.gl.TexStorage2D != nullptr)
        api.gl.TexStorage2D(GL_TEXTURE_2D, 1, static_cast<GLenum>(gl.internalFormat), 16, 16);
    else
        api.gl.TexImage2D(GL_TEXTURE_2D, 0, gl.internalFormat, 16, 16, 0, static_cast<GLenum>(gl.format),
                          static_cast<GLenum>(gl.type), nullptr);
    GLuint framebuffer = api.GenFramebuffer();
    api.BindFramebuffer(0, framebuffer);
    api.gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    const bool complete = api.gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Both objects are unbound through the GLApi before deletion, so that its record of bindings
    // doesn't keep names GL may give out again.
    api.BindFramebuffer(0, 0);
    api.DeleteFramebuffer(framebuffer, 0);
    api.BindTexture(0, 0, 2);
    api.gl.DeleteTextures(1, &texture);
    return complete;
}

namespace
{
// Bit 1 stands for one sample, so the value is 2. It is part of every mask, as rendering without
// multisampling always remains possible.
constexpr int32_t kSingleSample = 1 << 1;

// The multisample counts (bit n: n samples) a renderbuffer of the internal
// format takes. Contexts that can say so per format are asked; older ones
// take every power of two up to their maximum.
int32_t SampleCountMask(const GLApi& api, const LevelKind& kind, GLenum internalFormat, int maxSamples)
{
    int32_t mask = kSingleSample;
    if ((kind.es3 || kind.DesktopAtLeast(42)) && api.gl.GetInternalformativ != nullptr)
    {
        GLint count = 0;
        api.gl.GetInternalformativ(GL_RENDERBUFFER, internalFormat, GL_NUM_SAMPLE_COUNTS, 1, &count);
        GLint samples[16] = {};
        // Bounds the count to the size of the array, so the second query can't write past its end.
        count = std::clamp(count, 0, 16);
        if (count > 0)
            api.gl.GetInternalformativ(GL_RENDERBUFFER, internalFormat, GL_SAMPLES, count, samples);
        for (int i = 0; i < count; ++i)
        {
            // Only 2, 4 and 8 are passed on. A driver listing 8, 4 and 2 gives 2 + 4 + 16 + 256 =
            // 278, and a count such as 6 or 16 is left out.
            if (samples[i] == 2 || samples[i] == 4 || samples[i] == 8)
                mask |= 1 << samples[i];
        }
        return mask;
    }
    // With a maximum of 4 the loop sets bits 2 and 4, which together with the single-sample bit
    // makes 2 + 4 + 16 = 22.
    for (int samples = 2; samples <= std::min(maxSamples, 8); samples *= 2)
        mask |= 1 << samples;
    return mask;
}

// What render textures may ask of this context: sample counts per colour and
// depth format, mipmapped targets, filtered depth textures. GL targets share
// the back buffer's orientation, so projections are never inverted.
void DetectRenderTextureCaps(const GLApi& api, const LevelKind& kind, GraphicsCaps& caps)
{
    const GLTranslationTables& tables = api.GetTables();
    const bool multisample = caps.hasMultiSample || caps.hasMultiSampleAutoResolve;
    // Returns the single-sample mask without asking the driver when multisampling is off or the
    // format has no row.
    const auto maskOfRow = [&](int row)
    {
        if (!multisample || row <= 0)
            return kSingleSample;
        return SampleCountMask(api, kind, static_cast<GLenum>(tables.FormatRow(row).internalFormat),
                               caps.gles.maxSamples);
    };
    for (int format = 0; format < kRenderTextureFormatCount; ++format)
    {
        // Relies on supportsRenderTextureFormat being complete. A format that can't be rendered to
        // still gets the single-sample mask, never an empty one.
        const bool renderable = caps.supportsRenderTextureFormat[format];
        caps.supportedMSAASampleCounts[format] =
            renderable ? maskOfRow(tables.RenderTextureFormatRow(format, false)) : kSingleSample;
        caps.supportedMSAASampleCountsSRGB[format] =
            renderable && caps.gles.hasSRGBTextures ? maskOfRow(tables.RenderTextureFormatRow(format, true))
                                                : kSingleSample;
    }
    // No depth buffer restricts nothing.
    caps.supportedDepthMSAASampleCounts[0] = -1;
    for (int depthFormat : {1, 2})
        caps.supportedDepthMSAASampleCounts[depthFormat] = maskOfRow(tables.DepthFormatRow(depthFormat));
    caps.hasMipmappedRenderTargets = true;
    caps.forbidsMipmappedCubeRenderTargets = false;
    caps.forbidsMipmappedVolumeRenderTargets = false;
    // OpenGL ES samples depth textures with nearest filtering only.
    caps.hasDepthTextureFiltering = kind.desktop;
    caps.hasNoDepthTextureQuirk = false;
    caps.neverInvertsProjection = true;
}
} // namespace

// Run this after DetectCapsGLES, since it reads the clamp flag, the depth texture and shadow map
// flags, sRGB support and the sample limits. It needs a current context, because the tests create
// GL objects.
void DetectRenderTextureFormatsGLES(GLApi& api, GraphicsCaps& caps)
{
    const LevelKind kind(api.GetLevel());
    const bool clamped = caps.gles.forceClamped;
    const Probe probe(api, clamped);
    const bool rg = HasRGTextures(api, api.GetLevel(), clamped);
    // Being able to sample float textures doesn't imply being able to render to them, hence the
    // separate colour buffer extensions for ES 2.
    const bool renderableFloats =
        kind.es3 || kind.desktop ||
        probe.Any({"GL_EXT_color_buffer_float", "GL_ARB_texture_float", "WEBGL_color_buffer_float"});
    const bool renderableHalves =
        kind.es3 || kind.desktop || probe.Any({"GL_EXT_color_buffer_half_float", "GL_ARB_texture_float"});
    const bool packed1010102 = !kind.es2 || probe.Always({"GL_EXT_texture_type_2_10_10_10_REV"});
    bool* formats = caps.supportsRenderTextureFormat;
    std::fill(formats, formats + kRenderTextureFormatCount, false);
    // The condition is checked first, so a format ruled out by version or extension costs no GL
    // calls. Otherwise the framebuffer test has the last word.
    auto tested = [&](int format, bool condition) { formats[format] = condition && TestRenderTextureFormat(api, format); };
    // These three are set without a framebuffer test: ARGB32 is taken for granted, and the depth
    // and shadow map entries follow the texture caps, since the test attaches a colour texture.
    formats[kRTFormatARGB32] = true;
    formats[kRTFormatDepth] = caps.hasNativeDepthTexture;
    formats[kRTFormatShadowMap] = caps.hasNativeShadowMap;
    tested(kRTFormatRGB565, true);
    tested(5, true);
    tested(6, true);
    tested(kRTFormatARGBHalf, renderableHalves);
    tested(kRTFormatARGBFloat, renderableFloats);
    tested(kRTFormatRGFloat, renderableFloats && rg);
    tested(kRTFormatRFloat, renderableFloats && rg);
    tested(kRTFormatRGHalf, rg && renderableHalves);
    tested(kRTFormatRHalf, rg && renderableHalves);
    tested(kRTFormatA2R10G10B10, packed1010102);
    formats[kRTFormatR8] = rg;
    for (int format : {kRTFormatARGBInt, kRTFormatRGInt, kRTFormatRInt})
        tested(format, !kind.es2);
    // Has to come last, as the sample masks are worked out from the finished format table.
    DetectRenderTextureCaps(api, kind, caps);
}
