/*
 * Holds the options a player is built with in one object whose members, defaults, reset behaviour
 * and stored form all come from a single field list. The class expands the list into its data
 * members, and the source file expands it again to count, reset and stream them, so one edited
 * entry changes all of these together. Values begin at the listed defaults, are overwritten by a
 * load, and are then clamped when the object awakens. Code reads them directly as public members
 * or through the accessors, some of which add a range check or a fallback.
 */
#pragma once

#include "Runtime/BaseClasses/GameManager.h"
#include "Runtime/BaseClasses/PPtr.h"
#include "Runtime/Math/Vector2.h"
#include "Runtime/Strings/EngineString.h"
#include "Runtime/Utilities/EngineLiterals.h"
#include "Runtime/Utilities/dynamic_array.h"

#include <cstdint>

// The texture class lives in a module above this library; the settings only
// store their texture references, typed by this name.
struct PlayerSettingsTexture
{
    // This is the id of the engine's 2D texture class, so code that asks the pointer's target type
    // for its class id gets the real texture's id without including the texture header.
    static constexpr int32_t kClassID = ClassID::Texture2D;
    // Has to name the same class as kClassID above, since the two describe one type. The struct
    // has no data and is used only as a type argument.
    static const char* GetClassStringStatic() { return "Texture2D"; }
};
using TextureReference = PPtr<PlayerSettingsTexture>;

// Five independent flags that the field list treats as one entry, m_SupportedAspectRatios. The
// type has to be complete before PlayerSettings expands the list, because the class holds one by
// value and builds its default with AspectRatios().
struct AspectRatios
{
    // All five flags start true, so new settings accept every ratio. PlayerSettings::Reset does
    // not bring these values back, since the list marks the entry as not reset. The stream order
    // is set by the calls in Transfer and not by the order of these members, so the two should be
    // kept alike for the reader's sake only.
    bool ratio4x3 = true;
    bool ratio5x4 = true;
    bool ratio16x10 = true;
    bool ratio16x9 = true;
    bool others = true;

