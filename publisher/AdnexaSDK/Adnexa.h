#pragma once
// The ad library's facade, as far as the guest goes: the description of the
// player (age group, payer flag, preferred language, device model), the
// targeting keywords built from it, whose keys begin "QLB_rp_", and the number
// words of the guest's language, read from the bundle's
// "number_translations.json". One shared instance, used on the main thread.

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace adnexa
{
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
};
} // namespace adnexa
