/*
 * Passes the game's ad, guest and device calls to native bridge functions. The AdBridge calls
 * first ask InEditor and, in the editor, return at once with nothing, false, an empty text or the
 * word "editor", so the native side is left alone there. Elsewhere a missing ad unit id is logged,
 * script texts become C strings, flags become 0 or 1, and borrowed native texts are copied into
 * script strings. Setting editorForTests forces the editor behaviour.
 */
#include "game/sdkclients/ads/AdBridge.h"

#include "game/sdkclients/ads/AdBridgeLog.h"
#include "publisher/bridges/BridgeText.h"
#include "publisher/bridges/PublisherBridges.h"
#include "scriptapi/Application.h"

#include <optional>
#include <string>

namespace Game
{
namespace
{
constexpr char kMissingAdUnitId[] = ": no ad unit id given";
constexpr char kMissingApplicationId[] = "ReportApplicationOpen: no application id given";
constexpr char kGateTypeSet[] = "Rewarded video parental gate type: ";
constexpr char kGuestAgeNegative[] = "Guest age below zero: ";
constexpr char kGuestAge[] = "Guest age: ";
constexpr char kGuestLanguage[] = "Guest preferred language: ";
constexpr char kGuestPayer[] = "Guest is payer: ";
// What the version, device and language queries answer inside the editor.
constexpr char kEditorText[] = "editor";

// A script text as the native side takes it: a UTF-8 copy alive for the
// call, or a null pointer for a null text.
class NativeText
{
public:
    // Makes its own copy, so the pointer from get() is valid as long as this object lives. As a
    // temporary in an argument list it lasts until the native call has returned.
    explicit NativeText(const AdBridge::Text& text)
    {
        if (!text.IsNull())
            m_Text = brisol::StringToUTF8(text.Get());
    }
    const char* get() const { return m_Text ? m_Text->c_str() : nullptr; }

private:
    // No value means a null text, while a held "" means an empty one, so the native side can tell
    // the two apart.
    std::optional<std::string> m_Text;
};

// Null stays null and does not become an empty text. The native string is copied, so the result
// does not depend on how long the native buffer lives.
AdBridge::Text FromBorrowed(const char* text)
{
    if (text == nullptr)
        return AdBridge::Text();
    return AdBridge::Text(brisol::NewStringFromUTF8(publisher::CopyBorrowedText(text).c_str()));
}

AdBridge::Text FromLiteral(const char* text)
{
    return AdBridge::Text(brisol::NewStringFromUTF8(text));
}

bool IsMissing(const AdBridge::Text& text)
{
    return text.IsNull() || text->GetLength() == 0;
}

// This only logs: the caller goes on and hands the null or empty id to the native side.
void CheckAdUnitId(const AdBridge::Text& adUnitId, const char* operation)
{
    if (IsMissing(adUnitId))
        AdBridge::LogMissingAdUnitId(operation);
}

int32_t NativeBool(bool value)
{
    return value ? 1 : 0;
}

std::string GateTypeName(ParentalGateType type)
{
    switch (type)
    {
    case ParentalGateType::DefaultAddition:
        return "DefaultAddition";
    case ParentalGateType::CustomAddition:
        return "CustomAddition";
    case ParentalGateType::DefaultTranscription:
        return "DefaultTranscription";
    case ParentalGateType::CustomTranscription:
        return "CustomTranscription";
    }
    // Reached by a value that has none of the names above; the log then shows its number.
    return std::to_string(static_cast<int32_t>(type));
}
} // namespace

bool AdBridge::InEditor()
{
    // The test switch is read first, so when it is set the application is not asked.
    return *editorForTests || OrvexEngine::Application::get_isEditor();
}

void AdBridge::LogError(const std::string& message)
{
    AdBridgeLog::Log(message, AdBridgeLogLevel::Error);
}

void AdBridge::LogWarning(const std::string& message)
{
    AdBridgeLog::Log(message, AdBridgeLogLevel::Warning);
}

void AdBridge::LogInfo(const std::string& message)
{
    AdBridgeLog::Log(message, AdBridgeLogLevel::Info);
}

void AdBridge::LogMissingAdUnitId(const char* operation)
{
    // The operation leads the message: "ShowBanner" gives "ShowBanner: no ad unit id given".
    LogError(std::string(operation) + kMissingAdUnitId);
}

// Both enums travel as plain integers, as do the margins and sizes, so the compiler would not
// catch two of them being swapped in the native call.
void AdBridge::CreateBanner(Text adUnitId, BannerPosition position, BannerSizeType sizeType, Text keywords,
                            int32_t marginTop, int32_t marginLeft, int32_t customWidth, int32_t customHeight)
{
    if (InEditor())
        return;
    CheckAdUnitId(adUnitId, "CreateBanner");
    // The entry point takes the size type first, the position second.
    ::AdBridgeCreateBanner(static_cast<int32_t>(sizeType), static_cast<int32_t>(position),
                           NativeText(adUnitId).get(), NativeText(keywords).get(), marginTop, marginLeft,
                           customWidth, customHeight);
}

// Hiding goes through here too: a false show sends 0 and is named HideBanner if the id is missing.
void AdBridge::ShowBanner(Text adUnitId, bool show)
{
    if (InEditor())
        return;
    CheckAdUnitId(adUnitId, show ? "ShowBanner" : "HideBanner");
    ::AdBridgeShowBanner(NativeText(adUnitId).get(), NativeBool(show));
}

// The id is ignored: the native call refreshes all banners, so there is no id to check.
void AdBridge::RefreshAd(Text)
{
    if (InEditor())
        return;
    ::AdBridgeRefreshAllBanners();
}

void AdBridge::DestroyBanner(Text adUnitId)
{
    if (InEditor())
        return;
    CheckAdUnitId(adUnitId, "DestroyBanner");
    ::AdBridgeDestroyBanner(NativeText(adUnitId).get());
}

void AdBridge::SetAutoRefreshEnabled(Text adUnitId, bool enabled)
{
    if (InEditor())
        return;
    CheckAdUnitId(adUnitId, "SetAutoRefreshEnabled");
    ::AdBridgeSetAutoRefreshEnabled(NativeText(adUnitId).get(), NativeBool(enabled));
}

void AdBridge::ReadjustAdPosition(Text adUnitId)
{
    if (InEditor())
        return;
    CheckAdUnitId(adUnitId, "ReadjustAdPosition");
    ::AdBridgeReadjustAdPosition(NativeText(adUnitId).get());
}

// Null keywords reach the native side as a null pointer and, unlike a missing id, are not logged.
void AdBridge::RequestInterstitialAd(Text adUnitId, Text keywords)
{
    if (InEditor())
        return;
    CheckAdUnitId(adUnitId, "RequestInterstitialAd");
    ::AdBridgeRequestInterstitial(NativeText(adUnitId).get(), NativeText(keywords).get());
}

void AdBridge::ShowInterstitialAd(Text adUnitId)
{
    if (InEditor())
        return;
    CheckAdUnitId(adUnitId, "ShowInterstitialAd");
    ::AdBridgeShowInterstitial(NativeText(adUnitId).get());
}

// False in the editor, so code that waits for readiness must not count on an ad turning up there.
bool AdBridge::IsInterstitalAdReady(Text adUnitId)
{
    if (InEditor())
        return false;
    CheckAdUnitId(adUnitId, "IsInterstitalAdReady");
    // The native side answers with an integer; anything but 0 counts as ready.
    return ::AdBridgeIsInterstitialReady(NativeText(adUnitId).get()) != 0;
}

void AdBridge::InitializeRewardedVideo()
{
    if (InEditor())
        return;
    LogInfo("InitializeRewardedVideo");
    ::AdBridgeInitializeRewardedVideo();
}

void AdBridge::RequestRewardedVideo(Text adUnitId, Text keywords)
{
    if (InEditor())
        return;
    CheckAdUnitId(adUnitId, "RequestRewardedVideo");
    ::AdBridgeRequestRewardedVideo(NativeText(adUnitId).get(), NativeText(keywords).get());
}

void AdBridge::ShowRewardedVideo(Text adUnitId)
{
    if (InEditor())
        return;
    CheckAdUnitId(adUnitId, "ShowRewardedVideo");
    ::AdBridgeShowRewardedVideo(NativeText(adUnitId).get());
}

// Follows the same rule as the interstitial query: false in the editor, otherwise true for a
// nonzero answer.
bool AdBridge::IsRewardedVideoReady(Text adUnitId)
{
    if (InEditor())
        return false;
    CheckAdUnitId(adUnitId, "IsRewardedVideoReady");
    return ::AdBridgeIsRewardedVideoReady(NativeText(adUnitId).get()) != 0;
}

void AdBridge::SetRewardedVideoParentalGateType(ParentalGateType type)
{
    if (InEditor())
        return;
    // The log gets the name but the native side gets the number, so renumbering ParentalGateType
    // would change what is sent.
    LogInfo(kGateTypeSet + GateTypeName(type));
    ::AdBridgeSetRewardedVideoParentalGateType(static_cast<int32_t>(type));
}

// In the editor no answer passes. Elsewhere the native side judges it, and a null answer arrives
// there as a null pointer.
bool AdBridge::CheckRewardedVideoParentalGateAnswer(Text answer)
{
    if (InEditor())
        return false;
    return ::AdBridgeCheckRewardedVideoParentalGateAnswer(NativeText(answer).get()) != 0;
}

void AdBridge::RequestNativeAd(Text adUnitId, Text keywords)
{
    if (InEditor())
        return;
    CheckAdUnitId(adUnitId, "RequestNativeAd");
    ::AdBridgeRequestNativeAd(NativeText(adUnitId).get(), NativeText(keywords).get());
}

// Three results are possible: an empty text in the editor, a null text when the native side has
// none, and otherwise a copy. Callers have to handle null as well as empty; the image and click
// address queries behave alike.
AdBridge::Text AdBridge::GetNativeAdTitle(Text adUnitId)
{
    if (InEditor())
        return FromLiteral("");
    CheckAdUnitId(adUnitId, "GetNativeAdTitle");
    return FromBorrowed(::AdBridgeGetNativeAdTitle(NativeText(adUnitId).get()));
}

AdBridge::Text AdBridge::GetNativeAdImageURL(Text adUnitId)
{
    if (InEditor())
        return FromLiteral("");
    CheckAdUnitId(adUnitId, "GetNativeAdImageURL");
    return FromBorrowed(::AdBridgeGetNativeAdImageURL(NativeText(adUnitId).get()));
}

AdBridge::Text AdBridge::GetNativeAdClickURL(Text adUnitId)
{
    if (InEditor())
        return FromLiteral("");
    CheckAdUnitId(adUnitId, "GetNativeAdClickURL");
    return FromBorrowed(::AdBridgeGetNativeAdClickURL(NativeText(adUnitId).get()));
}

void AdBridge::TrackImpression(Text adUnitId)
{
    if (InEditor())
        return;
    CheckAdUnitId(adUnitId, "TrackImpression");
    ::AdBridgeTrackNativeImpression(NativeText(adUnitId).get());
}

void AdBridge::TrackClick(Text adUnitId)
{
    if (InEditor())
        return;
    CheckAdUnitId(adUnitId, "TrackClick");
    ::AdBridgeTrackNativeClick(NativeText(adUnitId).get());
}

// Unlike the ad unit calls, a missing id ends the call here: the error is logged and nothing
// reaches the native side.
void AdBridge::ReportApplicationOpen(Text applicationId)
{
    if (InEditor())
        return;
    if (IsMissing(applicationId))
    {
        LogError(kMissingApplicationId);
        return;
    }
    ::AdBridgeReportApplicationOpen(NativeText(applicationId).get());
}

void AdBridge::SetGuestAge(int32_t age)
{
    if (InEditor())
        return;
    // A negative age changes the log level but is still sent: -1 logs "Guest age below zero: -1"
    // and passes -1 on.
    if (age < 0)
        LogWarning(kGuestAgeNegative + std::to_string(age));
    else
        LogInfo(kGuestAge + std::to_string(age));
    ::AdBridgeSetGuestAge(age);
}

void AdBridge::SetGuestPreferredLanguage(Text languageCode)
{
    if (InEditor())
        return;
    // The log line needs a real string, so a null code is shown as empty, while the native call
    // below still gets a null pointer for it.
    LogInfo(kGuestLanguage +
            (languageCode.IsNull() ? std::string() : brisol::StringToUTF8(languageCode.Get())));
    ::AdBridgeSetGuestPreferredLanguage(NativeText(languageCode).get());
}

void AdBridge::SetGuestIsPayer(bool isPayer)
{
    if (InEditor())
        return;
    // The std::string is needed because two C strings cannot be joined with +.
    LogInfo(kGuestPayer + std::string(isPayer ? "True" : "False"));
    ::AdBridgeSetGuestIsPayer(NativeBool(isPayer));
}

AdBridge::Text AdBridge::GetAutomaticSegmentationKeywords()
{
    if (InEditor())
        return FromLiteral("");
    return FromBorrowed(::AdBridgeGetAutomaticSegmentationKeywords());
}

AdBridge::Text AdBridge::GetAdnexaSDKVersion()
{
    // The conditional evaluates just one side, so the native query does not run in the editor. The
    // other version queries are built the same way.
    return InEditor() ? FromLiteral(kEditorText) : FromBorrowed(::AdBridgeGetAdnexaSDKVersion());
}

AdBridge::Text AdBridge::GetSuperAwesomeSDKVersion()
{
    return InEditor() ? FromLiteral(kEditorText) : FromBorrowed(::AdBridgeGetSuperAwesomeSDKVersion());
}

AdBridge::Text AdBridge::GetOrvexAdsSDKVersion()
{
    return InEditor() ? FromLiteral(kEditorText) : FromBorrowed(::AdBridgeGetOrvexAdsSDKVersion());
}

AdBridge::Text AdBridge::GetAdnexaDirectSDKVersion()
{
    return InEditor() ? FromLiteral(kEditorText) : FromBorrowed(::AdBridgeGetAdnexaDirectSDKVersion());
}

AdBridge::Text AdBridge::RavixSDKVersion()
{
    return InEditor() ? FromLiteral(kEditorText) : FromBorrowed(::AdBridgeGetRavixSDKVersion());
}

AdBridge::Text AdBridge::GetIDFA()
{
    if (InEditor())
        return FromLiteral("");
    // The log records that the query was made, not the identifier it returned.
    LogInfo("GetIDFA");
    return FromBorrowed(::AdBridgeGetIDFA());
}

AdBridge::Text AdBridge::GetDeviceType()
{
    if (InEditor())
        return FromLiteral(kEditorText);
    LogInfo("GetDeviceType");
    return FromBorrowed(::AdBridgeGetDeviceType());
}

bool AdBridge::IsTablet()
{
    // The && stops at the editor check, so false is returned there without a native call.
    return !InEditor() && ::AdBridgeIsTablet() != 0;
}

// The editor's answer is the word "editor", which is not a language code, so a caller that maps
// codes has to cope with it.
AdBridge::Text AdBridge::GetLanguageCode()
{
    return InEditor() ? FromLiteral(kEditorText) : FromBorrowed(::AdBridgeGetLanguageCode());
}

void AdBridge::EnableLocationSupport(bool enabled)
{
    if (InEditor())
        return;
    ::AdBridgeEnableLocationSupport(NativeBool(enabled));
}

void AdBridge::SetLogLevel(int32_t level)
{
    if (InEditor())
        return;
    ::AdBridgeSetLogLevel(level);
}

// There is no editor check here, unlike in the AdBridge calls, so the native function is called in
// the editor too.
bool MusicPlaybackState::IsMusicPlaying()
{
    return ::IsMusicPlayerPlaying() != 0;
}
} // namespace Game
