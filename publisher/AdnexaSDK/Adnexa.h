#pragma once
// The ad library's facade: the description of the player (age group, payer
// flag, preferred language, device model), the targeting keywords built from
// it, whose keys begin "QLB_rp_", and the number words of the guest's
// language, read from the bundle's "number_translations.json"; rewarded
// video's start and parental gate; the library's versions (the mediated
// networks' read through platform/sdk/versions), location use and its log
// level. One shared instance, used on the main thread.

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
    // The same, keeping no settings.
    void initializeRewardedVideoWithDelegate(const std::shared_ptr<MPRewardedVideoDelegate>& delegate);
    const MediationSettingsList& globalMediationSettings() const { return mGlobalMediationSettings; }
    // The first record of class `Settings` or derived from it; null without.
    template <typename Settings>
    std::shared_ptr<Settings> globalMediationSettingsForClass() const
    {
        return MPMediationSettingsForClass<Settings>(mGlobalMediationSettings);
    }
    // 0 to 3 (MPRewardedVideo.h); other values are logged without a name
    // and passed on as they are.
    void setRewardedVideoParentalGateType(int type);
    bool checkRewardedVideoParentalGateAnswer(const std::string& answer);

    static std::string version() { return "4.6.0"; }
    static std::string sorvelVersion() { return "4.6.3"; }
    static std::string ravixSDKVersion() { return "1.2.0"; }
    // The kid-safe network SDK's version less its platform prefix ("ios_"):
    // "" when the SDK gives none or nothing follows the prefix.
    static std::string superAwesomeSDKVersion();
    // The engine maker's ad network SDK's version of digits read as "%d.%d.%d"
    // from its first, its second and its other characters ("1506" is
    // "1.5.6"); "" when the SDK gives none or fewer than three digits.
    static std::string orvexAdsSDKVersion();
    static std::string bundleIdentifier() { return "com.adnexa.adnexa"; }
    static std::string kitDisplayVersion() { return "4.6.0"; }
    // The console log's threshold (MPLogging.h's levels).
    void setLogLevel(int level);
    // Whether ad requests use the device's location (MPGeolocationProvider.h).
    void setLocationUpdatesEnabled(bool enabled);
    bool locationUpdatesEnabled() const { return mLocationUpdatesEnabled; }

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
    bool mLocationUpdatesEnabled = false;
};
} // namespace adnexa
