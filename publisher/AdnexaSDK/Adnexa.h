#pragma once
// The ad library's facade: the description of the player (age group, payer
// flag, preferred language, device model), the targeting keywords built from
// it, whose keys begin "QLB_rp_", and the number words of the guest's
// language, read from the bundle's "number_translations.json"; rewarded
// video's start and parental gate; the library's versions and its log level.
// One shared instance, used on the main thread.

#include "publisher/AdnexaSDK/CustomEvents/MPMediationSettingsProtocol.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace adnexa
{
class MPRewardedVideoDelegate;

class Adnexa
{
public:
    // Made on first use: age group 0, payer 0, the device's model and the
    // current locale's language.
    static Adnexa& sharedInstance();

    // 0 for negative ages, then 1 (0 to 3) up to 12 (65 and above).
    static int ageGroupForAge(int age);

    void setGuestAge(int age);
    void setGuestIsPayer(bool isPayer);
    // An ISO 639-1 code ("en", "de"), a locale or a Chinese script form
    // (stored as "zh_Hans" or "zh_Hant"); nothing or a text shorter than two
    // letters leaves the language empty.
    void setGuestPreferredLanguage(const std::optional<std::string>& language);

    // "QLB_rp_age:7,QLB_rp_dev:iPhone7_2,QLB_rp_lang:en,QLB_rp_mon:0,QLB_rp_rvs:1".
    std::string getAutomaticSegmentationKeywords() const;
    const std::map<std::string, std::string>& _getAutomaticSegmentationKeywordsDictionary() const
    {
        return mAutomaticSegmentationKeywords;
    }
    bool isTablet() const;

    using MediationSettingsList = std::vector<std::shared_ptr<MPMediationSettingsProtocol>>;
    // Rewarded video reports to `delegate` from now on; the settings are
    // kept for the custom events of mediated networks.
    void initializeRewardedVideoWithGlobalMediationSettings(MediationSettingsList settings,
                                                            const std::shared_ptr<MPRewardedVideoDelegate>& delegate);
    const MediationSettingsList& globalMediationSettings() const { return mGlobalMediationSettings; }
    // 0 to 3 (MPRewardedVideo.h); other values are logged without a name
    // and passed on as they are.
    void setRewardedVideoParentalGateType(int type);
    bool checkRewardedVideoParentalGateAnswer(const std::string& answer);

    static std::string version() { return "4.6.0"; }
    static std::string sorvelVersion() { return "4.6.3"; }
    static std::string ravixSDKVersion() { return "1.2.0"; }
    // No mediated network's library is part of this one: neither has a version.
    static std::string superAwesomeSDKVersion() { return ""; }
    static std::string orvexAdsSDKVersion() { return ""; }
    // The console log's threshold (MPLogging.h's levels).
    void setLogLevel(int level);

    // The word for the digit; "" outside 0 to 9 or without words.
    std::string getLocalizedNumberWord(int digit) const;
    void _updateLocalizedNumberWords();

    int guestAgeGroup() const { return mGuestAgeGroup; }
    const std::string& guestPreferredLanguage() const { return mGuestPreferredLanguage; }
    const std::string& deviceModel() const { return mDeviceModel; }

private:
    Adnexa();
    void rebuildKeywords();

    int mGuestAgeGroup = 0;
    int mGuestIsPayer = 0;
    std::string mGuestPreferredLanguage;
    std::string mDeviceModel;
    std::map<std::string, std::string> mAutomaticSegmentationKeywords;
    std::vector<std::string> mLocalizedNumberWords;
    MediationSettingsList mGlobalMediationSettings;
};
} // namespace adnexa
