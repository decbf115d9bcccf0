#include "publisher/AdnexaSDK/Adnexa.h"

#include "platform/foundation/DeviceProfile.h"
#include "platform/foundation/SystemLog.h"
#include "platform/sdk/versions/SDKVersions.h"
#include "publisher/AdnexaSDK/Internal/MPGeolocationProvider.h"
#include "publisher/AdnexaSDK/Internal/MPGeometryAndResources.h"
#include "publisher/AdnexaSDK/Internal/MPLogging.h"
#include "publisher/AdnexaSDK/Internal/MPResponseHelpers.h"
#include "publisher/AdnexaSDK/MPRewardedVideo.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>

namespace adnexa
{
namespace
{
constexpr int kAgeGroupLowerBounds[] = {-1, 0, 4, 7, 10, 13, 16, 18, 25, 35, 45, 55, 65};

const char* const kLanguageError = "setGuestPreferredLanguage error: argument must be an ISO 639-1 language code "
                                   "(e.g. 'en', 'de', 'zh_Hans', etc.)";

std::string LowerCased(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::optional<std::string> ChineseScript(const std::string& form)
{
    static const char* const simplified[] = {"zh_chs",     "zh_cn",      "zh_hans_cn", "zh_hans_hk",
                                             "zh_hans_mo", "zh_hans_sg", "zh_hans",    "zh_sg"};
    static const char* const traditional[] = {"zh_cht",  "zh_hant_hk", "zh_hant_mo", "zh_hant_tw",
                                              "zh_hant", "zh_hk",      "zh_mo",      "zh_tw"};
    for (const char* candidate : simplified)
    {
        if (form == candidate)
            return "zh_Hans";
    }
    for (const char* candidate : traditional)
    {
        if (form == candidate)
            return "zh_Hant";
    }
    return std::nullopt;
}

std::optional<std::string> ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return std::nullopt;
    std::ostringstream contents;
    contents << file.rdbuf();
    return contents.str();
}
} // namespace

Adnexa& Adnexa::sharedInstance()
{
    static Adnexa* instance = new Adnexa();
    return *instance;
}

Adnexa::Adnexa()
{
    std::string model = foundation::GetDeviceProfile().model;
    std::replace(model.begin(), model.end(), ',', '_');
    mDeviceModel = model;
    if (!mDeviceModel.empty())
        MPLogInfoFormat("Device model has been set to \"%@\"", mDeviceModel);
    mLocalizedNumberWords.reserve(10);
    setGuestPreferredLanguage(foundation::GetDeviceProfile().locale);
}

int Adnexa::ageGroupForAge(int age)
{
    if (age < 0)
        return 0;
    int group = 12;
    for (int bound = 12; bound >= 0 && kAgeGroupLowerBounds[bound] > age; --bound)
        --group;
    return group;
}

void Adnexa::setGuestAge(int age)
{
    mGuestAgeGroup = ageGroupForAge(age);
    MPLogInfoFormat("Guest's age group has been set to %d", mGuestAgeGroup);
    rebuildKeywords();
}

void Adnexa::setGuestIsPayer(bool isPayer)
{
    mGuestIsPayer = isPayer ? 1 : 0;
    MPLogInfoFormat("Guest 'is payer' value has been set to %d", mGuestIsPayer);
    rebuildKeywords();
}

void Adnexa::setGuestPreferredLanguage(const std::optional<std::string>& language)
{
    mGuestPreferredLanguage.clear();
    if (!language)
    {
        MPLogErrorFormat(kLanguageError);
    }
    else
    {
        const std::string lower = LowerCased(*language);
        std::string form = lower;
        std::replace(form.begin(), form.end(), '-', '_');
        std::optional<std::string> stored = ChineseScript(form);
        if (!stored && lower.size() >= 2)
            stored = lower.substr(0, 2);
        if (stored)
        {
            mGuestPreferredLanguage = *stored;
            MPLogInfoFormat("Guest's preferred language has been set to \"%@\"", mGuestPreferredLanguage);
        }
        else
        {
            MPLogErrorFormat(kLanguageError);
        }
    }
    _updateLocalizedNumberWords();
    rebuildKeywords();
}

void Adnexa::rebuildKeywords()
{
    mAutomaticSegmentationKeywords = {
        {"QLB_rp_age", std::to_string(mGuestAgeGroup)}, {"QLB_rp_dev", mDeviceModel},
        {"QLB_rp_lang", mGuestPreferredLanguage},        {"QLB_rp_mon", std::to_string(mGuestIsPayer)},
        {"QLB_rp_rvs", "1"},
    };
}

std::string Adnexa::getAutomaticSegmentationKeywords() const
{
    std::vector<std::string> pairs;
    for (const auto& [key, value] : mAutomaticSegmentationKeywords)
        pairs.push_back(key + ":" + value);
    std::sort(pairs.begin(), pairs.end(),
              [](const std::string& a, const std::string& b) { return LowerCased(a) < LowerCased(b); });
    std::string joined;
    for (const std::string& pair : pairs)
        joined += (joined.empty() ? "" : ",") + pair;
    return joined;
}

bool Adnexa::isTablet() const
{
    return foundation::GetDeviceProfile().idiom == foundation::DeviceIdiom::Pad;
}

void Adnexa::initializeRewardedVideoWithGlobalMediationSettings(
    MediationSettingsList settings, const std::shared_ptr<MPRewardedVideoDelegate>& delegate)
{
    MPRewardedVideo::initializeWithDelegate(delegate);
    mGlobalMediationSettings = std::move(settings);
}

void Adnexa::setRewardedVideoParentalGateType(int type)
{
    static const char* const names[] = {"Default Addition", "Custom Addition", "Default Transcription",
                                        "Custom Transcription"};
    const char* name = type >= 0 && type < 4 ? names[type] : "(null)";
    MPLogInfoFormat("Rewarded video parental gate type has been set to \"%@\"", name);
    MPRewardedVideo::setParentalGateType(type);
}

void Adnexa::initializeRewardedVideoWithDelegate(const std::shared_ptr<MPRewardedVideoDelegate>& delegate)
{
    initializeRewardedVideoWithGlobalMediationSettings({}, delegate);
}

bool Adnexa::checkRewardedVideoParentalGateAnswer(const std::string& answer)
{
    return MPRewardedVideo::checkParentalGateAnswer(answer);
}

void Adnexa::setLogLevel(int level)
{
    MPLogSetLevel(level);
}

void Adnexa::setLocationUpdatesEnabled(bool enabled)
{
    mLocationUpdatesEnabled = enabled;
    MPGeolocationProvider::sharedProvider()->setLocationUpdatesEnabled(enabled);
}

std::string Adnexa::superAwesomeSDKVersion()
{
    // A version no longer than its prefix has no number to cut out.
    constexpr size_t kPrefixLength = 4;
    const std::optional<std::string> version = sdkversions::KidSafeAdsVersion();
    return version && version->size() > kPrefixLength ? version->substr(kPrefixLength) : "";
}

std::string Adnexa::orvexAdsSDKVersion()
{
    const std::optional<std::string> version = sdkversions::EngineAdsVersion();
    // Major, minor and patch are the first digit, the second and the rest:
    // with fewer than three digits there is no patch to read.
    if (!version || version->size() < 3 ||
        !std::all_of(version->begin(), version->end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }))
        return "";
    int patch = 0;
    const char* rest = version->data() + 2;
    const char* end = version->data() + version->size();
    if (std::from_chars(rest, end, patch).ec != std::errc())
        return "";
    return std::to_string((*version)[0] - '0') + "." + std::to_string((*version)[1] - '0') + "." +
           std::to_string(patch);
}