    // The name of the record's type, as opposed to the name of the field that holds it, which the
    // list gives separately.
    static const char* GetTypeString() { return "AspectRatios"; }
    // The body is in PlayerSettings.cpp, so other files see only this declaration. Using it there
    // with a further transfer type would compile but fail to link unless the source file
    // instantiates that type.
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

// Every stored field in stream order: X(type, member, stored name, default,
// whether the stream is padded to 4 bytes after it, whether Reset restores the
// default). Every field's meta flags are 0. The record is a file
// format; the content tools write it through this list.
#define ORVEX_PLAYER_SETTINGS_FIELDS(X)                                                                      \
    X(bool, AndroidProfiler, "AndroidProfiler", false, true, true)                                \
    X(int32_t, defaultScreenOrientation, "defaultScreenOrientation", 4, false, true)                             \
    X(int32_t, targetDevice, "targetDevice", 2, false, true)                                                     \
    X(bool, useOnDemandResources, "useOnDemandResources", false, true, true)                      \
    X(int32_t, accelerometerFrequency, "accelerometerFrequency", 60, true, true)                  \
    X(EngineString, companyName, "companyName", EngineString(), false, false)                                    \
    X(EngineString, productName, "productName", EngineString(), false, false)                                    \
    X(TextureReference, defaultCursor, "defaultCursor", TextureReference(), false, true)                         \
    X(Vector2f, cursorHotspot, "cursorHotspot", Vector2f(0.0f, 0.0f), false, true)                               \
    X(bool, unnamedFlag10, kPlayerSettingsUnnamedByte1, true, true, true)                         \
    X(TextureReference, m_VirtualRealitySplashScreen, "m_VirtualRealitySplashScreen", TextureReference(), false, \
      true)                                                                                                  \
    X(int32_t, defaultScreenWidth, "defaultScreenWidth", 1024, false, true)                                      \
    X(int32_t, defaultScreenHeight, "defaultScreenHeight", 768, false, true)                                     \
    X(int32_t, defaultScreenWidthWeb, "defaultScreenWidthWeb", 960, false, true)                                 \
    X(int32_t, defaultScreenHeightWeb, "defaultScreenHeightWeb", 600, false, true)                               \
    X(int32_t, m_RenderingPath, "m_RenderingPath", 1, false, true)                                               \
    X(int32_t, m_MobileRenderingPath, "m_MobileRenderingPath", 1, false, true)                                   \
    X(int32_t, m_ActiveColorSpace, "m_ActiveColorSpace", 0, false, true)                                         \
    X(bool, m_MTRendering, "m_MTRendering", true, false, true)                                                   \
    X(bool, m_MobileMTRendering, "m_MobileMTRendering", false, false, true)                                      \
    X(bool, m_Stereoscopic3D, "m_Stereoscopic3D", false, true, true)                              \
    X(int32_t, iosShowActivityIndicatorOnLoading, "iosShowActivityIndicatorOnLoading", -1, false, true)          \
    X(int32_t, androidShowActivityIndicatorOnLoading, "androidShowActivityIndicatorOnLoading", -1, false, true)  \
    X(int32_t, iosAppInBackgroundBehavior, "iosAppInBackgroundBehavior", 0, false, true)                         \
    X(int32_t, displayResolutionDialog, "displayResolutionDialog", 1, false, true)                               \
    X(bool, iosAllowHTTPDownload, "iosAllowHTTPDownload", true, false, true)                                     \
    X(bool, allowedAutorotateToPortrait, "allowedAutorotateToPortrait", true, false, true)                       \
    X(bool, allowedAutorotateToPortraitUpsideDown, "allowedAutorotateToPortraitUpsideDown", true, false, true)   \
    X(bool, allowedAutorotateToLandscapeRight, "allowedAutorotateToLandscapeRight", true, false, true)           \
    X(bool, allowedAutorotateToLandscapeLeft, "allowedAutorotateToLandscapeLeft", true, false, true)             \
    X(bool, useOSAutorotation, "useOSAutorotation", true, false, true)                                           \
    X(bool, use32BitDisplayBuffer, "use32BitDisplayBuffer", true, false, true)                                   \
    X(bool, disableDepthAndStencilBuffers, "disableDepthAndStencilBuffers", false, true, true)    \
    X(bool, defaultIsFullScreen, "defaultIsFullScreen", true, false, true)                                       \
    X(bool, defaultIsNativeResolution, "defaultIsNativeResolution", true, false, true)                           \
    X(bool, runInBackground, "runInBackground", false, false, true)                                              \
    X(bool, captureSingleScreen, "captureSingleScreen", false, false, true)                                      \
    X(bool, overrideIPodMusic, "Override IPod Music", false, false, true)                                        \
    X(bool, prepareIOSForRecording, "Prepare IOS For Recording", false, false, true)                             \
    X(bool, submitAnalytics, "submitAnalytics", true, false, true)                                               \
    X(bool, usePlayerLog, "usePlayerLog", true, false, true)                                                     \
    X(bool, bakeCollisionMeshes, "bakeCollisionMeshes", false, false, true)                                      \
    X(bool, forceSingleInstance, "forceSingleInstance", false, false, true)                                      \
    X(bool, resizableWindow, "resizableWindow", false, false, true)                                              \
    X(bool, unnamedFlag45, kPlayerSettingsUnnamedByte2, false, false, true)                                      \
    X(bool, gpuSkinning, "gpuSkinning", false, false, true)                                                      \
    X(bool, xboxPIXTextureCapture, "xboxPIXTextureCapture", false, false, true)                                  \
    X(bool, xboxEnableAvatar, "xboxEnableAvatar", false, false, true)                                            \
    X(bool, xboxEnableKinect, "xboxEnableKinect", false, false, true)                                            \
    X(bool, xboxEnableKinectAutoTracking, "xboxEnableKinectAutoTracking", false, false, true)                    \
    X(bool, xboxEnableFitness, "xboxEnableFitness", false, false, true)                                          \
    X(bool, visibleInBackground, "visibleInBackground", false, false, true)                                      \
    X(bool, allowFullscreenSwitch, "allowFullscreenSwitch", true, true, true)                     \
    X(int32_t, macFullscreenMode, "macFullscreenMode", 2, false, true)                                           \
    X(int32_t, d3d9FullscreenMode, "d3d9FullscreenMode", 1, false, true)                                         \
    X(int32_t, d3d11FullscreenMode, "d3d11FullscreenMode", 1, true, true)                         \
    X(uint32_t, xboxSpeechDB, "xboxSpeechDB", 0u, false, true)                                                   \
    X(bool, xboxEnableHeadOrientation, "xboxEnableHeadOrientation", false, true, true)            \
    X(bool, xboxEnableGuest, "xboxEnableGuest", false, true, true)                                \
    X(bool, xboxEnablePIXSampling, "xboxEnablePIXSampling", false, true, true)                    \
    X(bool, n3dsDisableStereoscopicView, "n3dsDisableStereoscopicView", false, false, true)                      \
    X(bool, n3dsEnableSharedListOpt, "n3dsEnableSharedListOpt", true, false, true)                               \
    X(bool, n3dsEnableVSync, "n3dsEnableVSync", false, false, true)                                              \
    X(bool, uiUse16BitDepthBuffer, "uiUse16BitDepthBuffer", false, false, true)                                  \
    X(bool, ignoreAlphaClear, "ignoreAlphaClear", false, true, true)                              \
    X(int32_t, xboxOneResolution, "xboxOneResolution", 0, false, true)                                           \
    X(TextureReference, ps3SplashScreen, "ps3SplashScreen", TextureReference(), false, false)                    \
    X(int32_t, videoMemoryForVertexBuffers, "videoMemoryForVertexBuffers", 0, false, true)                       \
    X(int32_t, psp2PowerMode, "psp2PowerMode", 0, false, true)                                                   \
    X(bool, psp2AcquireBGM, "psp2AcquireBGM", true, true, true)                                   \
    X(int32_t, wiiUTVResolution, "wiiUTVResolution", 0, false, true)                                             \
    X(int32_t, wiiUGamePadMSAA, "wiiUGamePadMSAA", 1, false, true)                                               \
    X(bool, wiiUSupportsNunchuk, "wiiUSupportsNunchuk", false, false, true)                                      \
    X(bool, wiiUSupportsClassicController, "wiiUSupportsClassicController", false, false, true)                  \
    X(bool, wiiUSupportsBalanceBoard, "wiiUSupportsBalanceBoard", false, false, true)                            \
    X(bool, wiiUSupportsMotionPlus, "wiiUSupportsMotionPlus", false, false, true)                                \
    X(bool, wiiUSupportsProController, "wiiUSupportsProController", false, false, true)                          \
    X(bool, wiiUAllowScreenCapture, "wiiUAllowScreenCapture", true, true, true)                   \
    X(int32_t, wiiUControllerCount, "wiiUControllerCount", 0, false, true)                                       \
    X(AspectRatios, m_SupportedAspectRatios, "m_SupportedAspectRatios", AspectRatios(), false, false)            \
    X(EngineString, bundleIdentifier, "bundleIdentifier", EngineString("com.Company.ProductName"), false, true)  \
    X(EngineString, bundleVersion, "bundleVersion", EngineString("1.0"), false, true)                            \
    X(PreloadedAssetList, preloadedAssets, "preloadedAssets", PreloadedAssetList(kMemManager), false, false)     \
    X(bool, metroEnableIndependentInputSource, "metroEnableIndependentInputSource", false, false, true)          \
    X(bool, metroEnableLowLatencyPresentationAPI, "metroEnableLowLatencyPresentationAPI", false, false, true)    \
    X(bool, xboxOneDisableKinectGpuReservation, "xboxOneDisableKinectGpuReservation", false, true, \
      true)                                                                                                  \
    X(bool, virtualRealitySupported, "virtualRealitySupported", false, true, true)                \
    X(EngineString, cloudProjectId, "cloudProjectId", EngineString(), false, false)                              \
    X(EngineString, projectName, "projectName", EngineString(), false, false)                                    \
    X(EngineString, organizationId, "organizationId", EngineString(), false, false)                              \
    X(bool, cloudEnabled, "cloudEnabled", false, false, true)

using PreloadedAssetList = dynamic_array<PPtr<Object>>;

// The build-time player options, read only once loaded. Most readers take
// single fields; a few accessors serve the rest.
class PlayerSettings : public GlobalGameManager
{
    ORVEX_DECLARE_CLASS(PlayerSettings, GlobalGameManager, ClassID::PlayerSettings, false)
    ORVEX_DECLARE_SERIALIZE(PlayerSettings)
public:
    // Compared at compile time with the length of the field list, so adding or removing an entry
    // means changing this number in the same edit. The check only counts: swapping two entries, or
    // changing a type or a stored name, still compiles and yet changes the stored record.
    static constexpr int32_t kFieldCount = 91;

