#pragma once

// The game's scripts' way to the native ad bridge (publisher/bridges): every
// operation is one synchronous call of one entry point, and everything that
// happens later (an ad loaded, a video closed, a gate question) arrives as a
// message to AdBridgeManager.
//
// Inside the editor each operation answers its neutral result and calls
// nothing. An operation that needs an ad unit id logs a missing one as an
// error and still makes the call; the native side ignores ids it does not
// know.

#include "platform/brisol/ClassStatics.h"
#include "platform/brisol/Ref.h"
#include "platform/brisol/String.h"

#include <cstdint>

namespace Game
{
using brisol::Ref;

enum class BannerPosition : int32_t
{
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Centered = 3,
    BottomLeft = 4,
    BottomCenter = 5,
    BottomRight = 6,
    // Top-left corner at (left margin, top margin).
    Custom = 7,
};

// 320x50, 300x250, 728x90, 160x600 points; any other value takes the call's
// custom width and height.
enum class BannerSizeType : int32_t
{
    Phone320x50 = 0,
    Medium300x250 = 1,
    Tablet728x90 = 2,
    Tall160x600 = 3,
};

// The gate in front of a rewarded video. With the custom types the native
// side shows nothing: the game asks the question it receives and checks the
// answer with CheckRewardedVideoParentalGateAnswer.
enum class ParentalGateType : int32_t
{
    DefaultAddition = 0,
    CustomAddition = 1,
    DefaultTranscription = 2,
    CustomTranscription = 3,
};

class AdBridge
{
public:
    using Text = Ref<brisol::String>;

    static void CreateBanner(Text adUnitId, BannerPosition position, BannerSizeType sizeType, Text keywords,
                             int32_t marginTop, int32_t marginLeft, int32_t customWidth,
                             int32_t customHeight);
    static void ShowBanner(Text adUnitId, bool show);
    static void HideBanner(Text adUnitId) { ShowBanner(adUnitId, false); }
    // Every banner refreshes with its keywords unchanged; the text is not
    // passed on.
    static void RefreshAd(Text keywords);
    static void DestroyBanner(Text adUnitId);
    static void SetAutoRefreshEnabled(Text adUnitId, bool enabled);
    static void ReadjustAdPosition(Text adUnitId);

    static void RequestInterstitialAd(Text adUnitId, Text keywords);
    static void ShowInterstitialAd(Text adUnitId);
    static bool IsInterstitalAdReady(Text adUnitId);

    static void InitializeRewardedVideo();
    static void RequestRewardedVideo(Text adUnitId, Text keywords);
    static void ShowRewardedVideo(Text adUnitId);
    static bool IsRewardedVideoReady(Text adUnitId);
    static void SetRewardedVideoParentalGateType(ParentalGateType type);
    static bool CheckRewardedVideoParentalGateAnswer(Text answer);

    static void RequestNativeAd(Text adUnitId, Text keywords);
    static Text GetNativeAdTitle(Text adUnitId);
    static Text GetNativeAdImageURL(Text adUnitId);
    static Text GetNativeAdClickURL(Text adUnitId);
    static void TrackImpression(Text adUnitId);
    static void TrackClick(Text adUnitId);

    // A null or empty id is logged as an error and not sent.
    static void ReportApplicationOpen(Text applicationId);
    static void SetGuestAge(int32_t age);
    static void SetGuestPreferredLanguage(Text languageCode);
    static void SetGuestIsPayer(bool isPayer);
    static Text GetAutomaticSegmentationKeywords();

    static Text GetAdnexaSDKVersion();
    static Text GetSuperAwesomeSDKVersion();
    static Text GetOrvexAdsSDKVersion();
    static Text GetAdnexaDirectSDKVersion();
    static Text RavixSDKVersion();
    static Text GetIDFA();
    static Text GetDeviceType();
    static bool IsTablet();
    static Text GetLanguageCode();
    static void EnableLocationSupport(bool enabled);
    // The native library's own threshold, passed as it is.
    static void SetLogLevel(int32_t level);

    static void LogError(const std::string& message);
    static void LogWarning(const std::string& message);
    static void LogInfo(const std::string& message);
    static void LogMissingAdUnitId(const char* operation);

    // Makes sure one OfferjetPlugin component exists (the stored one, one in
    // the scene, else a new object's) and connects the offer wall's SDK.
    // Missing keys are logged and do not stop the request.
    static void ConnectOfferWall(Text appId, Text secretKey);
    // The wall of that currency (selector off), or the default wall for null.
    static void ShowOfferWall(Text currencyId);

    // Whether the game runs inside the editor: the engine's answer, or what a
    // test set here.
    static bool InEditor();
    static inline brisol::ClassStatic<bool> editorForTests{false};
};

// Whether the device's own music player plays, so the game keeps its music
// silent. Asked even inside the editor.
class MusicPlaybackState
{
public:
    static bool IsMusicPlaying();
};
} // namespace Game