std::string Adnexa::getLocalizedNumberWord(int digit) const
{
    if (digit < 0 || digit >= static_cast<int>(mLocalizedNumberWords.size()))
        return {};
    return mLocalizedNumberWords[static_cast<size_t>(digit)];
}

void Adnexa::_updateLocalizedNumberWords()
{
    const std::optional<std::string> path = MPBundledResourcePath("number_translations.json");
    const std::optional<std::string> contents = path ? ReadFile(*path) : std::nullopt;
    const std::optional<foundation::Value> table =
        contents ? mp_JSONObjectWithData(*contents, true) : std::nullopt;
    if (table && table->As<foundation::Dictionary>() != nullptr)
    {
        const foundation::Value* entry = table->Find(mGuestPreferredLanguage);
        if (entry == nullptr)
            entry = table->Find("en");
        mLocalizedNumberWords.clear();
        for (int digit = 0; digit < 10; ++digit)
        {
            const foundation::Value* word = entry != nullptr ? entry->Find(std::to_string(digit)) : nullptr;
            const std::string* text = word != nullptr ? word->As<std::string>() : nullptr;
            if (text == nullptr)
            {
                mLocalizedNumberWords.clear();
                break;
            }
            mLocalizedNumberWords.push_back(*text);
        }
    }
    if (mLocalizedNumberWords.empty())
        foundation::SystemLog("%s", "[Adnexa] Couldn't update number words for the selected language");
}
} // namespace adnexa