    // The body only forwards its arguments to the base class; the fields get their values from the
    // initialisers generated below. This is the one place where the defaults of the fields that
    // Reset skips are applied. The preloadedAssets list is built with kMemManager, whatever label
    // is passed here.
    PlayerSettings(MemLabelId label, ObjectCreationMode mode);

    // Registers the old names of renamed fields.
    static void InitializeClass();

    // Puts back the defaults of the entries whose last column is true, after the base class has
    // reset itself. bundleVersion returns to "1.0", for example, while companyName, productName,
    // the cloud project's names and ids, ps3SplashScreen, the aspect ratios and the preloaded
    // assets keep what they hold. An entry added with false in that column therefore survives a
    // reset.
    void Reset() override;
    // Runs the consistency check: loading awakens without one.
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    // Clamps the rendering path into 0..3 and the colour space into 0..1.
    void CheckConsistency() override;

    // Orientation index 0..3; any other is reported and answers false.
    bool GetAutoRotationAllowed(int32_t orientation) const;
    // The stored colour space where the device writes sRGB, else gamma (0).
    int32_t GetDesiredColorSpace(bool deviceSupportsSRGB) const;
    // The same value that AwakeFromLoad gives the render manager as the player's path. It is
    // separate from m_RenderingPath, although both default to 1.
    int32_t GetMobileRenderingPath() const { return m_MobileRenderingPath; }
    // True unless loaded data says otherwise. Data that stored this option as enableHWStatistics
    // also ends up here, through the rename registered in InitializeClass.
    bool GetSubmitAnalytics() const { return submitAnalytics; }

// Uses only the type, the member and the default: the entry for defaultScreenWidth becomes int32_t
// defaultScreenWidth = 1024. Reset assigns the same default expression, so a new object and a
// reset one agree on every field that Reset covers. The stored name is dropped here, so a constant
// used as one has to be visible only where Transfer is compiled. A default with several arguments,
// such as Vector2f(0.0f, 0.0f), passes as one macro argument because its commas are inside
// parentheses.
#define ORVEX_PLAYER_SETTINGS_MEMBER(type, member, storedName, defaultValue, align, resets)               \
    type member = defaultValue;
    // The names in the list are looked up here, where it is expanded, and not where it is defined.
    // That is why an entry can use PreloadedAssetList although the alias is declared after the
    // list; moving the alias below the class would break the build. The members come out public
    // and in stream order. The align column concerns the stream alone: the compiler pads the
    // object in memory by its own rules, so the object can't be copied to or from a file as raw
    // bytes.
    ORVEX_PLAYER_SETTINGS_FIELDS(ORVEX_PLAYER_SETTINGS_MEMBER)
#undef ORVEX_PLAYER_SETTINGS_MEMBER
};

// The manager of slot 0; null before the global managers are loaded.
PlayerSettings* GetPlayerSettingsPtr();
